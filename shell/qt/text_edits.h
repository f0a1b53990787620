// Edits of a text document that several parts of the window make: the
// whole text replaced as one undoable step, and a range selected.
#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace semicalc::qt {

// Puts `text` in place of all of `document`'s in one edit on its undo
// stack, so that undo brings the old text back; returns a cursor after the
// new text.
inline QTextCursor replace_whole_text(QTextDocument& document, const QString& text) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    return cursor;
}

// A cursor that selects the characters from `start` to `end`.
inline QTextCursor selection_of(QTextDocument& document, int start, int end) {
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace semicalc::qt
