// The evaluator: statements of expressions and assignments over doubles,
// computed as they are recognised, without a parse tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/functions.h"
#include "engine/lexer.h"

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

    double expr(bool get);
    double term(bool get);
    double prim(bool get);

    const LexInput& scanner() const noexcept { return input_; }

    // What the last error is about: the called name for the function
    // errors, the "/" or "/=" for a division by zero, the current token
    // otherwise.
    struct Error_span {
        Text_position start;
        std::uint64_t length = 0;  // bytes
    };
    Error_span error_span() const noexcept;

private:
    // err, about the token at `where`.
    [[noreturn]] void err_at(const Error_span& where, std::string message);
    // `name` is valid until the next token is read.
    double call(std::string_view name, const Error_span& where);
    double variable(std::string_view name);
    double& slot_of(std::string_view name);
    double& slot_in_table(std::string_view name, std::uint32_t hash);
    void grow_index();
    struct Index_entry;
    void place(const Index_entry& entry);

    LexInput input_;
    Variable_table& variables_;
    Function_table& functions_;
    int nesting_ = 0;  // prim activations under way
    bool error_placed_ = false;
    Error_span error_span_;
    Variable_table::value_type* last_ = nullptr;  // the element found last
    // The table's elements named so far in this evaluation, by a hash of
    // the name, open-addressed in a power-of-two array at most half full:
    // the table's own lookup divides by its prime bucket count, and nearly
    // every statement looks up a name.  Elements stay where they are while
    // the table grows, and nothing erases them during an evaluation.
    struct Index_entry {
        Variable_table::value_type* element = nullptr;
        std::uint32_t hash = 0;
    };
    std::vector<Index_entry> index_;
    std::size_t indexed_ = 0;
};

}  // namespace lex
