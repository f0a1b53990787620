// The console pane: what each evaluation writes to standard output and
// standard error, in order, error lines in their own colour, a thin rule
// between evaluations, at most the last 10,000 lines.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "shell/platform/platform.h"

namespace semicalc::qt {

class Console_pane : public QPlainTextEdit, public platform::Console_listener {
    Q_OBJECT
public:
    static constexpr int max_lines = 10000;

    explicit Console_pane(QWidget* parent = nullptr);

    void beginEvaluation() override;
    void write(Stream stream, std::string_view text) override;
    void endEvaluation() override;

    // The colour of standard error lines in the current palette.
    QColor errorColour() const;
    // What the pane holds now, its document and the text not yet shown, in
    // bytes; and the most it held during the last evaluation.
    std::size_t heldBytes() const;
    std::size_t peakHeldBytes() const noexcept { return peak_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Shows what was written since the last time, as soon as the event
    // loop runs (an alert panel's loop runs it within an evaluation).
    void flush();
    // Keeps the last `keep` line feeds of what is pending and what follows.
    void dropOldLines(std::size_t keep);
    void countDocument();
    void startEvaluationText(QTextCursor& cursor);
    void appendRuns(QTextCursor& cursor);

    // A piece of one stream's text and its line feeds.  A stream's text
    // goes on in a new piece past piece_bytes, so that old lines are
    // dropped a piece at a time, counted once, as they were written.
    struct Run {
        Stream stream;
        std::string text;
        std::size_t lines = 0;
    };
    static constexpr std::size_t piece_bytes = std::size_t{1} << 14;
    std::vector<Run> runs_;  // written, not shown yet
    std::size_t pending_bytes_ = 0;
    std::size_t pending_lines_ = 0;
    std::size_t document_bytes_ = 0;  // as of the last flush
    std::size_t peak_ = 0;
    bool rule_due_ = false;      // the evaluation's first text still to come
    bool flush_posted_ = false;  // a flush waits in the event queue
};

}  // namespace semicalc::qt
