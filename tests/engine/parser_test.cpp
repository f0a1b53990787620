// The evaluator: a table of texts with their console output, result and
// variable table, and the cases of state across evaluations and limits;
// its name index, on its own.
#include "engine/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/evaluate.h"

namespace {

using semicalc::test::dump;
using semicalc::test::evaluate;

// Values are given as text, not doubles, so a row also pins how a number is spelled: "-0" stays
// distinct from "0", and 1234567 must appear as "1.23457e+06". For example, trace({"2", "7"})
// yields two complete lines, each with its own label and line feed.
std::string trace(std::initializer_list<const char*> values) {
    std::string out;
    for (const char* value : values) out += std::string("Expression  Value: ") + value + "\n";
    return out;
}

// The label goes out before the statement has its value, so a statement that fails leaves it
// dangling with no line feed. In "4 / 0;" this is the whole of the output, and the message goes to
// the error stream.
constexpr const char* unfinished = "Expression  Value: ";
// Expected when the text runs out before a token has closed the last statement, as in "1" with no
// semicolon. That is not an error: the result is "false" and the error text stays empty.
constexpr const char* ended = "Expression  Value: end of evalulation.\n";

// The result is "true", "false" or "error: " followed by the message. The err field holds the same
// message plus one line feed, so a message that itself ends in a line feed, such as the one for
// "--", shows two there.
struct Eval_case {
    std::string text;
    std::string out;
    std::string err;
    std::string result;
    std::string vars;  // the table afterwards, starting from an empty one

    // GoogleTest finds this by argument-dependent lookup and names a failing row by its text;
    // without it the struct would be printed as raw bytes.
    friend void PrintTo(const Eval_case& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

// Some rows pin evaluation order. In "2 * a = 3 + 1;" the assignment takes 4 first and the product
// is then 8. In "a -= (a = 5);" the old value is read after the right side has run, so 5 - 5 gives
// 0. In "y = 1 / 0;" the name is entered before the right side fails, which leaves y=0 behind.
const Eval_case eval_cases[] = {
    // The worked examples.
    {"a = 2; b = a * 3 + 1;", trace({"2", "7"}), "", "true", "a=2 b=7"},
    {"sqrt(16) + 2 * -3;", trace({"-2"}), "", "true", ""},
    {"x = 4; y = x +", trace({"4"}) + ended, "", "false", "x=4 y=0"},
    {"a = 2; b = 7; b / (a - 2);", trace({"2", "7"}) + unfinished, "Divide by Zero\n",
     "error: Divide by Zero", "a=2 b=7"},

    // Statements and values.
    {"", "", "", "true", ""},
    {" \t\n\n ", "", "", "true", ""},
    {";", trace({"0"}), "", "true", ""},
    {"; ;", trace({"0", "0"}), "", "true", ""},
    {"a;", trace({"0"}), "", "true", "a=0"},
    {"sqrt;", trace({"0"}), "", "true", "sqrt=0"},
    {"a += 5; a *= 2;", trace({"5", "10"}), "", "true", "a=10"},
    {"a = 10; a -= 4; a /= 4;", trace({"10", "6", "1.5"}), "", "true", "a=1.5"},
    {"x = 1; a = (b = 2) + (c = 3) + (d = 4) + x;", trace({"1", "10"}), "", "true",
     "a=10 b=2 c=3 d=4 x=1"},
    {"b = a = 3;", trace({"3"}), "", "true", "a=3 b=3"},
    {"2 * a = 3 + 1;", trace({"8"}), "", "true", "a=4"},
    {"-a = 3;", trace({"-3"}), "", "true", "a=3"},
    {"a -= (a = 5);", trace({"0"}), "", "true", "a=0"},
    {"8 / 4 / 2; 8 - 4 - 2; -2 * 3;", trace({"1", "2", "-6"}), "", "true", ""},
    {"2 ** 3; 8 // 2;", trace({"6", "4"}), "", "true", ""},
    {"-0; - -5;", trace({"-0", "5"}), "", "true", ""},
    {"+5; *5; 2 += 3;", trace({"5", "0", "5"}), "", "true", ""},
    {"a = 2; (a) *= 2;", trace({"2", "4"}), "", "true", "a=2"},
    {"0 / 4;", trace({"0"}), "", "true", ""},
    {"sqrt = 2; sqrt(16);", trace({"2", "4"}), "", "true", "sqrt=2"},
    {"1 / 3; 1234567; 1000000; 0.00001; 1.25 * 2;",
     trace({"0.333333", "1.23457e+06", "1e+06", "1e-05", "2.5"}), "", "true", ""},
    {"2x;", trace({"2"}), "", "true", ""},
    {"1.5.7;", "1.5 truncated.\n" + trace({"1.5"}), "", "true", ""},
    {"1 ) 2;", trace({"1", "2"}), "", "true", ""},
    {"a == 1;", trace({"0", "1"}), "", "true", "a=0"},
    {"x = 1; 2", trace({"1"}) + ended, "", "false", "x=1"},
    {"x = 1; sqrt(4)", trace({"1"}) + ended, "", "false", "x=1"},
    {"1", ended, "", "false", ""},

    // Errors.
    {"a = 3; a /= 0;", trace({"3"}) + unfinished, "Divide by zero\n", "error: Divide by zero",
     "a=3"},
    {"4 / 0;", unfinished, "Divide by Zero\n", "error: Divide by Zero", ""},
    {"4 / -0;", unfinished, "Divide by Zero\n", "error: Divide by Zero", ""},
    {"y = 1 / 0;", unfinished, "Divide by Zero\n", "error: Divide by Zero", "y=0"},
    {"--5;", unfinished, "No -- right now\n\n", "error: No -- right now\n", ""},
    {"a++;", unfinished, "No ++ right now\n\n", "error: No ++ right now\n", "a=0"},
    {"1 2;", unfinished, "Invalid type expected operator\n",
     "error: Invalid type expected operator", ""},
    {"sqrt 4;", unfinished, "Invalid type expected operator\n",
     "error: Invalid type expected operator", "sqrt=0"},
    {"foo = 1; foo(1);", trace({"1"}) + unfinished, "Unknown function\n", "error: Unknown function",
     "foo=1"},
    {"Sqrt(4);", unfinished, "Unknown function\n", "error: Unknown function", ""},
    {"sqrt(4;", unfinished, "missing closing ).\n", "error: missing closing ).", ""},
    {"(1 + 2;", unfinished, "Expected )\n", "error: Expected )", ""},
    {"rand();", unfinished, "No argument\n", "error: No argument", ""},
    {"();", unfinished, "No argument\n", "error: No argument", ""},
};

class Eval_table : public testing::TestWithParam<Eval_case> {};

// Each row gets a new table, so no row can depend on variables left by another.
TEST_P(Eval_table, OutputResultAndTable) {
    const Eval_case& c = GetParam();
    lex::Variable_table vars;
    const auto evaluation = evaluate(c.text, vars);
    EXPECT_EQ(evaluation.out, c.out);
    EXPECT_EQ(evaluation.err, c.err);
    EXPECT_EQ(evaluation.result, c.result);
    EXPECT_EQ(dump(vars), c.vars);
}

// Rows are numbered by position in the generated test names, so inserting one in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Texts, Eval_table, testing::ValuesIn(eval_cases));

TEST(Parser, VariablesPersistAcrossEvaluations) {
    lex::Variable_table vars;
    evaluate("a = 2;", vars);
    EXPECT_EQ(evaluate("a += 1;", vars).out, trace({"3"}));
    EXPECT_EQ(evaluate("a += 1;", vars).out, trace({"4"}));
}

// The assignment's slot is taken before its right side inserts enough new
// names to rehash the table several times.
TEST(Parser, AssignmentSlotSurvivesRehashing) {
    lex::Variable_table vars;
    std::string text = "total = 0";
    // The parentheses make each assignment a single term worth 1. Without them, the first one
    // would take the rest of the sum as its own right side. Each pair closes before the next
    // opens, so 500 terms stay far from the nesting limit.
    for (int i = 0; i < 500; ++i) text += " + (v" + std::to_string(i) + " = 1)";
    text += ";";
    const auto buckets_before = vars.bucket_count();
    const auto evaluation = evaluate(text, vars);
    EXPECT_EQ(evaluation.out, trace({"500"}));
    EXPECT_EQ(vars.at("total"), 500);
    EXPECT_EQ(vars.size(), 501u);
    // Shows that the table really did grow during the statement; otherwise the test could pass
    // without a single rehash.
    EXPECT_GT(vars.bucket_count(), buckets_before);
}

// Names found again and again, more of them than the evaluator indexes
// for itself: every value is the count of its statements, and the table
// holds its names in the order a plain table given the same names in the
// same order holds them, which is the listing's order.
TEST(Parser, ManyNamesKeepTheirValuesAndTheTablesOrder) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 19999);
    lex::Variable_table vars;
    lex::Variable_table expected;
    std::string text;
    for (int i = 0; i < 60000; ++i) {
        // The first half draws on 200 names, so nearly all lookups repeat; the second widens to
        // 20000 and mixes new names with known ones. A pick of 1234 gives n34 in the first half
        // and n1234 in the second.
        const std::string name = "n" + std::to_string(pick(random) % (i < 30000 ? 200 : 20000));
        text += name + " += 1;\n";
        expected.try_emplace(name).first->second += 1;
    }
    evaluate(text, vars);
    // Copied into vectors because comparing unordered maps directly ignores iteration order, which
    // is half of what is checked here.
    std::vector<std::pair<std::string, double>> got(vars.begin(), vars.end());
    std::vector<std::pair<std::string, double>> want(expected.begin(), expected.end());
    EXPECT_EQ(got, want);
}

TEST(Parser, BuiltinsMissingCallbackAndExit) {
    lex::Function_table funcs;
    funcs["none"];  // an entry without a callback
    funcs["exit"] = {"exit", val_exit};
    lex::Variable_table vars;
    const auto missing = evaluate("none(1);", vars, funcs);
    // The message ends in a line feed of its own and reporting adds another.
    EXPECT_EQ(missing.err, "Error function not found.\n\n");
    EXPECT_EQ(missing.result, "error: Error function not found.\n");

    semicalc::test::Console_capture console;
    std::istringstream stream("1; exit(0); 2;");
    lex::Parser parser(stream, vars, funcs);
    EXPECT_THROW(parser.eval(), lex::Exit_Exception);
    // The second label is already out when the callback throws, and the third statement is never
    // reached.
    EXPECT_EQ(console.out(), trace({"1"}) + unfinished);
}

TEST(Parser, UnknownFunctionDoesNotEvaluateItsArgument) {
    lex::Variable_table vars;
    evaluate("nope(a = 1);", vars);
    // An evaluated argument would have left a=1. The refused name is not entered either.
    EXPECT_EQ(dump(vars), "");
}

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Up to the limit texts nest as deep as they like; one level more is an
// error, and no depth at all overflows the stack.
TEST(Parser, NestingLimit) {
    const int limit = lex::Parser::max_nesting;
    struct Deep {
        std::string text;
        std::string value;  // empty: the nesting error
    };
    // Each way of nesting is tried exactly at the limit and one past it. The minus row expects 1,
    // not -1, which holds only while the limit is even. The space after each sign keeps two of
    // them from scanning as "--". The million-level texts are never closed or finished, so the
    // nesting error has to come before the end of the text is reached.
    const Deep cases[] = {
        {repeat("(", limit) + "1" + repeat(")", limit) + ";", "1"},
        {repeat("(", limit + 1) + "1" + repeat(")", limit + 1) + ";", ""},
        {repeat("- ", limit) + "1;", "1"},
        {repeat("- ", limit + 1) + "1;", ""},
        {repeat("a=", limit) + "1;", "1"},
        {repeat("a=", limit + 1) + "1;", ""},
        {repeat("sqrt(", limit) + "1" + repeat(")", limit) + ";", "1"},
        {repeat("sqrt(", limit + 1) + "1" + repeat(")", limit + 1) + ";", ""},
        {repeat("(", 1000000), ""},
        {repeat("- ", 1000000), ""},
        {repeat("a=", 1000000), ""},
    };
    for (const Deep& c : cases) {
        lex::Variable_table vars;
        const auto evaluation = evaluate(c.text, vars);
        if (c.value.empty()) {
            // Failures show the length, since the text itself can run to millions of characters.
            EXPECT_EQ(evaluation.result, "error: Expression nested too deeply") << c.text.size();
            EXPECT_EQ(evaluation.err, "Expression nested too deeply\n");
        } else {
            EXPECT_EQ(evaluation.out, trace({c.value.c_str()})) << c.text.size();
        }
    }
    // Unseparated minus signs scan as "--" operators and never nest.
    lex::Variable_table vars;
    // The first two signs already form the refused operator, so the length does not matter.
    EXPECT_EQ(evaluate(repeat("-", 1000000), vars).result, "error: No -- right now\n");
}

}  // namespace
