// Reading and writing statement files: the decoding that refuses what the
// statement view would change, the line-ending convention, and the atomic
// save.
#include "shell/qt/statement_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "shell/qt/qt_platform.h"

namespace semicalc::qt {

namespace {

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

std::string without_carriage_returns_before_line_feeds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

// The line (from 1) of a byte offset.
std::size_t line_of(std::string_view bytes, std::size_t offset) {
    return 1 + count(bytes.substr(0, offset), "\n");
}

QString what_cannot_be_kept(std::string_view bytes, std::size_t offset) {
    const QString line = QString::number(line_of(bytes, offset));
    const bool crlf_here = bytes.substr(offset, 2) == "\r\n";
    if (bytes[offset] == '\r' && !crlf_here)
        return QObject::tr(
                   "Line %1 has a carriage return that does not end a CR LF line; the "
                   "statement view cannot keep it.")
            .arg(line);
    if (crlf_here || bytes[offset] == '\n')
        return QObject::tr(
                   "The file mixes CR LF and LF line endings (line %1); the statement "
                   "view keeps one kind per file.")
            .arg(line);
    if (offset == 0 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return QObject::tr(
            "The file starts with a byte-order mark, which the statement view "
            "cannot keep.");
    const QString character = to_qstring(bytes.substr(offset, 4)).left(1);
    return QObject::tr("Line %1 has the character U+%2, which the statement view cannot keep.")
        .arg(line)
        .arg(character.isEmpty() ? 0 : character.front().unicode(), 4, 16, QChar(u'0'));
}

}  // namespace

std::variant<Statement_text, File_failure> decode_statement_text(std::string_view bytes) {
    const Line_break line_break =
        bytes.find("\r\n") != std::string_view::npos && count(bytes, "\r\n") == count(bytes, "\n")
            ? Line_break::crlf
            : Line_break::lf;
    const std::string lines = line_break == Line_break::crlf
                                  ? without_carriage_returns_before_line_feeds(bytes)
                                  : std::string(bytes);
    // A leading byte-order mark stays a character, as every other one does.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    Statement_text result{decoder.decode(QByteArrayView(lines.data(), qsizetype(lines.size()))),
                          line_break};
    // What the view would give back, compared with the file.
    QTextDocument document;
    QTextCursor(&document).insertText(result.text);
    const std::string again = encode_statement_text(utf8_text(document), line_break);
    if (again == bytes && !decoder.hasError()) return result;
    const auto differs =
        std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end()).first;
    const auto offset =
        std::min(static_cast<std::size_t>(differs - bytes.begin()), bytes.size() - 1);
    if (decoder.hasError())
        return File_failure{
            QObject::tr("Line %1 is not UTF-8 text.").arg(QString::number(line_of(bytes, offset)))};
    return File_failure{what_cannot_be_kept(bytes, offset)};
}

std::string encode_statement_text(std::string_view utf8, Line_break line_break) {
    if (line_break == Line_break::lf) return std::string(utf8);
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (const char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::variant<Statement_text, File_failure> read_statement_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return File_failure{file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return File_failure{file.errorString()};
    return decode_statement_text(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

namespace {

template <typename File>
std::variant<std::monostate, File_failure> write_to(File& file, std::string_view bytes) {
    if (!file.open(QIODevice::WriteOnly)) return File_failure{file.errorString()};
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        return File_failure{file.errorString()};
    return std::monostate{};
}

}  // namespace

std::variant<std::monostate, File_failure> write_statement_file(const QString& path,
                                                                std::string_view bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile device(path);
        return write_to(device, bytes);
    }
    QSaveFile file(path);
    auto written = write_to(file, bytes);
    if (std::holds_alternative<File_failure>(written)) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit()) return File_failure{file.errorString()};
    return written;
}

}  // namespace semicalc::qt
