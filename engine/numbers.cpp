#include "numbers.h"

#include <charconv>
#include <clocale>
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

}  // namespace

double parse_number(std::string_view text) {
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    // from_chars gives no value where strtod gives infinity or the rounded
    // tiny value (and none for text that does not start a number).
    return parse_slowly(text);
}

Number_text format_general(double value) noexcept {
    Number_text text;
    const auto result = std::to_chars(text.data_, text.data_ + sizeof text.data_, value,
                                      std::chars_format::general, 6);
    text.size_ = static_cast<std::size_t>(result.ptr - text.data_);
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
