// A program's command line in the GNU conventions, through getopt_long:
// long options abbreviate where unambiguous, short options bundle, "--"
// ends the options, and operands keep their place among the options.  Each
// option is declared once; the parser and the --help lines are both made
// from that declaration.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace semicalc::platform {

struct Option {
    std::string_view long_name;
    char short_name = 0;        // 0: none
    std::string_view argument;  // its name in --help; empty: it takes none
    std::string_view help;      // one line, or more joined by '\n'
};

// One argument as read: an option with its argument, or an operand.
struct Parsed_argument {
    const Option* option = nullptr;  // null for an operand
    std::string value;               // the option's argument, or the operand
};

struct Parsed_command_line {
    std::vector<Parsed_argument> arguments;  // in the order given
    bool usage_error = false;  // getopt_long has said why on standard error
};

// Reads `arguments` (without the program's name) against `options`.  A
// usage error is reported by getopt_long in its own words, "PROGRAM:
// MESSAGE", on standard error; the caller adds the line that points to
// --help.
Parsed_command_line parse_command_line(std::string_view program,
                                       std::span<const std::string> arguments,
                                       std::span<const Option> options);

// The options' lines of --help: "  -h, --help     show this help and exit".
std::string option_lines(std::span<const Option> options);

}  // namespace semicalc::platform
