// Reads semicalc-cli's command line into the list of evaluations it asks
// for, and holds the usage text that describes it.
#include "cli/arguments.h"

namespace semicalc::cli {

namespace {

constexpr std::string_view usage =
    "Usage: semicalc-cli [-e TEXT | FILE | -]...\n"
    "Evaluate semicalc statements, each ended by ';', as the calculator's\n"
    "Evaluate button does, and write the trace and the variable listing.\n"
    "\n"
    "  -e TEXT    evaluate TEXT\n"
    "  FILE       evaluate the whole contents of FILE\n"
    "  -          evaluate standard input, read to its end (also the default\n"
    "             when no argument is given)\n"
    "  --         every later argument is a FILE (or -)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Each argument is one evaluation, in order; later ones see the variables\n"
    "of earlier ones.  Trace lines, warnings and the listing go to standard\n"
    "output; engine errors, the missing-semicolon line and print's messages to\n"
    "standard error.  A text is taken up to its first NUL byte.\n"
    "\n"
    "Exit status: 0 if every evaluation ended without an engine error or a\n"
    "missing semicolon, 1 if one did (later arguments are still evaluated),\n"
    "2 for a usage error or a file that cannot be read (nothing after it is\n"
    "evaluated).\n";

}  // namespace

std::string Source::describe() const {
    switch (kind) {
        case Kind::text:
            return "-e text";
        case Kind::file:
            return value;
        case Kind::standard_input:
            break;
    }
    return "standard input";
}

std::string Source::location_name() const {
    switch (kind) {
        case Kind::text:
            return "-e";
        case Kind::file:
            return value;
        case Kind::standard_input:
            break;
    }
    return "-";
}

std::string_view usage_text() { return usage; }

Arguments parse_arguments(std::span<const char* const> arguments) {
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
        } else if (arg == "-") {
            sources.push_back({Source::Kind::standard_input, {}});
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            throw Usage_error("unknown option '" + std::string(arg) + "'");
        } else {
            sources.push_back({Source::Kind::file, std::string(arg)});
        }
    }
    if (sources.empty()) sources.push_back({Source::Kind::standard_input, {}});
    return result;
}

}  // namespace semicalc::cli
