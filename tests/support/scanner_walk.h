// Walks a scanner over a text as its callers do, writing down everything
// each token shows (its text, kind, column, offset, length and place, a
// number's value, what is dropped and the warnings): for holding today's
// scanner to the reference copy of the one it replaced
// (tests/engine/reference_scanner), which has the same members.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lexer.h"
#include "engine/text_place.h"
#include "tests/support/chunked_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/recording_scan_observer.h"

namespace semicalc::test {

// How a test walks the tokens.
enum class Walk {
    tokens,     // GetToken, as its callers read tokens
    counted,    // the current token and its text view, lines and columns counted
    evaluator,  // as the parser steps, advance_keeping after a name: no columns
};

template <typename Token>
std::string printed(const Token& token) {
    std::ostringstream out;
    out << token;
    return out.str();
}

// Where the byte at `offset` of `text` stands, as the reference scanner
// counted places: lines from 1 at line feeds, columns from 1 in bytes less
// the UTF-8 continuation bytes before it on its line.
inline lex::Text_position scanned_place(std::string_view text, std::uint64_t offset) {
    const std::string_view before = text.substr(0, std::min<std::uint64_t>(offset, text.size()));
    const std::size_t line_feed = before.rfind('\n');
    const std::size_t line_start = line_feed == std::string_view::npos ? 0 : line_feed + 1;
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const std::string_view line = before.substr(line_start);
    return {offset, 1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
            offset - line_start -
                static_cast<std::uint64_t>(std::count_if(line.begin(), line.end(), continuation)) +
                1};
}

// The place of the current token, as errors and hints ask for it: today's
// scanner gives its offset, and the place is counted in `text`.
template <typename Scanner>
std::string place(const Scanner& scanner, std::string_view text) {
    const auto at = [&] {
        if constexpr (std::is_same_v<Scanner, lex::LexInput>)
            return scanned_place(text, scanner.token_offset());
        else
            return scanner.token_position();
    }();
    return "@" + std::to_string(scanner.token_offset()) + "=" + std::to_string(at.offset) + ":" +
           std::to_string(at.line) + ":" + std::to_string(at.column) + "+" +
           std::to_string(scanner.token_length());
}

inline std::string number_of(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

// One step of a counted walk: today's scanner counts lines and columns on
// its byte-by-byte way alone, the reference on its every way.
template <typename Scanner>
int counted_step(Scanner& scanner) {
    if constexpr (std::is_same_v<Scanner, lex::LexInput>)
        return static_cast<int>(scanner.next().type);
    else
        return static_cast<int>(scanner.advance());
}

// Everything a walk over `text` shows, read in chunks of `chunk` bytes (0
// for the text scanned in place), warnings included; `check_code` is given
// each operator's code with its text, from today's scanner.
template <typename Scanner, typename Observer, typename Check_code>
std::vector<std::string> walked(const std::string& text, std::size_t chunk, Walk walk,
                                Check_code check_code) {
    Console_capture console;
    Chunked_text source(text);
    Scanner scanner = [&]() -> Scanner {
        if (chunk == 0) return Scanner(text);
        return Scanner(source, chunk);
    }();
    // What is dropped, in the order told, among the tokens.
    semicalc::test::Recording_scan_observer<Observer> recorder;
    std::vector<std::string>& seen = recorder.events;
    scanner.watch(&recorder, false);
    bool name = false;
    for (int n = 0; n < 100000; ++n) {
        std::string_view kept;
        const bool keeping = walk == Walk::evaluator && name;
        std::string shown;
        int kind = 0;
        if (walk == Walk::tokens) {
            const auto token = scanner.GetToken();
            kind = static_cast<int>(token.type);
            shown = printed(token) + place(scanner, text);
        } else {
            kind = walk == Walk::counted ? counted_step(scanner)
                   : keeping             ? static_cast<int>(scanner.advance_keeping(kept))
                                         : static_cast<int>(scanner.advance());
            shown = std::to_string(kind) + "[" + std::string(scanner.text()) + "]" +
                    place(scanner, text);
            if (walk == Walk::counted) shown += printed(scanner.current());
            if (keeping) shown += " kept [" + std::string(kept) + "]";
        }
        if (kind == static_cast<int>(lex::Token_type::Digit))
            shown += " = " + number_of(scanner.number());
        if constexpr (std::is_same_v<Scanner, lex::LexInput>) {
            if (walk != Walk::tokens && kind == static_cast<int>(lex::Token_type::Operator))
                check_code(scanner.op(), scanner.text(), shown);
        }
        seen.push_back(shown);
        name = kind == static_cast<int>(lex::Token_type::Name);
        if (kind == static_cast<int>(lex::Token_type::End) && scanner.offset() >= text.size())
            break;
    }
    seen.push_back("out: " + console.out());
    return seen;
}

}  // namespace semicalc::test
