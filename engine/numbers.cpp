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

#include "engine/numbers_in_line.h"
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

using in_line::Six_digit_number;

// For 1e-5 <= magnitude < 1e16: six digits by one scaling (round_to_six),
// the exponent's estimate held within the powers of ten at hand; were it
// ever wrong, the scaled value would fall out of range and the caller
// would format the slow way.
bool six_digits_by_scaling(double magnitude, Six_digit_number& six) {
    if (!(magnitude >= 1e-5 && magnitude < 1e16)) return false;
    int exponent = std::clamp(in_line::decimal_exponent_or_one_less(magnitude), -5, 15);
    exponent += magnitude >= power_of_ten(exponent + 1) ? 1 : 0;
    const int scale = 5 - exponent;  // -10 .. 10
    const double scaled =
        scale >= 0 ? magnitude * power_of_ten(scale) : magnitude / power_of_ten(-scale);
    return in_line::round_to_six(scaled, exponent, six);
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
        in_line::put_six_digits(six.digits, scaled.digits);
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
    if (char* const end = in_line::write_everyday(value, out)) return end;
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
