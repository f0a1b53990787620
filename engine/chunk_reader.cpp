// A stream as a source, the reader's construction and its refill; what
// they keep true is stated at the top of chunk_reader.h.
#include "engine/chunk_reader.h"

#include <algorithm>
#include <limits>
#include <streambuf>

namespace lex {

namespace {

// The chunk of a reader that has read nothing yet: empty, with its NUL.
constexpr unsigned char no_bytes[1] = {0};

// A stream as a source: takes what its buffer holds, or waits for at least
// one byte when it holds none, so that a pipe's bytes are scanned as they
// come.  At the end the stream gets the end-of-file and fail bits, as
// istream::get() gives them.
class Stream_source final : public Byte_source {
public:
    explicit Stream_source(std::istream& stream) : stream_(stream) {}

    std::size_t read(char* to, std::size_t size) override {
        std::streambuf* const buffer = stream_.rdbuf();
        if (!stream_.good() || buffer == nullptr) return ended();
        std::streamsize available = buffer->in_avail();
        if (available <= 0) {
            using traits = std::char_traits<char>;
            if (available < 0 || traits::eq_int_type(buffer->sgetc(), traits::eof()))
                return ended();
            available = std::max<std::streamsize>(buffer->in_avail(), 1);
        }
        const std::streamsize got = buffer->sgetn(
            to, std::min(available, static_cast<std::streamsize>(std::min<std::size_t>(
                                        size, std::numeric_limits<std::streamsize>::max()))));
        return got > 0 ? static_cast<std::size_t>(got) : ended();
    }

private:
    std::size_t ended() {
        stream_.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return 0;
    }

    std::istream& stream_;
};

}  // namespace

Chunk_reader::Chunk_reader(std::istream& stream) : Chunk_reader(std::unique_ptr<std::istream>()) {
    stream_ = &stream;
    stream_source_ = std::make_unique<Stream_source>(stream);
    source_ = stream_source_.get();
}

Chunk_reader::Chunk_reader(std::unique_ptr<std::istream> owned)
    : chunk_(no_bytes),
      end_(no_bytes),
      stream_(owned.get()),
      owned_stream_(std::move(owned)),
      chunk_size_(default_chunk) {
    if (stream_ == nullptr) return;
    stream_source_ = std::make_unique<Stream_source>(*stream_);
    source_ = stream_source_.get();
}

Chunk_reader::Chunk_reader(const std::string& text)
    : chunk_(reinterpret_cast<const unsigned char*>(text.c_str())), end_(chunk_ + text.size()) {}

Chunk_reader::Chunk_reader(Byte_source& source, std::size_t chunk)
    : chunk_(no_bytes),
      end_(no_bytes),
      source_(&source),
      chunk_size_(std::max<std::size_t>(chunk, 1)) {}

bool Chunk_reader::refill() {
    if (at_end_ || source_ == nullptr) {
        at_end_ = true;
        return false;
    }
    if (buffer_ == nullptr)
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(chunk_size_ + 1);
    const std::uint64_t next_offset = offset_at(end_);
    const std::size_t got = source_->read(reinterpret_cast<char*>(buffer_.get()), chunk_size_);
    chunk_ = buffer_.get();
    place(next_offset);
    end_ = chunk_ + got;
    buffer_[got] = 0;
    at_end_ = got == 0;
    return !at_end_;
}

void Chunk_reader::give_back(const unsigned char* p) {
    if (stream_ == nullptr || owned_stream_ != nullptr || p == end_) return;
    if (std::streambuf* const buffer = stream_->rdbuf(); buffer != nullptr)
        buffer->pubseekoff(-static_cast<std::streamoff>(end_ - p), std::ios_base::cur,
                           std::ios_base::in);
}

}  // namespace lex
