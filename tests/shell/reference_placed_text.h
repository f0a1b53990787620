// The controller's Placed_text as it was before it looked at the last read
// where the scanner keeps it: every read copied, and counted as it is let
// go.  Kept as the reference its successor is tested against.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/byte_source.h"
#include "engine/text_place.h"

namespace semicalc::reference {

// Passes reads through from another source while keeping the latest bytes, so that a byte offset
// can still be turned into a text position. Each read first counts and drops the text before the
// last settled semicolon, then appends what arrived.
class Placed_text final : public lex::Byte_source {
public:
    Placed_text(lex::Byte_source& source, std::size_t most_kept)
        : source_(source), most_kept_(most_kept) {}

    std::size_t read(char* to, std::size_t size) override {
        let_go_to_last_semicolon();
        const std::size_t got = source_.read(to, size);
        // Tested before the append, so kept_ can exceed most_kept_ by up to one read.
        if (kept_.size() > most_kept_) {
            let_go(kept_.size());
            unsearched_ = 0;
        }
        kept_.append(to, got);
        return got;
    }

    // An offset before the kept text gives the place where that text starts, one beyond it the
    // place where it ends.
    lex::Text_position place(std::uint64_t offset) const noexcept {
        lex::Place_counter counter = counted_;
        const std::uint64_t from = counted_.here().offset;
        if (offset > from)
            counter.pass(std::string_view(kept_).substr(
                0, static_cast<std::size_t>(std::min<std::uint64_t>(offset - from, kept_.size()))));
        return counter.here();
    }

private:
    void let_go_to_last_semicolon() {
        const std::string_view kept(kept_);
        constexpr auto may_be_scanned = [](char c) {
            return c == '\n' || c == ';' || c == '=' || c == '>';
        };
        // A trailing run of these bytes is held back: for "a=1;b=2;" end is 7, so the semicolon at
        // 3 is found and ";b=2;" stays.
        std::size_t end = kept.size();
        while (end > 0 && may_be_scanned(kept[end - 1])) --end;
        const std::size_t from = std::min(unsearched_, end);
        const std::size_t semicolon = kept.substr(from, end - from).rfind(';');
        if (semicolon == std::string_view::npos) {
            unsearched_ = end;
            return;
        }
        let_go(from + semicolon);
        // The semicolon found is now kept_[0], and the next search starts after it.
        unsearched_ = 1;
    }

    void let_go(std::size_t size) {
        counted_.pass(std::string_view(kept_).substr(0, size));
        kept_.erase(0, size);
    }

    lex::Byte_source& source_;
    std::size_t most_kept_;
    // Stands at the first byte of kept_.
    lex::Place_counter counted_;
    std::string kept_;
    std::size_t unsearched_ = 0;
};

}  // namespace semicalc::reference
