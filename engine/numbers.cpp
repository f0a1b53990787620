#include "numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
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

// Clinger's fast path for the usual short number: all its digits as an
// integer m below 2^53 and f digits after the point, f at most 22.  Then m
// and 10^f are exact doubles and m / 10^f, one IEEE division, is the
// correctly rounded value, which is what strtod gives.
bool parse_quickly(std::string_view text, double& value) {
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    int count = 0;      // digits so far; 19 always fit in 64 bits
    int decimals = -1;  // digits after the point, -1 before a point
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++count > 19) return false;
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || digits > (std::uint64_t{1} << 53) || decimals > 22) return false;
    value = static_cast<double>(digits) / powers_of_ten[decimals < 0 ? 0 : decimals];
    return true;
}

// %g at precision 6 for a normal value, from its shortest round-trip
// digits rounded to six: several times faster than to_chars at a precision.
// With 53 bits (about 16 digits) of precision, the shortest digits lie on
// the same side of every six-digit rounding boundary as the exact value
// does (a boundary between them would be a shorter or closer round-trip
// text), except when they end exactly on one: that tie, ...5 as the seventh
// and last digit, is left to the exact conversion (nullptr), and so are
// zero, subnormals (too few bits for the argument), infinities and NaN.
// Returns the end of the text written to `out`.
char* format_quickly(double value, char* out) {
    constexpr int precision = 6;
    if (!std::isnormal(value)) return nullptr;
    char shortest[32];  // [-]d[.ddd]e(+|-)dd[d]
    const char* const end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific)
            .ptr;
    const char* p = shortest;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    ++p;
    const bool negative_exponent = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative_exponent) exponent = -exponent;

    if (count > precision) {
        const char next = digits[precision];
        if (next == '5' && count == precision + 1) return nullptr;
        count = precision;
        if (next >= '5') {
            int i = precision - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i < 0) {  // 999999.5 became 1000000
                digits[0] = '1';
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    char* o = out;
    if (negative) *o++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *o++ = digits[0];
        if (count > 1) *o++ = '.';
        for (int i = 1; i < count; ++i) *o++ = digits[i];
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
        for (int i = -1; i > exponent; --i) *o++ = '0';
        for (int i = 0; i < count; ++i) *o++ = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i) *o++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) *o++ = '.';
        for (int i = exponent + 1; i < count; ++i) *o++ = digits[i];
    }
    return o;
}

}  // namespace

double parse_number(std::string_view text) {
    double value = 0.0;
    if (parse_quickly(text, value)) return value;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    // from_chars gives no value where strtod gives infinity or the rounded
    // tiny value (and none for text that does not start a number).
    return parse_slowly(text);
}

Number_text format_general(double value) noexcept {
    Number_text text;
    char* const end = text.data_ + sizeof text.data_;
    char* last = format_quickly(value, text.data_);
    if (last == nullptr)
        last = std::to_chars(text.data_, end, value, std::chars_format::general, 6).ptr;
    text.size_ = static_cast<std::size_t>(last - text.data_);
    return text;
}

std::string format_fixed(double value) {
    // The longest %f text: 309 integer digits, a sign, a point, six decimals.
    char buffer[320];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void write_general(std::ostream& out, double value) {
    const Number_text text = format_general(value);
    out.write(text.view().data(), static_cast<std::streamsize>(text.view().size()));
}

}  // namespace lex
