// The bytes a scanner reads, one chunk at a time: a text in place, or what
// a source or a stream yields into the reader's own buffer, each chunk read
// over the last once that is used up.  Every chunk ends in a NUL at end(),
// so that a run over a class of bytes stops there without a test of its
// own.  A byte's offset in the stream is its address, as an integer, plus
// base(): one addition, and a place kept as an address moves by one
// subtraction at a refill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "engine/byte_source.h"

namespace lex {

class Chunk_reader {
public:
    // A stream that the caller keeps alive and destroys; on destruction one
    // that can seek is put back to just after the bytes scanned.
    explicit Chunk_reader(std::istream& stream);
    // A stream of the reader's own, destroyed with it (none: no bytes).
    explicit Chunk_reader(std::unique_ptr<std::istream> stream);
    // `text` in place; it must stay alive and unchanged meanwhile.
    explicit Chunk_reader(const std::string& text);
    explicit Chunk_reader(std::string&& text) = delete;  // it would not outlive the reader
    // What `source` yields, `chunk` bytes at a time at most.
    Chunk_reader(Byte_source& source, std::size_t chunk);

    Chunk_reader(const Chunk_reader&) = delete;
    Chunk_reader& operator=(const Chunk_reader&) = delete;
    ~Chunk_reader() = default;

    const unsigned char* begin() const noexcept { return chunk_; }
    const unsigned char* end() const noexcept { return end_; }
    // Whether a read found the end of the input.
    bool ended() const noexcept { return at_end_; }
    // The next chunk, once the last is used up; false at the end of the
    // input, which stays the end from then on.
    bool refill();
    // The bytes from `p` to the end of the chunk were not scanned: they go
    // back to a stream that is not ours, where it can seek, so that its next
    // reader starts at `p`.
    void give_back(const unsigned char* p);

    static std::uint64_t address(const unsigned char* p) noexcept {
        return reinterpret_cast<std::uintptr_t>(p);
    }
    std::uint64_t base() const noexcept { return base_; }
    std::uint64_t offset_at(const unsigned char* p) const noexcept { return base_ + address(p); }
    // The chunk's first byte stands at `offset`.
    void place(std::uint64_t offset) noexcept { base_ = offset - address(chunk_); }

private:
    const unsigned char* chunk_;
    const unsigned char* end_;
    std::uint64_t base_ = 0 - address(chunk_);  // the first chunk at offset 0
    bool at_end_ = false;

    std::istream* stream_ = nullptr;  // the stream read through `stream_source_`
    std::unique_ptr<std::istream> owned_stream_;
    std::unique_ptr<Byte_source> stream_source_;
    Byte_source* source_ = nullptr;            // null for a text in place
    std::unique_ptr<unsigned char[]> buffer_;  // chunk + 1 bytes, for a source
    std::size_t chunk_size_ = 0;
};

}  // namespace lex
