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

// What QString::toStdString gives, without the whole text once more as a
// QByteArray of three bytes a character, which for a large text costs more
// than the encoding: Qt's encoder a slice at a time, each slice's bytes
// appended.  toUtf8 encodes every character on its own but a surrogate
// pair, and no slice ends between the two halves of one.
std::string to_std_string(QStringView text) {
    constexpr qsizetype slice = qsizetype{1} << 14;
    std::string utf8;
    utf8.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(slice, text.size() - at);
        if (at + size < text.size() && text[at + size - 1].isHighSurrogate()) --size;
        const QByteArray bytes = text.sliced(at, size).toUtf8();
        utf8.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        at += size;
    }
    return utf8;
}

}  // namespace

std::string utf8_text(const QTextDocument& document) {
    QString text = document.toRawText();
    // The document's two separators are line feeds, in one pass over the
    // text that the compiler can vectorise.
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    for (char16_t* c = first; c != first + text.size(); ++c) {
        const char16_t ch = *c;
        *c = ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator ? u'\n' : ch;
    }
    return to_std_string(text);
}

}  // namespace semicalc::qt
