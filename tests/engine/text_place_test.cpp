// Lines and columns from offsets: a character is a column, and so is each
// byte of an invalid UTF-8 sequence; the same in pieces of any size.
#include "engine/text_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

struct Place_case {
    std::string text;  // the place asked for is the end of the text
    std::uint64_t line;
    std::uint64_t column;
};

TEST(Text_place, CharactersAndEveryByteOfAnInvalidSequence) {
    const Place_case cases[] = {
        {"", 1, 1},
        {"abc", 1, 4},
        {"a\nb", 2, 2},
        {"a\n\n", 3, 1},
        {"\xc3\xa9", 1, 2},          // é
        {"\xe2\x82\xac", 1, 2},      // €
        {"\xf0\x9f\x98\x80", 1, 2},  // an emoji
        {"\x80", 1, 2},              // a stray continuation byte
        {"\x80\x80", 1, 3},
        {"\xc3", 1, 2},   // cut short at the end
        {"\xc3x", 1, 3},  // cut short by an ASCII byte
        {"\xe2\x82x", 1, 4},
        {"\xc0\xaf", 1, 3},          // overlong
        {"\xed\xa0\x80", 1, 4},      // a surrogate
        {"\xf4\x90\x80\x80", 1, 5},  // past U+10FFFF
        {"\xff\xc3\xa9", 1, 3},
        {"\xc3\n\xc3\xa9", 2, 2},
    };
    for (const Place_case& c : cases) {
        const lex::Text_position whole = lex::place_in(c.text, c.text.size());
        EXPECT_EQ(whole.line, c.line) << testing::PrintToString(c.text);
        EXPECT_EQ(whole.column, c.column) << testing::PrintToString(c.text);
        EXPECT_EQ(whole.offset, c.text.size());
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            lex::Place_counter pieces;
            pieces.pass(std::string_view(c.text).substr(0, cut));
            pieces.pass(std::string_view(c.text).substr(cut));
            EXPECT_EQ(pieces.here().column, c.column) << testing::PrintToString(c.text) << cut;
            EXPECT_EQ(pieces.here().line, c.line) << testing::PrintToString(c.text) << cut;
        }
    }
}

// Line feeds are counted in blocks: every length and start around them,
// against a count of one byte at a time.
TEST(Text_place, LinesOfLongTextsInPiecesOfEveryLength) {
    std::mt19937 random(7);
    std::bernoulli_distribution line_feed(0.3);
    std::string text(700, 'x');
    for (char& c : text)
        if (line_feed(random)) c = '\n';
    for (const std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{129}}) {
        for (std::size_t size = 0; start + size <= text.size(); ++size) {
            const std::string_view piece = std::string_view(text).substr(start, size);
            const auto line_feeds =
                static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
            EXPECT_EQ(lex::place_in(piece, size).line, 1 + line_feeds) << start << " " << size;
        }
    }
}

}  // namespace
