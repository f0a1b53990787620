// A text handed to the scanner as a source that yields it in pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/byte_source.h"

namespace semicalc::test {

// Yields `text` in reads of at most `most` bytes (and of what the reader
// asks for).
class Chunked_text final : public lex::Byte_source {
public:
    explicit Chunked_text(std::string text,
                          std::size_t most = std::numeric_limits<std::size_t>::max())
        : text_(std::move(text)), most_(most) {}

    std::size_t read(char* to, std::size_t size) override {
        const std::size_t taken = text_.copy(to, std::min(size, most_), at_);
        at_ += taken;
        return taken;
    }

private:
    std::string text_;
    std::size_t most_;
    std::size_t at_ = 0;
};

}  // namespace semicalc::test
