#include "shell/qt/console_pane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

namespace semicalc::qt {

namespace {

bool dark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace

Console_pane::Console_pane(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(max_lines);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setAccessibleName(tr("Console"));
    setPlaceholderText(tr("What each evaluation writes to the console appears here."));
}

QColor Console_pane::errorColour() const {
    return dark(palette()) ? QColor(0xff, 0x7b, 0x72) : QColor(0xb0, 0x00, 0x20);
}

void Console_pane::beginEvaluation() {
    runs_.clear();
}

// Pieces are only collected here: an evaluation can write millions of
// them, and the pane shows them once the evaluation is over.
void Console_pane::write(Stream stream, std::string_view text) {
    if (runs_.empty() || runs_.back().stream != stream) runs_.push_back({stream, {}});
    runs_.back().text.append(text);
}

void Console_pane::endEvaluation() {
    if (runs_.empty()) return;
    // Only the last lines can stay: start after the newline that has more
    // than max_lines after it (the block limit trims the rest exactly).
    std::size_t first = 0;
    std::size_t from = 0;
    int newlines = 0;
    for (std::size_t i = runs_.size(); i-- > 0 && first == 0 && from == 0;) {
        const std::string& text = runs_[i].text;
        for (std::size_t j = text.size(); j-- > 0;) {
            if (text[j] == '\n' && ++newlines > max_lines) {
                first = i;
                from = j + 1;
                break;
            }
        }
    }

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    if (!document()->isEmpty()) {
        // A line of its own, also after output that ended mid-line.
        if (!cursor.block().text().isEmpty()) cursor.insertText(QStringLiteral("\n"), plain);
        QTextCharFormat rule;
        rule.setForeground(palette().color(QPalette::PlaceholderText));
        cursor.insertText(QString(24, QChar(0x2500)) + u'\n', rule);
    }
    QTextCharFormat error;
    error.setForeground(errorColour());
    for (std::size_t i = first; i < runs_.size(); ++i) {
        const std::string& text = runs_[i].text;
        const std::size_t start = i == first ? from : 0;
        cursor.insertText(
            QString::fromUtf8(text.data() + start, static_cast<qsizetype>(text.size() - start)),
            runs_[i].stream == Stream::error ? error : plain);
    }
    cursor.endEditBlock();
    runs_.clear();
    runs_.shrink_to_fit();
    ensureCursorVisible();
    moveCursor(QTextCursor::End);
}

void Console_pane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->addSeparator();
    menu->addAction(tr("Clear Console"), this, &QPlainTextEdit::clear);
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace semicalc::qt
