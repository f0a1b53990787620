// semicalc-cli: the calculator's evaluate button for terminals and scripts.
//
// Each argument is one press of the button with that text in the statement
// view, through the window's own controller, and so is each text collected
// in an interactive session; the variables live for the whole run.  What
// the window's process writes to standard output and error, this program
// writes too; the panels' contents are already there, except print's
// message, which goes to standard error.  Lines of its own on standard
// error begin "semicalc-cli: ".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/checked_output.h"
#include "cli/location.h"
#include "cli/session.h"
#include "cli/source_stream.h"
#include "engine/alert.h"
#include "semicalc/version.h"
#include "shell/controller/app_controller.h"
#include "shell/platform/huge_pages.h"

namespace {

using namespace semicalc::cli;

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
        std::cerr << program << ": " << source.describe() << ": "
                  << semicalc::nul_cut_notice(offset) << '\n';
    };
    if (source.kind == Source::Kind::text) {
        statements.take(source.value);
        if (const auto nul = source.value.find('\0'); nul != std::string::npos) tell_nul(nul);
        controller.parseExpression(nullptr);
        return;
    }
    if (source.kind == Source::Kind::standard_input) {
        Source_stream& input = Source_stream::standard_input();
        controller.parseStream(input, tell_nul);
        input.drain();
        return;
    }
    Source_stream file = Source_stream::open(source.value);
    controller.parseStream(file, tell_nul);
}

// What a failure that ends the run is, in words.
std::string_view reason(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "out of memory";
    return failure.what();
}

// The whole run but the reporting of a failed write to standard output.
int run(std::span<const char* const> argument_list, Checked_output& output) {
    Arguments arguments;
    try {
        arguments = parse_arguments(argument_list, ::isatty(STDIN_FILENO) == 1);
    } catch (const Usage_error& error) {
        std::cerr << program << ": " << error.message << "\nTry '" << program
                  << " --help' for more information.\n";
        return 2;
    }
    switch (arguments.action) {
        case Arguments::Action::help:
            std::cout << usage_text();
            output.flush();
            return 0;
        case Arguments::Action::version:
            std::cout << program << ' ' << semicalc::version << '\n';
            output.flush();
            return 0;
        case Arguments::Action::evaluate:
            break;
    }

    const lex::Scoped_print_hook print_hook(
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; });
    // The controller's own panels repeat what is already on standard error.
    semicalc::platform::Silent_alert_panel panels;
    Console_text_view statements;
    semicalc::AppController controller(panels);
    controller.actual_text = &statements;

    int status = 0;
    // What the run makes of an evaluation's end: the place of an engine
    // error, and the exit status.
    const auto evaluated = [&](const Source& source) {
        using Outcome = semicalc::AppController::Outcome;
        if (controller.lastOutcome() == Outcome::error) {
            const auto& place = controller.lastErrorPlace();
            std::cerr << error_location_line(source.location_name(), place.line, place.column,
                                             place.message);
        }
        if (controller.lastOutcome() == Outcome::error ||
            controller.lastOutcome() == Outcome::refused)
            status = 1;
    };
    for (const Source& source : arguments.sources) {
        try {
            if (source.kind == Source::Kind::session) {
                run_session(
                    [&](std::string text) {
                        statements.take(std::move(text));
                        controller.parseExpression(nullptr);
                        evaluated(source);
                        output.flush();
                    },
                    history_file());
                continue;
            }
            try {
                evaluate_source(controller, statements, source);
            } catch (const Read_error& error) {
                std::cerr << program << ": " << error.message << '\n';
                return 2;
            }
            evaluated(source);
        } catch (const std::exception& failure) {
            std::cerr << program << ": " << source.describe() << ": " << reason(failure) << '\n';
            return 2;
        }
    }
    output.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_descriptors();
    // Standard output is buffered on its own; standard error stays tied to
    // it, so the buffer is flushed before every error line and both keep
    // their order in one terminal or file.
    std::ios::sync_with_stdio(false);
    semicalc::platform::use_huge_pages_for_tables();
    int status = 2;
    {
        Checked_output output(std::cout, STDOUT_FILENO);
        try {
            status = run({argv + 1, static_cast<std::size_t>(argc - 1)}, output);
        } catch (const Write_error& failure) {
            std::cerr.tie(nullptr);
            std::cerr << program << ": write error: " << std::strerror(failure.error) << '\n';
        } catch (const std::exception& failure) {
            std::cerr << program << ": " << reason(failure) << '\n';
        }
    }
    // Everything is written; what a return from main would still do is
    // flush the streams and destroy the static tables, which for 100,000
    // variables costs as much as a good part of the run and shows nothing.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    return status;  // so that LeakSanitizer still checks the whole run on the way out
#else
    std::_Exit(status);
#endif
}
