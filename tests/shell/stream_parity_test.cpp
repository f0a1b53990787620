// The command line's streaming path against the window's whole-text path:
// for a seeded corpus of texts, valid and hostile, the controller over a
// file read in chunks of several sizes writes the same standard output and
// error, ends the same way and places an error at the same bytes as the
// controller over the text held in the statement view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/source_stream.h"
#include "engine/alert.h"
#include "engine/lexer.h"
#include "shell/controller/app_controller.h"
#include "tests/support/console_capture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/random_texts.h"

namespace {

namespace fs = std::filesystem;
using semicalc::AppController;
using semicalc::test::random_text;

struct Console_run {
    std::string out, err;
    AppController::Outcome outcome = AppController::Outcome::none;
    AppController::Error_place place;
    std::optional<std::uint64_t> nul;  // where the notice put the first NUL byte

    bool operator==(const Console_run& other) const {
        const bool placed = outcome == AppController::Outcome::error;
        return out == other.out && err == other.err && outcome == other.outcome &&
               (!placed || (place.offset == other.place.offset &&
                            place.length == other.place.length && place.line == other.place.line &&
                            place.column == other.place.column));
    }
};

class Stream_parity : public testing::Test {
protected:
    void SetUp() override { controller_.actual_text = &view_; }
    void TearDown() override {
        variables = lex::Variable_table();
        fs::remove(file_);
    }

    // The window's way: the text in the statement view, Evaluate pressed.
    Console_run whole(const std::string& text) {
        variables = lex::Variable_table();  // fresh, buckets and all
        view_.text = text;
        semicalc::test::Console_capture console;
        controller_.parseExpression(nullptr);
        return {console.out(), console.err(), controller_.lastOutcome(),
                controller_.lastErrorPlace(), std::nullopt};
    }

    // The command line's way: the text in a file, read in chunks.
    Console_run streamed(const std::string& text, std::size_t chunk) {
        variables = lex::Variable_table();
        std::ofstream(file_, std::ios::binary) << text;
        Console_run run;
        {
            semicalc::test::Console_capture console;
            auto file = semicalc::cli::Source_stream::open(file_.string());
            controller_.parseStream(file, [&run](std::uint64_t offset) { run.nul = offset; }, chunk);
            run.out = console.out();
            run.err = console.err();
        }
        run.outcome = controller_.lastOutcome();
        run.place = controller_.lastErrorPlace();
        return run;
    }

    // print's message on standard error, as semicalc-cli shows it.
    const lex::Scoped_print_hook print_hook_{
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; }};
    semicalc::test::Recording_panel panel_;
    semicalc::test::Fake_text_view view_;
    AppController controller_{panel_};
    fs::path file_ = fs::temp_directory_path() /
                     ("semicalc-stream-parity-" + std::to_string(::getpid()));
};

TEST_F(Stream_parity, SameConsoleOutcomeAndErrorPlaceForEveryChunkSize) {
    std::mt19937 random(13);
    for (int i = 0; i < 400; ++i) {
        const std::string text = random_text(random);
        const Console_run expected = whole(text);
        const std::size_t nul = text.find('\0');
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{64},
                                        lex::LexInput::default_chunk}) {
            const Console_run got = streamed(text, chunk);
            ASSERT_TRUE(got == expected)
                << "text #" << i << " in chunks of " << chunk << ": " << testing::PrintToString(text)
                << "\nwhole out: " << expected.out << "\nstream out: " << got.out
                << "\nwhole err: " << expected.err << "\nstream err: " << got.err;
            if (nul == std::string::npos)
                EXPECT_FALSE(got.nul.has_value()) << i;
            else
                EXPECT_EQ(got.nul, std::optional<std::uint64_t>(nul)) << i;
        }
    }
}

// A source that fails in mid-text ends the evaluation there with its
// exception: the statements before it have run, nothing claims success.
TEST_F(Stream_parity, AFailedReadEndsTheEvaluation) {
    struct Failing_source : lex::Byte_source {
        std::string text = "a = 1; b = 2; c = 3;";
        std::size_t at = 0;
        std::size_t read(char* to, std::size_t size) override {
            if (at >= 8) throw semicalc::cli::Read_error{"cannot read x: Input/output error"};
            const std::size_t taken = text.copy(to, std::min<std::size_t>(size, 4), at);
            at += taken;
            return taken;
        }
    } source;
    semicalc::test::Console_capture console;
    EXPECT_THROW(controller_.parseStream(source, {}, 4), semicalc::cli::Read_error);
    // The read after "a = 1; b" fails while the name "b" may still go on.
    EXPECT_EQ(console.out(), "Expression  Value: 1\n");
    EXPECT_FALSE(controller_.busy());
}

}  // namespace
