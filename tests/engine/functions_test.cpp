// The built-ins' results and ranges, their registration, and "print"'s
// panel through the print hook.
#include "engine/functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/alert.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "tests/support/engine_state.h"
#include "tests/support/evaluate.h"
#include "tests/support/recording_panel.h"

namespace {

using semicalc::test::builtins;
using semicalc::test::evaluate;
using semicalc::test::Recording_panel;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Compares bit for bit, so that -0 differs from 0 and NaN equals NaN.
::testing::AssertionResult same(double expected, double actual) {
    // NaN never equals itself, so a pair of NaNs is accepted before the comparison. 0 == -0 holds,
    // so the sign bits must agree too: abs(-0.5) has to give 0, and -0 would fail.
    if ((std::isnan(expected) && std::isnan(actual)) ||
        (expected == actual && std::signbit(expected) == std::signbit(actual)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// One call of a built-in, found by name in the registered table, so a row checks the registration
// as well as the result.
struct Builtin_case {
    const char* name;
    double argument;
    double expected;
};

// Rows near the single precision limits show which built-ins narrow their argument. 1e39 is beyond
// a float, so sqrt and log give infinity and cos gives NaN, while floor works on the double and
// returns 1e39. 0x1.ffffffp127 lies halfway between the largest float and 2^128 and rounds up to
// infinity; the next row lies just below halfway and rounds down to the largest float. abs drops
// the fraction, -3.7 giving 3, yet must hold 2147483648, which a 32-bit int cannot.
const Builtin_case builtin_cases[] = {
    {"sqrt", 2, 1.41421353816986083984375},
    {"sqrt", 16, 4},
    {"sqrt", -1, nan},
    {"sqrt", 1e39, inf},
    {"sqrt", 1e-50, 0},
    {"sqrt", 0x1.ffffffp127, inf},  // rounds up to infinity in single precision
    {"sqrt", 0x1.fffffefffffffp127, std::sqrt(std::numeric_limits<float>::max())},
    {"log", 1e39, inf},
    {"log", 0, -inf},
    {"log", -1, nan},
    {"cos", 1, static_cast<double>(std::cos(1.0f))},
    {"cos", 1e39, nan},
    {"sin", 3.141592653589793, static_cast<double>(std::sin(3.14159265f))},
    {"sin", -1e39, nan},
    {"tan", 1e39, nan},
    {"floor", 1e39, 1e39},
    {"floor", -2.5, -3},
    {"acos", 2, nan},
    {"asin", 1, std::asin(1.0)},
    {"atan", 1, std::atan(1.0)},
    {"abs", -3.7, 3},
    {"abs", 2.9, 2},
    {"abs", -0.5, 0},
    {"abs", -2147483648.0, 2147483648.0},
    {"abs", 1e300, 1e300},
    {"abs", -inf, inf},
    {"abs", nan, nan},
    {"rand", 1, 0},
    {"rand", 0.5, 0},
    {"rand", -0.5, 0},
    {"rand", nan, 0},
};

TEST(Builtins, Results) {
    for (const Builtin_case& c : builtin_cases) {
        const auto found = builtins().find(c.name);
        // Has to stop the test here, since the next check dereferences the iterator.
        ASSERT_NE(found, builtins().end()) << c.name;
        EXPECT_TRUE(same(c.expected, found->second.callback(c.argument)))
            << c.name << "(" << c.argument << ")";
    }
    // Single precision, not double.
    EXPECT_NE(val_sqrt(2), std::sqrt(2.0));
    // Six more digits make the precision visible: the float root gives 1414213.538170, where the
    // double root would give 1414213.562373.
    EXPECT_EQ(lex::format_fixed(val_sqrt(2) * 1000000), "1414213.538170");
    // Pi narrowed to a float is slightly above pi, so its sine is about -8.74e-08; in double
    // precision it would be about 1.2e-16.
    EXPECT_NEAR(val_sinf(3.141592653589793), -8.74e-08, 0.01e-08);
}

// The sign and the fraction of the argument do not count: -10 draws from 0 to 9 as 10 does, and
// 2.9 counts as 2, so it draws 0 or 1. Huge and infinite arguments share the top bound 2147483646.
TEST(Builtins, RandRanges) {
    struct Range {
        double argument;
        double high;  // draws lie in 0 .. high
    };
    const Range ranges[] = {{10, 9},           {-10, 9},          {2.9, 1}, {1e300, 2147483646},
                            {inf, 2147483646}, {-inf, 2147483646}};
    for (const Range& range : ranges) {
        // One flag for each possible value, 10 of them for rand(10). For the huge ranges the
        // vector stays empty, which also switches off the check that every value turns up.
        std::vector<bool> seen(range.high < 100 ? static_cast<std::size_t>(range.high) + 1 : 0);
        for (int draw = 0; draw < 2000; ++draw) {
            const double r = val_rand(range.argument);
            // These bounds are asserted, not just expected, because r becomes an index into the
            // flags below.
            ASSERT_GE(r, 0);
            ASSERT_LE(r, range.high);
            ASSERT_EQ(r, std::floor(r));
            if (!seen.empty()) seen[static_cast<std::size_t>(r)] = true;
        }
        for (bool hit : seen) EXPECT_TRUE(hit) << "rand(" << range.argument << ")";
    }
}

#if defined(__GLIBC__)
// The engine's generator gives the C library's rand() numbers for every
// seed, the clock's among them, and a copy draws what the original draws
// next.
TEST(Builtins, RandDrawsTheCLibrarysNumbersAndACopyTheSame) {
    // The seeds include both ends of the 32-bit range and the two values on either side of the
    // signed limit, 2147483647 and 2147483648.
    const std::uint32_t seeds[] = {0,          1,          2,           127773,
                                   1798012800, 2147483647, 2147483648u, 4294967295u};
    for (const std::uint32_t seed : seeds) {
        lex::Random_generator generator(seed);
        // std::rand keeps its state for the whole process, so it is seeded anew for each generator
        // and then drawn from in step with it.
        std::srand(seed);
        for (int draw = 0; draw < 2000; ++draw)
            ASSERT_EQ(generator.next(), std::rand()) << "seed " << seed << ", draw " << draw;
        // Copied after 2000 draws, so the copy must carry the generator's current position and not
        // only its seed.
        lex::Random_generator copy = generator;
        for (int draw = 0; draw < 100; ++draw) ASSERT_EQ(copy.next(), generator.next());
    }
}
#endif

// Registering twice must leave the same table as registering once, whatever ran before in this
// process.
TEST(Builtins, RegistrationHoldsExactlyTwelve) {
    initalize_functions();
    initalize_functions();
    EXPECT_EQ(functions.size(), lex::builtin_count);
    for (const auto& [name, func] : functions) {
        EXPECT_EQ(func.name, name);
        EXPECT_NE(func.callback, nullptr);
    }
    EXPECT_EQ(functions.count("exit"), 0u);
    EXPECT_EQ(functions.at("cos").callback, val_cosf);
}

// The test adds "twice" to the shared function table, whose size RegistrationHoldsExactlyTwelve
// checks, so the state is saved before the first change.
TEST(Builtins, AddFuncOverwritesInListOrder) {
    const semicalc::test::Saved_engine_state saved;
    const std::size_t size = functions.size();
    add_func({});
    EXPECT_EQ(functions.size(), size);
    // With the same name twice in one list, the later entry wins.
    add_func({{"twice", val_abs}, {"twice", val_floor}});
    EXPECT_EQ(functions.at("twice").callback, val_floor);
    EXPECT_EQ(functions.at("twice").name, "twice");
}

TEST(Print, ShowsThePanelAndReturnsItsArgument) {
    Recording_panel panel;
    // The hook is declared after the panel, so it is destroyed first and does not outlive the
    // panel it reports to.
    const lex::Scoped_print_hook hook(panel.print_hook());
    EXPECT_EQ(val_print(2.5), 2.5);
    EXPECT_EQ(val_print(1000000), 1000000);
    ASSERT_EQ(panel.shown.size(), 2u);
    EXPECT_EQ(panel.shown[0].title, "Print function");
    EXPECT_EQ(panel.shown[0].message, "Print Message: 2.5\n");
    EXPECT_EQ(panel.shown[0].button, "Ok");
    // The message shows six significant digits at most, so 1000000 reads 1e+06, while the returned
    // value keeps the full number.
    EXPECT_EQ(panel.shown[1].message, "Print Message: 1e+06\n");
}

// The value 3.5 on the console shows that print handed 2.5 on to the addition; its message appears
// in the panel alone.
TEST(Print, WritesNothingToTheConsoleAndFeedsTheStatement) {
    Recording_panel panel;
    const lex::Scoped_print_hook hook(panel.print_hook());
    lex::Variable_table vars;
    const auto evaluation = evaluate("print(2.5) + 1;", vars);
    EXPECT_EQ(evaluation.out, "Expression  Value: 3.5\n");
    EXPECT_EQ(evaluation.err, "");
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_EQ(panel.shown[0].message, "Print Message: 2.5\n");
}

}  // namespace
