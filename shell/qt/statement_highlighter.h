// Highlighting of the statement view by the engine's own scanner: numbers,
// calls of built-ins (an unknown one marked), other names and operators in
// colours, and a warning underline with a tooltip wherever the scanner
// drops or ignores input.
#pragma once

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTimer>
#include <array>
#include <vector>

namespace semicalc::qt {

// The formats go straight onto each line's layout as ranges: a
// QSyntaxHighlighter copies a format per character and is several times
// slower on large texts.
class Statement_highlighter : public QObject {
    Q_OBJECT
public:
    enum class Kind { number, call, unknown_call, name, op, unrecognized, dropped, truncated };
    struct Span {
        int start;  // character position in the document
        int length;
        Kind kind;
    };

    // Highlights `view`'s document from now on, rescanning a moment after
    // each change.
    explicit Statement_highlighter(QPlainTextEdit* view);

    // Scans the whole text and highlights it again, now.
    void rescan();
    const std::vector<Span>& tokens() const noexcept { return tokens_; }
    const std::vector<Span>& marks() const noexcept { return marks_; }
    // What the scanner does at a position, for a tooltip; empty if nothing
    // is dropped there.
    QString explanationAt(int position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void updateFormats();

    QPlainTextEdit* view_;
    QWidget* viewport_;
    QTimer timer_;
    bool rescanning_ = false;
    std::vector<Span> tokens_;                // sorted, disjoint
    std::vector<Span> marks_;                 // sorted, disjoint
    std::array<QTextCharFormat, 8> formats_;  // by Kind
};

}  // namespace semicalc::qt
