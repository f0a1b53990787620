// Statement files: UTF-8 text read and written as its exact bytes.  A file
// opens only if it is a regular file that the statement view can hold so
// that saving it again writes the same bytes; saving replaces a regular
// file atomically and only regular files are written.  Each read and
// write says which version of the file it met, so that a change by
// another program can be told from our own.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace semicalc::qt {

// The extension of statement files, without its dot.
inline constexpr char statement_suffix[] = "semicalc";

// How the lines of a text end: the view holds line feeds only, and gives a
// CR LF text back with CR LF endings.
enum class Line_break { lf, crlf };

struct Statement_text {
    QString text;  // line breaks as line feeds
    Line_break line_break = Line_break::lf;
};

// Why a file could not be read or written, in words for the user.
struct File_failure {
    QString reason;
};

// One version of a file as the file system tells it apart from another:
// which file it is (device and inode), its size and the time of its last
// change.
struct File_stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    friend bool operator==(const File_stamp&, const File_stamp&) = default;
};

// A file as read or written: its stamp, and a digest of its bytes, which
// tells a change of content from a mere touch.
struct File_version {
    File_stamp stamp;
    std::size_t digest = 0;
    friend bool operator==(const File_version&, const File_version&) = default;
};

// The largest file read, in whole GiB: no read goes on without end.
inline constexpr std::int64_t max_file_size = std::int64_t{1} << 30;

// The text of `bytes` as the statement view holds it, or why the view
// cannot hold it exactly: not UTF-8, a carriage return outside a CR LF
// ending, both kinds of line ending, or a character the view turns into a
// line break (a paragraph or line separator, one of Qt's frame marks).
std::variant<Statement_text, File_failure> decode_statement_text(std::string_view bytes);

// The first character of `text` that the statement view turns into a line
// break although it is no line ending (a line or paragraph separator, or
// one of Qt's two frame marks), if any; and why the view cannot keep it,
// said of `where` ("Line 3", "The text").
std::optional<char16_t> first_character_not_kept(QStringView text);
QString why_not_kept(const QString& where, char16_t character);

// The file's bytes for a UTF-8 text whose lines end in line feeds.
std::string encode_statement_text(std::string_view utf8, Line_break line_break);

// The stamp of the file at `path` now; none if nothing is there (or it
// cannot be looked at).
std::optional<File_stamp> stamp_of(const QString& path);

// Why `path` cannot be read, told without opening it: it is not there,
// not a regular file (a folder, a FIFO, a socket, a device) or too large.
std::optional<File_failure> unreadable(const QString& path);

// A regular file's bytes, read without blocking on anything else a path
// may name, and at most max_file_size of them.
struct File_bytes {
    std::string bytes;
    File_version version;
};
std::variant<File_bytes, File_failure> read_regular_file(const QString& path);

struct Statement_file {
    Statement_text content;
    File_version version;
};
std::variant<Statement_file, File_failure> read_statement_file(const QString& path);

// Writes `bytes` to the regular file `path` (created if it is not there)
// through a temporary file renamed over it once its bytes are on disk, so
// that a failed save leaves the old file whole; anything but a regular
// file is refused.  Returns the version written.
std::variant<File_version, File_failure> write_statement_file(const QString& path,
                                                              std::string_view bytes);

}  // namespace semicalc::qt
