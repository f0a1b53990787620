// The console pane: what each evaluation wrote to standard output and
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

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Run {
        Stream stream;
        std::string text;
    };
    std::vector<Run> runs_;  // of the evaluation under way
};

}  // namespace semicalc::qt
