// The evaluator: statements of expressions and assignments over doubles,
// computed as they are recognised, without a parse tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "engine/functions.h"
#include "engine/hints.h"
#include "engine/lexer.h"
#include "engine/name_index.h"

namespace lex {

// Every reported error: its message has already gone to standard error.
struct Scanner_Error {
    std::string message;
};

// The input ended inside a statement; never leaves Parser::eval.
struct Scanner_EOF {};

class Scanner {
public:
    // Writes the message and "\n" to standard error, then throws
    // Scanner_Error with the message.
    [[noreturn]] static void err(std::string message);
};

// What an evaluation gives statement by statement, for callers that show
// each statement's outcome beside it.  Offsets count bytes from where the
// scanner started, as the scanner's own do.
class Statement_observer {
public:
    virtual ~Statement_observer() = default;
    // The statement from `start` (its first token's first byte) to `end`
    // (just past the token that ended it) has `value`, and its trace line
    // is written.  May throw, which leaves eval between this statement and
    // the next.
    virtual void valued(std::uint64_t start, std::uint64_t end, double value) = 0;
    // The input ended, at `end`, inside the statement from `start`.
    virtual void unfinished(std::uint64_t start, std::uint64_t end) = 0;
    // An exception leaves the statement from `start`: an error the parser
    // reports (error_span says where), a built-in's or the source's.
    virtual void left(std::uint64_t start) = 0;
    // The `length` bytes from `start` are not read as they look (see
    // Hint_kind).  Told in the order of the text, each before the report
    // of its statement's outcome.  Watching for hints costs an evaluation
    // without an observer nothing.
    virtual void hinted(Hint_kind /*kind*/, std::uint64_t /*start*/, std::uint64_t /*length*/) {}
};

class Parser : public Scanner {
public:
    // Nested passes through prim that evaluate; one more is an error rather
    // than a stack overflow.
    static constexpr int max_nesting = 1000;

    // Over a stream, read ahead in chunks.
    Parser(std::istream& input, Variable_table& variables, Function_table& functions);
    // Over a text scanned in place, which must outlive the parser.
    Parser(const std::string& text, Variable_table& variables, Function_table& functions);
    Parser(std::string&& text, Variable_table& variables, Function_table& functions) = delete;
    // Over what a source yields, `chunk` bytes at a time at most.
    Parser(Byte_source& source, std::size_t chunk, Variable_table& variables,
           Function_table& functions);

    // Evaluates every statement, writing one trace line each to standard
    // output.  True when the input ended between statements, false when it
    // ended inside one.  Leaves by Scanner_Error or a built-in's exception.
    bool eval();
    // After eval has returned false: the first byte of the statement the
    // input ended in.
    std::uint64_t statement_start() const noexcept { return statement_start_; }
    // Reports each statement, and the hints, to `observer` (not owned; null
    // for none).
    void observe(Statement_observer* observer) noexcept;

    // The three levels, `hinting` where an observer is told of hints.
    // prim is no part of its callers, and the most of it, past a number,
    // is no part of prim (nesting_prim): so each keeps a frame of the size
    // its own work needs, and a number, most operands, costs the least.
    template <bool hinting = false>
    double expr(bool get);
    template <bool hinting = false>
    double term(bool get);
    template <bool hinting = false>
    [[gnu::noinline]] double prim(bool get);

    // What the last error is about: the called name for the function
    // errors, the "/" or "/=" for a division by zero, the current token
    // otherwise.  In bytes: a front end that shows its place works out the
    // line and column from its text.
    struct Error_span {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    Error_span error_span() const noexcept;

private:
    class Unobserved;
    class Observed;
    // What the scanner drops from numbers, for the hints about them.
    class Number_drops final : public Scan_observer {
    public:
        Statement_observer* observer = nullptr;
        static constexpr std::uint64_t none = ~std::uint64_t{0};
        std::uint64_t dropped_at = none;  // the letter dropped after the number
        std::uint64_t cut_bytes = 0;      // from the number's second full stop on
        void unrecognized(std::uint64_t) override {}
        void dropped_letter(std::uint64_t offset) override { dropped_at = offset; }
        void truncated(std::uint64_t offset, std::uint64_t length) override;
    };
    // eval's loop, with each statement's outcome told to `report`.
    template <typename Report>
    bool statements(Report& report);
    // The current token's place, for an error about it.
    Error_span token_span() const noexcept {
        return {input_.token_offset(), input_.token_length()};
    }
    // err, about the token at `where`.
    [[noreturn]] void err_at(const Error_span& where, std::string message);
    void close_bracket(const char* message);
    // prim past a number: the operands whose activation is counted.
    template <bool hinting>
    [[gnu::noinline]] double nesting_prim(bool get);
    // `name` is valid until the next token is read.
    template <bool hinting>
    double call(std::string_view name, const Error_span& where);
    template <bool hinting>
    double variable(std::string_view name);
    // The hints, where they are watched for.
    void hint(Hint_kind kind, std::uint64_t offset, std::uint64_t length) {
        observer_->hinted(kind, offset, length);
    }
    void hint_at_token(Hint_kind kind) { hint(kind, input_.token_offset(), input_.token_length()); }
    void hint_operator(Op op);
    void hint_operand_missing(bool get);
    void hint_number();
    // Whether hint_number has anything to say of the current number: most
    // numbers drop nothing, keep all their bytes and stand on one line.
    bool number_needs_hint() const noexcept {
        return drops_.dropped_at != Number_drops::none || drops_.cut_bytes != 0 ||
               input_.token_length() > input_.text().size();
    }

    LexInput input_;
    Name_index names_;  // over the variable table
    Function_table& functions_;
    Statement_observer* observer_ = nullptr;
    Number_drops drops_;
    // While hints are watched for: whether a "+" where an operand belongs
    // reads as written, as it does where an expression begins or after a
    // "+".
    bool plus_reads_as_written_ = true;
    std::uint64_t statement_start_ = 0;
    int nesting_ = 0;  // prim activations under way
    bool error_placed_ = false;
    Error_span error_span_;
};

}  // namespace lex
