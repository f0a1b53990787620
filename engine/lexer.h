// Tokens, the byte-class table and the input scanner, LexInput, which cuts a
// stream into names, numbers and operators of one or two bytes.  It never
// throws: the input's end is a token kind, and bytes it cannot use give
// warning lines on standard output.  What holds throughout:
//
// - One cursor, `p_`, in the chunk its Chunk_reader holds, which ends in a
//   NUL; a NUL before the chunk's end is the text's own: it ends one call's
//   tokens (End) and is passed.  Only getChar refills, at the chunk's end.
// - Two ways forward.  GetToken goes byte by byte through getChar and
//   put_back (advance_slowly), which count lines and columns as reads: a
//   byte put back counts again (in "a b" the b stands in column 5).  The
//   evaluator's advance() counts neither: take_in_place, inline, takes a
//   token after at most one blank run that ends in the chunk before a byte
//   other than a line feed or a NUL, or an operator alone before a line
//   feed; anything else it leaves, `p_` untouched, to advance_slowly().
// - Offsets are an address plus the chunk's base, computed when asked; the
//   token's start is placed anew at a refill, and the run of line feeds
//   last passed is kept so that a token's length leaves out those after it.
//   Lines and columns of a place are the front end's (text_place.h).
// - The token's text is text(): a view of the chunk for a token taken in
//   place, else the token's own string, built byte by byte; current()
//   copies it into `current_token.text`.  A view lives until the next
//   token, advance_keeping's one token longer (copied aside for the slow way).
// - Without an observer a scanner pays for none: it is told on the slow way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "engine/chunk_reader.h"
#include "engine/numbers.h"

namespace lex {

// Token kinds, whose numbers are also the byte classes of `token_map`: a
// byte of class Name begins a Name, and so on.  The scanner produces Name,
// Digit, Operator and End only.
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

// An operator as the evaluator tests it: its first byte, and its second (for
// a pair) in the byte above; 0 for a token that is no operator.
using Op = std::uint16_t;
constexpr Op op_code(std::string_view text) noexcept {
    return text.empty()
               ? Op{0}
               : static_cast<Op>(static_cast<unsigned char>(text[0]) |
                                 (text.size() > 1 ? static_cast<unsigned char>(text[1]) << 8 : 0));
}
constexpr unsigned char first_byte(Op op) noexcept {
    return static_cast<unsigned char>(op);
}
constexpr bool is_pair(Op op) noexcept {
    return op > 0xFF;
}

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

// The scanner; see the top of this file.
class LexInput {
public:
    // Scans what a Chunk_reader built from `source` reads (see there).
    template <typename... Source>
    explicit LexInput(Source&&... source) : in_(std::forward<Source>(source)...), p_(in_.begin()) {}
    LexInput(const LexInput&) = delete;
    LexInput& operator=(const LexInput&) = delete;
    ~LexInput() { in_.give_back(p_); }

    // Reads the next token, makes it the current one and returns a copy (or,
    // from next(), the current one).  After the input's end, End each time.
    Token GetToken() { return next(); }
    const Token& next() {
        advance_slowly();
        return current();
    }
    const Token& current() const {
        if (text_first_ != current_token.text.data()) current_token.text.assign(text());
        return current_token;
    }

    // The evaluator's way, which copies no text: reads the next token and
    // returns its kind.  Its text(), a view of the bytes at hand, lives until
    // the next token is read.  Its reads are not counted: current()'s line
    // and column mean nothing from then on; offsets and lengths stay exact.
    Token_type advance() {
        const Token_type type = take_in_place();
        return type != Token_type::Nothing ? type : advance_slowly();
    }
    // advance(), where the current token's text is still needed: `kept` is
    // set to it, valid until advance is called again.  Only the slow way can
    // overwrite it (by a refill or in the token's string): copied aside then.
    Token_type advance_keeping(std::string_view& kept) {
        kept = text();
        if (const Token_type type = take_in_place(); type != Token_type::Nothing) return type;
        kept = kept_text_.assign(kept);
        return advance_slowly();
    }
    Token_type kind() const noexcept { return current_token.type; }
    std::string_view text() const noexcept { return {text_first_, text_size_}; }
    Op op() const noexcept { return op_; }  // op_code(text())
    // The current Digit token's value (parse_number of its text).
    double number() const {
        return number_decimals_ != not_quick ? quick_decimal_value(number_digits_, number_decimals_)
                                             : parse_number(text());
    }

    // Reports what is dropped to `observer` (not owned; null for none) and,
    // when `quiet`, writes no warning lines.  Tokens are the same either way.
    void watch(Scan_observer* observer, bool quiet) noexcept {
        observer_ = observer;
        quiet_ = quiet;
    }
    // Counts offsets from `first` instead of 0; before the first token only.
    void count_offsets_from(std::uint64_t first) noexcept {
        in_.place(first);
        token_at_ = first - in_.base();
    }
    // Where the current token's first byte stands, and how many bytes the
    // scanner has consumed; each byte of the stream counts once.
    std::uint64_t token_offset() const noexcept { return in_.base() + token_at_; }
    std::uint64_t offset() const noexcept { return in_.offset_at(p_); }
    // The bytes the current token took, line feeds and dropped bytes within
    // it included (not those after it), until the next token is read.
    std::uint64_t token_length() const noexcept {
        const std::uint64_t here = offset(), start = token_offset();
        return (line_start_ == here && line_feeds_from_ > start ? line_feeds_from_ : here) - start;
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
    // Of class Name or Digit: one test of the class.
    static bool is_name_byte(unsigned char byte) noexcept {
        constexpr unsigned name_or_digit = 1u << static_cast<unsigned>(Token_type::Name) |
                                           1u << static_cast<unsigned>(Token_type::Digit);
        return ((name_or_digit >> token_map[byte]) & 1u) != 0;
    }
    // The scanner's other tests of single bytes, for its inline steps.
    static constexpr bool is_digit(unsigned char c) noexcept { return c - unsigned{'0'} < 10; }
    static constexpr bool is_blank(unsigned char c) noexcept {
        return c == ' ' || c == '\t' || c == '\r';
    }
    static constexpr bool is_bracket(unsigned char c) noexcept {
        return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
    }
    // Whether operator `c` and the byte after it make one token: a doubled
    // operator byte other than a bracket, or anything followed by "=" or ">".
    static constexpr bool pairs(unsigned char c, unsigned char next) noexcept {
        return next == c ? !is_bracket(c) : (next == '=') | (next == '>');
    }
    // Whether getChar returns `byte` as it stands: no line feed to skip, no
    // NUL byte or chunk end to look at.
    static constexpr bool ends_in_chunk(unsigned char byte) noexcept {
        return byte != '\n' && byte != 0;
    }
    // What take_in_place asks of the byte after a token, a bit a question:
    // whether a number ends before it in place (no full stop, name byte, line
    // feed or NUL), and whether an operator before it stands alone in place
    // (no "=", ">", operator byte that doubles, line feed or NUL).
    enum Stop : std::uint8_t { number_ends = 1, operator_alone = 2 };
    static const std::array<std::uint8_t, 256> stops;

private:
    // Undoes the last getChar, unless it found the end of the input; line
    // feeds it skipped stay counted.
    void put_back() noexcept {
        if (!in_.ended()) --p_;
    }
    unsigned char get_char_slowly();
    Token_type take_in_place();
    Token_type advance_slowly();
    std::string& begin_text(Token& token, Token_type type);
    bool warns() const;
    // The current token is `type`, its text the bytes from `first` to `end`,
    // its code `op`; the cursor goes to `next`.
    Token_type take(Token_type type, const unsigned char* first, const unsigned char* end, Op op,
                    const unsigned char* next) noexcept {
        token_at_ = Chunk_reader::address(first);
        current_token.type = type;
        text_first_ = reinterpret_cast<const char*>(first);
        text_size_ = static_cast<std::size_t>(end - first);
        op_ = op;
        p_ = next;
        return type;
    }
    // The current token is a number from `first` to `end` with its point at
    // `point` (null for none), its digits the integer `digits`.
    void note_number(std::uint64_t digits, const unsigned char* first, const unsigned char* point,
                     const unsigned char* end) noexcept {
        const auto count = static_cast<std::size_t>(end - first) - (point != nullptr ? 1 : 0);
        const std::size_t decimals =
            point != nullptr ? static_cast<std::size_t>(end - point - 1) : 0;
        number_digits_ = digits;
        number_decimals_ = is_quick_decimal(digits, count, decimals) ? decimals : not_quick;
    }

    // The end of the run of digits from `p`, each taken into `digits` (past
    // 19 digits it wraps, and the caller does not use it).
    static const unsigned char* digit_run(const unsigned char* p, std::uint64_t& digits) noexcept {
        for (unsigned digit; (digit = *p - unsigned{'0'}) < 10; ++p) digits = digits * 10 + digit;
        return p;
    }
    // The end of the run from `p` that `in_run` accepts; a chunk's NUL ends it.
    template <typename Predicate>
    static const unsigned char* run_end(const unsigned char* p, Predicate in_run) noexcept {
        while (in_run(*p)) ++p;
        return p;
    }

    Chunk_reader in_;
    const unsigned char* p_;  // the cursor: the next byte to read

    std::uint32_t column = 0;
    std::uint32_t line = 1;
    unsigned char last_char = 0;
    mutable Token current_token;  // its text that of text() from current() on
    // The text's first byte and size, not side by side: copying the view
    // right after they are stored then takes two loads, each served by its
    // store, not one wider load that waits for both to land.
    const char* text_first_ = nullptr;
    Op op_ = 0;
    std::size_t text_size_ = 0;
    std::string kept_text_;  // advance_keeping's, where it cannot stay in place

    // The current Digit token's value where it is one division away: its
    // digits and decimals, else not_quick for decimals.
    static constexpr std::size_t not_quick = ~std::size_t{0};
    std::uint64_t number_digits_ = 0;
    std::size_t number_decimals_ = not_quick;

    // The token's first byte: its offset less the chunk's base, which is its
    // address while it stands in the chunk.
    std::uint64_t token_at_ = Chunk_reader::address(p_);
    std::uint64_t line_start_ = 0;       // the offset of the line's first byte
    std::uint64_t line_feeds_from_ = 0;  // the first of the last run of line feeds
    Scan_observer* observer_ = nullptr;
    bool quiet_ = false;
};

// The fast way.  Nothing here calls out, so the compiler keeps the cursor in
// scratch registers; inline, so that a caller's loop keeps it there too.
// Any step not taken here (Nothing) is advance_slowly's from `p_`.
inline Token_type LexInput::take_in_place() {
    const unsigned char* p = p_;
    if (*p == ' ') ++p;  // the one blank before most tokens
    // Blanks before a line feed or the chunk's end are left to the slow way
    // by the test of the class after them.
    if (class_of(*p) == Token_type::Whitespace) p = run_end(p + 1, is_blank);
    const unsigned char c = *p;
    const unsigned char* q = p + 1;  // the token's end
    const Token_type type = class_of(c);
    switch (type) {
        case Token_type::Name:
            q = run_end(q, is_name_byte);
            return ends_in_chunk(*q) ? take(type, p, q, 0, q) : Token_type::Nothing;
        case Token_type::Digit: {
            std::uint64_t digits = static_cast<std::uint64_t>(c - '0');
            q = digit_run(q, digits);
            const unsigned char* const point = *q == '.' ? q : nullptr;
            if (point != nullptr) q = digit_run(q + 1, digits);
            // A second full stop, a letter to drop, a line feed or a NUL.
            if ((stops[*q] & number_ends) == 0) return Token_type::Nothing;
            note_number(digits, p, point, q);
            return take(type, p, q, 0, q);
        }
        case Token_type::Operator: {
            const unsigned char n = *q;
            if ((stops[n] & operator_alone) != 0) return take(type, p, q, c, q);
            if (n == '\n' && ends_in_chunk(q[1]) && !pairs(c, q[1])) {
                // As getChar would: past the line feed, the byte after it put back.
                line_start_ = in_.offset_at(q + 1);
                line_feeds_from_ = line_start_ - 1;
                return take(type, p, q, c, q + 1);
            }
            if (!ends_in_chunk(n)) return Token_type::Nothing;
            if (!pairs(c, n)) return take(type, p, q, c, q);
            return take(type, p, q + 1, static_cast<Op>(c | n << 8), q + 1);
        }
        default:
            return Token_type::Nothing;
    }
}

}  // namespace lex
