// A statement text read as the engine goes, for AppController::parseStream:
// what such a source offers, and the reading ahead to the text's first ";"
// that the missing-semicolon check needs before the engine may start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_source.h"
#include "engine/text_place.h"

namespace semicalc {

// Called with the offset of a text's first NUL byte when the reading
// reaches it.
using Nul_notice = std::function<void(std::uint64_t offset)>;

// Bytes put aside and read back once, in the order written.
class Byte_store {
public:
    virtual ~Byte_store() = default;
    // Appends `size` bytes.  May throw, as a failed read of the text does.
    virtual void write(const char* data, std::size_t size) = 0;
    // After the last write: the next bytes from the first one written, up to
    // `size`; 0 once all are read.  May throw.
    virtual std::size_t read(char* to, std::size_t size) = 0;
};

// A statement text read as it goes.  Its head, the bytes up to the first
// ";", is read twice: once for the check, then by the scanner.  A source
// that can start over (a file) is simply read again; otherwise the head is
// kept meanwhile, in memory up to a bound and beyond it in a store that
// the source provides.
class Text_stream : public lex::Byte_source {
public:
    // True when restart() can go back to the text's first byte.
    virtual bool restartable() const { return false; }
    // Goes back to the text's first byte; only called when restartable().
    virtual void restart() {}
    // Where the part of a long head beyond the bound goes; null keeps it
    // in memory too.
    virtual std::unique_ptr<Byte_store> overflow() { return nullptr; }
};

// How much of a head is kept in memory before the rest goes to the
// source's overflow store.
inline constexpr std::size_t default_head_memory = std::size_t{32} << 20;

// A source's text up to its first NUL byte, its head read ahead: up to the
// first ";", the first NUL or the end, whichever comes first, so that the
// check learns whether the text has a ";" at all.  Checks nothing else.
// The rest is read as the scanner asks for it.  `at_nul` learns of the NUL
// when the reading reaches it.
class Semicolon_lookahead final : public lex::Byte_source {
public:
    Semicolon_lookahead(Text_stream& source, const Nul_notice& at_nul, std::size_t chunk,
                        std::size_t head_memory);

    bool empty() const noexcept { return empty_; }
    bool has_semicolon() const noexcept { return has_semicolon_; }

    std::size_t read(char* to, std::size_t size) override;
    // After an evaluation that stopped before the text's end: reads on to
    // the first NUL byte, if any, so that it is told all the same.
    void find_nul(std::size_t chunk);

private:
    // The head as read, handed back in order: blocks in memory up to a
    // bound, the rest in an overflow store; each block let go once handed
    // on.
    class Kept_head {
    public:
        Kept_head(Text_stream& source, std::size_t memory) : source_(source), memory_(memory) {}
        // Room for the next bytes read, at most `most` of them.
        std::span<char> room(std::size_t most);
        // The `size` bytes just read into room() are kept.
        void keep(std::size_t size);
        bool empty() const noexcept { return held_ == 0; }
        std::uint64_t size() const noexcept { return held_; }
        // The next kept bytes, up to `size`, handed back and let go.
        std::size_t take(char* to, std::size_t size);
        void clear();

    private:
        struct Block {
            std::unique_ptr<char[]> bytes;
            std::size_t size = 0;
            std::size_t capacity = 0;
            std::size_t taken = 0;
        };
        Text_stream& source_;
        std::size_t memory_;
        std::size_t in_memory_ = 0;
        std::deque<Block> blocks_;
        std::unique_ptr<Byte_store> overflow_;
        std::vector<char> staging_;     // what goes to the overflow store next
        std::uint64_t overflowed_ = 0;  // bytes in the store, not yet taken back
        std::uint64_t held_ = 0;        // bytes kept, not yet taken back
    };

    void read_head(std::size_t chunk);
    void reach_nul();

    static constexpr std::uint64_t none = ~std::uint64_t{0};
    Text_stream& source_;
    const Nul_notice& at_nul_;
    Kept_head kept_;
    std::uint64_t handed_ = 0;  // bytes handed on, the kept ones among them
    std::uint64_t nul_ = none;
    bool empty_ = true;
    bool has_semicolon_ = false;
    bool ended_ = false;
    bool told_ = false;
};

// A text handed on as read, which keeps enough of it to tell the line and
// column of the bytes an evaluation may still be asked about: those of
// the statement under way, which began after the last ";" (a ";" always
// ends a statement).  So before each read the bytes up to the last ";" are
// counted and let go, but for a ";" that may still be part of the token
// being scanned: one followed only by line feeds and the bytes that pair
// with it.  Past `most_kept` bytes all but the last read are let go, and
// places before them are those of the first byte kept.
//
// The last read is not copied: its bytes are looked at where the reader
// left them (see lex::Byte_source), and before the next read only those
// after its last ";" are copied aside.
class Placed_text final : public lex::Byte_source {
public:
    static constexpr std::size_t default_most_kept = std::size_t{16} << 20;
    explicit Placed_text(lex::Byte_source& source, std::size_t most_kept = default_most_kept)
        : source_(source), most_kept_(most_kept) {}

    std::size_t read(char* to, std::size_t size) override;
    // The place of the byte at `offset`, one handed on (or the end).
    lex::Text_position place(std::uint64_t offset) const noexcept;

private:
    // The bytes after those let go: kept_, then last_.
    std::size_t held() const noexcept { return kept_.size() + last_.size(); }
    char held_at(std::size_t at) const noexcept {
        return at < kept_.size() ? kept_[at] : last_[at - kept_.size()];
    }
    // The last ";" in the held bytes [from, end), or npos.
    std::size_t last_semicolon(std::size_t from, std::size_t end) const noexcept;
    // Lets go of the held bytes up to the last ";" and copies the rest of
    // the last read aside, as the next read will write over it.
    void keep_from_last_semicolon();
    // Counts the first `size` held bytes and lets them go.
    void let_go(std::size_t size);

    lex::Byte_source& source_;
    std::size_t most_kept_;
    lex::Place_counter counted_;  // the bytes let go
    std::string kept_;            // the bytes after them, from reads before the last
    std::string_view last_;       // the last read, where the reader keeps it
    std::size_t unsearched_ = 0;  // the held bytes before it hold no ";" but the first
};

}  // namespace semicalc
