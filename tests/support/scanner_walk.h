// Walks a scanner over a text as its callers do, writing down everything
// each token shows (its text, kind, column, offset, length and place, a
// number's value, what is dropped and the warnings): for holding today's
// scanner to the reference copy of the one it replaced
// (tests/engine/reference_scanner), which has the same members.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lexer.h"
#include "tests/support/chunked_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/recording_scan_observer.h"

namespace semicalc::test {

// How a test walks the tokens.
enum class Walk {
    tokens,     // GetToken, as its callers read tokens
    counted,    // advance() and current(), advance_keeping after a name
    evaluator,  // as the parser steps: the positions only
};

template <typename Token>
std::string printed(const Token& token) {
    std::ostringstream out;
    out << token;
    return out.str();
}

// The place of the current token, as errors and hints ask for it.
template <typename Scanner>
std::string place(const Scanner& scanner) {
    const auto at = scanner.token_position();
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

// One step of the evaluator's walk: today's scanner steps without columns.
template <typename Scanner>
auto step(Scanner& scanner, std::string_view* kept) {
    if constexpr (std::is_same_v<Scanner, lex::LexInput>)
        return kept != nullptr ? scanner.template advance_keeping<false>(*kept)
                               : scanner.template advance<false>();
    else
        return kept != nullptr ? scanner.advance_keeping(*kept) : scanner.advance();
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
        const bool keeping = walk != Walk::tokens && name;
        std::string shown;
        int kind = 0;
        if (walk == Walk::tokens) {
            const auto token = scanner.GetToken();
            kind = static_cast<int>(token.type);
            shown = printed(token) + place(scanner);
        } else {
            kind =
                static_cast<int>(walk == Walk::counted
                                     ? (keeping ? scanner.advance_keeping(kept) : scanner.advance())
                                     : step(scanner, keeping ? &kept : nullptr));
            shown = std::to_string(kind) + "[" + std::string(scanner.text()) + "]" + place(scanner);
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
