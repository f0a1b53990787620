// UTF-8 to QString and back: the statement text is encoded a slice at a
// time, since a large text is read at every evaluation.
#include "shell/qt/utf8_text.h"

#include <QByteArray>
#include <QStringView>
#include <QTextDocument>
#include <algorithm>

namespace semicalc::qt {

QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

bool is_separator(char16_t c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The slice's characters as bytes at `out`, where all of them are ASCII or
// a separator (a line feed): one pass that the compiler can vectorise.
// Returns whether they all were; where not, `out` holds no text.
bool put_ascii(QStringView slice, char* out) {
    const char16_t* const in = slice.utf16();
    char16_t seen = 0;
    for (qsizetype i = 0; i < slice.size(); ++i) {
        const char16_t c = is_separator(in[i]) ? u'\n' : in[i];
        seen |= c;
        out[i] = static_cast<char>(c);
    }
    return seen < 0x80;
}

// The slice in UTF-8 at the end of `utf8`, its two separators line feeds.
void append_encoded(QString& text, qsizetype at, qsizetype size, std::string& utf8) {
    char16_t* const first = reinterpret_cast<char16_t*>(text.data()) + at;
    for (char16_t* c = first; c != first + size; ++c) *c = is_separator(*c) ? u'\n' : *c;
    const QByteArray bytes = QStringView(text).sliced(at, size).toUtf8();
    utf8.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// What QString::toStdString gives, without the whole text once more as a
// QByteArray of three bytes a character, which for a large text costs more
// than the encoding: a slice at a time, a slice of ASCII and separators
// (the most) copied a character a byte, any other through Qt's encoder.  toUtf8 encodes every
// character on its own but a surrogate pair, and no slice ends between the
// two halves of one.
std::string utf8_text(const QTextDocument& document) {
    QString text = document.toRawText();
    constexpr qsizetype slice = qsizetype{1} << 14;
    std::string utf8;
    utf8.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(slice, text.size() - at);
        if (at + size < text.size() && text[at + size - 1].isHighSurrogate()) --size;
        const std::size_t end = utf8.size();
        utf8.resize(end + static_cast<std::size_t>(size));
        if (!put_ascii(QStringView(text).sliced(at, size), utf8.data() + end)) {
            utf8.resize(end);
            append_encoded(text, at, size, utf8);
        }
        at += size;
    }
    return utf8;
}

}  // namespace semicalc::qt
