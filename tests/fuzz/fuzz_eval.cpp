// Evaluates any byte string, over fresh tables, in the ways the two front
// ends read it, which must all agree:
//
// - the scanner alone, today's against the reference copy of the one it
//   replaced, the text scanned in place and read in chunks, in each of its
//   callers' walks: the same tokens, places, drops and warnings;
// - the engine alone, the text scanned in place and read in chunks (of a
//   size the first byte picks), and watched for hints: the same console
//   text, the same ending and the same bytes an error is about (offset,
//   length), and every hint's bytes inside the text;
// - the controller as the window runs it (the text in the statement view)
//   and as semicalc-cli streams it, through the reading ahead to the first
//   ";", the cut at the first NUL byte and the head kept in memory up to a
//   small bound and beyond it in the command line's temporary file (or read
//   again where the source can start over), from a source of short,
//   irregular reads (their sizes and the rest picked by the second byte):
//   the same console text, outcome, error place and NUL byte told.
//
// The engine's own exceptions are its normal way of reporting; anything
// else escaping, a difference, a crash or a sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/temporary_file.h"
#include "engine/alert.h"
#include "engine/functions.h"
#include "engine/parser.h"
#include "engine/random.h"
#include "shell/controller/app_controller.h"
#include "tests/engine/reference_scanner/lexer.h"
#include "tests/support/chunked_text.h"
#include "tests/support/fake_platform.h"
#include "tests/support/scanner_walk.h"
#include "tests/support/text_streams.h"

namespace {

std::ostringstream console;

// A difference is a bug: both sides on the real standard error, then the
// crash that libFuzzer reports.
void expect_same(const char* what, const std::string& got, const std::string& want) {
    if (got == want) return;
    std::fprintf(stderr, "%s differs:\n[%s]\nwhere the text whole gives:\n[%s]\n", what,
                 got.c_str(), want.c_str());
    std::abort();
}

std::string placed(std::uint64_t line, std::uint64_t column, std::uint64_t offset,
                   std::uint64_t length) {
    return " at " + std::to_string(line) + ":" + std::to_string(column) + ", offset " +
           std::to_string(offset) + ", length " + std::to_string(length);
}

// Aborts at a hint whose bytes are not all in the text.
class Hint_check final : public lex::Statement_observer {
public:
    explicit Hint_check(std::uint64_t size) : size_(size) {}
    void valued(std::uint64_t, std::uint64_t, double) override {}
    void unfinished(std::uint64_t, std::uint64_t) override {}
    void left(std::uint64_t) override {}
    void hinted(lex::Hint_kind kind, std::uint64_t start, std::uint64_t length) override {
        if (length > 0 && start <= size_ && length <= size_ - start) return;
        std::fprintf(stderr, "hint %d at %llu, %llu bytes, outside the text of %llu\n",
                     static_cast<int>(kind), static_cast<unsigned long long>(start),
                     static_cast<unsigned long long>(length),
                     static_cast<unsigned long long>(size_));
        std::abort();
    }

private:
    std::uint64_t size_;
};

// The engine alone: the console text and how the evaluation ended.
template <typename Input>
std::string evaluate(Input& input, std::size_t chunk, const lex::Function_table& builtins,
                     lex::Statement_observer* observer = nullptr) {
    console.str("");
    lex::random_generator().seed(1);  // rand draws the same numbers in every evaluation
    lex::Variable_table vars;
    lex::Function_table funcs = builtins;
    std::string ending;
    auto parser = [&] {
        if constexpr (std::is_same_v<Input, const std::string>)
            return lex::Parser(input, vars, funcs);
        else
            return lex::Parser(input, chunk, vars, funcs);
    };
    lex::Parser p = parser();
    p.observe(observer);
    try {
        ending = p.eval() ? "finished" : "unfinished";
    } catch (const lex::Scanner_Error& error) {
        const lex::Parser::Error_span span = p.error_span();
        ending = "error " + error.message + " at offset " + std::to_string(span.offset) +
                 ", length " + std::to_string(span.length);
    } catch (const lex::Exit_Exception&) {
        ending = "exit";
    }
    return console.str() + "|" + ending;
}

// The controller, as the window and semicalc-cli run it.
class Front_ends {
public:
    std::string whole(const std::string& text) {
        begin();
        controller_.actual_text = &view_;
        view_.text = text;
        controller_.parseExpression(nullptr);
        const std::size_t nul = text.find('\0');
        return end(nul == std::string::npos ? -1 : static_cast<std::int64_t>(nul));
    }

    std::string streamed(semicalc::Text_stream& source, std::size_t chunk,
                         std::size_t head_memory) {
        begin();
        controller_.actual_text = nullptr;  // the command line has no view to select in
        std::int64_t told = -1;
        controller_.parseStream(
            source, [&told](std::uint64_t offset) { told = static_cast<std::int64_t>(offset); },
            chunk, head_memory);
        return end(told);
    }

private:
    void begin() {
        console.str("");
        lex::random_generator().seed(1);
        variables = lex::Variable_table();
    }

    std::string end(std::int64_t nul) {
        std::string ending = console.str() + "|" +
                             std::to_string(static_cast<int>(controller_.lastOutcome())) + " nul " +
                             std::to_string(nul);
        if (controller_.lastOutcome() == semicalc::AppController::Outcome::error) {
            const auto& place = controller_.lastErrorPlace();
            ending += placed(place.line, place.column, place.offset, place.length);
        }
        return ending;
    }

    const lex::Scoped_print_hook print_hook_{
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; }};
    semicalc::platform::Silent_alert_panel panels_;
    semicalc::test::Fake_text_view view_;
    semicalc::AppController controller_{panels_};
};

std::unique_ptr<semicalc::Byte_store> temporary_file() {
    return std::make_unique<semicalc::cli::Temporary_file>("the fuzz input");
}

// The command line's reading of `text`, picked by `pick`: read sizes from
// the text's own bytes, a source that starts over or keeps its head, in
// memory up to a bound and beyond it in a temporary file or in memory.
void check_streamed(Front_ends& front_ends, const std::string& text, std::uint8_t pick) {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < 5; ++i)
        sizes.push_back(
            text.empty() ? 1 : 1 + static_cast<std::uint8_t>(text[(i * 7) % text.size()]) % 13);
    const bool restartable = (pick & 1) != 0;
    const std::size_t head_memory = (pick >> 1) % 48;
    semicalc::test::Irregular_text source(
        text, sizes, restartable,
        (pick & 0x80) != 0 ? temporary_file : semicalc::test::memory_store);
    const std::size_t chunk = 1 + pick % 29;
    expect_same("the command line's reading", front_ends.streamed(source, chunk, head_memory),
                front_ends.whole(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(console.rdbuf());
    std::cerr.rdbuf(console.rdbuf());
    initalize_functions();
    functions["exit"] = {"exit", val_exit};
    return 0;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Today's scanner against the reference, in place and in chunks of `chunk`.
void check_scanner(const std::string& text, std::size_t chunk) {
    using semicalc::test::Walk;
    using semicalc::test::walked;
    const auto code = [](lex::Op op, std::string_view token, const std::string& shown) {
        expect_same("an operator's code", std::to_string(op) + " " + shown,
                    std::to_string(lex::op_code(token)) + " " + shown);
    };
    for (const std::size_t size : {std::size_t{0}, chunk})
        for (const Walk walk : {Walk::tokens, Walk::counted, Walk::evaluator})
            expect_same("the scanner",
                        joined(walked<lex::LexInput, lex::Scan_observer>(text, size, walk, code)),
                        joined(walked<lex::reference::LexInput, lex::reference::Scan_observer>(
                            text, size, walk, code)));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Front_ends front_ends;
    const std::size_t chunk = size > 0 ? 1 + data[0] % 70 : 1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_scanner(text, chunk);
    const std::string whole = evaluate(text, 0, functions);
    semicalc::test::Chunked_text chunks(text, chunk);
    expect_same("the engine in chunks", evaluate(chunks, chunk, functions), whole);
    Hint_check hints(text.size());
    expect_same("the engine watched for hints", evaluate(text, 0, functions, &hints), whole);
    check_streamed(front_ends, text, size > 1 ? data[1] : 0);
    return 0;
}
