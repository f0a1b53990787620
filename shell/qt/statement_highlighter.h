// Highlighting of the statement view by the engine's own scanner: numbers,
// calls of built-ins (an unknown one marked), other names and operators in
// colours, and a warning underline with a tooltip wherever the scanner
// drops or ignores input or stops at a NUL byte.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <array>
#include <climits>
#include <vector>

namespace semicalc::qt {

// The scanner reads past line ends (it skips line feeds), so a token may
// span lines and the text is scanned as one.  After an edit the scan
// restarts at a token start before it and stops where it meets a token of
// the previous scan again: what follows is unchanged.  A scan that does not
// meet one within a few milliseconds (a paste, a loaded file) goes on in
// short slices while the window is idle, so no key waits for the whole
// text.  The formats go straight onto each line's layout as ranges: a
// QSyntaxHighlighter copies a format per character and is several times
// slower on large texts.  Only the lines around the view carry them (a
// page above and below it): a line's ranges and the layout Qt makes for it
// to hold them cost far more than the line's text, and the spans give any
// line its colours again when the view comes to it.  Qt lays a line out
// anew, whole, at every change to it, at a cost that grows with its ranges
// times its wrapped rows; so a line of many tokens gets its colours only
// around the part in view, and they follow the view as it moves.
class Statement_highlighter : public QObject {
    Q_OBJECT
public:
    enum class Kind { number, call, unknown_call, name, op, unrecognized, dropped, truncated, nul };
    struct Span {
        int start;  // character position in the document
        int length;
        Kind kind;
    };

    // Highlights `view`'s document from now on.
    explicit Statement_highlighter(QPlainTextEdit* view);

    // Scans the whole text and highlights it again, now.
    void rescan();
    // True while a scan waits for idle slices to finish.
    bool pending() const noexcept { return from_ >= 0; }
    const std::vector<Span>& tokens() const noexcept { return tokens_; }
    const std::vector<Span>& marks() const noexcept { return marks_; }
    // The format the view shows a kind of span in.
    const QTextCharFormat& format(Kind kind) const noexcept {
        return formats_[static_cast<std::size_t>(kind)];
    }
    // What the scanner does at a position, for a tooltip; empty if nothing
    // is dropped there.
    QString explanationAt(int position) const;
    // A line with more tokens than this is coloured around the view only.
    static constexpr int max_tokens_per_line = 1024;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(int position, int removed, int added);
    // Scans from from_ for at most `budget_ms` (none if negative) and
    // puts what it found in place of the previous scan's spans.
    void scan(qint64 budget_ms);
    // Scans from `from` until a token starts at `limit` or later, the
    // budget is spent, or (with `resync`) the previous scan is met; puts the
    // spans found in place of those there.  Returns where it stopped, and
    // in `done` whether it reached its end rather than its budget.
    int scanFrom(int from, int limit, qint64 budget_ms, bool* done, bool resync = true);
    // After a scan from `from`: the kind of the name before it, which a
    // "(" at `from` makes a call; returns where its painting must start.
    int retypeNameBefore(int from);
    void runSlice();
    // Gives the lines in [from, to) that are near the view their ranges.
    void applyFormats(int from, int to);
    // Moves the coloured lines to the view if it left them or they grew
    // far beyond it; returns whether it did.
    bool placeColours();
    // Gives the lines in [from, to) the ranges of their spans, laying out
    // again those whose ranges changed.
    void paintLines(int from, int to);
    QList<QTextLayout::FormatRange> rangesOf(const QTextBlock& block) const;
    // Moves the window of colours on long lines to the view, if the view
    // shows a part of one outside it.
    void followView();
    void updateFormats();

    QPlainTextEdit* view_;
    QWidget* viewport_;
    QTimer slice_;
    int from_ = -1;               // a token start where the scan goes on; -1: none due
    int resync_after_ = INT_MAX;  // where the previous scan's tokens are valid again
    int guessed_from_ = -1;       // the visible lines last scanned ahead of the scan
    // Long lines have colours in [window_from_, window_to_) only.
    int window_from_ = 0;
    int window_to_ = 0;
    // Only the lines in [lit_from_, lit_to_) have ranges; lit_lines_ holds
    // the start of each line given some (and may repeat one or hold one
    // that has none again).
    int lit_from_ = 0;
    int lit_to_ = 0;
    std::vector<int> lit_lines_;
    bool applying_ = false;
    std::vector<Span> tokens_;                // sorted, disjoint
    std::vector<Span> marks_;                 // sorted, disjoint
    std::array<QTextCharFormat, 9> formats_;  // by Kind
};

}  // namespace semicalc::qt
