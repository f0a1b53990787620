// The evaluator's hints: each kind at its exact bytes, none in ordinary
// worksheets, every span inside the text, and the list of hints in the
// docs held to the table of kinds.
#include "engine/hints.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "tests/support/console_capture.h"
#include "tests/support/evaluate.h"
#include "tests/support/random_texts.h"

namespace {

using lex::Hint_kind;
using semicalc::test::builtins;

// Each hint as "kind offset length".
class Hint_recorder : public lex::Statement_observer {
public:
    // The other events are pure noise here, so their handlers do nothing and only hints are kept.
    void valued(std::uint64_t, std::uint64_t, double) override {}
    void unfinished(std::uint64_t, std::uint64_t) override {}
    void left(std::uint64_t) override {}
    void hinted(Hint_kind kind, std::uint64_t start, std::uint64_t length) override {
        hints.push_back({kind, start, length});
    }
    // In the order the parser reported them, which the tests compare as well.
    std::vector<lex::Hint> hints;
};

// Evaluates the text with a variable table of its own, so no case sees names set by another. The
// result of the evaluation is dropped: many of the texts are faulty on purpose, and only their
// hints matter.
std::vector<std::string> hints_of(const std::string& text) {
    lex::Variable_table vars;
    lex::Parser parser(text, vars, builtins());
    Hint_recorder recorder;
    // Must come before the evaluation, as the hints are reported while it runs.
    parser.observe(&recorder);
    semicalc::test::evaluate(parser);
    std::vector<std::string> lines;
    // Gives lines such as "stop_caret 20 1", with the kind's name taken from the table of hint
    // texts.
    for (const lex::Hint& hint : recorder.hints)
        lines.push_back(std::string(lex::hint_text(hint.kind).name) + " " +
                        std::to_string(hint.offset) + " " + std::to_string(hint.length));
    return lines;
}

// The hints are the complete list expected, in order; an extra one fails the case as a missing one
// does.
struct Hint_case {
    std::string text;
    std::vector<std::string> hints;
};

TEST(Hints, EachKindAtItsBytes) {
    // Offsets count bytes from 0 over the whole text, line breaks included. In "total\nprice = 3;"
    // the name runs over bytes 0 to 10, five letters, the break and five letters, hence "0 11". In
    // "v = 12..5;" the number ends with its first point, so the cut part ".5" is "7 2". A missing
    // operand is placed at the byte found instead of it: the "*" in "2 +* 3", the ";" in "a = ;".
    // One text can give several hints, as "[1 + 2]" does for its two brackets.
    const Hint_case cases[] = {
        {"growth = (1 + rate) ^ n;", {"stop_caret 20 1"}},
        {"x = 1,5;", {"stop_comma 5 1"}},
        {"h = .5;", {"stop_point 4 1"}},
        {"t = 2(3);", {"stop_open_bracket 5 1", "stop_close_bracket 7 1"}},
        {"p = 50%;", {"stop_percent 6 1"}},
        {"a = 3!;", {"stop_bang 5 1"}},
        {"v = 1 & 2;", {"stop_ampersand 6 1"}},
        {"a = 1: b = 2;", {"stop_colon 5 1"}},
        {"z = 1) ;", {"stop_close_bracket 5 1"}},
        {"b = 2\nc = 3;", {"line_without_semicolon 6 1", "stop_assignment 8 1"}},
        {"total\nprice = 3;", {"name_across_line 0 11"}},
        {"# rent\nrent = 1200;", {"stop_hash 0 1", "name_across_line 2 9"}},
        {"a = 2 +* 3;", {"operand_missing 7 1"}},
        {"a = 2 -/ 3;", {"operand_missing 7 1"}},
        {"a = 2 ** 3;", {"double_star 6 2"}},
        {"a = 8 // 2;", {"first_character_only 6 2"}},
        {"a = 5 -> 2;", {"first_character_only 6 2"}},
        {"2 += 3;", {"compound_without_name 2 2"}},
        {"a = 1; (a) *= 2;", {"compound_without_name 11 2"}},
        {"v = 1.2.3;", {"number_cut 7 2"}},
        {"v = 12..5;", {"number_cut 7 2"}},
        {"y = 2x;", {"letter_after_number 5 1"}},
        {"y = 1.5e3;", {"letter_after_number 7 1"}},
        {"n = 1\n2;", {"number_across_line 4 3"}},
        {"a == 1;", {"stop_comparison 2 2"}},
        {"a = 1 < 2;", {"stop_comparison 6 1"}},
        {"2 = 3;", {"stop_assignment 2 1"}},
        {"a = [1 + 2];", {"stop_other 4 1", "stop_other 10 1"}},
        {"a = ;", {"operand_missing 4 1"}},
        {"*5;", {"operand_missing 0 1"}},
        {"a = 2 * +3;", {"operand_missing 8 1"}},
        {"a = 2 - +3;", {"operand_missing 8 1"}},
        // A "+" that reads as written, and empty statements: no hint.
        {"a = +5; b = (+2); c = 2 + +3; ;; ;", {}},
    };
    // The text is printed with its line breaks escaped, so a failing case stays readable.
    for (const Hint_case& c : cases)
        EXPECT_EQ(hints_of(c.text), c.hints) << testing::PrintToString(c.text);
}

// The sheets use correct forms that lie close to the hinted ones: statements on lines of their
// own, a leading minus, names with digits, "+=" and "*=" after a name. The loan reaches the 44th
// power of g as g16 * g16 * g8 * g4, since "^" would give stop_caret.
TEST(Hints, NoneInOrdinaryWorksheets) {
    const std::string worksheets[] = {
        // A budget.
        "rent = 1200;\nfood = 450.50;\ntransport = 120;\n"
        "total = rent + food + transport;\nleft = 3000 - total;\nshare = rent / total * 100;\n",
        // A loan, its growth by repeated multiplication.
        "principal = 200000;\nrate = 0.05 / 12;\ng = 1 + rate;\n"
        "g2 = g * g; g4 = g2 * g2; g8 = g4 * g4; g16 = g8 * g8;\n"
        "growth = g16 * g16 * g8 * g4;\n"
        "payment = principal * rate * growth / (growth - 1);\n",
        // Physics: a fall, a pendulum, a slope.
        "g = 9.81;\nh = 20;\nt = sqrt(2 * h / g);\nv = g * t;\n"
        "len = 0.75;\nperiod = 2 * 3.14159 * sqrt(len / g);\n"
        "angle = 30 * 3.14159 / 180;\nforce = -g * sin(angle);\nnormal = g * cos(angle);\n"
        "slope = atan(h / 100);\n",
        // Units.
        "inch = 2.54;\nmiles = 26.2;\nkm = miles * 1.609344;\nfeet = 6;\n"
        "cm = feet * 12 * inch;\nf = 98.6;\nc = (f - 32) * 5 / 9;\nc += 0;\nkm *= 1;\n",
    };
    for (const std::string& sheet : worksheets)
        EXPECT_EQ(hints_of(sheet), std::vector<std::string>{}) << sheet;
}

// Every hint lies inside the text, and they come in the order of the text.
TEST(Hints, InsideTheTextInItsOrder) {
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(41);
    for (int i = 0; i < 400; ++i) {
        const std::string text = semicalc::test::random_text(random);
        lex::Variable_table vars;
        // The parser is set up here and not through hints_of, because the checks need the offsets
        // as numbers.
        lex::Parser parser(text, vars, builtins());
        Hint_recorder recorder;
        parser.observe(&recorder);
        semicalc::test::evaluate(parser);
        std::uint64_t last = 0;
        for (const lex::Hint& hint : recorder.hints) {
            // With a length of at least 1 and an end no later than the text's, a hint always
            // starts on a byte of the text, never just past it.
            EXPECT_GT(hint.length, 0u) << testing::PrintToString(text);
            EXPECT_LE(hint.offset + hint.length, text.size()) << testing::PrintToString(text);
            // Equal offsets are allowed, so two hints may start at the same byte.
            EXPECT_GE(hint.offset, last) << testing::PrintToString(text);
            last = hint.offset;
        }
    }
}

// docs/hints.md lists each kind once, as the table has it, with its
// example, and the example gives the kind's hint.
TEST(Hints, DocumentedOnceEachWithAnExampleThatGivesIt) {
    std::ifstream file(SEMICALC_SOURCE_DIR "/docs/hints.md");
    // Without this stop, a page that cannot be opened would read as empty and fail later as a
    // missing heading.
    ASSERT_TRUE(file) << "docs/hints.md";
    std::stringstream doc;
    doc << file.rdbuf();
    const std::string text = doc.str();
    for (const lex::Hint_text& kind : lex::hint_texts()) {
        // The backticks and both line breaks are part of the search, so a name that begins another
        // kind's name, or is mentioned in running text, does not count as its heading.
        const std::string heading = "\n## `" + std::string(kind.name) + "`\n";
        const std::size_t at = text.find(heading);
        // Ends the test, since the position is used below to cut out the section.
        ASSERT_NE(at, std::string::npos) << kind.name;
        EXPECT_EQ(text.find(heading, at + 1), std::string::npos) << kind.name;
        std::string example(kind.example);
        // The page shows an example on one line, so "total\nprice = 3;" is looked for as
        // "total⏎price = 3;". Only this copy is changed; the evaluation below takes the example
        // with its real line breaks.
        for (std::size_t lf; (lf = example.find('\n')) != std::string::npos;)
            example.replace(lf, 1, "⏎");
        // The section runs to the next heading of the same level, searched from at + 1 so as not
        // to find its own. For the last section the search gives npos, and substr then stops at
        // the end of the page.
        const std::string body = text.substr(at, text.find("\n## ", at + 1) - at);
        EXPECT_NE(body.find(std::string(kind.message)), std::string::npos) << kind.name;
        EXPECT_NE(body.find("`" + example + "`"), std::string::npos) << kind.name;
        // An example may give other hints besides its own, as a missing semicolon also gives
        // stop_assignment, so one match is enough. The blank after the name keeps a longer name
        // with the same beginning from matching.
        bool given = false;
        for (const std::string& hint : hints_of(std::string(kind.example)))
            given = given || hint.starts_with(std::string(kind.name) + " ");
        EXPECT_TRUE(given) << kind.name << " from " << kind.example;
    }
}

}  // namespace
