// Reading and writing statement files: regular files only, read without
// blocking and within a bound; the decoding that refuses what the
// statement view would change; the line-ending convention; and the atomic
// save that reports success only once the bytes are on disk.
#include "shell/qt/statement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>

#include "shell/qt/utf8_text.h"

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

// Besides line feeds and carriage returns, QTextCursor::insertText makes a
// line break of the paragraph separator and of Qt's frame marks, and the
// view's text gives the line separator back as a line feed.
bool becomes_line_break(char16_t c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\uFDD0' ||
           c == u'\uFDD1';
}

// The text as the statement view gives it back: each CR LF pair, lone
// carriage return and character that becomes a line break is a line feed.
QString as_the_view_gives_it_back(QStringView text) {
    QString back;
    back.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        back += c == u'\r' || becomes_line_break(c) ? QChar(u'\n') : QChar(c);
    }
    return back;
}

// A sequence cut off at the end leaves the decoder waiting for the rest of
// it, with no error said.
bool ends_inside_a_sequence(std::string_view bytes) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(4, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back;
    }
    return false;  // four continuation bytes, an error already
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
    const QString character = to_qstring(bytes.substr(offset, 4)).left(1);
    return why_not_kept(QObject::tr("Line %1").arg(line),
                        character.isEmpty() ? 0 : character.front().unicode());
}

// A system error as the window says it: the C library's text for the error
// number in the locale of LC_MESSAGES, which the window's own language
// follows too (the window sets the locale from the environment at start).
File_failure system_failure(int error) {
    return File_failure{QString::fromStdString(std::generic_category().message(error))};
}

File_stamp stamp_from(const struct stat& info) {
#if defined(__APPLE__)
    const struct timespec& modified = info.st_mtimespec;
#else
    const struct timespec& modified = info.st_mtim;
#endif
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

File_failure too_large() {
    return File_failure{QObject::tr("It is larger than %1 GiB, the most the statement view opens.")
                            .arg(max_file_size >> 30)};
}

// Why a file of this kind cannot be a statement file; none for a regular
// file of a size the view may open.  A FIFO or a device would block or
// never end.
std::optional<File_failure> refused(const struct stat& info, bool reading) {
    const auto not_regular = [](const QString& kind) {
        return File_failure{QObject::tr("It is %1, not a regular file.").arg(kind)};
    };
    if (S_ISDIR(info.st_mode)) return not_regular(QObject::tr("a directory"));
    if (S_ISFIFO(info.st_mode)) return not_regular(QObject::tr("a named pipe (FIFO)"));
    if (S_ISSOCK(info.st_mode)) return not_regular(QObject::tr("a socket"));
    if (S_ISCHR(info.st_mode)) return not_regular(QObject::tr("a character device"));
    if (S_ISBLK(info.st_mode)) return not_regular(QObject::tr("a block device"));
    if (!S_ISREG(info.st_mode)) return File_failure{QObject::tr("It is not a regular file.")};
    if (reading && info.st_size > max_file_size) return too_large();
    return std::nullopt;
}

// The file system's look at what `path` names, through symbolic links;
// false, with errno set, where there is nothing to look at.
bool look_at(const QString& path, struct stat& info) {
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const noexcept { return fd_; }

private:
    int fd_;
};

// Reads to the end, or to one byte past max_file_size.
std::optional<int> read_all(int fd, std::int64_t size_hint, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(std::min(size_hint, max_file_size) + 1));
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (static_cast<std::int64_t>(have) > max_file_size) break;
            bytes.resize(std::min<std::size_t>(have * 2 + 4096, max_file_size + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return std::nullopt;
}

std::optional<int> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return std::nullopt;
}

// Puts the rename that put the file in place on disk: its folder synced
// (the folder of the file a symbolic link names, which QSaveFile writes).
std::optional<int> sync_folder_of(const QString& path) {
    const QString folder_path = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const Descriptor folder(
        ::open(QFile::encodeName(folder_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return errno;
    // Some file systems cannot sync a folder; theirs is not ours to report.
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
    return std::nullopt;
}

// Why no file can be made beside `path`, which is why QSaveFile could not
// open: its folder is missing, is not one, or may not be written.  Qt's
// own text for this names some errors in English whatever the locale, so
// the cause is found here and said as every other system error is.
File_failure cannot_write_beside(const QString& path, const QSaveFile& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0) return system_failure(errno);
    if (!S_ISDIR(info.st_mode)) return system_failure(ENOTDIR);
    if (::access(folder.constData(), W_OK | X_OK) != 0) return system_failure(errno);
    return File_failure{file.errorString()};
}

std::size_t digest_of(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

}  // namespace

std::optional<char16_t> first_character_not_kept(QStringView text) {
    const auto found = std::find_if(text.begin(), text.end(),
                                    [](QChar c) { return becomes_line_break(c.unicode()); });
    if (found == text.end()) return std::nullopt;
    return found->unicode();
}

QString why_not_kept(const QString& where, char16_t character) {
    return QObject::tr("%1 has the character U+%2, which the statement view cannot keep.")
        .arg(where)
        .arg(static_cast<unsigned>(character), 4, 16, QChar(u'0'));
}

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
    // UTF-8 decoded whole and without errors encodes back to its own bytes,
    // and the line feeds of `lines` to the line endings of `bytes`: only a
    // character the view changes can make the text differ from the file.
    const bool view_changes_it = std::any_of(result.text.cbegin(), result.text.cend(), [](QChar c) {
        return c == u'\r' || becomes_line_break(c.unicode());
    });
    if (!decoder.hasError() && !ends_inside_a_sequence(lines) && !view_changes_it) return result;
    // The first place where what the view would give back differs.
    const QByteArray back = as_the_view_gives_it_back(result.text).toUtf8();
    const std::string again = encode_statement_text(
        std::string_view(back.constData(), std::size_t(back.size())), line_break);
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

std::optional<File_stamp> stamp_of(const QString& path) {
    struct stat info {};
    if (!look_at(path, info)) return std::nullopt;
    return stamp_from(info);
}

std::optional<File_failure> unreadable(const QString& path) {
    struct stat info {};
    if (!look_at(path, info)) return system_failure(errno);
    return refused(info, true);
}

// Looks before it opens, so that nothing but a regular file is opened;
// opens without blocking, and looks again at what it opened, in case the
// path was replaced in between.
std::variant<File_bytes, File_failure> read_regular_file(const QString& path) {
    if (auto failure = unreadable(path)) return *std::move(failure);
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return system_failure(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return system_failure(errno);
    if (auto failure = refused(info, true)) return *std::move(failure);
    File_bytes read;
    if (const auto error = read_all(file.get(), info.st_size, read.bytes))
        return system_failure(*error);
    if (static_cast<std::int64_t>(read.bytes.size()) > max_file_size) return too_large();
    read.version = {stamp_from(info), digest_of(read.bytes)};
    return read;
}

std::variant<Statement_file, File_failure> read_statement_file(const QString& path) {
    auto read = read_regular_file(path);
    if (auto* failure = std::get_if<File_failure>(&read)) return std::move(*failure);
    const auto& [bytes, version] = std::get<File_bytes>(read);
    auto decoded = decode_statement_text(bytes);
    if (auto* failure = std::get_if<File_failure>(&decoded)) return std::move(*failure);
    return Statement_file{std::get<Statement_text>(std::move(decoded)), version};
}

std::variant<File_version, File_failure> write_statement_file(const QString& path,
                                                              std::string_view bytes) {
    struct stat info {};
    if (look_at(path, info))
        if (auto failure = refused(info, false)) return *std::move(failure);
    QSaveFile file(path);
    const auto fail = [&file](File_failure failure) {
        file.cancelWriting();
        return failure;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannot_write_beside(path, file);
    // Written and synced here, where a failure has its cause: QSaveFile
    // says "Unknown error" of a failed write, and nothing of a failed sync.
    if (const auto error = write_all(file.handle(), bytes)) return fail(system_failure(*error));
    if (::fsync(file.handle()) != 0 || ::fstat(file.handle(), &info) != 0)
        return fail(system_failure(errno));
    if (!file.commit()) return File_failure{file.errorString()};
    if (const auto error = sync_folder_of(path)) return system_failure(*error);
    return File_version{stamp_from(info), digest_of(bytes)};
}

}  // namespace semicalc::qt
