// Standard output as the engine writes it: straight into the put area of
// a buffer the front end owns.
//
// A trace line is a few dozen bytes, and going through the stream buffer's
// sputn costs a virtual call and a copy from a line of its own, more than
// writing the line.  So a front end whose buffer for std::cout is an
// Output_buffer says so (set_standard_output), and while std::cout writes
// to that buffer and is good, the engine lays its lines out in the buffer
// itself wherever they fit.  Where they do not, or std::cout writes
// elsewhere (the window's console tee, a silenced console), everything
// goes through sputn as before, so the buffer still decides when and how
// it writes out and checks each write.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>

namespace lex {

class Output_buffer : public std::streambuf {
public:
    // Where the next bytes go; valid for as many as has_room allowed.
    char* cursor() const noexcept { return pptr(); }
    bool has_room(std::size_t size) const noexcept {
        return static_cast<std::size_t>(epptr() - pptr()) >= size;
    }
    // The bytes from cursor() up to `end` are written.
    void advance_to(const char* end) noexcept { pbump(static_cast<int>(end - pptr())); }
};

namespace detail {
inline constinit Output_buffer* standard_output = nullptr;
}

// `buffer` is std::cout's buffer from now on; null once it no longer is.
inline void set_standard_output(Output_buffer* buffer) noexcept {
    detail::standard_output = buffer;
}

// The buffer registered by set_standard_output; null for none.
inline Output_buffer* standard_output() noexcept {
    return detail::standard_output;
}

// `out`'s buffer where it is the registered Output_buffer, `out` is good
// and `size` bytes fit in place; otherwise null, and the bytes go by put.
inline Output_buffer* room_in(const std::ostream& out, std::size_t size) noexcept {
    Output_buffer* const buffer = detail::standard_output;
    if (buffer == nullptr || out.rdbuf() != buffer || !out.good() || !buffer->has_room(size))
        return nullptr;
    return buffer;
}

// `size` bytes to `out`'s buffer in one write, as ostream::write without
// its sentry: a stream that is not good gets nothing, and a short write
// sets the bad bit.
void put(std::ostream& out, const char* text, std::size_t size);

}  // namespace lex
