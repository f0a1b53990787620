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
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/checked_output.h"
#include "cli/history.h"
#include "cli/location.h"
#include "cli/session.h"
#include "cli/source_stream.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "engine/alert.h"
#include "engine/sanitizers.h"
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

private:
    std::string text_;
};

// Each hint of an evaluation as a location line on standard error.
class Hint_lines final : public semicalc::Hint_listener {
public:
    explicit Hint_lines(std::string source) : source_(std::move(source)) {}
    void hinted(const lex::Hint& hint, const lex::Text_position& place) override {
        std::string message(hint_prefix);
        message += lex::hint_text(hint.kind).message;
        std::cerr << error_location_line(source_, place.line, place.column, message);
    }

private:
    std::string source_;
};

// What a failure that ends the run is, in words.
std::string_view reason(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "out of memory";
    return failure.what();
}

// The evaluations a command line asks for, in order, through one
// controller, and the exit status they make.
class Run {
public:
    Run(Checked_output& output, Arguments::Hints hints) : output_(output), hints_(hints) {
        controller_.actual_text = &statements_;
    }

    int evaluate_all(const std::vector<Source>& sources) {
        if (session_comes_first(sources)) terminal_.take();
        for (const Source& source : sources) {
            stop_if_asked();
            if (!evaluate_reporting_failure(source)) return 2;
        }
        output_.flush();
        return status_;
    }

private:
    // A session before any reading of standard input as - takes the
    // terminal at once, so that nothing typed ahead meanwhile is cut.
    static bool session_comes_first(const std::vector<Source>& sources) {
        for (const Source& source : sources) {
            if (source.kind == Source::Kind::session) return true;
            if (source.kind == Source::Kind::standard_input) return false;
        }
        return false;
    }

    // False after a failure that ends the run, which it has reported.
    bool evaluate_reporting_failure(const Source& source) {
        try {
            evaluate(source);
            return true;
        } catch (const Read_error& error) {
            std::cerr << program << ": " << error.message << '\n';
        } catch (const std::exception& failure) {
            std::cerr << program << ": " << source.describe() << ": " << reason(failure) << '\n';
        }
        return false;
    }

    // With the hint lines of `source` where it shows them.
    void evaluate(const Source& source) {
        Hint_lines lines(source.location_name());
        struct Listening {
            semicalc::AppController& controller;
            ~Listening() { controller.hints = nullptr; }
        } listening{controller_};
        if (shows_hints(hints_, source)) controller_.hints = &lines;
        evaluate_source(source);
    }

    void evaluate_source(const Source& source) {
        switch (source.kind) {
            case Source::Kind::text:
                statements_.take(source.value);
                if (const auto nul = source.value.find('\0'); nul != std::string::npos)
                    tell_nul(source, nul);
                controller_.parseExpression(nullptr);
                break;
            case Source::Kind::file: {
                Source_stream file = Source_stream::open(source.value);
                stream(file, source);
                break;
            }
            case Source::Kind::standard_input:
                terminal_.release();  // read to its end as the terminal reads it
                stream(Source_stream::standard_input(), source);
                Source_stream::standard_input().drain();
                break;
            case Source::Kind::session:
                terminal_.take();
                run_session(
                    [&](std::string text) { evaluate_session_text(std::move(text), source); },
                    history_file());
                return;
        }
        note_outcome(source);
    }

    // A file or standard input is read as the engine goes (a NUL byte is
    // reported when the reading reaches it); a failed read throws
    // Read_error.
    void stream(Source_stream& input, const Source& source) {
        controller_.parseStream(input, [&](std::uint64_t offset) { tell_nul(source, offset); });
    }

    void evaluate_session_text(std::string text, const Source& source) {
        statements_.take(std::move(text));
        controller_.parseExpression(nullptr);
        note_outcome(source);
        output_.flush();
    }

    static void tell_nul(const Source& source, std::uint64_t offset) {
        std::cerr << program << ": " << source.describe() << ": "
                  << semicalc::nul_cut_notice(offset) << '\n';
    }

    // What the run makes of an evaluation's end: the place of an engine
    // error, and the exit status.
    void note_outcome(const Source& source) {
        using Outcome = semicalc::AppController::Outcome;
        const Outcome outcome = controller_.lastOutcome();
        if (outcome == Outcome::error) {
            const auto& place = controller_.lastErrorPlace();
            std::cerr << error_location_line(source.location_name(), place.line, place.column,
                                             place.message);
        }
        if (outcome == Outcome::unfinished) {
            const lex::Text_position& place = controller_.lastUnfinishedPlace();
            std::cerr << error_location_line(source.location_name(), place.line, place.column,
                                             unfinished_message);
        }
        if (outcome != Outcome::finished && outcome != Outcome::none && outcome != Outcome::exited)
            status_ = 1;
    }

    Checked_output& output_;
    Arguments::Hints hints_;
    // print's message on standard error.
    const lex::Scoped_print_hook print_hook_{
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; }};
    // The controller's own panels repeat what is already on standard error.
    semicalc::platform::Silent_alert_panel panels_;
    Console_text_view statements_;
    semicalc::AppController controller_{panels_};
    Terminal terminal_;
    int status_ = 0;
};

// The whole run but the reporting of a failed write to standard output and
// of a stop.
int run(std::span<const char* const> argument_list, Checked_output& output) {
    Arguments arguments;
    try {
        arguments = parse_arguments(argument_list, ::isatty(STDIN_FILENO) == 1);
    } catch (const Usage_error& error) {
        std::cerr << semicalc::usage_error_text(program, error.message);
        return 2;
    }
    switch (arguments.action) {
        case Arguments::Action::help:
            std::cout << usage_text();
            break;
        case Arguments::Action::version:
            std::cout << semicalc::version_text(program);
            break;
        case Arguments::Action::evaluate:
            return Run(output, arguments.hints).evaluate_all(arguments.sources);
    }
    output.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_descriptors();
    // Standard output is buffered on its own; standard error stays tied to
    // it, so the buffer is flushed before every error line and both keep
    // their order in one terminal or file.
    std::ios::sync_with_stdio(false);
    semicalc::platform::use_huge_pages_for_tables();
    catch_stop_signals();
    int status = 2;
    {
        Checked_output output(std::cout, STDOUT_FILENO);
        try {
            status = run({argv + 1, static_cast<std::size_t>(argc - 1)}, output);
        } catch (const Write_error& failure) {
            std::cerr.tie(nullptr);
            std::cerr << program << ": write error: " << std::strerror(failure.error) << '\n';
        } catch (const Stopped& stop) {
            output.finish_lines();
            end_by(stop.signal);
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
#ifdef SEMICALC_ADDRESS_SANITIZER
    return status;  // so that LeakSanitizer still checks the whole run on the way out
#else
    std::_Exit(status);
#endif
}
