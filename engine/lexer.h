// Tokens, the byte-class table and the input scanner.
//
// The scanner cuts an input stream into names, numbers and operators of one
// or two characters.  It never throws: the end of the input is a token kind,
// and input it cannot use gives warning lines on standard output while
// scanning goes on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "engine/byte_source.h"
#include "engine/numbers.h"

namespace lex {

// Token kinds.  The same numbers serve as the byte classes of `token_map`:
// a byte of class Name begins a token of kind Name, and so on.  The scanner
// produces Name, Digit, Operator and End only.
enum class Token_type : std::int32_t {
    Nothing = 0,
    Name = 1,
    Whitespace = 2,
    String = 3,
    Digit = 4,
    Operator = 5,
    Identifier = 6,
    End = 8,
};

// The scanner's tests of single bytes, for its inline steps and the rest.
namespace scan {

constexpr bool is_digit(unsigned char c) noexcept {
    return static_cast<unsigned>(c - '0') < 10;
}
constexpr bool is_blank(unsigned char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r';
}
constexpr bool is_bracket(unsigned char c) noexcept {
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}
// Whether operator `c` and the byte after it make one token: a doubled
// operator byte other than a bracket, or anything followed by "=" or ">".
constexpr bool pairs(unsigned char c, unsigned char next) noexcept {
    return ((next == c) & !is_bracket(c)) | (next == '=') | (next == '>');
}
// Bytes of class Name or Digit go on with a name: one test of the class.
constexpr bool continues_name(Token_type type) noexcept {
    constexpr unsigned classes = 1u << static_cast<unsigned>(Token_type::Name) |
                                 1u << static_cast<unsigned>(Token_type::Digit);
    return ((classes >> static_cast<unsigned>(type)) & 1u) != 0;
}
// Whether getChar would return `byte` as it stands: no line feed to skip,
// no NUL byte or chunk end to look at.
constexpr bool ends_in_chunk(unsigned char byte) noexcept {
    return byte != '\n' && byte != 0;
}
// The end of the run of digits from `p`, each taken into `digits` (past
// 19 digits it wraps, and the caller does not use it).
constexpr const unsigned char* digit_run(const unsigned char* p, std::uint64_t& digits) noexcept {
    for (; is_digit(*p); ++p) digits = digits * 10 + (*p - '0');
    return p;
}
// The end of the run of bytes from `p` that `in_run` accepts; the NUL
// after every chunk ends it.
template <typename Predicate>
const unsigned char* run_end(const unsigned char* p, Predicate in_run) noexcept {
    while (in_run(*p)) ++p;
    return p;
}

}  // namespace scan

struct Token {
    Token() = default;
    Token(std::string text, Token_type type, std::uint32_t line, std::uint32_t column)
        : text(std::move(text)), type(type), line(line), column(column) {}

    std::string text;  // the bytes as read; empty for End
    Token_type type = Token_type::Nothing;
    std::uint32_t line = 0;    // of the first byte; 0 for End
    std::uint32_t column = 0;  // the scanner's count; 0 for End
};

// Diagnostic printers; nothing in the evaluator calls them.
std::ostream& operator<<(std::ostream& out, Token_type type);
std::ostream& operator<<(std::ostream& out, const Token& token);

// Where a byte stands in the text.  Lines and columns count from 1; the
// column counts characters, so the continuation bytes of a UTF-8 character
// count with its first byte.
struct Text_position {
    std::uint64_t offset = 0;  // every byte counted once
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

// What a scanner drops or ignores, for callers that show it.  Offsets count
// every byte of the stream once, from where the scanner started.
class Scan_observer {
public:
    virtual ~Scan_observer() = default;
    // A byte of class Nothing where a token could begin: skipped.
    virtual void unrecognized(std::uint64_t offset) = 0;
    // The letter or underscore right after a number: consumed and dropped.
    virtual void dropped_letter(std::uint64_t offset) = 0;
    // A number's second full stop and everything after it in the run.
    virtual void truncated(std::uint64_t offset, std::uint64_t length) = 0;
};

class LexInput {
public:
    // Scans a stream that the caller keeps alive and destroys.  Reads ahead
    // in chunks; on destruction a stream that can seek is put back to just
    // after the bytes scanned.
    explicit LexInput(std::istream& stream);
    // Scans a stream of its own, destroyed with the scanner.
    explicit LexInput(std::unique_ptr<std::istream> stream);
    // Scans `text` in place; it must stay alive and unchanged meanwhile.
    explicit LexInput(const std::string& text);
    explicit LexInput(std::string&& text) = delete;  // it would not outlive the scanner
    // Scans what `source` yields, `chunk` bytes at a time at most; the
    // source must outlive the scanner.
    LexInput(Byte_source& source, std::size_t chunk);

    LexInput(const LexInput&) = delete;
    LexInput& operator=(const LexInput&) = delete;
    ~LexInput();

    // Reads the next token, makes it the current one and returns a copy.
    // Once the input is exhausted every call yields End again.
    Token GetToken() { return next(); }
    // GetToken for callers that read the current token instead of a copy.
    const Token& next() {
        advance();
        return current();
    }
    const Token& current() const {
        if (text_owed_) own_text();
        // The line of a token begun by begin_token, filled in only here.
        const Token_type type = current_token.type;
        if (type == Token_type::Name || type == Token_type::Digit || type == Token_type::Operator)
            current_token.line = static_cast<std::uint32_t>(token_line_is_now_ ? line : token_line_);
        return current_token;
    }

    // The evaluator's way through the tokens, which copies no text: reads
    // the next token and returns its kind.  Its text is text(), a view of
    // the bytes at hand, and stays valid until the next token is read.
    Token_type advance();
    Token_type kind() const noexcept { return current_token.type; }
    std::string_view text() const noexcept { return text_; }
    // The current Digit token's value (parse_number of its text).
    double number() const {
        return quick_number_ ? quick_decimal_value(number_digits_, number_decimals_)
                             : parse_number(text_);
    }
    // advance(), for a caller that still needs the current token's text
    // while it looks at the next token: `kept` is set to that text, which
    // stays valid until advance is called again.
    Token_type advance_keeping(std::string_view& kept) {
        kept = text_;
        if (!kept.empty() && kept.data() == current_token.text.data()) {
            // Built in the token's own string, which the next token reuses.
            kept_text_.swap(current_token.text);
            kept = kept_text_;
        }
        // A refill of the chunk meanwhile copies a view of it aside first.
        struct Keeping {
            LexInput& input;
            ~Keeping() { input.keeping_ = nullptr; }
        } keeping{*this};
        keeping_ = &kept;
        return advance();
    }

    // Reports what is dropped to `observer` (not owned; null for none) and,
    // when `quiet`, writes no warning lines.  Tokens are the same either way.
    void watch(Scan_observer* observer, bool quiet) noexcept {
        observer_ = observer;
        quiet_ = quiet;
    }
    // Where the current token's first byte stands in the stream, and how
    // many bytes the scanner has consumed; each byte counts once.
    std::uint64_t token_offset() const noexcept { return token_offset_; }
    std::uint64_t offset() const noexcept { return offset_at(p_); }
    // The bytes the current token took, line feeds and dropped bytes
    // within it included (not those right after it), while no further
    // token has been read.
    std::uint64_t token_length() const noexcept {
        const std::uint64_t here = offset();
        const bool after_line_feeds = line_start_ == here && line_feeds_from_ > token_offset_;
        return (after_line_feeds ? line_feeds_from_ : here) - token_offset_;
    }
    // Line and column of the current token's first byte (of the end of the
    // input for End).
    Text_position token_position() const noexcept {
        if (token_line_is_now_)
            return {token_offset_, line, token_offset_ - line_start_ - continuations_ + 1};
        return {token_offset_, token_line_,
                token_offset_ - token_line_start_ - token_continuations_ + 1};
    }

    // Counts the read in `column`, skips line feeds (counting lines) and
    // returns the byte, or 0 at the end of the input or for a NUL byte.
    unsigned char getChar() {
        ++column;
        const unsigned char c = *p_;
        if (c == '\n' || c == 0) return get_char_slowly();
        ++p_;
        last_char = c;
        return c;
    }
    // The rest of a token whose first byte getChar has just returned.
    void GetIdToken(Token& token);
    void GetDigitToken(Token& token);
    void GetOperatorToken(Token& token);

    // Byte class (a Token_type number) of every byte value.
    static const std::array<std::uint8_t, 256> token_map;
    static Token_type class_of(unsigned char byte) noexcept {
        return static_cast<Token_type>(token_map[byte]);
    }
    static bool is_name_byte(unsigned char byte) noexcept {
        return scan::continues_name(class_of(byte));
    }

private:
    // Undoes the last getChar, unless it found the end of the input; line
    // feeds it skipped stay counted.
    void put_back() noexcept {
        if (!at_end_) --p_;
    }
    unsigned char get_char_slowly();
    Token_type advance_slowly();
    Token_type operator_before_line_feed(const unsigned char* p, std::uint32_t col);
    // A line feed read, and `here` the offset of the byte after it.
    void begin_line(std::uint64_t here) noexcept {
        keep_token_line();
        ++line;
        column = 1;
        line_start_ = here;
        continuations_ = 0;
    }
    // The current token's text copied into its string, where it was left
    // as a view of the bytes at hand.
    void own_text() const {
        current_token.text.assign(text_);
        text_owed_ = false;
    }
    // `token`'s text is the `size` bytes at `first`, within the bytes at
    // hand: kept as a view for the current token, copied for another.
    void set_text(Token& token, const unsigned char* first, std::size_t size) {
        if (&token == &current_token) {
            text_ = {reinterpret_cast<const char*>(first), size};
            text_owed_ = true;
        } else {
            token.text.assign(reinterpret_cast<const char*>(first), size);
        }
    }
    // Before `token`'s text is built in its string, byte by byte.
    void own_text_of(Token& token) {
        if (&token == &current_token && text_owed_) own_text();
    }
    // After it: the current token's view is its string.
    void viewing(const Token& token) noexcept {
        if (&token == &current_token) text_ = current_token.text;
    }
    // A number that `token` holds, in digits as an integer and a count of
    // decimals; for the current token, number() works out its value.
    void note_number(const Token& token, std::uint64_t digits, std::size_t count,
                     std::size_t decimals) noexcept {
        if (&token != &current_token) return;
        quick_number_ = is_quick_decimal(digits, count, decimals);
        number_digits_ = digits;
        number_decimals_ = decimals;
    }
    bool refill();
    std::uint64_t offset_at(const unsigned char* p) const noexcept {
        return chunk_offset_ + static_cast<std::uint64_t>(p - chunk_);
    }
    void skip_blanks();
    void pass_blanks(const unsigned char*& p, std::uint32_t& col);
    void begin_token(Token& token, Token_type type, const unsigned char* first,
                     std::uint32_t col) noexcept {
        start_token(offset_at(first));
        if (&token == &current_token)
            text_owed_ = false;  // and its line is current()'s to fill in
        else
            token.line = line;
        token.column = col;
        token.type = type;
    }
    void take_name(Token& token, const unsigned char*& p, std::uint32_t& col);
    void continue_name(Token& token);
    void take_number(Token& token, const unsigned char*& p, std::uint32_t& col);
    void take_operator(Token& token, unsigned char c, const unsigned char*& p,
                       std::uint32_t& col);
    template <typename Step>
    void on_own_cursor(Step step);
    template <typename Slow>
    void on_scanner_cursor(const unsigned char*& p, std::uint32_t& col, Slow slow);
    void finish_number(Token& token, unsigned char c, int dots);
    void warn_unrecognized(unsigned char byte);
    void make_end(Token& token);
    // The current token starts at `offset`: the byte read last, or for End
    // the place where the input ended.
    // Its line, line start and continuation count are the scanner's own
    // until one of them changes, and are copied aside only then.
    void start_token(std::uint64_t offset) noexcept {
        token_offset_ = offset;
        token_line_is_now_ = true;
    }
    // Before the line, its start or its continuation count changes.
    void keep_token_line() noexcept {
        if (!token_line_is_now_) return;
        token_line_is_now_ = false;
        token_line_ = line;
        token_line_start_ = line_start_;
        token_continuations_ = continuations_;
    }

    // The bytes at hand: from `chunk_` to `end_`, the next to read at `p_`,
    // and `*end_` a NUL byte, so that every loop over a class of bytes
    // stops at the end without a test of its own.  A NUL at `end_` is the
    // chunk's end, one before it a NUL byte of the text.
    const unsigned char* chunk_;
    const unsigned char* p_;
    const unsigned char* end_;
    std::uint64_t chunk_offset_ = 0;  // of `chunk_` in the stream
    bool at_end_ = false;             // a read found the end of the input

    std::istream* stream_ = nullptr;  // the stream read through `stream_source_`
    std::unique_ptr<std::istream> owned_stream_;
    std::unique_ptr<Byte_source> stream_source_;
    Byte_source* source_ = nullptr;  // null for a text scanned in place
    std::unique_ptr<unsigned char[]> buffer_;  // chunk + 1 bytes, for a source
    std::size_t chunk_size_ = 0;

    std::uint32_t column = 0;
    std::uint32_t line = 1;
    unsigned char last_char = 0;
    // Its text is filled in from `text_` only when a caller asks for the
    // token itself (current, next, GetToken).
    mutable Token current_token;
    std::string_view text_;
    mutable bool text_owed_ = false;
    // advance_keeping's text, where it cannot stay where it is.
    std::string_view* keeping_ = nullptr;
    std::string kept_text_;

    // The current Digit token's value, where it is one division away.
    bool quick_number_ = false;
    std::uint64_t number_digits_ = 0;
    std::size_t number_decimals_ = 0;

    std::uint64_t token_offset_ = 0;
    // For positions in characters: where the current line starts, and how
    // many UTF-8 continuation bytes it has had so far.  Such bytes begin no
    // token, so each passes the unrecognised-byte path, which counts it.
    std::uint64_t line_start_ = 0;
    std::uint64_t line_feeds_from_ = 0;  // the first of the last run of line feeds
    std::uint64_t continuations_ = 0;
    std::uint64_t token_line_ = 1;
    std::uint64_t token_line_start_ = 0;
    std::uint64_t token_continuations_ = 0;
    // Whether the three above are still those of the scanner itself.
    bool token_line_is_now_ = true;
    Scan_observer* observer_ = nullptr;
    bool quiet_ = false;
};

// The common tokens, each within the chunk and ended by a byte that is
// neither a line feed nor a NUL, and the runs of blanks before them; the
// cursor is committed only at a token's end, so that anything else starts
// over from the last step in advance_slowly.  Nothing here calls out, so
// the compiler keeps the loop in scratch registers; inline, so that a
// caller's loop keeps the cursor in them too.
inline Token_type LexInput::advance() {
    const unsigned char* p = p_;
    std::uint32_t col = column;
    for (;;) {
        const unsigned char c = *p;
        const Token_type type = class_of(c);
        if (type == Token_type::Whitespace) {
            const unsigned char* const q = scan::run_end(p + 1, scan::is_blank);
            if (!scan::ends_in_chunk(*q)) break;
            // The run, and the byte after it read and put back.
            col += static_cast<std::uint32_t>(q - p) + 1;
            p = q;
            continue;
        }
        // The token runs from p to q; the column after it counts it and
        // the byte after it, read (and put back unless an operator took it).
        const unsigned char* q = p + 1;
        std::uint32_t col_after;
        if (type == Token_type::Name) {
            q = scan::run_end(q, is_name_byte);
            if (!scan::ends_in_chunk(*q)) break;
            col_after = col + static_cast<std::uint32_t>(q - p) + 1;
        } else if (type == Token_type::Digit) {
            std::uint64_t digits = static_cast<std::uint64_t>(c - '0');
            q = scan::digit_run(q, digits);
            const unsigned char* const point = *q == '.' ? q : nullptr;
            if (point != nullptr) q = scan::digit_run(q + 1, digits);
            // A second full stop, a letter to drop, a line feed or a NUL.
            if (*q == '.' || class_of(*q) == Token_type::Name || !scan::ends_in_chunk(*q)) break;
            const auto digit_count = static_cast<std::size_t>(q - p) - (point != nullptr ? 1 : 0);
            note_number(current_token, digits, digit_count,
                        point != nullptr ? static_cast<std::size_t>(q - point - 1) : 0);
            col_after = col + static_cast<std::uint32_t>(q - p) + 1;
        } else if (type == Token_type::Operator) {
            const unsigned char n = *q;
            if (n == '\n') return operator_before_line_feed(p, col);
            if (n == 0) break;
            q += scan::pairs(c, n) ? 1 : 0;
            col_after = col + 2;
        } else {
            break;
        }
        begin_token(current_token, type, p, col + 1);
        set_text(current_token, p, static_cast<std::size_t>(q - p));
        p_ = q;
        column = col_after;
        return type;
    }
    p_ = p;
    column = col;
    return advance_slowly();
}

}  // namespace lex
