// write_general's everyday values, laid out in line: whole numbers below
// a million and magnitudes from 1e-4 to below 1e6 that one scaling gives
// six digits of.  For numbers.cpp, and for the trace line, which writes
// one such value a statement and would otherwise spend more on the call
// than on the digits.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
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

// Bytes in a 64-bit word in their order in memory, so that the word goes
// out with one store and its digits stay in a register until then: a load
// of bytes just stored one pair at a time would wait for the stores.
struct Byte_word {
    static constexpr bool little = std::endian::native == std::endian::little;
    // `pair`'s two bytes, as memcpy reads them, at bytes `at` and `at` + 1.
    static constexpr std::uint64_t pair_at(std::uint16_t pair, int at) noexcept {
        return std::uint64_t{pair} << (little ? 8 * at : 8 * (6 - at));
    }
    // `word` without its first `count` bytes (below 8), zeros after.
    static constexpr std::uint64_t drop(std::uint64_t word, int count) noexcept {
        return little ? word >> (8 * count) : word << (8 * count);
    }
};

// `n` (below 100) as two digits, as memcpy reads them from memory.
inline std::uint16_t two_digits(std::uint64_t n) noexcept {
    std::uint16_t pair;
    std::memcpy(&pair, &digit_pairs[2 * n], 2);
    return pair;
}

// `n` (100000 to 999999) as six digits in a word's first bytes, then two
// zero bytes; two digits at a time without a division: n * ceil(2^32 /
// 10^4) holds n / 10^4 above its low 32 bits and the quotient's fraction
// in them, closely enough for every six-digit n that each multiplication
// of the fraction by 100 brings the next two digits above them.
inline std::uint64_t six_digit_word(std::uint32_t n) noexcept {
    constexpr std::uint64_t low = 0xffffffff;
    std::uint64_t f = std::uint64_t{n} * 429497;
    std::uint64_t word = Byte_word::pair_at(two_digits(f >> 32), 0);
    f = (f & low) * 100;
    word |= Byte_word::pair_at(two_digits(f >> 32), 2);
    f = (f & low) * 100;
    return word | Byte_word::pair_at(two_digits(f >> 32), 4);
}

// `n` (100000 to 999999) as six digits at `out`.
inline void put_six_digits(char* out, std::uint32_t n) noexcept {
    const std::uint64_t word = six_digit_word(n);
    std::memcpy(out, &word, 6);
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

// A scaled value in fixed point: its whole part above the low 32 bits,
// its fraction in them.  Scaling by 2^32 is exact, and the conversion
// truncates, which is the floor for a positive value.
inline constexpr double fixed_one = 0x1p32;

// `scaled` times 2^32 (below 2^63) in fixed point.  The signed conversion
// is one instruction where the unsigned one is a comparison and two.
inline std::uint64_t to_fixed(double scaled_times_fixed_one) noexcept {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled_times_fixed_one));
}

// `fixed`, the value times 10^(5 - exponent) in fixed point, from one
// multiplication or division by an exact power of ten, which is off the
// exact product by at most 2^-53 of it, about 1e-10 here, and by less than
// 2^-32 from the truncation, rounded to six digits.  Unless it lies within
// 1e-7 of a rounding boundary (then false, for the exact path), rounding
// it rounds the exact value the same way.  False too where the exponent
// was wrong and the digits fall out of range.
[[gnu::always_inline]] inline bool round_fixed_to_six(std::uint64_t fixed, int exponent,
                                                      Six_digit_number& six) noexcept {
    constexpr std::uint32_t half = std::uint32_t{1} << 31;
    constexpr std::uint32_t margin = 430;  // 1e-7 of a unit, and a little more
    const auto fraction = static_cast<std::uint32_t>(fixed);
    if (fraction - (half - margin) < 2 * margin) return false;
    auto n = static_cast<std::uint32_t>((fixed + half) >> 32);
    if (n < 100000 || n > 1000000) return false;
    six.exponent = exponent;
    if (n == 1000000) {  // 999999.5 and up round to 1000000
        n = 100000;
        ++six.exponent;
    }
    six.digits = n;
    return true;
}

// The same for `scaled`, the value times 10^(5 - exponent), positive and
// below 1e7 even after a wrong exponent.
[[gnu::always_inline]] inline bool round_to_six(double scaled, int exponent,
                                                Six_digit_number& six) noexcept {
    return round_fixed_to_six(to_fixed(scaled * fixed_one), exponent, six);
}

// The number of bytes up to the last that is not zero in `word` (not zero).
inline int bytes_to_last_nonzero(std::uint64_t word) noexcept {
    if constexpr (Byte_word::little) return (63 - std::countl_zero(word)) / 8 + 1;
    return 8 - std::countr_zero(word) / 8;
}

// %g's text of six digits with an exponent from -4 to 5, in fixed
// notation without trailing zeros, laid out with stores of fixed size that
// `o`'s room of general_room bytes allows past the text's end, and with no
// branch on the digits.
inline char* write_six_fixed(char* o, bool negative, Six_digit_number six) noexcept {
    constexpr std::uint64_t zeros = 0x303030303030;  // six '0's, in either order
    const std::uint64_t digits = six_digit_word(six.digits);
    const int exponent = six.exponent;
    *o = '-';
    o += negative ? 1 : 0;
    const int count = bytes_to_last_nonzero(digits ^ zeros);  // the significant digits
    if (exponent < 0) {                                       // 0.ddd to 0.000ddd
        std::memcpy(o, "0.0000", 6);
        std::memcpy(o + 1 - exponent, &digits, 8);
        return o + 1 - exponent + count;
    }
    // The whole part, then the point and the rest of the digits over the
    // copy's tail; where no digit follows the point, it lies past the end.
    const int whole_digits = exponent + 1;
    const std::uint64_t tail = Byte_word::drop(digits, whole_digits);
    std::memcpy(o, &digits, 8);
    std::memcpy(o + whole_digits + 1, &tail, 8);
    o[whole_digits] = '.';
    return o + std::max(whole_digits, count + (count > whole_digits ? 1 : 0));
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

// 10^-1 to 10^10 in fixed point, exactly from 10^0 on.
inline constexpr std::array<double, 12> fixed_powers_of_ten = [] {
    std::array<double, 12> powers{};
    for (int e = -1; e < 11; ++e) powers[e + 1] = powers_of_ten[e + 5] * fixed_one;
    return powers;
}();
inline double fixed_power_of_ten(int e) noexcept {
    return fixed_powers_of_ten[e + 1];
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
    // Scaled by the estimate and by the next exponent at once, so that
    // neither waits for the choice: the estimate's product reaches 10^6
    // exactly where the magnitude reaches 10^(estimate + 1), as rounding
    // keeps order and 10^6 is a double.  The next one's product is never
    // kept for an estimate of 5, whose product stays below.
    const int estimate = decimal_exponent_or_one_less(magnitude);  // -5 to 5 here
    const std::uint64_t at_estimate = to_fixed(magnitude * fixed_power_of_ten(5 - estimate));
    const std::uint64_t at_next = to_fixed(magnitude * fixed_power_of_ten(4 - estimate));
    const bool next = at_estimate >= to_fixed(1e6 * fixed_one);
    const int exponent = estimate + (next ? 1 : 0);
    // Chosen by a mask, as a branch on it would be mispredicted often.
    const std::uint64_t keep_next = 0 - std::uint64_t{next};
    const std::uint64_t fixed = (at_next & keep_next) | (at_estimate & ~keep_next);
    Six_digit_number six;
    if (!round_fixed_to_six(fixed, exponent, six) || six.exponent > 5) return nullptr;
    return write_six_fixed(out, std::signbit(value), six);
}

}  // namespace lex::in_line
