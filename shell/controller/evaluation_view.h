// What an evaluation of the statement text gave, statement by statement,
// as the statement view shows it: the evaluate action's and the preview's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/hints.h"

namespace semicalc {

// What one statement of an evaluation gave, in bytes of the text
// evaluated.
struct Statement_result {
    enum class Kind : std::uint8_t { value, unfinished, error };
    Kind kind = Kind::value;
    std::uint64_t start = 0;  // the first byte of its first token
    // value: just past the token that ended it; unfinished: the end of the
    // text; error: just past what the error is about.
    std::uint64_t end = 0;
    double value = 0;
};

// One evaluation as the statement view shows it: each statement reached,
// in the order evaluated.  Only the last can be an error or unfinished.
struct Evaluation_view {
    std::vector<Statement_result> results;
    // The error's, where the last result is one: the first byte of what it
    // is about, and the engine's message.
    std::uint64_t error_at = 0;
    std::string message;
    // A preview's: what print would have shown, with the index of the
    // result of its statement.
    std::vector<std::pair<std::size_t, std::string>> printed;
    // Where the text does not read as it looks, in the order of the text.
    std::vector<lex::Hint> hints;

    // Empty again, keeping the room of the lists: the next evaluation of a
    // sheet gives as many results again.
    void clear() noexcept {
        results.clear();
        error_at = 0;
        message.clear();
        printed.clear();
        hints.clear();
    }
};

}  // namespace semicalc
