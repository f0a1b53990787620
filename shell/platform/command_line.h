// A program's command line in the GNU conventions, through getopt_long:
// long options abbreviate where unambiguous, short options bundle, "--"
// ends the options, and operands keep their place among the options.  Each
// program declares its options once, in a table, and both the reading and
// the --help lines are made from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct option;

namespace semicalc::platform {

// Where an option stands in the synopsis (see synopsis_lines).
enum class Synopsis : unsigned char {
    option,       // one of "[OPTION]..."
    alternative,  // one of the group of the operands, "[-e TEXT | FILE]..."
    alone,        // on the last line, one of "--help | --version"
};

struct Option {
    int id;           // the program's own name for it
    char short_name;  // '\0': none
    std::string_view long_name;
    std::string_view argument;  // its name in --help; empty: it takes none
    std::string_view help;      // lines of the description, '\n' between
    Synopsis synopsis = Synopsis::option;
};

// An argument that is not an option, for the --help lines.
struct Operand {
    std::string_view name;
    std::string_view help;
    bool in_synopsis = true;  // one of the group of the operands
};

// One argument as read: an option with its argument, or an operand.
struct Parsed_argument {
    const Option* option = nullptr;  // null for an operand
    std::string value;               // the option's argument, or the operand
};

// Reads the arguments one at a time, so that a program may stop at one
// (--help ends the reading).  A usage error is reported by getopt_long in
// its own words, "PROGRAM: MESSAGE", on standard error, as it is met.
// getopt_long keeps its state in globals: one reader at a time.
class Command_line_reader {
public:
    // `arguments` without the program's name; `options` outlives the reader.
    Command_line_reader(std::string_view program, std::span<const std::string> arguments,
                        std::span<const Option> options);
    Command_line_reader(const Command_line_reader&) = delete;
    Command_line_reader& operator=(const Command_line_reader&) = delete;
    ~Command_line_reader();

    // The next argument; nullopt at the end or at a usage error.
    std::optional<Parsed_argument> next();
    bool failed() const noexcept { return failed_; }

private:
    std::span<const Option> options_;
    std::string short_options_;
    std::vector<std::string> names_;
    std::vector<option> long_options_;
    std::vector<std::string> words_;
    std::vector<char*> argv_;
    std::size_t rest_ = 0;  // the next word after "--" to hand out, once getopt_long ends
    bool ended_ = false;
    bool failed_ = false;
};

// The options' lines of --help, then the operands': "  -h, --help     show
// this help and exit", the descriptions in one column, their later lines
// two further in.
std::string help_lines(std::span<const Option> options, std::span<const Operand> operands = {});

// The synopsis, a line for each form of the command:
//   PROGRAM [OPTION]... [ALTERNATIVE | ...]...
//   PROGRAM ALONE | ...
// "[OPTION]..." where an option is one; the group holds the alternatives
// (by their short name where they have one, with their argument) and then
// the operands in it; the last line the options that stand alone, by
// their long names, where there are any.
std::vector<std::string> synopsis_lines(std::string_view program, std::span<const Option> options,
                                        std::span<const Operand> operands);

}  // namespace semicalc::platform
