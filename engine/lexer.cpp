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
        for (const unsigned char b : bytes) map[b] = static_cast<std::uint8_t>(type);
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
        const bool doubles = type == Token_type::Operator && !LexInput::is_bracket(b);
        if (!LexInput::ends_in_chunk(b)) continue;
        if (b != '.' && type != Token_type::Name) stops[b] |= LexInput::number_ends;
        if (b != '=' && b != '>' && !doubles) stops[b] |= LexInput::operator_alone;
    }
    return stops;
}

}  // namespace

// Constant-initialised, so the table is complete before any dynamic
// initialiser or `main` runs.
constinit const std::array<std::uint8_t, 256> LexInput::token_map = make_token_map();
constinit const std::array<std::uint8_t, 256> LexInput::stops = make_stops();

// A kind's printable name by number; End and the unused 7 print as nothing.
std::ostream& operator<<(std::ostream& out, Token_type type) {
    constexpr const char* names[] = {"Nothing", "Name",     "Whitespace", "String",
                                     "Digit",   "Operator", "Identifier"};
    const auto n = static_cast<std::size_t>(type);
    return out << (n < std::size(names) ? names[n] : "");
}

std::ostream& operator<<(std::ostream& out, const Token& token) {
    return out << '[' << token.text << "] of type: [" << token.type << "] Line:" << token.line
               << ':' << token.column;
}

// getChar past its common case: line feeds, NUL bytes and chunk ends (the
// next chunk read, the token's start placed anew).
unsigned char LexInput::get_char_slowly() {
    for (;;) {
        const unsigned char c = *p_;
        if (c == 0) {
            if (p_ == in_.end()) {
                const std::uint64_t token = token_offset();
                const bool more = in_.refill();
                p_ = more ? in_.begin() : in_.end();
                token_at_ = token - in_.base();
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
        if (line_start_ != here - 1) line_feeds_from_ = here - 1;  // a new run
        line_start_ = here;
        ++line;
        column = 1;
    }
}

// Whether warning lines are written: to standard output, after the
// statement's owed label; not by a quiet scanner.
bool LexInput::warns() const {
    if (!quiet_) pay_trace_label();
    return !quiet_;
}

// The slow way, which advance() takes from any step it cannot take in
// place: the byte-by-byte algorithm, through getChar and put_back.  A
// sub-scanner's token becomes the current one, its text in its own string.
Token_type LexInput::advance_slowly() {
    for (;;) {
        const unsigned char c = getChar();
        const Token_type type = class_of(c);
        if (type == Token_type::Whitespace) {
            while (is_blank(getChar())) {
            }
            put_back();
        } else if (type != Token_type::Nothing) {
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
        } else if (c == 0) {
            current_token = Token({}, Token_type::End, 0, 0);
            return take(Token_type::End, p_, p_, 0, p_);
        } else {
            if (observer_ != nullptr) observer_->unrecognized(offset() - 1);
            if (warns())
                (std::cout << "Warning unrecognized character: ").put(static_cast<char>(c)) << '\n';
        }
    }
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
    if (!pairs(c, getChar())) return put_back();
    text.push_back(static_cast<char>(last_char));
}

// Digits with at most one full stop kept.  From a second full stop on, the
// rest of the run is consumed unkept, in place where it can be, however
// long.  A letter or underscore right after the run is consumed and dropped.
void LexInput::GetDigitToken(Token& token) {
    constexpr auto in_number = [](unsigned char b) { return is_digit(b) || b == '.'; };
    std::string& text = begin_text(token, Token_type::Digit);
    bool point = false;
    unsigned char c = getChar();
    for (; is_digit(c) || (c == '.' && !point); c = getChar()) {
        point |= c == '.';
        text.push_back(static_cast<char>(c));
    }
    const bool truncated = c == '.';
    const std::uint64_t truncated_at = offset() - 1;
    for (; in_number(c); c = getChar()) {
        const unsigned char* const p = run_end(p_, in_number);
        column += static_cast<std::uint32_t>(p - p_);
        p_ = p;
    }
    // Before the byte that ended the run, unless the input ended it.
    const std::uint64_t run_end = in_.ended() ? offset() : offset() - 1;
    if (class_of(c) != Token_type::Name)
        put_back();
    else if (observer_ != nullptr)
        observer_->dropped_letter(offset() - 1);
    if (!truncated) return;
    if (observer_ != nullptr) observer_->truncated(truncated_at, run_end - truncated_at);
    if (warns()) std::cout << text << " truncated.\n";
}

}  // namespace lex
