// The places of a streamed text against the reference copy of the
// Placed_text that copied every read (tests/shell/reference_placed_text.h):
// after each read, the place of every byte handed on, on seeded random
// texts of the bytes that end, pair with or split a statement, read in
// chunks of changing sizes and kept within bounds from none to plenty.
// And what it relies on: the scanner leaves a read's bytes alone until
// its next read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parser.h"
#include "shell/controller/stream_text.h"
#include "tests/shell/reference_placed_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/engine_state.h"
#include "tests/support/random_texts.h"

namespace {

// Yields `text` in reads whose sizes follow `sizes` in turn.
class Sized_reads final : public lex::Byte_source {
public:
    Sized_reads(const std::string& text, const std::vector<std::size_t>& sizes)
        : text_(text), sizes_(sizes) {}
    std::size_t read(char* to, std::size_t size) override {
        const std::size_t most = std::min(size, sizes_[turn_++ % sizes_.size()]);
        const std::size_t taken = text_.copy(to, most, at_);
        at_ += taken;
        return taken;
    }

private:
    const std::string& text_;
    const std::vector<std::size_t>& sizes_;
    std::size_t turn_ = 0;
    std::size_t at_ = 0;
};

// Statement ends, what pairs with ";", line feeds, and characters of one
// to four bytes, whole and cut short.
std::string random_bytes(std::mt19937& random) {
    static const char* const pieces[] = {";",
                                         ";",
                                         "=",
                                         ">",
                                         "\n",
                                         "\n",
                                         "a",
                                         " ",
                                         "\xc3\xa9",
                                         "\xe2\x82\xac",
                                         "\xc3",
                                         "\x80",
                                         "\xf0\x9f\x98\x80",
                                         "\xf0\x9f"};
    std::uniform_int_distribution<std::size_t> count(0, 160), piece(0, std::size(pieces) - 1);
    std::string text;
    for (std::size_t n = count(random); n > 0; --n) text += pieces[piece(random)];
    return text;
}

std::string shown(const lex::Text_position& at) {
    return std::to_string(at.offset) + ":" + std::to_string(at.line) + ":" +
           std::to_string(at.column);
}

// Reads `text` through both in the same reads into one buffer, as the
// scanner does, and compares the place of every offset after each read.
void expect_same_places(const std::string& text, const std::vector<std::size_t>& sizes,
                        std::size_t most_kept, const std::string& label) {
    Sized_reads for_new(text, sizes), for_reference(text, sizes);
    semicalc::Placed_text placed(for_new, most_kept);
    semicalc::reference::Placed_text reference(for_reference, most_kept);
    constexpr std::size_t chunk = 64;
    std::vector<char> buffer(chunk), reference_buffer(chunk);
    for (std::uint64_t handed = 0;;) {
        const std::size_t got = placed.read(buffer.data(), chunk);
        ASSERT_EQ(got, reference.read(reference_buffer.data(), chunk)) << label;
        handed += got;
        for (std::uint64_t offset = 0; offset <= handed + 1; ++offset)
            ASSERT_EQ(shown(placed.place(offset)), shown(reference.place(offset)))
                << label << " offset " << offset << " of " << handed;
        if (got == 0) break;
    }
}

TEST(Placed_text, EveryPlaceAsTheCopyOfEveryReadGaveIt) {
    std::mt19937 random(31);
    std::uniform_int_distribution<std::size_t> size(1, 24), sizes_count(1, 4);
    const std::size_t bounds[] = {0, 1, 5, 40, semicalc::Placed_text::default_most_kept};
    for (int i = 0; i < 300; ++i) {
        const std::string text =
            i % 2 == 0 ? random_bytes(random) : semicalc::test::random_text(random).substr(0, 300);
        std::vector<std::size_t> sizes(sizes_count(random));
        for (std::size_t& s : sizes) s = size(random);
        for (const std::size_t most_kept : bounds)
            expect_same_places(
                text, sizes, most_kept,
                "text #" + std::to_string(i) + " bound " + std::to_string(most_kept));
    }
}

// A source that, at each read, finds the bytes of the last one where it
// put them and as it put them.
class Watched_reads final : public lex::Byte_source {
public:
    Watched_reads(const std::string& text, std::size_t most) : text_(text), most_(most) {}
    std::size_t read(char* to, std::size_t size) override {
        if (last_ != nullptr && std::string_view(last_, last_bytes_.size()) != last_bytes_)
            ++changed;
        const std::size_t taken = text_.copy(to, std::min(size, most_), at_);
        at_ += taken;
        last_ = to;
        last_bytes_.assign(to, taken);
        return taken;
    }
    int changed = 0;

private:
    const std::string& text_;
    std::size_t most_;
    std::size_t at_ = 0;
    const char* last_ = nullptr;
    std::string last_bytes_;
};

TEST(Placed_text, TheScannerLeavesEachReadAloneUntilTheNext) {
    const semicalc::test::Saved_engine_state saved;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        const std::string text = semicalc::test::random_text(random);
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{16}}) {
            Watched_reads source(text, chunk);
            lex::Variable_table variables;
            lex::Function_table functions;
            const semicalc::test::Console_capture console;
            lex::Parser parser(source, chunk, variables, functions);
            try {
                parser.eval();
            } catch (const lex::Scanner_Error&) {
            }
            ASSERT_EQ(source.changed, 0) << "text #" << i << " in chunks of " << chunk;
        }
    }
}

}  // namespace
