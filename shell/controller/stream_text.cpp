// The reading ahead to a streamed text's first ";": the head kept in
// memory blocks and an overflow store, or read again where the source can
// start over, and the text cut at its first NUL byte.
#include "shell/controller/stream_text.h"

#include <algorithm>
#include <cstring>

namespace semicalc {

namespace {

// Memory blocks of the kept head are this large unless a read is larger.
constexpr std::size_t block_size = std::size_t{1} << 16;

}  // namespace

std::span<char> Semicolon_lookahead::Kept_head::room(std::size_t most) {
    if (overflow_ == nullptr) {
        if (!blocks_.empty() && blocks_.back().size < blocks_.back().capacity) {
            Block& last = blocks_.back();
            return {last.bytes.get() + last.size, std::min(most, last.capacity - last.size)};
        }
        const std::size_t left = memory_ > in_memory_ ? memory_ - in_memory_ : 0;
        const std::size_t capacity = std::min(std::max(most, block_size), left);
        if (capacity > 0) {
            Block& block = blocks_.emplace_back();
            block.bytes = std::make_unique_for_overwrite<char[]>(capacity);
            block.capacity = capacity;
            in_memory_ += capacity;
            return {block.bytes.get(), std::min(most, capacity)};
        }
        // Past the bound: the rest goes to the source's store, or, where it
        // has none, to memory all the same.
        overflow_ = source_.overflow();
        if (overflow_ == nullptr) {
            memory_ = ~std::size_t{0};
            return room(most);
        }
    }
    staging_.resize(most);
    return staging_;
}

void Semicolon_lookahead::Kept_head::keep(std::size_t size) {
    held_ += size;
    if (overflow_ != nullptr) {
        overflow_->write(staging_.data(), size);
        overflowed_ += size;
    } else {
        blocks_.back().size += size;
    }
}

std::size_t Semicolon_lookahead::Kept_head::take(char* to, std::size_t size) {
    while (!blocks_.empty() && blocks_.front().taken == blocks_.front().size) {
        in_memory_ -= blocks_.front().capacity;
        blocks_.pop_front();
    }
    std::size_t taken = 0;
    if (!blocks_.empty()) {
        Block& block = blocks_.front();
        taken = std::min(size, block.size - block.taken);
        std::memcpy(to, block.bytes.get() + block.taken, taken);
        block.taken += taken;
    } else {
        taken = overflow_->read(
            to, static_cast<std::size_t>(std::min<std::uint64_t>(size, overflowed_)));
        overflowed_ -= taken;
        if (overflowed_ == 0) overflow_.reset();
    }
    held_ -= taken;
    return taken;
}

void Semicolon_lookahead::Kept_head::clear() {
    blocks_.clear();
    overflow_.reset();
    std::vector<char>().swap(staging_);
    in_memory_ = 0;
    overflowed_ = 0;
    held_ = 0;
}

Semicolon_lookahead::Semicolon_lookahead(Text_stream& source, const Nul_notice& at_nul,
                                         std::size_t chunk, std::size_t head_memory)
    : source_(source), at_nul_(at_nul), kept_(source, head_memory) {
    read_head(std::max<std::size_t>(chunk, 1));
}

// Reads to the first ";" or NUL, keeping what it read unless the source
// can start over.  Where a ";" comes first, the NUL that may follow it in
// the same read is noted, and nothing after it is kept.
void Semicolon_lookahead::read_head(std::size_t chunk) {
    const bool keep = !source_.restartable();
    std::vector<char> scratch(keep ? 0 : chunk);
    for (std::uint64_t offset = 0;;) {
        const std::span<char> room = keep ? kept_.room(chunk) : std::span<char>(scratch);
        char* const to = room.data();
        const std::size_t got = source_.read(to, room.size());
        if (got == 0) {
            ended_ = true;
            break;
        }
        empty_ = false;
        const auto* const nul = static_cast<const char*>(std::memchr(to, '\0', got));
        const std::size_t before_nul = nul != nullptr ? static_cast<std::size_t>(nul - to) : got;
        has_semicolon_ = std::memchr(to, ';', before_nul) != nullptr;
        if (keep) kept_.keep(before_nul);
        if (nul == nullptr && !has_semicolon_) {
            offset += got;
            continue;
        }
        if (nul != nullptr) {
            nul_ = offset + before_nul;
            ended_ = true;
        }
        break;
    }
    if (!has_semicolon_) {
        // Refused: nothing is handed on, and the check read up to the NUL.
        kept_.clear();
        reach_nul();
    } else if (!keep) {
        source_.restart();
        ended_ = false;
        nul_ = none;
    }
}

std::size_t Semicolon_lookahead::read(char* to, std::size_t size) {
    if (!kept_.empty()) {
        const std::size_t taken = kept_.take(to, size);
        handed_ += taken;
        return taken;
    }
    if (ended_) {
        reach_nul();
        return 0;
    }
    std::size_t got = source_.read(to, size);
    if (got == 0) ended_ = true;
    if (const void* nul = std::memchr(to, 0, got); nul != nullptr) {
        got = static_cast<std::size_t>(static_cast<const char*>(nul) - to);
        nul_ = handed_ + got;
        ended_ = true;
        if (got == 0) reach_nul();
    }
    handed_ += got;
    return got;
}

void Semicolon_lookahead::find_nul(std::size_t chunk) {
    if (nul_ == none && !ended_) {
        // The kept bytes were looked at for a NUL already.
        handed_ += kept_.size();
        kept_.clear();
        std::vector<char> rest(std::max<std::size_t>(chunk, 1));
        while (read(rest.data(), rest.size()) != 0) {
        }
    }
    reach_nul();
}

void Semicolon_lookahead::reach_nul() {
    if (nul_ == none || told_) return;
    told_ = true;
    if (at_nul_) at_nul_(nul_);
}

std::size_t Placed_text::read(char* to, std::size_t size) {
    keep_from_last_semicolon();
    const std::size_t got = source_.read(to, size);
    if (kept_.size() > most_kept_) {
        let_go(kept_.size());
        unsearched_ = 0;
    }
    last_ = {to, got};
    return got;
}

std::size_t Placed_text::last_semicolon(std::size_t from, std::size_t end) const noexcept {
    const std::size_t split = kept_.size();
    if (end > split) {
        const std::size_t start = std::max(from, split);
        const std::size_t found = last_.substr(start - split, end - start).rfind(';');
        if (found != std::string_view::npos) return start + found;
        end = split;
    }
    if (from >= end) return std::string_view::npos;
    const std::size_t found = std::string_view(kept_).substr(from, end - from).rfind(';');
    return found != std::string_view::npos ? from + found : found;
}

void Placed_text::keep_from_last_semicolon() {
    // The token being scanned may be a ";" and what pairs with it, across
    // line feeds.
    constexpr auto may_be_scanned = [](char c) {
        return c == '\n' || c == ';' || c == '=' || c == '>';
    };
    std::size_t end = held();
    while (end > 0 && may_be_scanned(held_at(end - 1))) --end;
    const std::size_t from = std::min(unsearched_, end);
    const std::size_t semicolon = last_semicolon(from, end);
    if (semicolon == std::string_view::npos) {
        unsearched_ = end;
    } else {
        let_go(semicolon);
        unsearched_ = 1;
    }
    kept_.append(last_);
    last_ = {};
}

void Placed_text::let_go(std::size_t size) {
    const std::size_t from_kept = std::min(size, kept_.size());
    counted_.pass(std::string_view(kept_).substr(0, from_kept));
    kept_.erase(0, from_kept);
    if (size > from_kept) {
        counted_.pass(last_.substr(0, size - from_kept));
        last_.remove_prefix(size - from_kept);
    }
}

lex::Text_position Placed_text::place(std::uint64_t offset) const noexcept {
    lex::Place_counter counter = counted_;
    const std::uint64_t from = counted_.here().offset;
    if (offset > from) {
        const std::uint64_t size = std::min<std::uint64_t>(offset - from, held());
        const std::size_t from_kept =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kept_.size()));
        counter.pass(std::string_view(kept_).substr(0, from_kept));
        counter.pass(last_.substr(0, static_cast<std::size_t>(size) - from_kept));
    }
    return counter.here();
}

}  // namespace semicalc
