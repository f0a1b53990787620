// Number text against the C library: reading equals atof and writing equals
// the stream and printf, for hard and random values, and under a
// decimal-comma locale still in classic notation.
#include "engine/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/alert.h"
#include "tests/support/evaluate.h"

namespace {

std::string bits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// What the C library gives; the test process runs in the "C" locale.
double atof_in_c_locale(const std::string& text) {
    return std::atof(text.c_str());
}

TEST(ParseNumber, EqualsAtofForHardTexts) {
    const std::string texts[] = {
        "0",
        "12.",
        "1.5",
        "0.1",
        "9007199254740993",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000",
        std::string(400, '9'),                               // overflows to infinity
        "0." + std::string(400, '0') + "1",                  // underflows to zero
        "0." + std::string(323, '0') + "247",                // the smallest subnormal
        "0." + std::string(322, '0') + "123456789",          // a subnormal
        "0." + std::string(307, '0') + "22250738585072011",  // near the smallest normal
    };
    for (const std::string& text : texts)
        EXPECT_EQ(bits(lex::parse_number(text)), bits(atof_in_c_locale(text))) << text;
    EXPECT_EQ(lex::parse_number(std::string(400, '9')), std::numeric_limits<double>::infinity());
}

TEST(ParseNumber, EqualsAtofForRandomTexts) {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        // Up to 30 digits, and a point after the first digit or none.
        const std::size_t digits = 1 + random() % 30;
        const std::size_t point = random() % 2 ? 1 + random() % digits : 0;
        std::string text;
        for (std::size_t i = 0; i < digits; ++i) {
            if (point != 0 && i == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (point == digits) text += '.';
        ASSERT_EQ(bits(lex::parse_number(text)), bits(atof_in_c_locale(text))) << text;
    }
}

// The fast path's bounds, each side of each: no digits, 19 and 20 digits,
// 22 and 23 decimals, 2^53 and one more.
TEST(ParseNumber, QuickDecimalsWithinTheirBounds) {
    constexpr std::uint64_t two_53 = std::uint64_t{1} << 53;
    const struct {
        std::uint64_t digits;
        std::size_t count, decimals;
        bool quick;
    } cases[] = {
        {0, 0, 0, false},           {0, 1, 0, true},   {5, 1, 1, true},   {two_53, 19, 0, true},
        {two_53 + 1, 16, 0, false}, {1, 19, 19, true}, {1, 20, 0, false}, {1, 19, 22, true},
        {1, 19, 23, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lex::is_quick_decimal(c.digits, c.count, c.decimals), c.quick)
            << c.digits << " " << c.count << " " << c.decimals;
    EXPECT_EQ(bits(lex::quick_decimal_value(two_53, 0)), bits(9007199254740992.0));
    EXPECT_EQ(bits(lex::quick_decimal_value(two_53 - 1, 22)),
              bits(atof_in_c_locale("0.0000009007199254740991")));
    EXPECT_EQ(bits(lex::quick_decimal_value(12345, 2)), bits(123.45));
}

std::string streamed(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string printed_fixed(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Values where %g's text is easy to get wrong.
const std::vector<double>& hard_values() {
    static const std::vector<double> values = {
        0.0, -0.0, 1.0, 2.5, 1e6, 999999.4, 999999.5, 1234567, 0.0001, 0.00001, 0.000123456789,
        1.0 / 3, 0.1 + 0.2, 1e20, -1e-300, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        // Ties and carries at the sixth digit.
        0.1234565, 1.234565, 123456.5, 999999.5, 9999995, 0.00001234565, 99999.95, 0.000099999949,
        0.00009999995, 1e-5, 1e-4, 123456, 1.5e300, -4.5e-310,
        // Whole numbers up to a million and past it.
        -1, 7, 10, 100, 105, 1000, 99999, 999999, -999999, -1e6, 1000001, 4294967296.0};
    return values;
}

TEST(FormatNumber, EqualsTheStreamAndPrintf) {
    for (double value : hard_values()) {
        EXPECT_EQ(lex::format_general(value).view(), streamed(value)) << bits(value);
        EXPECT_EQ(lex::format_fixed(value), printed_fixed(value)) << bits(value);
    }
    EXPECT_EQ(lex::format_fixed(1e20), "100000000000000000000.000000");
    EXPECT_EQ(lex::format_fixed(0.0000001), "0.000000");
}

// Random bit patterns cover every exponent and subnormals; values of everyday size, short
// decimals and integers (below a million, and large) cover the fixed
// notation and the rounding at the sixth digit.  `rounds` rounds of six
// values each, the same sequence whatever their number.
void expect_format_equals_stream(int rounds) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> magnitude(-7, 8);
    for (int i = 0; i < rounds; ++i) {
        const std::uint64_t pattern = random();
        double values[6];
        std::memcpy(&values[0], &pattern, sizeof(double));
        const std::uint64_t subnormal = pattern & ((std::uint64_t{1} << 52) - 1);
        std::memcpy(&values[4], &subnormal, sizeof(double));
        values[1] = std::pow(10.0, magnitude(random)) * (pattern % 2 ? 1 : -1);
        values[2] = static_cast<double>(pattern % 100000000) / std::pow(10.0, pattern % 12);
        values[3] = static_cast<double>(static_cast<std::int64_t>(pattern >> 20) - (1LL << 43));
        values[5] = static_cast<double>(static_cast<std::int64_t>(pattern % 2000003) - 1000001);
        for (double value : values)
            ASSERT_EQ(lex::format_general(value).view(), streamed(value)) << bits(value);
    }
}

// The first rounds of the million, for every run of the tests.
TEST(FormatNumber, EqualsTheStreamForRandomDoubles) {
    expect_format_equals_stream(20000);
}

// The whole million: a long test, which CI runs (make test-long).
TEST(FormatNumber, EqualsTheStreamForAMillionRandomDoubles) {
    expect_format_equals_stream(1000000);
}

std::string printed_general(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The writer against printf's %g itself: the hard values, every six-digit
// mantissa at each exponent that fixed notation covers, the values a run
// of assignments like "v = (v * 0.5 + 12.25) / 1.5 - 7" goes through, and
// random bit patterns with their neighbours.
TEST(FormatNumber, EqualsPrintfG) {
    for (const double value : hard_values())
        EXPECT_EQ(lex::format_general(value).view(), printed_general(value)) << bits(value);
    for (int exponent = -5; exponent <= 6; ++exponent) {
        const double scale = std::pow(10.0, exponent - 5);
        for (std::uint32_t digits = 100000; digits < 1000000; digits += exponent == 2 ? 1 : 7) {
            const double value = digits * scale;
            ASSERT_EQ(lex::format_general(value).view(), printed_general(value)) << bits(value);
            ASSERT_EQ(lex::format_general(-value).view(), printed_general(-value)) << bits(value);
        }
    }
    // Halfway between two six-digit texts and just off it, where the
    // scaled value's last bits decide the rounding or send it the exact way.
    for (int exponent = -5; exponent <= 6; ++exponent) {
        const double scale = std::pow(10.0, exponent - 5);
        for (std::uint32_t digits = 100000; digits < 1000000; digits += 997) {
            const double tie = (digits + 0.5) * scale;
            for (const double off : {0.0, 1e-12, 1e-10, 1e-9, 1e-8, 1.1e-7, 1e-6}) {
                for (const double value : {tie * (1 + off), tie * (1 - off),
                                           std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
                    ASSERT_EQ(lex::format_general(value).view(), printed_general(value))
                        << bits(value);
            }
        }
    }
    std::mt19937_64 random(31);
    double v = 0;
    for (int i = 0; i < 200000; ++i) {
        v = (v * 0.5 + static_cast<double>(random() % 999 + 1) + 0.25) / 1.5 -
            static_cast<double>(random() % 99 + 1);
        ASSERT_EQ(lex::format_general(v).view(), printed_general(v)) << bits(v);
        const std::uint64_t pattern = random();
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)})
            ASSERT_EQ(lex::format_general(near).view(), printed_general(near)) << bits(near);
    }
}

TEST(FormatShortest, ReadsBackInTheConsoleNotation) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e-7, "1e-07"},
        {1e21, "1e+21"},
        {123456789, "123456789"},
        {0.0, "0"},
        {-0.0, "-0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123456, "123456"},
        {1234567, "1234567"},  // the console: 1.23457e+06
        {1234567.891, "1234567.891"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {1e15, "1e+15"},
        {1e20, "1e+20"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {9007199254740992.0, "9007199254740992"},
        {123456789012345680000.0, "1.2345678901234568e+20"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(lex::format_shortest(c.value).view(), c.text);
}

// Every finite value reads back bit for bit; with six digits or fewer the
// text is the console's, with more it is printf's %g at that precision
// wherever printf's text reads back too.
TEST(FormatShortest, ReadsBackForRandomDoubles) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> magnitude(-12, 22);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t pattern = random();
        double values[3];
        std::memcpy(&values[0], &pattern, sizeof(double));
        values[1] = std::pow(10.0, magnitude(random)) * (pattern % 2 ? 1 : -1);
        values[2] = static_cast<double>(pattern % 10000000) / std::pow(10.0, pattern % 9);
        for (const double value : values) {
            if (!std::isfinite(value)) continue;
            const std::string text(lex::format_shortest(value).view());
            ASSERT_EQ(bits(std::strtod(text.c_str(), nullptr)), bits(value)) << text;
            const int count = lex::shortest_digits(std::fabs(value)).count;
            if (count <= 6) {
                ASSERT_EQ(text, lex::format_general(value).view()) << bits(value);
                continue;
            }
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.*g", count, value);
            if (std::strtod(printed, nullptr) == value) {
                ASSERT_EQ(text, printed) << bits(value);
            }
        }
    }
}

// Sets the C and C++ global locales, and the console streams' locale, to a
// decimal-comma locale for the test's duration.
class Decimal_comma_locale : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                name_ = name;
                break;
            }
        }
        if (name_.empty()) {
            if (std::getenv("CI") != nullptr) FAIL() << "CI must provide de_DE.UTF-8";
            GTEST_SKIP() << "no decimal-comma locale installed";
        }
        previous_ = std::locale::global(std::locale(name_));
        std::cout.imbue(std::locale());
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(previous_);
        std::cout.imbue(std::locale::classic());
    }

    std::string name_;
    std::locale previous_;
};

TEST_F(Decimal_comma_locale, NumbersReadAndWriteInClassicNotation) {
    ASSERT_EQ(std::atof("1.5"), 1.0) << "the locale in force must use a decimal comma";
    lex::Variable_table vars;
    const auto evaluation = semicalc::test::evaluate("1.25 * 2;", vars);
    EXPECT_EQ(evaluation.out, "Expression  Value: 2.5\n");
    std::string message;
    const lex::Scoped_print_hook hook([&](auto, auto text, auto) { message = text; });
    val_print(2.5);
    EXPECT_EQ(message, "Print Message: 2.5\n");
    EXPECT_EQ(lex::format_fixed(2.5), "2.500000");
    EXPECT_EQ(lex::parse_number(std::string(400, '9')), std::numeric_limits<double>::infinity());
}

}  // namespace
