// Lines and columns from bytes: line feeds are counted in one sweep, and
// only the last line's bytes are decoded.
#include "engine/text_place.h"

#include <algorithm>
#include <cstring>

namespace lex {

namespace {

// The line feeds among `bytes`, eight bytes a step: in each word, a byte
// that equals '\n' becomes zero, and its high bit is set in `zeros`.  (A
// multiplication adds those bits up: std::popcount is a call without the
// POPCNT instruction, which the baseline x86-64 lacks.)
std::uint64_t line_feeds(std::string_view bytes) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101, high = ones << 7, low = ~high;
    std::uint64_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        const std::uint64_t x = word ^ ('\n' * ones);
        const std::uint64_t zeros = ~(((x & low) + low) | x) & high;
        count += ((zeros >> 7) * ones) >> 56;  // the sum of the eight bits
    }
    for (; at < bytes.size(); ++at) count += bytes[at] == '\n' ? 1 : 0;
    return count;
}

}  // namespace

void Place_counter::pass(std::string_view bytes) noexcept {
    offset_ += bytes.size();
    const std::size_t last_line_feed = bytes.rfind('\n');
    if (last_line_feed != std::string_view::npos) {
        line_ += line_feeds(bytes.substr(0, last_line_feed + 1));
        column_ = 1;
        taken_ = due_ = 0;
        bytes.remove_prefix(last_line_feed + 1);
    }
    for (const char c : bytes) decode(static_cast<unsigned char>(c));
}

Text_position Place_counter::here() const noexcept {
    // A sequence cut short where the bytes end shows as one column a byte.
    return {offset_, line_, column_ + taken_};
}

void Place_counter::give_up_sequence() noexcept {
    column_ += taken_;
    taken_ = due_ = 0;
}

// The well-formed sequences of UTF-8: C2-DF and one continuation byte;
// E0-EF and two, F0-F4 and three, the second byte narrowed where a lead
// byte would otherwise allow overlong forms, surrogates or code points past
// U+10FFFF.
void Place_counter::decode(unsigned char byte) noexcept {
    if (due_ > 0) {
        if (byte >= low_ && byte <= high_) {
            ++taken_;
            low_ = 0x80;
            high_ = 0xBF;
            if (--due_ == 0) {
                ++column_;
                taken_ = 0;
            }
            return;
        }
        give_up_sequence();
    }
    low_ = 0x80;
    high_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        due_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        due_ = 2;
        if (byte == 0xE0) low_ = 0xA0;
        if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        due_ = 3;
        if (byte == 0xF0) low_ = 0x90;
        if (byte == 0xF4) high_ = 0x8F;
    } else {
        ++column_;  // ASCII, or a byte that begins no sequence
        return;
    }
    taken_ = 1;
}

Text_position place_in(std::string_view text, std::uint64_t offset) noexcept {
    Place_counter counter;
    counter.pass(
        text.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(offset, text.size()))));
    return counter.here();
}

}  // namespace lex
