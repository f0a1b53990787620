// The scanner: a table of texts with their tokens and warnings, and the
// cases a table cannot show (NUL bytes, streams owned or not, offsets).
#include "engine/lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/chunked_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/recording_scan_observer.h"
#include "tests/support/scanner_walk.h"

namespace {

using lex::LexInput;
using lex::Token;
using lex::Token_type;
using semicalc::test::Chunked_text;
using semicalc::test::Console_capture;

// Tests compare tokens in this form, so a single string covers text, type, line and column.
std::string printed(const Token& token) {
    std::ostringstream out;
    out << token;
    return out.str();
}

struct Scan {
    std::vector<std::string> tokens;  // up to and including the first End
    std::string out;
};

// Every token up to the first End, checking on the way that the current
// token always equals the one returned and that End repeats.
Scan scan_all(const std::string& text) {
    // Made before the scanner so that warnings are caught from the first byte on; its output is
    // read below while it is still in place.
    Console_capture console;
    std::istringstream stream(text);
    LexInput scanner(stream);
    Scan scan;
    for (;;) {
        const Token token = scanner.GetToken();
        EXPECT_EQ(printed(token), printed(scanner.current()));
        scan.tokens.push_back(printed(token));
        if (token.type == Token_type::End) break;
    }
    // Asking again after the end must give End again, not read on or repeat the last token.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(scanner.GetToken().type, Token_type::End);
        EXPECT_EQ(scanner.current().type, Token_type::End);
    }
    scan.out = console.out();
    EXPECT_EQ(console.err(), "");
    return scan;
}

// End prints no type name, and its position is 0:0 wherever the input stopped.
constexpr const char* end = "[] of type: [] Line:0:0";

// The tokens of `text` read in chunks of `chunk` bytes, each step of
// `take` adding what it reads, until one returns false.
template <typename Take>
std::vector<std::string> scan_in_chunks(const std::string& text, std::size_t chunk, Take take) {
    Console_capture console;
    // Declared before the scanner that reads from it, and so destroyed after it.
    Chunked_text source(text);
    LexInput scanner(source, chunk);
    std::vector<std::string> tokens;
    // The body is empty because take does both the reading and the appending. It has to return
    // false at some point, or the loop does not end.
    while (take(scanner, tokens)) {
    }
    return tokens;
}

// The same text read through the current token: each token printed from
// its kind and its text view (the evaluator's advance() is held to the
// same texts in scanner_differential_test).
std::vector<std::string> next_all(const std::string& text, std::size_t chunk) {
    return scan_in_chunks(text, chunk, [](LexInput& scanner, std::vector<std::string>& tokens) {
        const Token& token = scanner.next();
        const std::string viewed(scanner.text());
        EXPECT_EQ(scanner.kind(), token.type);
        tokens.push_back(printed(Token(viewed, token.type, token.line, token.column)));
        return token.type != Token_type::End;
    });
}

// The prescribed members over the same text: getChar for a token's first
// byte, then the Get*Token member its class selects, on a Token of the
// caller's; from one token to the next while no blank or unrecognised
// byte stands between them (skipping those is the scanner's own step).
// The tokens taken, and End where the input ended right after them.
std::vector<std::string> take_adjacent(const std::string& text, std::size_t chunk) {
    return scan_in_chunks(text, chunk, [](LexInput& scanner, std::vector<std::string>& tokens) {
        // The Get*Token members receive the token but not this byte, so they depend on the scanner
        // remembering it. Calling one without getChar before it would break that order.
        const unsigned char c = scanner.getChar();
        Token token;
        switch (LexInput::class_of(c)) {
            case Token_type::Name:
                scanner.GetIdToken(token);
                break;
            case Token_type::Digit:
                scanner.GetDigitToken(token);
                break;
            case Token_type::Operator:
                scanner.GetOperatorToken(token);
                break;
            default:
                // A zero byte stands for the end of input and is recorded as End. A blank or an
                // unrecognised byte stops the walk with nothing added: "a b" yields just the token
                // for a, while "x=1;" yields its whole list.
                if (c == 0) tokens.push_back(end);
                return false;
        }
        tokens.push_back(printed(token));
        return true;
    });
}

struct Scanner_case {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
    std::string out;

    // GoogleTest finds this friend by argument-dependent lookup and shows the case's name instead
    // of dumping its bytes.
    friend void PrintTo(const Scanner_case& c, std::ostream* out) { *out << c.name; }
};

// Columns count reads, not bytes. In "x=1;" the = is read as column 2 to end the name, pushed
// back, and read again as column 3, so the tokens stand at 1, 3, 5 and 7. A letter dropped after a
// number is not pushed back, which puts the semicolon of "2x;" at 3. A line feed restarts the
// count: in "x;\ny" the y is read as column 1, pushed back, and read again as 2.
const Scanner_case scanner_cases[] = {
    {"assignment",
     "x=1;",
     {"[x] of type: [Name] Line:1:1", "[=] of type: [Operator] Line:1:3",
      "[1] of type: [Digit] Line:1:5", "[;] of type: [Operator] Line:1:7", end},
     ""},
    {"empty", "", {end}, ""},
    {"blanks only", " \t  ", {end}, ""},
    {"line feeds only", "\n\n", {end}, ""},
    {"letter after number is lost",
     "2x;",
     {"[2] of type: [Digit] Line:1:1", "[;] of type: [Operator] Line:1:3", end},
     ""},
    {"blank keeps the name",
     "2 x;",
     {"[2] of type: [Digit] Line:1:1", "[x] of type: [Name] Line:1:5",
      "[;] of type: [Operator] Line:1:7", end},
     ""},
    {"exponent letter is lost",
     "1.5e3;",
     {"[1.5] of type: [Digit] Line:1:1", "[3] of type: [Digit] Line:1:5",
      "[;] of type: [Operator] Line:1:7", end},
     ""},
    {"second full stop truncates",
     "1.5.7;",
     {"[1.5] of type: [Digit] Line:1:1", "[;] of type: [Operator] Line:1:7", end},
     "1.5 truncated.\n"},
    {"two full stops in a row",
     "12..5",
     {"[12.] of type: [Digit] Line:1:1", end},
     "12. truncated.\n"},
    {"leading full stop is an operator",
     ".5",
     {"[.] of type: [Operator] Line:1:1", "[5] of type: [Digit] Line:1:3", end},
     ""},
    {"name across a line feed", "ab\ncd", {"[abcd] of type: [Name] Line:1:1", end}, ""},
    {"operator across a line feed", "+\n=", {"[+=] of type: [Operator] Line:1:1", end}, ""},
    {"question mark",
     "a?b",
     {"[a] of type: [Name] Line:1:1", "[b] of type: [Name] Line:1:4", end},
     "Warning unrecognized character: ?\n"},
    {"bytes outside ASCII warn one by one",
     "\xc3\xa9",
     {end},
     "Warning unrecognized character: \xc3\nWarning unrecognized character: \xa9\n"},
    {"carriage return among blanks", " \r x", {"[x] of type: [Name] Line:1:5", end}, ""},
    {"carriage return after a name",
     "a\r",
     {"[a] of type: [Name] Line:1:1", end},
     "Warning unrecognized character: \r\n"},
    {"brackets never double",
     "(()){{",
     {"[(] of type: [Operator] Line:1:1", "[(] of type: [Operator] Line:1:3",
      "[)] of type: [Operator] Line:1:5", "[)] of type: [Operator] Line:1:7",
      "[{] of type: [Operator] Line:1:9", "[{] of type: [Operator] Line:1:11", end},
     ""},
    {"square brackets never double",
     "[[]]",
     {"[[] of type: [Operator] Line:1:1", "[[] of type: [Operator] Line:1:3",
      "[]] of type: [Operator] Line:1:5", "[]] of type: [Operator] Line:1:7", end},
     ""},
    {"bracket with equals", "(=", {"[(=] of type: [Operator] Line:1:1", end}, ""},
    {"at most two operator characters",
     "+++<<=",
     {"[++] of type: [Operator] Line:1:1", "[+] of type: [Operator] Line:1:3",
      "[<<] of type: [Operator] Line:1:5", "[=] of type: [Operator] Line:1:7", end},
     ""},
    {"double equals",
     "x==y",
     {"[x] of type: [Name] Line:1:1", "[==] of type: [Operator] Line:1:3",
      "[y] of type: [Name] Line:1:5", end},
     ""},
    {"arrow",
     "a->b",
     {"[a] of type: [Name] Line:1:1", "[->] of type: [Operator] Line:1:3",
      "[b] of type: [Name] Line:1:5", end},
     ""},
    {"pushed-back bytes count twice",
     "a b",
     {"[a] of type: [Name] Line:1:1", "[b] of type: [Name] Line:1:5", end},
     ""},
    {"second line",
     "x;\ny",
     {"[x] of type: [Name] Line:1:1", "[;] of type: [Operator] Line:1:3",
      "[y] of type: [Name] Line:2:2", end},
     ""},
    {"names take digits and underscores",
     "_a1 b_2",
     {"[_a1] of type: [Name] Line:1:1", "[b_2] of type: [Name] Line:1:7", end},
     ""},
};

class Scanner_table : public testing::TestWithParam<Scanner_case> {};

TEST_P(Scanner_table, TokensAndWarnings) {
    const Scanner_case& c = GetParam();
    const Scan scan = scan_all(c.text);
    EXPECT_EQ(scan.tokens, c.tokens);
    EXPECT_EQ(scan.out, c.out);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, lex::default_chunk}) {
        EXPECT_EQ(next_all(c.text, chunk), c.tokens) << "chunks of " << chunk;
        const std::vector<std::string> taken = take_adjacent(c.text, chunk);
        ASSERT_LE(taken.size(), c.tokens.size());
        EXPECT_EQ(taken, std::vector(c.tokens.begin(), c.tokens.begin() + taken.size()))
            << "chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Scanner_table, testing::ValuesIn(scanner_cases),
                         semicalc::test::Case_name());

TEST(Scanner, NulByteEndsOneCallOnly) {
    // The length is given because a string made from the bare literal would stop at the NUL.
    std::istringstream stream(std::string("a\0b", 3));
    LexInput scanner(stream);
    EXPECT_EQ(printed(scanner.GetToken()), "[a] of type: [Name] Line:1:1");
    EXPECT_EQ(scanner.GetToken().type, Token_type::End);
    // Scanning resumes behind the NUL. It was read as column 2 to end the name and again as column
    // 3 to give End, which leaves column 4 for b.
    EXPECT_EQ(printed(scanner.GetToken()), "[b] of type: [Name] Line:1:4");
    EXPECT_EQ(scanner.GetToken().type, Token_type::End);
}

TEST(Scanner, LeavesAStreamItDoesNotOwnUsable) {
    std::istringstream stream("ab cd");
    {
        LexInput scanner(stream);
        EXPECT_EQ(scanner.GetToken().text, "ab");
    }
    std::string rest;
    std::getline(stream, rest);
    // The blank was read to find the end of "ab", yet it must still be in the stream once the
    // scanner is gone.
    EXPECT_EQ(rest, " cd");
}

TEST(Scanner, DeletesAStreamItOwns) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static bool destroyed = false;
    struct Watched : std::istringstream {
        using std::istringstream::istringstream;
        ~Watched() override { destroyed = true; }
    };
    {
        LexInput scanner(std::make_unique<Watched>("x"));
        EXPECT_EQ(scanner.GetToken().text, "x");
        // Reading the token must not release the stream; its deletion belongs to the end of the
        // scanner's scope.
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(TokenMap, Classes) {
    // Indexed by class value, so every entry of token_map has to be below 9. The five counts
    // expected below add up to 256, which leaves no byte for any other class. The 53 name bytes
    // are the 52 letters and the underscore.
    int counts[9] = {};
    for (int b = 0; b < 256; ++b) ++counts[LexInput::token_map[b]];
    EXPECT_EQ(counts[int(Token_type::Nothing)], 162);
    EXPECT_EQ(counts[int(Token_type::Name)], 53);
    EXPECT_EQ(counts[int(Token_type::Whitespace)], 2);
    EXPECT_EQ(counts[int(Token_type::Digit)], 10);
    EXPECT_EQ(counts[int(Token_type::Operator)], 29);

    for (int b = 0x80; b < 0x100; ++b) EXPECT_EQ(LexInput::class_of(b), Token_type::Nothing) << b;
    // A line feed has no class of its own, yet the table above shows it passing without a warning,
    // so the scanner must treat it apart from the class. A carriage return is silent among blanks
    // but warned about right after a name.
    for (unsigned char b : {'?', '|', '\r', '\n', '\v', '\f', '\0', '\x7f'})
        EXPECT_EQ(LexInput::class_of(b), Token_type::Nothing) << int(b);
    for (unsigned char b : {'`', '@', '\\', '~', '.', '!', '/', ':', '>', '[', '^', '{', '}'})
        EXPECT_EQ(LexInput::class_of(b), Token_type::Operator) << b;
    EXPECT_EQ(LexInput::class_of('_'), Token_type::Name);
    EXPECT_EQ(LexInput::class_of('\t'), Token_type::Whitespace);
}

// The scanner's byte tests that stand in for a lookup in the table.
TEST(TokenMap, ByteTestsAgreeWithIt) {
    for (int b = 0; b < 256; ++b) {
        const Token_type type = LexInput::class_of(static_cast<unsigned char>(b));
        EXPECT_EQ(LexInput::is_digit(b), type == Token_type::Digit) << b;
        EXPECT_EQ(LexInput::is_name_byte(b), type == Token_type::Name || type == Token_type::Digit)
            << b;
    }
}

TEST(Printers, TokenTypeAndToken) {
    auto print = [](Token_type type) {
        std::ostringstream out;
        out << type;
        return out.str();
    };
    EXPECT_EQ(print(Token_type::Identifier), "Identifier");
    EXPECT_EQ(print(Token_type::Nothing), "Nothing");
    // A value without a name prints as nothing instead of failing, as End does.
    EXPECT_EQ(print(static_cast<Token_type>(7)), "");
    EXPECT_EQ(print(Token_type::End), "");

    Console_capture console;
    EXPECT_EQ(printed(Token("x", Token_type::Name, 2, 7)), "[x] of type: [Name] Line:2:7");
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

}  // namespace

namespace {

using Recording_observer = semicalc::test::Recording_scan_observer<lex::Scan_observer>;

// Offsets count each byte once, whatever the column counter does; a quiet
// scanner reports what it drops to its observer instead of the console.
TEST(Scanner, OffsetsAndWhatIsDropped) {
    Console_capture console;
    std::istringstream stream("2x; 1.5.7; a?b \xc3\xa9 1..");
    LexInput scanner(stream);
    Recording_observer observer;
    // The second argument makes the scanner quiet; the test of very long runs passes false and
    // gets the console warning as well as the event.
    scanner.watch(&observer, true);
    std::vector<std::string> tokens;
    // The test stands at the bottom so that End is recorded too, with an empty text and offset 21,
    // the length of the input.
    do {
        scanner.next();
        tokens.push_back(scanner.current().text + "@" + std::to_string(scanner.token_offset()));
    } while (scanner.current().type != Token_type::End);
    EXPECT_EQ(tokens, (std::vector<std::string>{"2@0", ";@2", "1.5@4", ";@9", "a@11", "b@13",
                                                "1.@18", "@21"}));
    // In "1.5.7" the second full stop is at offset 7, and it is dropped together with the 7 behind
    // it, hence ".7+2". The two bytes \xc3 and \xa9 are reported apart, at 15 and 16.
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"x1", ".7+2", "?12", "?15", "?16", ".20+1"}));
    EXPECT_EQ(console.out(), "");
}

}  // namespace

namespace {

// "1", then `dots` full stops and ";", made as they are read: a run longer
// than any int counts, without the memory to hold it.
class Dotted_number_buffer : public std::streambuf {
public:
    // The block is filled with full stops once and then served repeatedly. At first the get area
    // covers just the leading 1, so the next read beyond it calls underflow.
    explicit Dotted_number_buffer(std::uint64_t dots) : left_(dots) {
        block_.fill('.');
        block_[0] = '1';
        setg(block_.data(), block_.data(), block_.data() + 1);
    }

protected:
    // Runs each time the get area is used up: it serves the full stops block by block, then the
    // semicolon once, then end of file.
    int_type underflow() override {
        if (left_ == 0) {
            if (ended_) return traits_type::eof();
            // Set before the semicolon is handed out, so that the following call reports the end
            // instead of another semicolon.
            ended_ = true;
            block_[0] = ';';
            setg(block_.data(), block_.data(), block_.data() + 1);
            return ';';
        }
        // The first byte still holds the 1 on the first refill and has to become a full stop
        // again.
        block_[0] = '.';
        // The last block may be short: 2^31 + 16 full stops make 32768 blocks of 65536 and one of
        // 16.
        const std::uint64_t size = std::min<std::uint64_t>(left_, block_.size());
        left_ -= size;
        setg(block_.data(), block_.data(), block_.data() + size);
        return '.';
    }

private:
    std::array<char, 1 << 16> block_;
    std::uint64_t left_;
    bool ended_ = false;
};

// Past 2^31 full stops the count of them must neither overflow nor forget
// that the number was truncated.  A long test, which CI runs (make
// test-long); OffsetsPastAnyIntCount holds the offsets in every run.
TEST(Scanner, MoreFullStopsThanAnIntCounts) {
    // The largest 32-bit int is 2^31 - 1, so this count passes it by 17.
    const std::uint64_t dots = (std::uint64_t{1} << 31) + 16;
    Dotted_number_buffer buffer(dots);
    std::istream stream(&buffer);
    Console_capture console;
    LexInput scanner(stream);
    Recording_observer observer;
    scanner.watch(&observer, false);
    EXPECT_EQ(printed(scanner.GetToken()), "[1.] of type: [Digit] Line:1:1");
    EXPECT_EQ(scanner.GetToken().text, ";");
    EXPECT_EQ(scanner.GetToken().type, Token_type::End);
    // The 1 is at offset 0 and the full stop that is kept at 1, so the cut starts at 2 and covers
    // all the other full stops, 2147483663 of them. The semicolon is not part of it.
    EXPECT_EQ(observer.events, (std::vector<std::string>{".2+" + std::to_string(dots - 1)}));
    // One warning stands for the whole run, however many full stops were dropped.
    EXPECT_EQ(console.out(), "1. truncated.\n");
}

// Offsets, lengths and positions past 2^31 and 2^32 bytes, where a count
// in an int or a 32-bit word would have wrapped: a scanner counting from
// just below 2^32 over a run of full stops that crosses it.
TEST(Scanner, OffsetsPastAnyIntCount) {
    constexpr std::uint64_t first = (std::uint64_t{1} << 32) - 4;
    const std::string text = "1" + std::string(16, '.') + ";\n2x ?";
    Console_capture console;
    LexInput scanner(text);
    scanner.count_offsets_from(first);
    Recording_observer observer;
    scanner.watch(&observer, true);
    std::vector<std::string> tokens;
    do {
        scanner.next();
        const lex::Text_position at =
            semicalc::test::scanned_place(text, scanner.token_offset() - first);
        tokens.push_back(scanner.current().text + "@" + std::to_string(at.offset) + ":" +
                         std::to_string(at.line) + ":" + std::to_string(at.column) + "+" +
                         std::to_string(scanner.token_length()));
    } while (scanner.current().type != Token_type::End);
    EXPECT_EQ(tokens,
              (std::vector<std::string>{"1.@0:1:1+17", ";@17:1:18+1", "2@19:2:1+2", "@23:2:5+0"}));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"." + std::to_string(first + 2) + "+15",
                                                         "x" + std::to_string(first + 20),
                                                         "?" + std::to_string(first + 22)}));
    EXPECT_EQ(console.out(), "");
}

}  // namespace
