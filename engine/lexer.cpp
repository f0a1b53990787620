#include "engine/lexer.h"

#include <iostream>

namespace lex {

namespace {

constexpr std::array<std::uint8_t, 256> make_token_map() {
    std::array<std::uint8_t, 256> map{};
    auto set = [&map](unsigned from, unsigned to, Token_type type) {
        for (unsigned b = from; b <= to; ++b) map[b] = static_cast<std::uint8_t>(type);
    };
    set(0x00, 0xFF, Token_type::Nothing);
    // The 29 operator bytes: ! " # $ % & ' ( ) * + , - . / : ; < = > @ [ \ ] ^ ` { } ~
    set(0x21, 0x2F, Token_type::Operator);
    set(0x3A, 0x3E, Token_type::Operator);
    set(0x40, 0x40, Token_type::Operator);
    set(0x5B, 0x5E, Token_type::Operator);
    set(0x60, 0x60, Token_type::Operator);
    set(0x7B, 0x7B, Token_type::Operator);
    set(0x7D, 0x7E, Token_type::Operator);
    set('A', 'Z', Token_type::Name);
    set('a', 'z', Token_type::Name);
    set('_', '_', Token_type::Name);
    set('0', '9', Token_type::Digit);
    set('\t', '\t', Token_type::Whitespace);
    set(' ', ' ', Token_type::Whitespace);
    return map;
}

const char* type_name(Token_type type) {
    switch (type) {
        case Token_type::Nothing:
            return "Nothing";
        case Token_type::Name:
            return "Name";
        case Token_type::Whitespace:
            return "Whitespace";
        case Token_type::String:
            return "String";
        case Token_type::Digit:
            return "Digit";
        case Token_type::Operator:
            return "Operator";
        case Token_type::Identifier:
            return "Identifier";
        default:
            return "";
    }
}

bool is_bracket(unsigned char c) {
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

bool is_blank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// Constant-initialised, so the table is complete before any dynamic
// initialiser or `main` runs.
constinit const std::array<std::uint8_t, 256> LexInput::token_map = make_token_map();

std::ostream& operator<<(std::ostream& out, Token_type type) {
    return out << type_name(type);
}

std::ostream& operator<<(std::ostream& out, const Token& token) {
    return out << '[' << token.text << "] of type: [" << token.type << "] Line:" << token.line
               << ':' << token.column;
}

LexInput::LexInput(std::istream& stream) : owns_stream(false), stream(&stream) {
    sync_with_stream();
}

LexInput::LexInput(std::unique_ptr<std::istream> owned)
    : owns_stream(owned != nullptr), stream(owned.get()), owned_(std::move(owned)) {
    sync_with_stream();
}

LexInput::~LexInput() = default;  // `owned_` deletes the stream when it is ours

void LexInput::sync_with_stream() {
    buffer_ = stream->rdbuf();
    const std::ios_base::iostate state = stream->rdstate();
    good_ = state == std::ios_base::goodbit;
    eof_ = (state & std::ios_base::eofbit) != 0;
}

void LexInput::fail(std::ios_base::iostate state) {
    good_ = false;
    eof_ = eof_ || (state & std::ios_base::eofbit) != 0;
    stream->setstate(state);
}

// What istream::get() does when it cannot read: a stream that was not good
// gets its fail bit, one at its end the end-of-file and fail bits.
unsigned char LexInput::read_failed() {
    fail(good_ ? std::ios_base::eofbit | std::ios_base::failbit : std::ios_base::failbit);
    last_char = 0;
    return 0;
}

void LexInput::make_end(Token& token) {
    token.text.clear();
    token.type = Token_type::End;
    token.line = 0;
    token.column = 0;
}

void LexInput::warn_unrecognized(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) ++continuations_;
    if (observer_ != nullptr) observer_->unrecognized(offset_ - 1);
    if (quiet_) return;
    std::cout << "Warning unrecognized character: ";
    std::cout.put(static_cast<char>(byte));
    std::cout << '\n';
}

const Token& LexInput::next() {
    sync_with_stream();
    unsigned char c = 0;
    bool again = false;  // c is the byte after a run of blanks, to be read again
    for (;;) {
        if (again) {
            // The byte that ended a run of blanks is pushed back and read
            // again; done in place, since nothing outside this call could
            // see the stream in between.  The second read counts a column.
            ++column;
            again = false;
        } else {
            if (eof_) break;
            c = getChar();
        }
        if (c == 0) break;
        switch (class_of(c)) {
            case Token_type::Whitespace:
                do c = getChar();
                while (is_blank(c));
                again = good_;  // at the end a put-back would do nothing
                continue;
            case Token_type::Name:
                GetIdToken(current_token);
                return current_token;
            case Token_type::Digit:
                GetDigitToken(current_token);
                return current_token;
            case Token_type::Operator:
                GetOperatorToken(current_token);
                return current_token;
            default:
                warn_unrecognized(c);
                continue;
        }
    }
    start_token(offset_);
    make_end(current_token);
    return current_token;
}

void LexInput::GetIdToken(Token& token) {
    start_token(offset_ - 1);
    token.line = line;
    token.column = column;
    token.type = Token_type::Name;
    token.text.clear();
    unsigned char c = last_char;
    while (class_of(c) == Token_type::Name || class_of(c) == Token_type::Digit) {
        token.text.push_back(static_cast<char>(c));
        c = getChar();
    }
    put_back();
}

void LexInput::GetDigitToken(Token& token) {
    start_token(offset_ - 1);
    token.line = line;
    token.column = column;
    token.type = Token_type::Digit;
    token.text.clear();
    int dots = 0;  // saturates at 2: a run may hold any number of full stops
    std::uint64_t truncated_at = 0;
    unsigned char c = last_char;
    // From the second full stop on, the rest of the run is consumed unkept.
    while (class_of(c) == Token_type::Digit || c == '.') {
        if (c == '.' && dots < 2 && ++dots == 2) truncated_at = offset_ - 1;
        if (dots < 2) token.text.push_back(static_cast<char>(c));
        c = getChar();
    }
    const std::uint64_t run_end = good_ ? offset_ - 1 : offset_;  // before the byte that ended it
    // A letter or underscore right after a number is consumed and dropped.
    if (class_of(c) == Token_type::Name) {
        if (observer_ != nullptr) observer_->dropped_letter(offset_ - 1);
    } else {
        put_back();
    }
    if (dots >= 2) {
        if (observer_ != nullptr) observer_->truncated(truncated_at, run_end - truncated_at);
        if (!quiet_) std::cout << token.text << " truncated.\n";
    }
}

void LexInput::GetOperatorToken(Token& token) {
    start_token(offset_ - 1);
    token.line = line;
    token.column = column;
    token.type = Token_type::Operator;
    const unsigned char c = last_char;
    token.text.clear();
    token.text.push_back(static_cast<char>(c));
    const unsigned char n = getChar();
    if ((n == c && !is_bracket(c)) || n == '=' || n == '>')
        token.text.push_back(static_cast<char>(n));
    else
        put_back();
}

}  // namespace lex
