// The command line of semicalc-cli: what it asks for, in order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace semicalc::cli {

inline constexpr std::string_view program = "semicalc-cli";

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
};

class Usage_error {
public:
    explicit Usage_error(std::string message) : message(std::move(message)) {}
    std::string message;
};

// `arguments` without the program's name; without a source among them, a
// session when standard input is a terminal and standard input otherwise.
// Throws Usage_error.
Arguments parse_arguments(std::span<const char* const> arguments, bool terminal_input);

// The text of --help.
std::string_view usage_text();

}  // namespace semicalc::cli
