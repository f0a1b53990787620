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

// `text` appended to `utf8` as the engine reads it, the document's two
// separators line feeds: what QString::toStdString gives, without the
// whole text once more as a QByteArray of three bytes a character, which
// for a large text costs more than the encoding.  A slice at a time: a
// slice of ASCII and separators (the most) copied a character a byte, any
// other through Qt's encoder.  toUtf8 encodes every character on its own
// but a surrogate pair, and no slice ends between the two halves of one.
void append_engine_text(QString& text, std::string& utf8) {
    constexpr qsizetype slice = qsizetype{1} << 14;
    utf8.reserve(utf8.size() + static_cast<std::size_t>(text.size()));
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
}

}  // namespace

std::string utf8_text(const QTextDocument& document) {
    QString text = document.toRawText();
    std::string utf8;
    append_engine_text(text, utf8);
    return utf8;
}

std::string engine_text(const QTextDocument& document, Line_break line_break) {
    std::string text = utf8_text(document);
    if (line_break == Line_break::lf) return text;
    return encode_statement_text(text, line_break);
}

Utf8_slices::Utf8_slices(const QTextDocument& document, Line_break line_break)
    : document_(document), line_break_(line_break) {
    restart();
}

void Utf8_slices::restart() {
    revision_ = document_.revision();
    block_ = document_.begin();
    text_.clear();
}

bool Utf8_slices::readOn(std::chrono::steady_clock::time_point deadline, int characters) {
    if (document_.revision() != revision_) restart();
    if (done()) return true;
    if (block_ == document_.begin()) {
        if (document_.characterCount() - 1 <= characters) return readWhole();
        makeRoom();
    }
    // Blocks are gathered in a piece of text, its line feeds between them,
    // that is encoded whole; the clock is read every few blocks.
    QString piece;
    for (int n = 1; block_.isValid(); ++n) {
        piece += block_.text();
        block_ = block_.next();
        if (block_.isValid()) piece += u'\n';
        if (piece.size() >= characters ||
            (n % 64 == 0 && std::chrono::steady_clock::now() >= deadline))
            break;
    }
    append(piece);
    return done();
}

bool Utf8_slices::readWhole() {
    text_ = engine_text(document_, line_break_);
    block_ = {};
    return true;
}

// The text's room is taken at once, as much as its UTF-8 can need (three
// bytes a UTF-16 unit, a carriage return a line), so that no read copies
// what it has to a larger string; the pages never written stay unused.
void Utf8_slices::makeRoom() {
    const auto units = static_cast<std::size_t>(document_.characterCount());
    const auto returns =
        line_break_ == Line_break::crlf ? static_cast<std::size_t>(document_.blockCount()) : 0;
    text_.reserve(3 * units + returns);
}

void Utf8_slices::append(QString& piece) {
    if (line_break_ == Line_break::lf) return append_engine_text(piece, text_);
    std::string lf;
    append_engine_text(piece, lf);
    text_ += encode_statement_text(lf, line_break_);
}

}  // namespace semicalc::qt
