// The command line of semicalc-cli: its options, declared once, and what
// a command line asks for, in order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/command_line.h"

namespace semicalc::cli {

inline constexpr std::string_view program = "semicalc-cli";

// The options, each declared once in the table options() returns: the
// reading and the usage text are made from it, and a test holds the man
// page to it.
using Option = platform::Option;
enum class Option_id { expression, interactive, hints, no_hints, help, version };

// Every option, in the order the usage text lists them.
std::span<const Option> options();

// One evaluation the command line asks for.
struct Source {
    enum class Kind { text, file, standard_input, session } kind;
    std::string value;  // the text, or the file's name

    // The name in the program's own sentences ("-e text", a file's name,
    // "standard input", "session").
    std::string describe() const;
    // The name in a location line: "-e", the file's name, "-" or
    // "session".
    std::string location_name() const;
};

struct Arguments {
    enum class Action { evaluate, help, version } action = Action::evaluate;
    std::vector<Source> sources;  // in the order given; never empty for evaluate
    // Which evaluations write their hints: sessions only unless --hints or
    // --no-hints (the last given) says otherwise.
    enum class Hints { in_sessions, always, never } hints = Hints::in_sessions;
};

// Whether the evaluation of `source` writes its hints.
constexpr bool shows_hints(Arguments::Hints hints, const Source& source) noexcept {
    return hints == Arguments::Hints::always ||
           (hints == Arguments::Hints::in_sessions && source.kind == Source::Kind::session);
}

// A command line that cannot be run.  Where getopt_long found the fault
// it has said what is wrong, in its words, on standard error, and
// `message` is empty; a fault in an option's value is said by `message`,
// which the program writes as usage_error_text does.
struct Usage_error {
    std::string message;
};

// `arguments` without the program's name, read with getopt_long: options
// bundle and long options abbreviate; FILE and - keep their place among
// the -e and -i options; after --, every argument is a FILE (or -).
// Without a source, a session when standard input is a terminal and
// standard input otherwise.  Throws Usage_error.
Arguments parse_arguments(std::span<const char* const> arguments, bool terminal_input);

// The synopsis, made from the options: the first line of --help and the
// man page's SYNOPSIS (a test holds the page to it).
std::vector<std::string> synopsis();

// The text of --help.
const std::string& usage_text();

}  // namespace semicalc::cli
