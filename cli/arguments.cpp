// Reads semicalc-cli's command line into the list of evaluations it asks
// for, and makes the usage text that describes it, both from the one
// table of options.
#include "cli/arguments.h"

#include <array>

namespace semicalc::cli {

namespace {

// The platform's option table keeps each id as a plain int; parse_arguments casts it back to
// Option_id, so an id stored here must come from that enum and nowhere else.
constexpr int id(Option_id option) {
    return static_cast<int>(option);
}

using platform::Synopsis;
// Parsing and help text share these rows, but the effect of an option lives in the switch of
// parse_arguments: a new option needs an enumerator, a row here and a case there. A short letter
// of '\0' marks an option that has only its long form.
constexpr std::array option_table = {
    Option{id(Option_id::expression), 'e', "expression", "TEXT", "evaluate TEXT",
           Synopsis::alternative},
    Option{id(Option_id::interactive), 'i', "interactive", "",
           "run an interactive session (the default when no\n"
           "argument is given and standard input is a terminal)",
           Synopsis::alternative},
    Option{id(Option_id::hints), '\0', "hints", "",
           "say where a statement does not evaluate as it reads\n"
           "(the default in a session)"},
    Option{id(Option_id::no_hints), '\0', "no-hints", "", "say nothing of it, also in a session"},
    Option{id(Option_id::help), 'h', "help", "", "display this help and exit", Synopsis::alone},
    Option{id(Option_id::version), 'v', "version", "", "output version information and exit",
           Synopsis::alone},
};

// The arguments that are not options, described after them.
using platform::Operand;
// These rows feed the help text alone. What an argument means is decided by operand(), so a change
// there has to be carried over here by hand.
constexpr std::array operand_table = {
    Operand{"FILE", "evaluate the contents of FILE, read as the\nevaluation goes"},
    Operand{"-",
            "evaluate standard input, read to its end (the default\n"
            "when no argument is given and standard input is not a\n"
            "terminal)"},
    Operand{"--", "every later argument is a FILE (or -)", false},
};

// Ends with an empty line, and usage_tail begins with one, so that the generated option list
// stands apart from the prose on both sides.
constexpr std::string_view usage_head =
    "Evaluate semicalc statements, each ended by ';', as the calculator's\n"
    "Evaluate button does, and write the trace and the variable listing.\n"
    "\n";

// Prose that no table backs: the SOURCE names must match Source::location_name(), and the
// program's name is spelled out here, not taken from `program`.
constexpr std::string_view usage_tail =
    "\n"
    "Each argument is one evaluation, in order; later ones see the variables\n"
    "of earlier ones.  Options bundle (-ie TEXT) and long options may be\n"
    "abbreviated (--expr=TEXT).  Trace lines, warnings and the listing go to\n"
    "standard output; engine errors, the missing-semicolon line and print's\n"
    "messages to standard error.  A text is taken up to its first NUL byte.\n"
    "After an engine error, a line 'semicalc-cli: SOURCE:LINE:COLUMN: MESSAGE'\n"
    "says where it is (SOURCE: -e, -, the FILE, or session); so does a line\n"
    "with MESSAGE 'the last statement has no ';' and was not evaluated' where\n"
    "the text ends inside a statement, and with 'hint: ' and the hint's message\n"
    "each place where a statement does not evaluate as it reads.\n"
    "\n"
    "In a session, the prompt is '> ', and '. ' while the lines so far do not\n"
    "end with ';'; then the lines are one evaluation.  Tab completes names,\n"
    "Ctrl+C discards the lines, Ctrl+D on an empty prompt ends the session.\n"
    "The history is kept in $SEMICALC_HISTORY if set (none if it is empty),\n"
    "else in $XDG_STATE_HOME/semicalc/history (~/.local/state/semicalc/history).\n"
    "\n"
    "Exit status: 0 if every evaluation (a session's too) ended without an\n"
    "engine error, a missing semicolon or an unfinished last statement; 1 if\n"
    "one did (later ones still run); 2 for a usage error, a file that cannot\n"
    "be read, a failed write to standard output, or running out of memory\n"
    "(nothing more is evaluated; the statements before a read that failed\n"
    "midway have run).  SIGINT and SIGTERM end a run once the complete lines\n"
    "computed so far are written.\n";

// Takes the first synopsis line only, so synopsis() must not return an empty list.
std::string make_usage() {
    return "Usage: " + synopsis().front() + "\n" + std::string(usage_head) +
           platform::help_lines(option_table, operand_table) + std::string(usage_tail);
}

// An argument that is not an option: a FILE, or - for standard input.
Source operand(std::string_view name) {
    // Only the exact word "-" means standard input; a file of that name can still be reached as
    // "./-", which falls through to the next line.
    if (name == "-") return {Source::Kind::standard_input, {}};
    return {Source::Kind::file, std::string(name)};
}

}  // namespace

// The span views a constant table with static storage, so callers may keep it for as long as the
// program runs.
std::span<const Option> options() {
    return option_table;
}

std::vector<std::string> synopsis() {
    return platform::synopsis_lines(program, option_table, operand_table);
}

std::string Source::describe() const {
    // There is no default label, so a compiler that checks switches can point out a Kind added
    // later but not handled. The session case breaks out to the final return, which gives every
    // path a value.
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
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::string text = make_usage();
    return text;
}

// getopt_long reports a usage error itself, in its words, on standard
// error.  --help and --version end the reading.
Arguments parse_arguments(std::span<const char* const> arguments, bool terminal_input) {
    // Owned copies, declared before the reader so that they outlive it. Each pointer must be
    // non-null, since a std::string is made from it; the null that ends argv must therefore stay
    // outside the span.
    const std::vector<std::string> words(arguments.begin(), arguments.end());
    platform::Command_line_reader reader(program, words, option_table);
    Arguments result;
    std::vector<Source>& sources = result.sources;
    // Sources are appended as they are met, so the vector keeps command-line order: `-ie TEXT f -`
    // gives a session, the text, the file f and standard input. The loop also ends when the reader
    // fails, hence the check of failed() after it.
    while (const auto argument = reader.next()) {
        if (argument->option == nullptr) {
            sources.push_back(operand(argument->value));
            continue;
        }
        switch (static_cast<Option_id>(argument->option->id)) {
            case Option_id::expression:
                sources.push_back({Source::Kind::text, argument->value});
                break;
            case Option_id::interactive:
                sources.push_back({Source::Kind::session, {}});
                break;
            case Option_id::hints:
                // A plain overwrite, which is what makes the last of the two options win: `--hints
                // --no-hints` leaves never.
                result.hints = Arguments::Hints::always;
                break;
            case Option_id::no_hints:
                result.hints = Arguments::Hints::never;
                break;
            case Option_id::help:
                // A fresh result: sources and hints gathered before --help are dropped, so the
                // caller gets an empty source list with this action.
                return {Arguments::Action::help, {}, {}};
            case Option_id::version:
                return {Arguments::Action::version, {}, {}};
        }
    }
    if (reader.failed()) throw Usage_error{};  // getopt_long has said what
    // Tests the sources, not the number of arguments: `--hints` alone at a terminal still gets a
    // session, with its hints setting kept. This upholds the promise that evaluate never has an
    // empty list.
    if (sources.empty())
        sources.push_back(
            {terminal_input ? Source::Kind::session : Source::Kind::standard_input, {}});
    return result;
}

}  // namespace semicalc::cli
