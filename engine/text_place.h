// Where a byte of a text stands, in lines and columns, for the places a
// front end shows: computed from offsets, only where one is shown.
//
// Lines count from 1, each line feed ending one.  Columns count from 1 the
// characters that an editor shows: a UTF-8 character is one column, and so
// is every byte of an invalid sequence and every stray continuation byte,
// each shown as a replacement character.
#pragma once

#include <cstdint>
#include <string_view>

namespace lex {

// Where a byte stands in the text.
struct Text_position {
    std::uint64_t offset = 0;  // every byte counted once
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

// Counts the lines and columns of the bytes passed to it, in order and in
// pieces of any size.
class Place_counter {
public:
    // Counts `bytes`, which follow those passed before.  Only the bytes
    // after the last line feed among them are looked at one by one.
    void pass(std::string_view bytes) noexcept;
    // The place of the byte after those passed.
    Text_position here() const noexcept;

private:
    void decode(unsigned char byte) noexcept;
    // The bytes of a sequence so far count as one column each.
    void give_up_sequence() noexcept;

    std::uint64_t offset_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;
    // A UTF-8 sequence under way: bytes taken, bytes still due, and the
    // range the next byte must lie in.
    unsigned taken_ = 0;
    unsigned due_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// The line feeds among `bytes`, counted many bytes at a time.
std::uint64_t line_feeds(std::string_view bytes) noexcept;

// The place of the byte at `offset` in `text` (its end where `offset` is
// past it).
Text_position place_in(std::string_view text, std::uint64_t offset) noexcept;

}  // namespace lex
