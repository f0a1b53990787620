// Reads semicalc-cli's command line into the list of evaluations it asks
// for, and makes the usage text that describes it, both from the one
// table of options.
#include "cli/arguments.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace semicalc::cli {

namespace {

constexpr std::array option_table = {
    Option{Option::Id::expression, 'e', "expression", "TEXT", "evaluate TEXT"},
    Option{Option::Id::interactive, 'i', "interactive", "",
           "run an interactive session (the default when no\n"
           "argument is given and standard input is a terminal)"},
    Option{Option::Id::help, 'h', "help", "", "display this help and exit"},
    Option{Option::Id::version, '\0', "version", "", "output version information and exit"},
};

// The arguments that are not options, described after them.
struct Operand {
    std::string_view name;
    std::string_view help;
};
constexpr std::array operand_table = {
    Operand{"FILE", "evaluate the contents of FILE, read as the\nevaluation goes"},
    Operand{"-",
            "evaluate standard input, read to its end (the default\n"
            "when no argument is given and standard input is not a\n"
            "terminal)"},
    Operand{"--", "every later argument is a FILE (or -)"},
};

constexpr std::string_view usage_head =
    "Usage: semicalc-cli [-e TEXT | FILE | - | -i]...\n"
    "Evaluate semicalc statements, each ended by ';', as the calculator's\n"
    "Evaluate button does, and write the trace and the variable listing.\n"
    "\n";

constexpr std::string_view usage_tail =
    "\n"
    "Each argument is one evaluation, in order; later ones see the variables\n"
    "of earlier ones.  Options bundle (-ie TEXT) and long options may be\n"
    "abbreviated (--expr=TEXT).  Trace lines, warnings and the listing go to\n"
    "standard output; engine errors, the missing-semicolon line and print's\n"
    "messages to standard error.  A text is taken up to its first NUL byte.\n"
    "After an engine error, a line 'semicalc-cli: SOURCE:LINE:COLUMN: MESSAGE'\n"
    "says where it is (SOURCE: -e, -, the FILE, or session).\n"
    "\n"
    "In a session, the prompt is '> ', and '. ' while the lines so far do not\n"
    "end with ';'; then the lines are one evaluation.  Tab completes names,\n"
    "Ctrl+C discards the lines, Ctrl+D on an empty prompt ends the session.\n"
    "The history is kept in $SEMICALC_HISTORY if set (none if it is empty),\n"
    "else in $XDG_STATE_HOME/semicalc/history (~/.local/state/semicalc/history).\n"
    "\n"
    "Exit status: 0 if every evaluation (a session's too) ended without an\n"
    "engine error or a missing semicolon; 1 if one did (later ones still\n"
    "run); 2 for a usage error, a file that cannot be read, a failed write to\n"
    "standard output, or running out of memory (nothing more is evaluated; the\n"
    "statements before a read that failed midway have run).  SIGINT and\n"
    "SIGTERM end a run once the complete lines computed so far are written.\n";

// "-e, --expression=TEXT", "    --version": an option as the usage text
// names it.
std::string spelled(const Option& option) {
    std::string text = option.short_name != '\0' ? std::string{'-', option.short_name} + ", "
                                                 : std::string(4, ' ');
    text.append("--").append(option.long_name);
    if (!option.argument.empty()) text.append("=").append(option.argument);
    return text;
}

// One entry of the usage text: the name, then the description from
// `column` on, its later lines indented by two more.
void append_entry(std::string& text, std::string_view name, std::string_view help,
                  std::size_t column) {
    std::string line = "  " + std::string(name);
    line.resize(std::max(column, line.size() + 2), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(help.find('\n', start), help.size());
        text += line;
        text.append(help.substr(start, end - start)).append("\n");
        if (end == help.size()) break;
        start = end + 1;
        line.assign(column + 2, ' ');
    }
}

std::string make_usage() {
    std::size_t column = 0;
    for (const Option& option : option_table) column = std::max(column, spelled(option).size());
    column += 4;  // two before the name, two after the longest
    std::string text(usage_head);
    for (const Option& option : option_table)
        append_entry(text, spelled(option), option.help, column);
    text += '\n';
    for (const Operand& operand : operand_table)
        append_entry(text, operand.name, operand.help, column);
    text += usage_tail;
    return text;
}

// getopt_long's view of the table: a short option is its own letter, one
// with none the table's index past the letters.
constexpr int long_only = 256;

std::string short_options() {
    std::string letters = "-";  // arguments that are not options come back in order
    for (const Option& option : option_table) {
        if (option.short_name == '\0') continue;
        letters += option.short_name;
        if (!option.argument.empty()) letters += ':';
    }
    return letters;
}

std::vector<struct option> long_options() {
    std::vector<struct option> list;
    for (std::size_t i = 0; i < option_table.size(); ++i) {
        const Option& option = option_table[i];
        const int value =
            option.short_name != '\0' ? option.short_name : long_only + static_cast<int>(i);
        list.push_back({option.long_name.data(),
                        option.argument.empty() ? no_argument : required_argument, nullptr, value});
    }
    list.push_back({nullptr, 0, nullptr, 0});
    return list;
}

// An argument that is not an option: a FILE, or - for standard input.
Source operand(std::string_view name) {
    if (name == "-") return {Source::Kind::standard_input, {}};
    return {Source::Kind::file, std::string(name)};
}

const Option* option_of(int value) {
    if (value >= long_only) return &option_table[static_cast<std::size_t>(value - long_only)];
    for (const Option& option : option_table)
        if (option.short_name == value) return &option;
    return nullptr;
}

}  // namespace

std::span<const Option> options() {
    return option_table;
}

std::string Source::describe() const {
    switch (kind) {
        case Kind::text:
            return "-e text";
        case Kind::file:
            return value;
        case Kind::standard_input:
            return "standard input";
        case Kind::session:
            break;
    }
    return "session";
}

std::string Source::location_name() const {
    switch (kind) {
        case Kind::text:
            return "-e";
        case Kind::file:
            return value;
        case Kind::standard_input:
            return "-";
        case Kind::session:
            break;
    }
    return "session";
}

const std::string& usage_text() {
    static const std::string text = make_usage();
    return text;
}

// getopt_long reports a usage error itself, in its words, on standard
// error; each call starts it afresh.
Arguments parse_arguments(std::span<const char* const> arguments, bool terminal_input) {
    std::vector<char*> argv{const_cast<char*>(program.data())};
    for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size() - 1);
    const std::string letters = short_options();
    const std::vector<struct option> words = long_options();

    Arguments result;
    std::vector<Source>& sources = result.sources;
    optind = 0;
    opterr = 1;
    for (int value; (value = ::getopt_long(argc, argv.data(), letters.c_str(), words.data(),
                                           nullptr)) != -1;) {
        if (value == 1) {  // an argument that is not an option
            sources.push_back(operand(optarg));
            continue;
        }
        const Option* option = option_of(value);
        if (option == nullptr) throw Usage_error{};
        switch (option->id) {
            case Option::Id::expression:
                sources.push_back({Source::Kind::text, optarg});
                break;
            case Option::Id::interactive:
                sources.push_back({Source::Kind::session, {}});
                break;
            case Option::Id::help:
                return {Arguments::Action::help, {}};
            case Option::Id::version:
                return {Arguments::Action::version, {}};
        }
    }
    for (int i = optind; i < argc; ++i)  // after "--"
        sources.push_back(operand(argv[static_cast<std::size_t>(i)]));
    if (sources.empty())
        sources.push_back(
            {terminal_input ? Source::Kind::session : Source::Kind::standard_input, {}});
    return result;
}

}  // namespace semicalc::cli
