// The command line's streaming path against the window's whole-text path:
// for a seeded corpus of texts, valid and hostile, the controller over a
// file read in chunks of several sizes, over a pipe fed by a slow writer,
// and over sources that read irregularly, start over or keep a long head
// in a store, writes the same standard output and error, ends the same way,
// places an error at the same bytes and tells of the same NUL byte as the
// controller over the text held in the statement view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/source_stream.h"
#include "engine/alert.h"
#include "engine/byte_source.h"
#include "shell/controller/app_controller.h"
#include "tests/support/console_capture.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_platform.h"
#include "tests/support/random_texts.h"
#include "tests/support/text_streams.h"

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
               (!placed ||
                (place.offset == other.place.offset && place.length == other.place.length &&
                 place.line == other.place.line && place.column == other.place.column));
    }
};

class Stream_parity : public testing::Test {
protected:
    void SetUp() override { controller_.actual_text = &view_; }
    void TearDown() override { fs::remove(file_); }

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
        std::ofstream(file_, std::ios::binary) << text;
        auto file = semicalc::cli::Source_stream::open(file_.string());
        return streamed_from(file, chunk, semicalc::default_head_memory);
    }

    // The text from `source`, read in chunks of `chunk` bytes, at most
    // `head_memory` bytes of its head in memory.
    Console_run streamed_from(semicalc::Text_stream& source, std::size_t chunk,
                              std::size_t head_memory) {
        variables = lex::Variable_table();
        Console_run run;
        {
            semicalc::test::Console_capture console;
            controller_.parseStream(
                source, [&run](std::uint64_t offset) { run.nul = offset; }, chunk, head_memory);
            run.out = console.out();
            run.err = console.err();
        }
        run.outcome = controller_.lastOutcome();
        run.place = controller_.lastErrorPlace();
        return run;
    }

    // The text through a pipe that a writer fills in pieces of changing
    // sizes, now and then after a pause, as a slow program would.
    Console_run piped(const std::string& text, std::size_t chunk, std::size_t head_memory,
                      unsigned seed) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        std::thread writer([&text, seed, fd = ends[1]] {
            std::mt19937 random(seed);
            std::uniform_int_distribution<std::size_t> piece(1, 97);
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t size = std::min(piece(random), text.size() - at);
                const ssize_t done = ::write(fd, text.data() + at, size);
                if (done <= 0) break;
                at += static_cast<std::size_t>(done);
                if (random() % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ::close(fd);
        });
        semicalc::cli::Source_stream pipe(ends[0], "standard input", true);
        Console_run run = streamed_from(pipe, chunk, head_memory);
        pipe.drain();
        writer.join();
        return run;
    }

    // `got` is what the window gives for `text`, and the NUL byte told is
    // the text's first.
    static void expect_same(const std::string& text, const Console_run& got,
                            const Console_run& expected, const std::string& how) {
        ASSERT_TRUE(got == expected)
            << how << ": " << testing::PrintToString(text) << "\nwhole out: " << expected.out
            << "\nstream out: " << got.out << "\nwhole err: " << expected.err
            << "\nstream err: " << got.err;
        const std::size_t nul = text.find('\0');
        if (nul == std::string::npos)
            EXPECT_FALSE(got.nul.has_value()) << how;
        else
            EXPECT_EQ(got.nul, std::optional<std::uint64_t>(nul)) << how;
    }

    // print's message on standard error, as semicalc-cli shows it.
    const lex::Scoped_print_hook print_hook_{
        [](std::string_view, std::string_view message, std::string_view) { std::cerr << message; }};
    semicalc::test::Saved_engine_state engine_state_;
    semicalc::test::Recording_panel panel_;
    semicalc::test::Fake_text_view view_;
    AppController controller_{panel_};
    fs::path file_ =
        fs::temp_directory_path() / ("semicalc-stream-parity-" + std::to_string(::getpid()));
};

TEST_F(Stream_parity, SameConsoleOutcomeAndErrorPlaceForEveryChunkSize) {
    std::mt19937 random(13);
    for (int i = 0; i < 400; ++i) {
        const std::string text = random_text(random);
        const Console_run expected = whole(text);
        const std::size_t nul = text.find('\0');
        for (const std::size_t chunk :
             {std::size_t{1}, std::size_t{5}, std::size_t{64}, lex::default_chunk}) {
            const Console_run got = streamed(text, chunk);
            ASSERT_TRUE(got == expected)
                << "text #" << i << " in chunks of " << chunk << ": "
                << testing::PrintToString(text) << "\nwhole out: " << expected.out
                << "\nstream out: " << got.out << "\nwhole err: " << expected.err
                << "\nstream err: " << got.err;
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
    struct Failing_source : semicalc::Text_stream {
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

// Texts that put a read boundary inside each kind of token and between a
// ";" and the byte that decides whether it is ";=", each read in every
// read size up to its length: from a source that starts over and from one
// that keeps its head, in memory, in a store, or both.
TEST_F(Stream_parity, EveryReadBoundaryInEveryKindOfToken) {
    const std::vector<std::string> texts = {
        "longername = 123.456; longername;",
        "a = 1; a += 2; a -= 3; a *= 4; a /= 5; a;",
        "x = 1;\n= 2;",
        "x = 1;=2;",
        "x = 1; \n\n y = x\n+\n=\n3; y;",
        "1 ++ 2;",
        "3 -- 4;",
        "12..5; 1.5.7; .5; 1.;",
        "s = \"a string\"; s;",
        "\xc3\xa9t\xc3\xa9 = 2; \xe2\x82\xac;",
        "sqrt(16) + floor(2.7) + abs(-3);",
        "(((((1))))); -(-(-1));",
        "a?b; [[ {( =>;",
        "   \t  \r\n  a = 1;  \t ",
        "a = 1;\0b = 2;",
        "a = 1; b = 2\0;",
        "\0;",
        "no semicolon at all",
        "a = 1 +",
        "d = 1; d / 0; d;",
        std::string(300, 'n') + ";",
    };
    for (const std::string& text : texts) {
        const Console_run expected = whole(text);
        for (std::size_t size = 1; size <= text.size() + 1; ++size) {
            for (const bool restartable : {true, false}) {
                for (const std::size_t memory : {std::size_t{0}, std::size_t{3}, std::size_t{64}}) {
                    semicalc::test::Irregular_text source(text, {size}, restartable,
                                                          semicalc::test::memory_store);
                    const Console_run got = streamed_from(source, size, memory);
                    expect_same(text, got, expected,
                                "reads of " + std::to_string(size) +
                                    (restartable ? ", starting over" : ", kept") + " in " +
                                    std::to_string(memory) + " bytes");
                    // A source that starts over is never asked to keep a head.
                    if (restartable) {
                        EXPECT_EQ(source.overflows, 0);
                    }
                }
            }
        }
    }
}

// The corpus once more, read irregularly (short reads of changing sizes,
// as a pipe gives them), with heads longer than memory may hold.
TEST_F(Stream_parity, IrregularReadsAndAHeadBeyondMemory) {
    std::mt19937 random(29);
    std::uniform_int_distribution<std::size_t> size(1, 23);
    for (int i = 0; i < 300; ++i) {
        std::string text = random_text(random);
        if (i % 3 == 0) text = std::string(5000, 'h') + "\n" + text;  // a long head
        const Console_run expected = whole(text);
        std::vector<std::size_t> sizes(7);
        for (std::size_t& s : sizes) s = size(random);
        for (const bool restartable : {true, false}) {
            semicalc::test::Irregular_text source(text, sizes, restartable,
                                                  semicalc::test::memory_store);
            expect_same(text, streamed_from(source, 64, 1000), expected,
                        "text #" + std::to_string(i) + (restartable ? " starting over" : " kept"));
            // A head well beyond the 1000 bytes goes to the store, a short
            // one stays in memory.
            const std::size_t head =
                std::min(text.find_first_of(std::string(";\0", 2)), text.size());
            if (restartable || head < 800) {
                EXPECT_EQ(source.overflows, 0) << i;
            } else if (head > 1100) {
                EXPECT_EQ(source.overflows, 1) << i;
            }
        }
    }
}

// Through a pipe from a slow writer, the head beyond memory in the
// command line's own temporary file.
TEST_F(Stream_parity, APipeFromASlowWriterAndATemporaryFile) {
    std::mt19937 random(41);
    for (int i = 0; i < 60; ++i) {
        std::string text = random_text(random);
        if (i % 2 == 0) text = std::string(3000, 'p') + " " + text;
        const Console_run expected = whole(text);
        for (const std::size_t chunk : {std::size_t{7}, lex::default_chunk})
            expect_same(
                text, piped(text, chunk, 512, static_cast<unsigned>(i)), expected,
                "text #" + std::to_string(i) + " piped in chunks of " + std::to_string(chunk));
    }
}
