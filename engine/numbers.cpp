// Number text without a locale: reading through std::from_chars (strtod_l
// in the "C" locale for the rare out-of-range texts) and writing the %g and
// %f forms from six digits found by scaling or by std::to_chars, so that
// results match the "C" locale's whatever locale the toolkit has set.
#include "engine/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#if defined(__APPLE__)
#include <xlocale.h>
#else
#include <locale.h>
#endif

namespace lex {

namespace {

// A "C" locale object of our own, made once, for the rare texts that
// std::from_chars reports as out of range.
locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

double parse_slowly(std::string_view text) {
    const std::string copy(text);  // strtod wants a terminated string
    return strtod_l(copy.c_str(), nullptr, c_locale());
}

// The usual short number: at most 19 digits (they always fit in 64 bits)
// and a point, for Clinger's fast path.
bool parse_quickly(std::string_view text, double& value) {
    const std::size_t size = text.size();
    if (size == 0 || size > 20 || text[0] < '0' || text[0] > '9') return false;
    std::uint64_t digits = 0;
    std::size_t decimals = 0;  // digits after the point
    bool point = false;
    for (const char c : text) {
        const auto digit = static_cast<unsigned>(c) - '0';
        if (digit < 10) {
            digits = digits * 10 + digit;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!is_quick_decimal(digits, size - (point ? 1 : 0), decimals)) return false;
    value = quick_decimal_value(digits, decimals);
    return true;
}

// The six significant digits of a value rounded as %g rounds it, and the
// decimal exponent of the first.
struct Six_digits {
    char digits[6];
    int exponent;
};

// The same as a number from 100000 to 999999.
struct Six_digit_number {
    std::uint32_t digits;
    int exponent;
};

// The decimal digits of 0 to 99, two by two.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// `n` (below 100) as two digits at `out`.
void put_two_digits(char* out, std::uint64_t n) noexcept {
    std::memcpy(out, &digit_pairs[2 * n], 2);
}

// `n` (100000 to 999999) as six digits at `out`, two at a time without a
// division: n * ceil(2^32 / 10^4) holds n / 10^4 above its low 32 bits
// and the quotient's fraction in them, closely enough for every six-digit
// n that each multiplication of the fraction by 100 brings the next two
// digits above them.
void put_six_digits(char* out, std::uint32_t n) noexcept {
    constexpr std::uint64_t low = 0xffffffff;
    std::uint64_t f = std::uint64_t{n} * 429497;
    put_two_digits(out, f >> 32);
    f = (f & low) * 100;
    put_two_digits(out + 2, f >> 32);
    f = (f & low) * 100;
    put_two_digits(out + 4, f >> 32);
}

// For 1e-5 <= magnitude < 1e16: scales the value to six integer digits
// with one multiplication or division by an exact power of ten, which is
// off the exact product by at most 2^-53 of it, about 1e-9 here.  Unless
// the scaled value lies that close to a rounding boundary (then false, for
// the exact path), rounding it rounds the exact value the same way.
[[gnu::always_inline]] inline bool six_digits_by_scaling(double magnitude, Six_digit_number& six) {
    if (!(magnitude >= 1e-5 && magnitude < 1e16)) return false;
    // The exponent: the largest e with 10^e <= magnitude.  For a
    // magnitude in [2^b, 2^(b+1)) it is floor(b log10(2)) or one more, as
    // the interval spans less than a decade; 78913 / 2^18 is log10(2)
    // closely enough for every b here.  So one step, without a branch to
    // mispredict, makes the estimate the exponent; were it ever wrong, the
    // scaled value would fall out of range below and the caller would
    // format the slow way.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary_exponent = static_cast<int>(bits >> 52) - 1023;
    int exponent = std::clamp((binary_exponent * 78913) >> 18, -5, 15);
    exponent += magnitude >= power_of_ten(exponent + 1) ? 1 : 0;
    const int scale = 5 - exponent;  // -10 .. 10
    const double scaled =
        scale >= 0 ? magnitude * power_of_ten(scale) : magnitude / power_of_ten(-scale);
    // Positive and below 1e7 even after a wrong estimate: the conversion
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

// From the shortest round-trip digits, rounded to six.  With 53 bits
// (about 16 digits) of precision, the shortest digits lie on the same side
// of every six-digit rounding boundary as the exact value does (a boundary
// between them would be a shorter or closer round-trip text), except when
// they end exactly on one: that tie, ...5 as the seventh and last digit, is
// left to the exact path (false).
bool six_digits_from_shortest(double magnitude, Six_digits& six) {
    constexpr int precision = 6;
    const Shortest_digits shortest = shortest_digits(magnitude);
    char digits[24];
    const int count = shortest.count;
    std::copy(shortest.digits, shortest.digits + count, digits);
    six.exponent = shortest.exponent;
    for (int i = count; i < precision; ++i) digits[i] = '0';
    if (count > precision) {
        const char next = digits[precision];
        if (next == '5' && count == precision + 1) return false;
        if (next >= '5') {
            int i = precision - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i < 0) {  // 999999.5 became 1000000
                digits[0] = '1';
                ++six.exponent;
            } else {
                ++digits[i];
            }
        }
    }
    std::copy(digits, digits + precision, six.digits);
    return true;
}

// Lays `precision` significant digits, the first of decimal exponent
// `exponent`, out as %g does at that precision: fixed notation for
// exponents from -4 to below the precision, otherwise d.ddddde+XX;
// trailing zeros, and a point left bare, dropped.  `o` has room for the
// sign, the digits, a point and an exponent.
char* write_general_digits(char* o, bool negative, const char* digits, int precision,
                           int exponent) {
    int count = precision;
    while (count > 1 && digits[count - 1] == '0') --count;
    if (negative) *o++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *o++ = digits[0];
        if (count > 1) *o++ = '.';
        o = std::copy(digits + 1, digits + count, o);
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        int e = exponent < 0 ? -exponent : exponent;
        if (e >= 100) {
            *o++ = static_cast<char>('0' + e / 100);
            e %= 100;
        }
        *o++ = static_cast<char>('0' + e / 10);
        *o++ = static_cast<char>('0' + e % 10);
    } else if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    } else {
        // The digits past `count` are zeros, which the whole part keeps:
        // all of them are written and the ones past it written over or left.
        std::memcpy(o, digits, static_cast<std::size_t>(precision));
        o += exponent + 1;
        if (count > exponent + 1) *o++ = '.';
        if (count > exponent + 1) o = std::copy(digits + exponent + 1, digits + count, o);
    }
    return o;
}

// %g's text of six digits with an exponent from -4 to 5, in fixed
// notation without trailing zeros, laid out with stores of fixed size that
// `o`'s room of general_room bytes allows past the text's end.
char* write_six_fixed(char* o, bool negative, Six_digit_number six) noexcept {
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
char* write_whole(char* out, std::int32_t whole) noexcept {
    if (whole < 0) *out++ = '-';
    auto n = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
    char digits[6];
    char* first = digits + sizeof digits;
    for (; n >= 10; n /= 100) {
        first -= 2;
        put_two_digits(first, n % 100);
    }
    if (n != 0) *--first = static_cast<char>('0' + n);
    return std::copy(first, digits + sizeof digits, out);
}

// %g at precision 6 for the everyday values, whole numbers below a million
// and magnitudes from 1e-4 to below 1e6 that scaling gives six digits of:
// without a call, so that it needs no stack frame of its own.  nullptr for
// any other value.
char* format_commonly(double value, char* out) noexcept {
    if (value > -1e6 && value < 1e6) {
        const auto whole = static_cast<std::int32_t>(value);
        if (whole != 0 && static_cast<double>(whole) == value) return write_whole(out, whole);
    }
    Six_digit_number six;
    if (!six_digits_by_scaling(std::fabs(value), six) || six.exponent < -4 || six.exponent > 5)
        return nullptr;
    return write_six_fixed(out, std::signbit(value), six);
}

// %g at precision 6 for the rest without to_chars' exact conversion at a
// precision, which costs several times more; nullptr where only the exact
// conversion will do: zero, subnormals (too few bits for the argument
// above), infinities, NaN and ties.  Returns the end of the text written
// to `out`.
[[gnu::noinline]] char* format_quickly(double value, char* out) noexcept {
    if (!std::isnormal(value)) return nullptr;
    const double magnitude = std::fabs(value);
    Six_digits six;
    Six_digit_number scaled;
    if (six_digits_by_scaling(magnitude, scaled)) {
        put_six_digits(six.digits, scaled.digits);
        six.exponent = scaled.exponent;
    } else if (!six_digits_from_shortest(magnitude, six)) {
        return nullptr;
    }
    return write_general_digits(out, std::signbit(value), six.digits, 6, six.exponent);
}

}  // namespace

// to_chars' shortest round-trip text in scientific notation,
// d[.ddd]e(+|-)dd[d], split into its digits and exponent.
Shortest_digits shortest_digits(double magnitude) noexcept {
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    Shortest_digits shortest;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') shortest.digits[shortest.count++] = *p;
    ++p;
    const bool negative_exponent = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    shortest.exponent = negative_exponent ? -exponent : exponent;
    return shortest;
}

double parse_number(std::string_view text) {
    double value = 0.0;
    if (parse_quickly(text, value)) return value;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    // from_chars gives no value where strtod gives infinity or the rounded
    // tiny value (and none for text that does not start a number).
    return parse_slowly(text);
}

char* write_general(double value, char* out) noexcept {
    if (char* const end = format_commonly(value, out)) return end;
    char* const last = format_quickly(value, out);
    if (last != nullptr) return last;
    return std::to_chars(out, out + general_room, value, std::chars_format::general, 6).ptr;
}

Number_text format_general(double value) noexcept {
    Number_text text;
    text.size_ = static_cast<std::size_t>(write_general(value, text.data_) - text.data_);
    return text;
}

Number_text format_shortest(double value) noexcept {
    Number_text text;
    char* end = nullptr;
    if (value == 0 || !std::isfinite(value)) {
        end = write_general(value, text.data_);  // the console's 0, -0, inf, nan
    } else {
        Shortest_digits shortest = shortest_digits(std::fabs(value));
        const int precision = std::max(6, shortest.count);  // at most the 17 digits' room
        std::fill(shortest.digits + shortest.count, shortest.digits + precision, '0');
        end = write_general_digits(text.data_, std::signbit(value), shortest.digits, precision,
                                   shortest.exponent);
    }
    text.size_ = static_cast<std::size_t>(end - text.data_);
    return text;
}

std::string format_fixed(double value) {
    // The longest %f text: 309 integer digits, a sign, a point, six decimals.
    char buffer[320];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace lex
