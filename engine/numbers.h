// Conversions between number text and doubles that never consult a locale.
//
// A desktop toolkit sets the process's C locale from the environment, and
// under a decimal-comma locale atof("1.5") is 1 and printf("%g") writes
// "2,5".  Everything here gives the "C" locale's results whatever the global
// C and C++ locales are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lex {

// The value atof() gives for `text` in the "C" locale: the longest prefix
// that reads as a decimal number, overflow to infinity and underflow to the
// correctly rounded tiny value included.
double parse_number(std::string_view text);

// Clinger's fast path: whether a decimal number written with `count`
// digits that form the integer `digits`, `decimals` of them after the
// point, has as its value one IEEE division, quick_decimal_value, which
// is then correctly rounded as strtod would round it.
//
// With at most 19 digits as an integer m below 2^53 and f digits after the
// point, f at most 22, m and 10^f are exact doubles and m / 10^f, one IEEE
// division, is the correctly rounded value.  Inline: the scanner calls it
// for every number.  (count - 1 wraps round for no digits: one test of
// both bounds.)
inline bool is_quick_decimal(std::uint64_t digits, std::size_t count,
                             std::size_t decimals) noexcept {
    return count - 1 < 19 && decimals <= 22 && digits <= (std::uint64_t{1} << 53);
}
// 10^e for e from -5 to 22 as the nearest double, exact from 10^0 on.
inline constexpr double powers_of_ten[] = {
    1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
    1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline double power_of_ten(int e) noexcept {
    return powers_of_ten[e + 5];
}
inline double quick_decimal_value(std::uint64_t digits, std::size_t decimals) noexcept {
    // At most 2^53: as a signed number, one conversion instruction, where
    // an unsigned one takes a test and a second path.  A whole number
    // needs no division, which is slow even by 1.
    const auto value = static_cast<double>(static_cast<std::int64_t>(digits));
    return decimals == 0 ? value : value / power_of_ten(static_cast<int>(decimals));
}

// The shortest decimal digits that read back to a finite value's
// magnitude, without a sign, point or trailing zeros ("0" for zero), and
// the decimal exponent of the first: 1234.5 is "12345" and 3, 0.05 "5" and -2.
struct Shortest_digits {
    char digits[17];
    int count = 0;
    int exponent = 0;
    std::string_view view() const noexcept { return {digits, static_cast<std::size_t>(count)}; }
};
Shortest_digits shortest_digits(double magnitude) noexcept;

// The most bytes that format_general writes, and then some.
inline constexpr std::size_t general_room = 32;

// Text of a double in a small buffer of its own, so formatting allocates
// nothing.
class Number_text {
public:
    // Valid while this object lives.
    std::string_view view() const noexcept { return {data_, size_}; }

private:
    friend Number_text format_general(double value) noexcept;
    friend Number_text format_shortest(double value) noexcept;
    char data_[general_room];
    std::size_t size_ = 0;
};

// The stream's default notation for a double: printf's %g at precision 6
// (2.5, 0.333333, 1e+06, -0, inf, -nan).
Number_text format_general(double value) noexcept;
// The same text written at `out`, which has room for general_room bytes;
// returns its end.
char* write_general(double value, char* out) noexcept;

// The shortest text that reads back to the same double, in the notation of
// format_general with as many significant digits as that takes, six at
// least: 1e-07, 0.1, 1234567.891, 1e+20, -0, inf, -nan.  The console's
// text of a value that six digits give exactly.
Number_text format_shortest(double value) noexcept;

// printf's %f: fixed notation with six decimals (2.500000, 1e20 written
// out in full).
std::string format_fixed(double value);

}  // namespace lex
