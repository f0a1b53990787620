/*
 * Sends text through the stream buffer's virtual interface, the route for bytes that room_in finds
 * no place for.
 */
#include "engine/output_buffer.h"

#include <ios>

namespace lex {

void put(std::ostream& out, const char* text, std::size_t size) {
    if (!out.good()) return;
    std::streambuf* const buffer = out.rdbuf();
    // A short count becomes badbit, so later calls return early; setstate throws if the stream's
    // exception mask includes that bit.
    if (buffer == nullptr || buffer->sputn(text, static_cast<std::streamsize>(size)) !=
                                 static_cast<std::streamsize>(size))
        out.setstate(std::ios_base::badbit);
}

}  // namespace lex
