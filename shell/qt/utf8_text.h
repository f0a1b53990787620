// The engine reads UTF-8; Qt holds UTF-16.  The two conversions between
// them that the window makes everywhere, in one place.
#pragma once

#include <QString>
#include <QTextBlock>
#include <chrono>
#include <string>
#include <string_view>

#include "shell/qt/statement_file.h"

class QTextDocument;

namespace semicalc::qt {

QString to_qstring(std::string_view utf8);

// A document's text as UTF-8, as the engine gets it: the raw text keeps
// every character as typed (toPlainText would turn non-breaking spaces
// into spaces); paragraph and line separators become line feeds.
std::string utf8_text(const QTextDocument& document);

// The statement view's text as the engine reads it: utf8_text, its lines
// ended by `line_break`.
std::string engine_text(const QTextDocument& document, Line_break line_break);

// engine_text read a few blocks at a time, so that no read of a large
// text holds the window's thread for long.  A text of at most one read's
// characters is read at once.  The document must outlive the reader; an
// edit between two reads makes the next one start again from the top.
class Utf8_slices {
public:
    Utf8_slices(const QTextDocument& document, Line_break line_break);

    // Reads whole blocks until `deadline` has passed or at least
    // `characters` are read; true once the whole text is.  A block is read
    // whole, however long its line.
    bool readOn(std::chrono::steady_clock::time_point deadline, int characters);
    // The text read so far, which the reader gives up.
    std::string take() noexcept { return std::move(text_); }

private:
    bool done() const noexcept { return !block_.isValid(); }
    void restart();
    bool readWhole();
    void makeRoom();
    void append(QString& piece);

    const QTextDocument& document_;
    Line_break line_break_;
    int revision_ = -1;
    QTextBlock block_;  // the next to read; invalid once all are
    std::string text_;
};

}  // namespace semicalc::qt
