// write_general's everyday values, laid out in line: whole numbers below
// a million and magnitudes from 1e-4 to below 1e6 that one scaling gives
// six digits of.  For numbers.cpp, and for the trace line, which writes
// one such value a statement and would otherwise spend more on the call
// than on the digits.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/numbers.h"

namespace lex::in_line {

// Six significant digits as a number from 100000 to 999999, and the
// decimal exponent of the first.
struct Six_digit_number {
    std::uint32_t digits;
    int exponent;
};

// The decimal digits of 0 to 99, two by two.
inline constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// `n` (below 100) as two digits at `out`.
inline void put_two_digits(char* out, std::uint64_t n) noexcept {
    std::memcpy(out, &digit_pairs[2 * n], 2);
}

// `n` (100000 to 999999) as six digits at `out`, two at a time without a
// division: n * ceil(2^32 / 10^4) holds n / 10^4 above its low 32 bits
// and the quotient's fraction in them, closely enough for every six-digit
// n that each multiplication of the fraction by 100 brings the next two
// digits above them.
inline void put_six_digits(char* out, std::uint32_t n) noexcept {
    constexpr std::uint64_t low = 0xffffffff;
    std::uint64_t f = std::uint64_t{n} * 429497;
    put_two_digits(out, f >> 32);
    f = (f & low) * 100;
    put_two_digits(out + 2, f >> 32);
    f = (f & low) * 100;
    put_two_digits(out + 4, f >> 32);
}

// The largest e with 10^e <= magnitude, or one less, for a normal
// magnitude.  For a magnitude in [2^b, 2^(b+1)) it is floor(b log10(2))
// or one more, as the interval spans less than a decade; 78913 / 2^18 is
// log10(2) closely enough for every b from -1022 to 1023, and the shift of
// a negative number rounds down.
inline int decimal_exponent_or_one_less(double magnitude) noexcept {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary_exponent = static_cast<int>(bits >> 52) - 1023;
    return (binary_exponent * 78913) >> 18;
}

// `scaled`, the value times 10^(5 - exponent) by one multiplication or
// division by an exact power of ten, which is off the exact product by at
// most 2^-53 of it, about 1e-9 here, rounded to six digits.  Unless it
// lies that close to a rounding boundary (then false, for the exact path),
// rounding it rounds the exact value the same way.  False too where the
// exponent was wrong and the digits fall out of range.
[[gnu::always_inline]] inline bool round_to_six(double scaled, int exponent,
                                                Six_digit_number& six) noexcept {
    // Positive and below 1e7 even after a wrong exponent: the conversion
    // truncates, which is the floor here.
    const auto whole = static_cast<std::uint32_t>(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-7) return false;
    auto n = whole + (fraction > 0.5 ? 1 : 0);
    if (n < 100000 || n > 1000000) return false;
    six.exponent = exponent;
    if (n == 1000000) {  // 999999.5 and up round to 1000000
        n = 100000;
        ++six.exponent;
    }
    six.digits = n;
    return true;
}

// %g's text of six digits with an exponent from -4 to 5, in fixed
// notation without trailing zeros, laid out with stores of fixed size that
// `o`'s room of general_room bytes allows past the text's end.
inline char* write_six_fixed(char* o, bool negative, Six_digit_number six) noexcept {
    char digits[16] = {};
    put_six_digits(digits, six.digits);
    const int exponent = six.exponent;
    if (negative) *o++ = '-';
    int count = 6;  // the significant digits
    for (std::uint32_t n = six.digits; n % 10 == 0; n /= 10) --count;
    if (exponent < 0) {  // 0.ddd to 0.000ddd
        std::memcpy(o, "0.0000", 6);
        std::memcpy(o + 1 - exponent, digits, 8);
        return o + 1 - exponent + count;
    }
    // The whole part, then the point and the rest of the digits over the
    // copy's tail; where no digit follows the point, it lies past the end.
    std::memcpy(o, digits, 8);
    std::memcpy(o + exponent + 2, digits + exponent + 1, 8);
    o[exponent + 1] = '.';
    return o + (count > exponent + 1 ? count + 1 : exponent + 1);
}

// A whole number below a million, the commonest value, is its digits: its
// exponent is below the precision and no trailing zero follows a point.
inline char* write_whole(char* out, std::int32_t whole) noexcept {
    if (whole < 0) *out++ = '-';
    auto n = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
    // At most six digits, laid out back from `last` and copied eight
    // bytes at a time: the bytes after them land past the text's end.
    char digits[16] = {};
    char* const last = digits + 6;
    char* first = last;
    for (; n >= 10; n /= 100) {
        first -= 2;
        put_two_digits(first, n % 100);
    }
    if (n != 0) *--first = static_cast<char>('0' + n);
    std::memcpy(out, first, 8);
    return out + (last - first);
}

// write_general's text of an everyday value at `out` (general_room bytes),
// and its end; nullptr for any other value.  Within these magnitudes the
// exponent's estimate needs no bounds and the scaling is a multiplication
// by 10^0 to 10^9.
[[gnu::always_inline]] inline char* write_everyday(double value, char* out) noexcept {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e6)) return nullptr;  // and NaN
    const auto whole = static_cast<std::int32_t>(value);
    if (whole != 0 && static_cast<double>(whole) == value) return write_whole(out, whole);
    if (!(magnitude >= 1e-4)) return nullptr;
    int exponent = decimal_exponent_or_one_less(magnitude);  // -5 to 5 here
    exponent += magnitude >= power_of_ten(exponent + 1) ? 1 : 0;
    Six_digit_number six;
    if (!round_to_six(magnitude * power_of_ten(5 - exponent), exponent, six) || six.exponent > 5)
        return nullptr;
    return write_six_fixed(out, std::signbit(value), six);
}

}  // namespace lex::in_line
