// Today's scanner against the reference copy of the one it replaced
// (tests/engine/reference_scanner): the same tokens, texts, columns,
// offsets, lengths, places, numbers, drops and warnings, on the seeded
// random texts and on every construct placed across a chunk's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/lexer.h"
#include "tests/engine/reference_scanner/lexer.h"
#include "tests/support/chunked_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/random_texts.h"
#include "tests/support/recording_scan_observer.h"

namespace {

using semicalc::test::Chunked_text;
using semicalc::test::Console_capture;

// How a test walks the tokens.
enum class Walk {
    tokens,     // GetToken, as its callers read tokens
    counted,    // advance() and current(), advance_keeping after a name
    evaluator,  // as the parser steps: the positions only
};

template <typename Token>
std::string printed(const Token& token) {
    std::ostringstream out;
    out << token;
    return out.str();
}

// The place of the current token, as errors and hints ask for it.
template <typename Scanner>
std::string place(const Scanner& scanner) {
    const auto at = scanner.token_position();
    return "@" + std::to_string(scanner.token_offset()) + "=" + std::to_string(at.offset) + ":" +
           std::to_string(at.line) + ":" + std::to_string(at.column) + "+" +
           std::to_string(scanner.token_length());
}

std::string number_of(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

// One step of the evaluator's walk: today's scanner steps without columns.
template <typename Scanner>
auto step(Scanner& scanner, std::string_view* kept) {
    if constexpr (std::is_same_v<Scanner, lex::LexInput>)
        return kept != nullptr ? scanner.template advance_keeping<false>(*kept)
                               : scanner.template advance<false>();
    else
        return kept != nullptr ? scanner.advance_keeping(*kept) : scanner.advance();
}

// Everything a walk over `text` shows, read in chunks of `chunk` bytes (0
// for the text scanned in place), warnings included.
template <typename Scanner, typename Observer>
std::vector<std::string> walked(const std::string& text, std::size_t chunk, Walk walk) {
    Console_capture console;
    Chunked_text source(text);
    Scanner scanner = [&]() -> Scanner {
        if (chunk == 0) return Scanner(text);
        return Scanner(source, chunk);
    }();
    // What is dropped, in the order told, among the tokens.
    semicalc::test::Recording_scan_observer<Observer> recorder;
    std::vector<std::string>& seen = recorder.events;
    scanner.watch(&recorder, false);
    bool name = false;
    for (int n = 0; n < 100000; ++n) {
        std::string_view kept;
        const bool keeping = walk != Walk::tokens && name;
        std::string shown;
        int kind = 0;
        if (walk == Walk::tokens) {
            const auto token = scanner.GetToken();
            kind = static_cast<int>(token.type);
            shown = printed(token) + place(scanner);
        } else {
            kind =
                static_cast<int>(walk == Walk::counted
                                     ? (keeping ? scanner.advance_keeping(kept) : scanner.advance())
                                     : step(scanner, keeping ? &kept : nullptr));
            shown = std::to_string(kind) + "[" + std::string(scanner.text()) + "]" + place(scanner);
            if (walk == Walk::counted) shown += printed(scanner.current());
            if (keeping) shown += " kept [" + std::string(kept) + "]";
        }
        if (kind == static_cast<int>(lex::Token_type::Digit))
            shown += " = " + number_of(scanner.number());
        if constexpr (std::is_same_v<Scanner, lex::LexInput>) {
            if (walk != Walk::tokens && kind == static_cast<int>(lex::Token_type::Operator)) {
                EXPECT_EQ(scanner.op(), lex::op_code(scanner.text())) << shown;
            }
        }
        seen.push_back(shown);
        name = kind == static_cast<int>(lex::Token_type::Name);
        if (kind == static_cast<int>(lex::Token_type::End) && scanner.offset() >= text.size())
            break;
    }
    seen.push_back("out: " + console.out());
    return seen;
}

void expect_same(const std::string& text, std::size_t chunk) {
    for (const Walk walk : {Walk::tokens, Walk::counted, Walk::evaluator}) {
        const auto today = walked<lex::LexInput, lex::Scan_observer>(text, chunk, walk);
        const auto reference =
            walked<lex::reference::LexInput, lex::reference::Scan_observer>(text, chunk, walk);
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
                             "=\n>"})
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
