// Statement files: UTF-8 text read and written as its exact bytes.  A file
// opens only if the statement view can hold it so that saving it again
// writes the same bytes; saving replaces a regular file atomically.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <variant>

namespace semicalc::qt {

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

// The text of `bytes` as the statement view holds it, or why the view
// cannot hold it exactly: not UTF-8, a carriage return outside a CR LF
// ending, both kinds of line ending, or a character the view turns into
// something else (a paragraph or line separator, a leading byte-order mark).
std::variant<Statement_text, File_failure> decode_statement_text(std::string_view bytes);

// The file's bytes for a UTF-8 text whose lines end in line feeds.
std::string encode_statement_text(std::string_view utf8, Line_break line_break);

std::variant<Statement_text, File_failure> read_statement_file(const QString& path);

// Writes `bytes` to `path`: a regular file through a temporary file renamed
// over it, so that a failed save leaves the old file whole; a device such
// as /dev/null directly, since it cannot be replaced.
std::variant<std::monostate, File_failure> write_statement_file(const QString& path,
                                                                std::string_view bytes);

}  // namespace semicalc::qt
