// Tokens, the byte-class table and the input scanner.
//
// The scanner cuts an input stream into names, numbers and operators of one
// or two characters.  It never throws: the end of the input is a token kind,
// and input it cannot use gives warning lines on standard output while
// scanning goes on.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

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
    // Scans a stream that the caller keeps alive and destroys.
    explicit LexInput(std::istream& stream);
    // Scans a stream of its own, destroyed with the scanner.
    explicit LexInput(std::unique_ptr<std::istream> stream);

    LexInput(const LexInput&) = delete;
    LexInput& operator=(const LexInput&) = delete;
    ~LexInput();

    // Reads the next token, makes it the current one and returns a copy.
    // Once the input is exhausted every call yields End again.
    Token GetToken() { return next(); }
    // GetToken for callers that read the current token instead of a copy.
    const Token& next();
    const Token& current() const noexcept { return current_token; }
    // Hands the current token's text to the caller, leaving it empty; for a
    // caller that keeps the text and fetches the next token at once.
    std::string take_text() noexcept { return std::move(current_token.text); }

    // Reports what is dropped to `observer` (not owned; null for none) and,
    // when `quiet`, writes no warning lines.  Tokens are the same either way.
    void watch(Scan_observer* observer, bool quiet) noexcept {
        observer_ = observer;
        quiet_ = quiet;
    }
    // Where the current token's first byte stands in the stream, and how
    // many bytes the scanner has consumed; each byte counts once.
    std::uint64_t token_offset() const noexcept { return token_offset_; }
    std::uint64_t offset() const noexcept { return offset_; }
    // The bytes the current token took, line feeds and dropped bytes
    // within it included (not those right after it), while no further
    // token has been read.
    std::uint64_t token_length() const noexcept {
        const bool after_line_feeds = line_start_ == offset_ && line_feeds_from_ > token_offset_;
        return (after_line_feeds ? line_feeds_from_ : offset_) - token_offset_;
    }
    // Line and column of the current token's first byte (of the end of the
    // input for End).
    Text_position token_position() const noexcept {
        return {token_offset_, token_line_,
                token_offset_ - token_line_start_ - token_continuations_ + 1};
    }

    // Counts the read in `column`, skips line feeds (counting lines) and
    // returns the byte, or 0 at the end of the input or for a NUL byte.
    unsigned char getChar() {
        ++column;
        for (bool line_feeds = false;;) {
            const int c = good_ ? buffer_->sbumpc() : std::char_traits<char>::eof();
            if (c == std::char_traits<char>::eof()) return read_failed();
            ++offset_;
            last_char = static_cast<unsigned char>(c);
            if (last_char != '\n') return last_char;
            if (!line_feeds) line_feeds_from_ = offset_ - 1;
            line_feeds = true;
            ++line;
            column = 1;
            line_start_ = offset_;
            continuations_ = 0;
        }
    }
    void GetIdToken(Token& token);
    void GetDigitToken(Token& token);
    void GetOperatorToken(Token& token);

    // Byte class (a Token_type number) of every byte value.
    static const std::array<std::uint8_t, 256> token_map;
    static Token_type class_of(unsigned char byte) noexcept {
        return static_cast<Token_type>(token_map[byte]);
    }

private:
    // The stream's one-character put-back of the byte read last; a failed
    // stream is left as it is, as istream::putback() leaves it.
    void put_back() {
        if (!good_) return;
        if (buffer_->sputbackc(static_cast<char>(last_char)) == std::char_traits<char>::eof())
            fail(std::ios_base::badbit);
        else
            --offset_;
    }
    unsigned char read_failed();
    void fail(std::ios_base::iostate state);
    void sync_with_stream();
    void warn_unrecognized(unsigned char byte);
    void make_end(Token& token);
    // The current token starts at the byte read last (or, for End, here).
    void start_token(std::uint64_t offset) noexcept {
        token_offset_ = offset;
        token_line_ = line;
        token_line_start_ = line_start_;
        token_continuations_ = continuations_;
    }

    bool owns_stream;
    std::istream* stream;
    std::uint32_t column = 0;
    std::uint32_t line = 1;
    unsigned char last_char = 0;
    Token current_token;

    std::unique_ptr<std::istream> owned_;  // set exactly when owns_stream
    // The stream's buffer and whether the stream is good or at its end, read from the
    // stream at the start of every token.  Within a token only this scanner
    // touches the stream, and it changes the stream's state and `good_`
    // together; so bytes come straight from the buffer, one sbumpc each.
    std::streambuf* buffer_;
    bool good_;
    bool eof_;
    std::uint64_t offset_ = 0;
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
    Scan_observer* observer_ = nullptr;
    bool quiet_ = false;
};

}  // namespace lex
