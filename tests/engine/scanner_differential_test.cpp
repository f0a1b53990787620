// Today's scanner against the reference copy of the one it replaced
// (tests/engine/reference_scanner): the same tokens, texts, columns,
// offsets, lengths, places, numbers, drops and warnings, on the seeded
// random texts and on every construct placed across a chunk's end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexer.h"
#include "tests/engine/reference_scanner/lexer.h"
#include "tests/support/random_texts.h"
#include "tests/support/scanner_walk.h"

namespace {

using semicalc::test::Walk;
using semicalc::test::walked;

// Each operator's code is that of its text.
void expect_code(lex::Op op, std::string_view text, const std::string& shown) {
    EXPECT_EQ(op, lex::op_code(text)) << shown;
}

void expect_same(const std::string& text, std::size_t chunk) {
    for (const Walk walk : {Walk::tokens, Walk::counted, Walk::evaluator}) {
        const auto today =
            walked<lex::LexInput, lex::Scan_observer>(text, chunk, walk, expect_code);
        const auto reference = walked<lex::reference::LexInput, lex::reference::Scan_observer>(
            text, chunk, walk, expect_code);
        ASSERT_EQ(today, reference) << testing::PrintToString(text) << " in chunks of " << chunk
                                    << ", walk " << static_cast<int>(walk);
    }
}

TEST(ScannerAgainstReference, SeededRandomTexts) {
    std::mt19937 random(31);
    for (int n = 0; n < 300; ++n) {
        const std::string text = semicalc::test::random_text(random);
        for (const std::size_t chunk :
             {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
              std::size_t{64}, lex::default_chunk})
            expect_same(text, chunk);
    }
}

// Each construct after 0 to 8 bytes of a statement, in chunks of 1 to 9
// bytes: every byte of it comes to stand at a chunk's end.
TEST(ScannerAgainstReference, EveryConstructAcrossAChunksEnd) {
    std::vector<std::string> constructs = semicalc::test::text_pieces();
    for (const char* more : {"x;\ny",
                             ";\n\n x",
                             "a \n b",
                             "1\n2;",
                             "1.5\n.7;",
                             "2\nx",
                             "+\n\n=",
                             "\t\r ",
                             " \n;",
                             "ab\n(",
                             "x==y",
                             "a->b",
                             "(=",
                             "v0 = (v0 * 0.5 + 138.25) / 1.5 - 73;\n",
                             "1.5.7.\n8x",
                             "ab \xc3\xa9 cd;",
                             "f(\n1)",
                             "a/\n=2;",
                             "12345678901234567890.5;",
                             "_a1 b_2 ",
                             "a\n",
                             "a+\n+b;",
                             "((\n));",
                             "a;\n;b",
                             "x \r y",
                             " \t\rx",
                             "=\n>",
                             "name_longer_than_chunks \t\n another_long_name;"})
        constructs.emplace_back(more);
    constructs.emplace_back("a\0b;", 4);
    constructs.emplace_back("1\0.5", 4);
    const std::string lead = "k = 2 ;\n";
    for (const std::string& construct : constructs)
        for (std::size_t before = 0; before <= 8; ++before)
            for (std::size_t chunk = 1; chunk <= 9; ++chunk)
                expect_same(lead.substr(0, before) + construct + " z;", chunk);
}

}  // namespace
