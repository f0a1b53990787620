// Lines and columns from bytes: line feeds are counted in one sweep, and
// only the last line's bytes are decoded.
#include "engine/text_place.h"

#include <algorithm>

namespace lex {

// A block at a time: a loop of known length
// over bytes into a byte-sized sum, which the compiler turns into vector
// compares (a block is short enough that its count fits in a byte).
std::uint64_t line_feeds(std::string_view bytes) noexcept {
    constexpr std::size_t block = 128;
    std::uint64_t count = 0;
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= block; at += block, left -= block) {
        unsigned char in_block = 0;
        for (std::size_t i = 0; i < block; ++i) in_block += at[i] == '\n' ? 1 : 0;
        count += in_block;
    }
    for (; left > 0; ++at, --left) count += *at == '\n' ? 1 : 0;
    return count;
}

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
