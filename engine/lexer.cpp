// The scanner's tables, printers and slow way; what they keep true is
// stated at the top of lexer.h.
#include "engine/lexer.h"

#include <iostream>
#include <iterator>

#include "engine/trace.h"

namespace lex {

namespace {

constexpr std::array<std::uint8_t, 256> make_token_map() {
    std::array<std::uint8_t, 256> map{};  // all Nothing
    auto set = [&map](std::string_view bytes, Token_type type) {
        for (const char b : bytes)
            map[static_cast<unsigned char>(b)] = static_cast<std::uint8_t>(type);
    };
    set("!\"#$%&'()*+,-./:;<=>@[\\]^`{}~", Token_type::Operator);
    set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_", Token_type::Name);
    set("0123456789", Token_type::Digit);
    set("\t ", Token_type::Whitespace);
    return map;
}

constexpr std::array<std::uint8_t, 256> make_stops() {
    const std::array<std::uint8_t, 256> map = make_token_map();
    std::array<std::uint8_t, 256> stops{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto type = static_cast<Token_type>(map[b]);
        const bool doubles = type == Token_type::Operator && !scan::is_bracket(b);
        if (!scan::ends_in_chunk(b)) continue;
        if (b != '.' && type != Token_type::Name) stops[b] |= LexInput::number_ends;
        if (b != '=' && b != '>' && !doubles) stops[b] |= LexInput::operator_alone;
    }
    return stops;
}

// The printable names of the kinds by number; End and the unused 7 print
// as nothing.
const char* type_name(Token_type type) {
    constexpr const char* names[] = {"Nothing", "Name",     "Whitespace", "String",
                                     "Digit",   "Operator", "Identifier"};
    const auto n = static_cast<std::size_t>(type);
    return n < std::size(names) ? names[n] : "";
}

}  // namespace

// Constant-initialised, so the table is complete before any dynamic
// initialiser or `main` runs.
constinit const std::array<std::uint8_t, 256> LexInput::token_map = make_token_map();
constinit const std::array<std::uint8_t, 256> LexInput::stops = make_stops();

std::ostream& operator<<(std::ostream& out, Token_type type) {
    return out << type_name(type);
}

std::ostream& operator<<(std::ostream& out, const Token& token) {
    return out << '[' << token.text << "] of type: [" << token.type << "] Line:" << token.line
               << ':' << token.column;
}

// getChar past its common case: line feeds, NUL bytes and chunk ends (the
// next chunk read, the token's start placed anew).
unsigned char LexInput::get_char_slowly() {
    for (bool line_feeds = false;;) {
        const unsigned char c = *p_;
        if (c == 0) {
            if (p_ == in_.end()) {
                const std::uint64_t token = token_offset();
                const bool more = in_.refill();
                p_ = more ? in_.begin() : in_.end();
                start_token(token);
                if (more) continue;
            } else {
                ++p_;  // a NUL byte of the text
            }
            last_char = 0;
            return 0;
        }
        ++p_;
        last_char = c;
        if (c != '\n') return c;
        const std::uint64_t here = offset();
        if (!line_feeds) line_feeds_from_ = here - 1;
        line_feeds = true;
        ++line;
        column = 1;
        line_start_ = here;
    }
}

// Where a warning line goes: to standard output, after the statement's owed
// label; nowhere from a quiet scanner.
std::ostream* LexInput::warnings() const {
    if (quiet_) return nullptr;
    pay_trace_label();
    return &std::cout;
}

void LexInput::warn_unrecognized(unsigned char byte) {
    if (observer_ != nullptr) observer_->unrecognized(offset() - 1);
    if (std::ostream* const out = warnings()) {
        *out << "Warning unrecognized character: ";
        out->put(static_cast<char>(byte));
        *out << '\n';
    }
}

// The slow way, which advance() takes from any step it cannot take in
// place: the byte-by-byte algorithm, through getChar and put_back.
Token_type LexInput::advance_slowly() {
    for (;;) {
        const unsigned char c = getChar();
        const Token_type type = class_of(c);
        if (type == Token_type::Whitespace) {
            while (scan::is_blank(getChar())) {
            }
            put_back();
        } else if (type != Token_type::Nothing) {
            return take_slowly(type);
        } else if (c == 0) {
            current_token = Token({}, Token_type::End, 0, 0);
            return take(Token_type::End, p_, p_, 0, p_);
        } else {
            warn_unrecognized(c);
        }
    }
}

// The token of `type` whose first byte getChar has just returned, made the
// current one by its sub-scanner, its text viewed in the token's string.
Token_type LexInput::take_slowly(Token_type type) {
    token_at_ = Chunk_reader::address(p_ - 1);
    if (type == Token_type::Name)
        GetIdToken(current_token);
    else if (type == Token_type::Digit)
        GetDigitToken(current_token);
    else
        GetOperatorToken(current_token);
    text_first_ = current_token.text.data();
    text_size_ = current_token.text.size();
    op_ = type == Token_type::Operator ? op_code(text()) : Op{0};
    number_decimals_ = not_quick;
    return type;
}

// The token of `type` whose first byte getChar has just returned: begun in
// `token`, its text that byte, in a string of its own.
std::string& LexInput::begin_text(Token& token, Token_type type) {
    token.type = type;
    token.line = line;
    token.column = column;
    token.text.assign(1, static_cast<char>(last_char));
    return token.text;
}

void LexInput::GetIdToken(Token& token) {
    std::string& text = begin_text(token, Token_type::Name);
    while (is_name_byte(getChar())) text.push_back(static_cast<char>(last_char));
    put_back();
}

void LexInput::GetOperatorToken(Token& token) {
    const unsigned char c = last_char;
    std::string& text = begin_text(token, Token_type::Operator);
    if (scan::pairs(c, getChar()))
        text.push_back(static_cast<char>(last_char));
    else
        put_back();
}

// Digits with at most one full stop kept.  From the second full stop on,
// the rest of the run is consumed unkept, in place where it can be; the
// count of full stops stops at two, however long the run.  A letter or
// underscore right after the run is consumed and dropped.
void LexInput::GetDigitToken(Token& token) {
    constexpr auto in_number = [](unsigned char b) { return scan::is_digit(b) || b == '.'; };
    std::string& text = begin_text(token, Token_type::Digit);
    int dots = 0;
    std::uint64_t truncated_at = 0;
    unsigned char c = getChar();
    for (; in_number(c); c = getChar()) {
        if (c == '.' && dots < 2 && ++dots == 2) truncated_at = offset() - 1;
        if (dots < 2) {
            text.push_back(static_cast<char>(c));
        } else {
            const unsigned char* const p = scan::run_end(p_, in_number);
            column += static_cast<std::uint32_t>(p - p_);
            p_ = p;
        }
    }
    // Before the byte that ended the run, unless the input ended it.
    const std::uint64_t run_end = in_.ended() ? offset() : offset() - 1;
    if (class_of(c) == Token_type::Name) {
        if (observer_ != nullptr) observer_->dropped_letter(offset() - 1);
    } else {
        put_back();
    }
    if (dots >= 2) {
        if (observer_ != nullptr) observer_->truncated(truncated_at, run_end - truncated_at);
        if (std::ostream* const out = warnings()) *out << text << " truncated.\n";
    }
}

}  // namespace lex
