// Where a scanner's bytes come from when it does not hold the text, and
// how many it asks for at a time: all that a caller which hands the engine
// a text to read needs to see of the scanner.
#pragma once

#include <cstddef>

namespace lex {

// The size of the chunks a scanner reads from a stream or a source.
inline constexpr std::size_t default_chunk = std::size_t{1} << 18;

// A scanner asks for the next chunk only once it has used up the last one,
// and leaves the bytes of each read where the read put them, unchanged,
// until it calls read again: a source that hands on another's bytes may
// look back at the last ones then, rather than copying each read.
class Byte_source {
public:
    virtual ~Byte_source() = default;
    // Copies up to `size` (at least 1) bytes of the text to `to` and returns
    // how many; 0 only at the end of the text.  May throw, which ends the
    // scan with that exception.
    virtual std::size_t read(char* to, std::size_t size) = 0;
};

}  // namespace lex
