// Streamed statement texts for the controller's parseStream, read in the
// awkward ways real sources have: short reads of changing sizes, a source
// that starts over, one that keeps a long head in a store of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/controller/stream_text.h"

namespace semicalc::test {

// Bytes kept in memory, read back once: a stand-in for a temporary file.
class Memory_store final : public Byte_store {
public:
    void write(const char* data, std::size_t size) override { bytes_.append(data, size); }
    std::size_t read(char* to, std::size_t size) override {
        const std::size_t taken = bytes_.copy(to, size, at_);
        at_ += taken;
        return taken;
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

inline std::unique_ptr<Byte_store> memory_store() {
    return std::make_unique<Memory_store>();
}

// `text` in reads whose sizes follow `sizes` in turn (each at least 1, at
// most what is asked for); it starts over when `restartable`, and gives
// `store()` for a long head when it is set.
class Irregular_text final : public Text_stream {
public:
    using Store_maker = std::unique_ptr<Byte_store> (*)();

    Irregular_text(std::string text, std::vector<std::size_t> sizes, bool restartable,
                   Store_maker store = nullptr)
        : text_(std::move(text)),
          sizes_(std::move(sizes)),
          restartable_(restartable),
          store_(store) {}

    std::size_t read(char* to, std::size_t size) override {
        const std::size_t most = sizes_.empty() ? size : sizes_[turn_++ % sizes_.size()];
        const std::size_t taken =
            text_.copy(to, std::min(size, std::max<std::size_t>(most, 1)), at_);
        at_ += taken;
        return taken;
    }
    bool restartable() const override { return restartable_; }
    void restart() override {
        at_ = 0;
        ++restarts;
    }
    std::unique_ptr<Byte_store> overflow() override {
        ++overflows;
        return store_ != nullptr ? store_() : nullptr;
    }

    int restarts = 0;
    int overflows = 0;

private:
    std::string text_;
    std::vector<std::size_t> sizes_;
    bool restartable_;
    Store_maker store_;
    std::size_t turn_ = 0;
    std::size_t at_ = 0;
};

}  // namespace semicalc::test
