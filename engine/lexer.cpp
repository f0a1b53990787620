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
using scan::pass_run;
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
        if (in_place && c != '.' && !name) stops[b] |= LexInput::number_ends;
        if (in_place && c != '=' && c != '>') stops[b] |= LexInput::operator_alone;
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

// A letter or underscore right after a number, consumed, at `offset`.
void LexInput::drop_letter(std::uint64_t offset) {
    if (observer_ != nullptr) observer_->dropped_letter(offset);
}

// The rest of a run of blanks past a line feed, a NUL byte or the chunk's
// end, with `p_` at it; line feeds within the run are passed too.
void LexInput::skip_blanks() {
    while (is_blank(getChar()))
        if (pass_run(p_, column, is_blank)) return;
    put_back();
}

// The slow path: advance() from the step it could not take in place, on
// the scanner's own cursor.
Token_type LexInput::advance_slowly() {
    for (;;) {
        const unsigned char c = getChar();
        switch (class_of(c)) {
            case Token_type::Whitespace:
                if (!pass_run(p_, column, is_blank)) skip_blanks();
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

// A name whose first byte getChar has just returned: its run of name bytes
// within the chunk in one step; where line feeds or the chunk's end follow,
// the name goes on with what comes after them.
void LexInput::GetIdToken(Token& token) {
    const unsigned char* const first = p_ - 1;
    begin_token(token, Token_type::Name, first, column);
    bool in_chunk = pass_run(p_, column, is_name_byte);
    set_text(token, first, static_cast<std::size_t>(p_ - first));
    if (in_chunk) return;
    own_text_of(token);  // before the chunk it views is refilled
    while (!in_chunk && is_name_byte(getChar())) {
        const unsigned char* const from = p_ - 1;
        in_chunk = pass_run(p_, column, is_name_byte);
        token.text.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(p_ - from));
    }
    if (!in_chunk) put_back();
    viewing(token);
}

// A number whose first byte getChar has just returned: digits with at most
// one full stop within the chunk in one step; the rest, a second full stop
// included, in finish_number.
void LexInput::GetDigitToken(Token& token) {
    const unsigned char* const first = p_ - 1;
    begin_token(token, Token_type::Digit, first, column);
    if (&token == &current_token) quick_number_ = false;
    int dots = *first == '.' ? 1 : 0;
    // The digits as an integer, for the value.
    std::uint64_t digits = 0;
    const unsigned char* q = dots == 0 ? scan::digit_run(first, digits) : run_end(p_, is_digit);
    const unsigned char* point = nullptr;
    if (dots == 0 && *q == '.') {
        dots = 1;
        point = q;
        q = scan::digit_run(q + 1, digits);
    }
    set_text(token, first, static_cast<std::size_t>(q - first));
    column += static_cast<std::uint32_t>(q - p_);
    p_ = q;
    const unsigned char after = *p_;
    if (ends_in_chunk(after) && !is_digit(after) && after != '.') {
        if (*first != '.') note_number(token, digits, first, point, q);
        ++column;                                         // the byte after the number, read
        if (class_of(after) != Token_type::Name) return;  // and put back
        ++p_;                                             // or, a letter, dropped
        drop_letter(offset() - 1);
        return;
    }
    own_text_of(token);  // before the chunk it views is refilled
    finish_number(token, getChar(), dots);
}

// An operator whose byte getChar has just returned, and the byte after it
// where the two pair.
void LexInput::GetOperatorToken(Token& token) {
    const unsigned char c = last_char;
    begin_token(token, Token_type::Operator, p_ - 1, column);
    if (const unsigned char n = *p_; ends_in_chunk(n)) {
        ++column;  // read, and put back unless it pairs
        const bool paired = pairs(c, n);
        set_text(token, p_ - 1, paired ? 2 : 1);
        if (&token == &current_token) op_ = static_cast<Op>(c | (paired ? n << 8 : 0));
        p_ += paired ? 1 : 0;
        return;
    }
    token.text.assign(1, static_cast<char>(c));
    if (const unsigned char m = getChar(); pairs(c, m))
        token.text.push_back(static_cast<char>(m));
    else
        put_back();
    viewing(token);
    if (&token == &current_token) op_ = op_code(token.text);
}

// The number's run from `c`, a byte just read, with `dots` full stops so
// far.  From the second full stop on, the rest of the run is consumed
// unkept; the count of full stops stops at two, however long the run.
void LexInput::finish_number(Token& token, unsigned char c, int dots) {
    constexpr auto in_number = [](unsigned char b) { return is_digit(b) || b == '.'; };
    std::uint64_t truncated_at = 0;
    while (in_number(c)) {
        if (c == '.' && dots < 2 && ++dots == 2) truncated_at = offset() - 1;
        if (dots < 2) {
            token.text.push_back(static_cast<char>(c));
        } else {
            const unsigned char* const p = run_end(p_, in_number);
            column += static_cast<std::uint32_t>(p - p_);
            p_ = p;
        }
        c = getChar();
    }
    // Before the byte that ended the run, unless the input ended it.
    const std::uint64_t run_end_offset = at_end_ ? offset() : offset() - 1;
    if (class_of(c) == Token_type::Name)
        drop_letter(offset() - 1);
    else
        put_back();
    if (dots >= 2) {
        if (observer_ != nullptr) observer_->truncated(truncated_at, run_end_offset - truncated_at);
        if (std::ostream* const out = warnings()) *out << token.text << " truncated.\n";
    }
    viewing(token);
}

}  // namespace lex
