// What the evaluate action and the preview share: the statement text as
// Evaluate takes it, and the log that keeps what each statement gave.
// The controller's own; no front end includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parser.h"
#include "shell/controller/evaluation_view.h"

namespace semicalc {

// The statement text as Evaluate takes it: up to its first NUL byte.
// Returns where it was cut, npos where it holds none.
inline std::size_t cut_at_nul(std::string& text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return nul;
}

// Without a ";" the text is refused, not evaluated.
inline bool has_semicolon(std::string_view text) {
    return text.find(';') != std::string_view::npos;
}

// Keeps what each statement gives in an evaluation view, its offsets
// moved by `base`, where the scanner started in the text.
class Statement_log : public lex::Statement_observer {
public:
    Statement_log(Evaluation_view& view, std::uint64_t base) : view_(view), base_(base) {}

    void valued(std::uint64_t start, std::uint64_t end, double value) override {
        record({Statement_result::Kind::value, base_ + start, base_ + end, value});
    }
    void unfinished(std::uint64_t start, std::uint64_t end) override {
        record({Statement_result::Kind::unfinished, base_ + start, base_ + end, 0});
    }
    void left(std::uint64_t start) override { left_at_ = base_ + start; }
    void hinted(lex::Hint_kind kind, std::uint64_t start, std::uint64_t length) override {
        view_.hints.push_back({kind, base_ + start, length});
        if (relay_ != nullptr) relay_->hinted(kind, base_ + start, length);
    }
    // Tells the hints on to `relay` as well (not owned; null for none).
    void relay_hints(lex::Statement_observer* relay) noexcept { relay_ = relay; }

    // `parser` left the statement it was in with `error`.
    void failed(const lex::Parser& parser, const lex::Scanner_Error& error) {
        const lex::Parser::Error_span span = parser.error_span();
        view_.results.push_back(
            {Statement_result::Kind::error, left_at_, base_ + span.offset + span.length, 0});
        view_.error_at = base_ + span.offset;
        view_.message = error.message;
    }

private:
    // Each statement of a large text takes a store and a count: the list's
    // growth is out of line.
    void record(const Statement_result& result) {
        std::vector<Statement_result>& results = view_.results;
        if (results.size() == results.capacity()) [[unlikely]]
            return record_growing(result);
        results.push_back(result);
    }
    void record_growing(const Statement_result& result);

    Evaluation_view& view_;
    std::uint64_t base_;
    std::uint64_t left_at_ = 0;
    lex::Statement_observer* relay_ = nullptr;
};

}  // namespace semicalc
