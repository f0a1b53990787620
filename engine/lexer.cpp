// The scanner's construction, its refill and its slow path; what they
// keep true is stated at the top of lexer.h.
#include "engine/lexer.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include "engine/numbers.h"
#include "engine/trace.h"

namespace lex {

using scan::ends_in_chunk;
using scan::is_blank;
using scan::is_digit;
using scan::pairs;
using scan::run_end;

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

constexpr std::array<std::uint8_t, 256> make_stops() {
    const std::array<std::uint8_t, 256> map = make_token_map();
    std::array<std::uint8_t, 256> stops{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const bool in_place = ends_in_chunk(c);
        const bool name = map[b] == static_cast<std::uint8_t>(Token_type::Name);
        const bool doubles = map[b] == static_cast<std::uint8_t>(Token_type::Operator) &&
                             !scan::is_bracket(c);
        if (in_place && c != '.' && !name) stops[b] |= LexInput::number_ends;
        if (in_place && c != '=' && c != '>' && !doubles) stops[b] |= LexInput::operator_alone;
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

// The byte tests of the header, held to the class table.
constexpr bool byte_tests_agree_with_the_class_table() {
    const std::array<std::uint8_t, 256> map = make_token_map();
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const auto type = static_cast<Token_type>(map[b]);
        if (scan::is_digit(c) != (type == Token_type::Digit)) return false;
        if (scan::continues_name(type) != (type == Token_type::Name || type == Token_type::Digit))
            return false;
    }
    return true;
}
static_assert(byte_tests_agree_with_the_class_table());

// The chunk of a scanner that has read nothing yet: empty, with its NUL.
constexpr unsigned char no_bytes[1] = {0};

// A stream as a source: takes what its buffer holds, or waits for at least
// one byte when it holds none, so that a pipe's bytes are scanned as they
// come.  At the end the stream gets the end-of-file and fail bits, as
// istream::get() gives them.
class Stream_source final : public Byte_source {
public:
    explicit Stream_source(std::istream& stream) : stream_(stream) {}

    std::size_t read(char* to, std::size_t size) override {
        std::streambuf* const buffer = stream_.rdbuf();
        if (!stream_.good() || buffer == nullptr) return ended();
        std::streamsize available = buffer->in_avail();
        if (available <= 0) {
            using traits = std::char_traits<char>;
            if (available < 0 || traits::eq_int_type(buffer->sgetc(), traits::eof()))
                return ended();
            available = std::max<std::streamsize>(buffer->in_avail(), 1);
        }
        const std::streamsize got = buffer->sgetn(
            to, std::min(available, static_cast<std::streamsize>(std::min<std::size_t>(
                                        size, std::numeric_limits<std::streamsize>::max()))));
        return got > 0 ? static_cast<std::size_t>(got) : ended();
    }

private:
    std::size_t ended() {
        stream_.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return 0;
    }

    std::istream& stream_;
};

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

LexInput::LexInput(std::istream& stream) : LexInput(std::unique_ptr<std::istream>()) {
    stream_ = &stream;
    stream_source_ = std::make_unique<Stream_source>(stream);
    source_ = stream_source_.get();
}

LexInput::LexInput(std::unique_ptr<std::istream> owned)
    : chunk_(no_bytes),
      p_(no_bytes),
      end_(no_bytes),
      stream_(owned.get()),
      owned_stream_(std::move(owned)),
      chunk_size_(default_chunk) {
    count_offsets_from(0);
    if (stream_ == nullptr) return;
    stream_source_ = std::make_unique<Stream_source>(*stream_);
    source_ = stream_source_.get();
}

LexInput::LexInput(const std::string& text)
    : chunk_(reinterpret_cast<const unsigned char*>(text.c_str())),
      p_(chunk_),
      end_(chunk_ + text.size()) {
    count_offsets_from(0);
}

LexInput::LexInput(Byte_source& source, std::size_t chunk)
    : chunk_(no_bytes),
      p_(no_bytes),
      end_(no_bytes),
      source_(&source),
      chunk_size_(std::max<std::size_t>(chunk, 1)) {
    count_offsets_from(0);
}

// The bytes read ahead go back to a stream that is not ours, where it can
// seek, so that its next reader starts right after the last token.
LexInput::~LexInput() {
    if (stream_ == nullptr || owned_stream_ != nullptr || p_ == end_) return;
    if (std::streambuf* const buffer = stream_->rdbuf(); buffer != nullptr)
        buffer->pubseekoff(-static_cast<std::streamoff>(end_ - p_), std::ios_base::cur,
                           std::ios_base::in);
}

// The next chunk from the source, once the last is used up; false at the
// end of the input, which stays the end from then on.
bool LexInput::refill() {
    if (at_end_ || source_ == nullptr) {
        at_end_ = true;
        return false;
    }
    if (buffer_ == nullptr)
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(chunk_size_ + 1);
    if (keeping_ != nullptr) {
        const std::less_equal<> not_after;
        const auto* const kept = reinterpret_cast<const unsigned char*>(keeping_->data());
        if (not_after(buffer_.get(), kept) && not_after(kept, buffer_.get() + chunk_size_)) {
            kept_text_.assign(*keeping_);
            *keeping_ = kept_text_;
        }
    }
    const std::uint64_t next_offset = offset_at(end_);
    const std::size_t got = source_->read(reinterpret_cast<char*>(buffer_.get()), chunk_size_);
    const std::uint64_t token_offset = this->token_offset();
    chunk_ = p_ = buffer_.get();
    place_chunk(next_offset);
    start_token(token_offset);
    end_ = chunk_ + got;
    buffer_[got] = 0;
    at_end_ = got == 0;
    return !at_end_;
}

// getChar past its common case: line feeds, NUL bytes and chunk ends.
unsigned char LexInput::get_char_slowly() {
    for (bool line_feeds = false;;) {
        const unsigned char c = *p_;
        if (c == 0) {
            if (p_ == end_ && refill()) continue;
            if (p_ != end_) ++p_;  // a NUL byte of the text
            last_char = 0;
            return 0;
        }
        ++p_;
        last_char = c;
        if (c != '\n') return c;
        const std::uint64_t here = offset();
        if (!line_feeds) line_feeds_from_ = here - 1;
        line_feeds = true;
        begin_line(here);
    }
}

void LexInput::make_end(Token& token) {
    token.text.clear();
    text_ = {};
    op_ = 0;
    token.type = Token_type::End;
    token.line = 0;
    token.column = 0;
}

// Where a warning line goes: to standard output, after the statement's
// owed label; nowhere from a quiet scanner.
std::ostream* LexInput::warnings() const {
    if (quiet_) return nullptr;
    pay_trace_label();
    return &std::cout;
}

void LexInput::warn_unrecognized(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) {
        keep_token_line();
        ++continuations_;
    }
    if (observer_ != nullptr) observer_->unrecognized(offset() - 1);
    if (std::ostream* const out = warnings()) {
        *out << "Warning unrecognized character: ";
        out->put(static_cast<char>(byte));
        *out << '\n';
    }
}

// The slow path, which advance() takes from any step it cannot take in
// place: the byte-by-byte algorithm, through getChar and put_back.
Token_type LexInput::advance_slowly() {
    for (;;) {
        const unsigned char c = getChar();
        switch (class_of(c)) {
            case Token_type::Whitespace:
                while (is_blank(getChar())) {
                }
                put_back();
                continue;
            case Token_type::Name:
                GetIdToken(current_token);
                break;
            case Token_type::Digit:
                GetDigitToken(current_token);
                break;
            case Token_type::Operator:
                GetOperatorToken(current_token);
                break;
            default:
                if (c == 0) {
                    start_token(offset());
                    make_end(current_token);
                    return Token_type::End;
                }
                warn_unrecognized(c);
                continue;
        }
        return current_token.type;
    }
}

// The token of `type` whose first byte getChar has just returned: begun in
// `token`, its text that byte, in a string of its own.
std::string& LexInput::begin_text(Token& token, Token_type type) {
    begin_token(token, type, p_ - 1, column);
    token.text.assign(1, static_cast<char>(last_char));
    return token.text;
}

// The token is complete; the current token's text is viewed in its string.
void LexInput::end_text(const Token& token) noexcept {
    if (&token == &current_token) text_ = current_token.text;
}

void LexInput::GetIdToken(Token& token) {
    std::string& text = begin_text(token, Token_type::Name);
    while (is_name_byte(getChar())) text.push_back(static_cast<char>(last_char));
    put_back();
    end_text(token);
}

void LexInput::GetOperatorToken(Token& token) {
    const unsigned char c = last_char;
    std::string& text = begin_text(token, Token_type::Operator);
    if (pairs(c, getChar()))
        text.push_back(static_cast<char>(last_char));
    else
        put_back();
    end_text(token);
    if (&token == &current_token) op_ = op_code(text);
}

// Digits with at most one full stop kept.  From the second full stop on,
// the rest of the run is consumed unkept, in place where it can be; the
// count of full stops stops at two, however long the run.  A letter or
// underscore right after the run is consumed and dropped.
void LexInput::GetDigitToken(Token& token) {
    constexpr auto in_number = [](unsigned char b) { return is_digit(b) || b == '.'; };
    std::string& text = begin_text(token, Token_type::Digit);
    if (&token == &current_token) quick_number_ = false;
    int dots = 0;
    std::uint64_t truncated_at = 0;
    unsigned char c = getChar();
    for (; in_number(c); c = getChar()) {
        if (c == '.' && dots < 2 && ++dots == 2) truncated_at = offset() - 1;
        if (dots < 2) {
            text.push_back(static_cast<char>(c));
        } else {
            const unsigned char* const p = run_end(p_, in_number);
            column += static_cast<std::uint32_t>(p - p_);
            p_ = p;
        }
    }
    // Before the byte that ended the run, unless the input ended it.
    const std::uint64_t run_end_offset = at_end_ ? offset() : offset() - 1;
    if (class_of(c) == Token_type::Name) {
        if (observer_ != nullptr) observer_->dropped_letter(offset() - 1);
    } else {
        put_back();
    }
    if (dots >= 2) {
        if (observer_ != nullptr) observer_->truncated(truncated_at, run_end_offset - truncated_at);
        if (std::ostream* const out = warnings()) *out << text << " truncated.\n";
    }
    end_text(token);
}

}  // namespace lex
