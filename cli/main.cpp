// semicalc-cli: the calculator's evaluate button for terminals and scripts.
//
// Each argument is one press of the button with that text in the statement
// view, through the window's own controller; the variables live for the
// whole run.  What the window's process writes to standard output and
// error, this program writes too; the panels' contents are already there,
// except print's message, which goes to standard error.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alert.h"
#include "cli/source_stream.h"
#include "shell/controller/app_controller.h"

#ifndef SEMICALC_VERSION
#define SEMICALC_VERSION "unknown"
#endif

namespace {

constexpr std::string_view program = "semicalc-cli";

constexpr std::string_view usage_text =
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

struct Source {
    enum class Kind { text, file, standard_input } kind;
    std::string value;  // the text, or the file's name

    std::string describe() const {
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
};

class Usage_error {
public:
    explicit Usage_error(std::string message) : message(std::move(message)) {}
    std::string message;
};

// The arguments as a list of sources; nullopt when --help or --version has
// been answered.
std::optional<std::vector<Source>> parse_arguments(int argc, char** argv) {
    std::vector<Source> sources;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            std::cout << usage_text;
            return std::nullopt;
        } else if (options && arg == "--version") {
            std::cout << program << ' ' << SEMICALC_VERSION << '\n';
            return std::nullopt;
        } else if (options && arg == "-e") {
            if (i + 1 == argc) throw Usage_error("option -e needs a TEXT argument");
            sources.push_back({Source::Kind::text, argv[++i]});
        } else if (arg == "-") {
            sources.push_back({Source::Kind::standard_input, {}});
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            throw Usage_error("unknown option '" + std::string(arg) + "'");
        } else {
            sources.push_back({Source::Kind::file, std::string(arg)});
        }
    }
    if (sources.empty()) sources.push_back({Source::Kind::standard_input, {}});
    return sources;
}

// The statement view of this front end: the text of one argument.
class Console_text_view : public semicalc::platform::Text_view {
public:
    std::size_t length() const override { return text_.size(); }
    std::string string() const override { return text_; }
    void setString(std::string_view text) override { text_ = text; }
    void take(std::string text) { text_ = std::move(text); }
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// One press of Evaluate with the source's text.  A file or standard input
// is read as the engine goes (a NUL byte is reported when the reading
// reaches it) and then to its end; a failed read throws Read_error.
void evaluate_source(semicalc::AppController& controller, Console_text_view& statements,
                     const Source& source) {
    auto tell_nul = [&source](std::uint64_t offset) {
        std::cerr << program << ": " << source.describe()
                  << ": the text is taken up to its first NUL byte, at offset " << offset << '\n';
    };
    if (source.kind == Source::Kind::text) {
        statements.take(source.value);
        if (const auto nul = source.value.find('\0'); nul != std::string::npos) tell_nul(nul);
        controller.parseExpression(nullptr);
        return;
    }
    using semicalc::cli::Source_stream;
    if (source.kind == Source::Kind::standard_input) {
        Source_stream& input = Source_stream::standard_input();
        controller.parseStream(input, tell_nul);
        input.drain();
        return;
    }
    Source_stream file = Source_stream::open(source.value);
    controller.parseStream(file, tell_nul);
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output is buffered on its own; standard error stays tied to
    // it, so the buffer is flushed before every error line and both keep
    // their order in one terminal or file.
    std::ios::sync_with_stdio(false);

    std::vector<Source> sources;
    try {
        auto parsed = parse_arguments(argc, argv);
        if (!parsed) return 0;
        sources = std::move(*parsed);
    } catch (const Usage_error& error) {
        std::cerr << program << ": " << error.message << "\nTry '" << program
                  << " --help' for more information.\n";
        return 2;
    }

    const lex::Scoped_print_hook print_hook(
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; });
    // The controller's own panels repeat what is already on standard error.
    semicalc::platform::Silent_alert_panel panels;
    Console_text_view statements;
    semicalc::AppController controller(panels);
    controller.actual_text = &statements;

    int status = 0;
    for (const Source& source : sources) {
        try {
            evaluate_source(controller, statements, source);
        } catch (const semicalc::cli::Read_error& error) {
            std::cerr << program << ": " << error.message << '\n';
            return 2;
        }
        using Outcome = semicalc::AppController::Outcome;
        if (controller.lastOutcome() == Outcome::error ||
            controller.lastOutcome() == Outcome::refused)
            status = 1;
    }
    std::cout.flush();
    return status;
}
