// Reads semicalc-cli's command line into the list of evaluations it asks
// for, and holds the usage text that describes it.
#include "cli/arguments.h"

namespace semicalc::cli {

namespace {

constexpr std::string_view usage =
    "Usage: semicalc-cli [-e TEXT | FILE | - | -i]...\n"
    "Evaluate semicalc statements, each ended by ';', as the calculator's\n"
    "Evaluate button does, and write the trace and the variable listing.\n"
    "\n"
    "  -e TEXT, -eTEXT, --expression[=]TEXT\n"
    "                     evaluate TEXT\n"
    "  FILE               evaluate the contents of FILE, read as the evaluation\n"
    "                     goes\n"
    "  -                  evaluate standard input, read to its end (the default\n"
    "                     when no argument is given and standard input is not\n"
    "                     a terminal)\n"
    "  -i, --interactive  an interactive session (the default when no argument\n"
    "                     is given and standard input is a terminal)\n"
    "  --                 every later argument is a FILE (or -)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Each argument is one evaluation, in order; later ones see the variables\n"
    "of earlier ones.  Trace lines, warnings and the listing go to standard\n"
    "output; engine errors, the missing-semicolon line and print's messages to\n"
    "standard error.  A text is taken up to its first NUL byte.  After an\n"
    "engine error, a line 'semicalc-cli: SOURCE:LINE:COLUMN: MESSAGE' says\n"
    "where it is (SOURCE: -e, -, the FILE, or session).\n"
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
    "statements before a read that failed midway have run).\n";

}  // namespace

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

std::string_view usage_text() { return usage; }

Arguments parse_arguments(std::span<const char* const> arguments, bool terminal_input) {
    Arguments result;
    std::vector<Source>& sources = result.sources;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            return {Arguments::Action::help, {}};
        } else if (options && arg == "--version") {
            return {Arguments::Action::version, {}};
        } else if (options && (arg == "-e" || arg == "--expression")) {
            if (i + 1 == arguments.size())
                throw Usage_error("option " + std::string(arg) + " needs a TEXT argument");
            sources.push_back({Source::Kind::text, arguments[++i]});
        } else if (options && arg.starts_with("--expression=")) {
            sources.push_back({Source::Kind::text, std::string(arg.substr(13))});
        } else if (options && arg.starts_with("-e")) {
            sources.push_back({Source::Kind::text, std::string(arg.substr(2))});
        } else if (options && (arg == "-i" || arg == "--interactive")) {
            sources.push_back({Source::Kind::session, {}});
        } else if (arg == "-") {
            sources.push_back({Source::Kind::standard_input, {}});
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            throw Usage_error("unknown option '" + std::string(arg) + "'");
        } else {
            sources.push_back({Source::Kind::file, std::string(arg)});
        }
    }
    if (sources.empty())
        sources.push_back({terminal_input ? Source::Kind::session : Source::Kind::standard_input, {}});
    return result;
}

}  // namespace semicalc::cli
