// Hints: the places where a statement evaluates, but not as it reads.
//
// The language reads many texts silently in a way no reader expects
// ("2 ^ 3" ends the statement at "^", ".5" is 0 and then 5).  The evaluator
// tells a statement observer of each such place as a kind and a span of
// bytes; this is the one home of the kinds and of what a front end says
// about each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Marks a text shown to the user for the translators' tools, which file
// it under `context` (always lex::hint_context); the text itself in the
// program.
#define SEMICALC_HINT_TEXT(context, text) ::lex::hint_text_in(context, text)

namespace lex {

// Where a front end finds the hints' texts translated.
inline constexpr std::string_view hint_context = "Hints";

// `text`, filed under `context`: a text filed elsewhere does not compile,
// since a front end would never find its translation.
consteval std::string_view hint_text_in(std::string_view context, std::string_view text) {
    if (context != hint_context) throw "a hint's text is filed under lex::hint_context";
    return text;
}

enum class Hint_kind : std::uint8_t {
    // The statement ends at a token other than ";", which is passed over.
    stop_caret,
    stop_comma,
    stop_percent,
    stop_bang,
    stop_ampersand,
    stop_colon,
    stop_close_bracket,
    stop_open_bracket,
    stop_point,
    stop_hash,
    stop_comparison,
    stop_assignment,
    stop_other,
    // An operator of two characters acts by its first one.
    double_star,
    first_character_only,
    compound_without_name,
    // An operator stands where an operand belongs and counts as 0.
    operand_missing,
    // A number's text read other than it looks.
    number_cut,
    letter_after_number,
    line_without_semicolon,
    number_across_line,
    // A name that goes on past a line break.
    name_across_line,
};

// What a front end says of a kind: a short message for a line or a
// status bar, and the explanation with the way to write what was meant.
// `example` is a statement that gives the hint, `name` the kind's name in
// the list of hints.
struct Hint_text {
    Hint_kind kind;
    std::string_view name;
    std::string_view example;
    std::string_view message;
    std::string_view explanation;
};

// Every kind, in the order of Hint_kind.
std::span<const Hint_text> hint_texts() noexcept;
const Hint_text& hint_text(Hint_kind kind) noexcept;

// The kind of a hint at `token`, the operator at which a statement's
// expression stopped; none for ";" (and ";;"), which end it as written.
bool stop_hint(std::string_view token, Hint_kind& kind) noexcept;

// A hint: its kind and the bytes it is about, counted as the evaluator's
// offsets are.
struct Hint {
    Hint_kind kind;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

}  // namespace lex
