// The evaluator: recursive descent over the scanner's tokens, each
// construct computed the moment it is recognised.  expr, term and prim are
// the three levels; every error with a message leaves through Scanner::err,
// after the parser has noted what the error is about.
#include "engine/parser.h"

#include <iostream>
#include <string_view>
#include <utility>

#include "engine/numbers.h"
#include "engine/trace.h"

namespace lex {

namespace {

// Counts one prim activation for as long as it runs; the outermost one of
// a statement nests nothing.  A number's activation, which nests nothing
// either, is checked and not counted.
class Nesting {
public:
    static void check(int depth) {
        if (depth > Parser::max_nesting) Scanner::err("Expression nested too deeply");
    }
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

}  // namespace

void Scanner::err(std::string message) {
    pay_trace_label();
    std::cerr << message << '\n';
    throw Scanner_Error{std::move(message)};
}

void Parser::err_at(const Error_span& where, std::string message) {
    error_placed_ = true;
    error_span_ = where;
    err(std::move(message));
}

Parser::Error_span Parser::error_span() const noexcept {
    return error_placed_ ? error_span_ : token_span();
}

Parser::Parser(std::istream& input, Variable_table& variables, Function_table& functions)
    : input_(input), names_(variables), functions_(functions) {}

Parser::Parser(const std::string& text, Variable_table& variables, Function_table& functions)
    : input_(text), names_(variables), functions_(functions) {}

Parser::Parser(Byte_source& source, std::size_t chunk, Variable_table& variables,
               Function_table& functions)
    : input_(source, chunk), names_(variables), functions_(functions) {}

// Without an observer the loop reports nothing and watches for no hints,
// and compiles to what it was before there were observers: the choice
// costs one test an evaluation, none a statement.
class Parser::Unobserved {
public:
    static constexpr bool hinting = false;
    void begin(const LexInput&) noexcept {}
    void valued(const LexInput&, double) noexcept {}
    void unfinished(const LexInput&) noexcept {}
    void left() noexcept {}
};

class Parser::Observed {
public:
    static constexpr bool hinting = true;
    explicit Observed(Statement_observer& observer) noexcept : observer_(observer) {}
    void begin(const LexInput& input) noexcept {
        start_ = input.token_offset();
        in_statement_ = true;
    }
    // The token that ended the statement is current: a hint where it is
    // not the ";" that ends it as written.
    void valued(const LexInput& input, double value) {
        in_statement_ = false;
        const std::uint64_t end = input.token_offset() + input.token_length();
        if (Hint_kind kind; stop_hint(input.text(), kind))
            observer_.hinted(kind, input.token_offset(), input.token_length());
        observer_.valued(start_, end, value);
    }
    void unfinished(const LexInput& input) { observer_.unfinished(start_, input.token_offset()); }
    // Not for an exception of valued itself: that statement has ended.
    void left() {
        if (in_statement_) observer_.left(start_);
    }

private:
    Statement_observer& observer_;
    std::uint64_t start_ = 0;
    bool in_statement_ = false;
};

void Parser::observe(Statement_observer* observer) noexcept {
    observer_ = observer;
    drops_.observer = observer;
    input_.watch(observer != nullptr ? &drops_ : nullptr, false);
}

void Parser::Number_drops::truncated(std::uint64_t offset, std::uint64_t length) {
    cut_bytes = length;
    observer->hinted(Hint_kind::number_cut, offset, length);
}

bool Parser::eval() {
    if (observer_ == nullptr) {
        Unobserved report;
        return statements(report);
    }
    Observed report(*observer_);
    return statements(report);
}

template <typename Report>
bool Parser::statements(Report& report) {
    try {
        while (input_.advance() != Token_type::End) {
            statement_start_ = input_.token_offset();
            report.begin(input_);
            owe_trace_label();
            const double value = expr<Report::hinting>(false);
            write_trace_value(value);
            report.valued(input_, value);
            // The next statement starts after the token that ended this one,
            // a ";" or not.
        }
        return true;
    } catch (const Scanner_EOF&) {
        pay_trace_label();
        std::cout << "end of evalulation.\n";  // the system's own text, misspelt: kept as it is
        report.unfinished(input_);
        return false;
    } catch (...) {
        pay_trace_label();  // the statement had begun
        report.left();
        throw;
    }
}

// expr: term { ("+" | "-") term }
// Only the first character of the operator counts, but "++" and "--" are
// refused.
template <bool hinting>
double Parser::expr(bool get) {
    if constexpr (hinting) plus_reads_as_written_ = true;
    double left = term<hinting>(get);
    for (;;) {
        const Op op = input_.op();  // term left an operator
        const unsigned char first = first_byte(op);
        if (first != '-' && first != '+') return left;
        if (op == op_code("++")) err("No ++ right now\n");
        if (op == op_code("--")) err("No -- right now\n");
        if constexpr (hinting) {
            hint_operator(op);
            plus_reads_as_written_ = first == '+';
        }
        if (first == '-')
            left -= term<hinting>(true);
        else
            left += term<hinting>(true);
    }
}

// term: prim { ("*" | "/") prim }
// An operand right after an operand is an error; the end of the input is
// the end of an unfinished statement.
template <bool hinting>
double Parser::term(bool get) {
    double left = prim<hinting>(get);
    for (;;) {
        const Op code = input_.op();
        if (code == 0) {  // a name, a number or the end: no operator
            if (input_.kind() == Token_type::End) throw Scanner_EOF{};
            err("Invalid type expected operator");
        }
        const unsigned char op = first_byte(code);
        if constexpr (hinting) {
            if (op != '/' && op != '*') return left;
            hint_operator(code);
            plus_reads_as_written_ = false;
        }
        if (op == '/') {
            const Error_span where = token_span();
            const double divisor = prim<hinting>(true);
            // The system's own text; "/=" says "Divide by zero".  Both kept as they are.
            if (divisor == 0) err_at(where, "Divide by Zero");
            left /= divisor;
        } else if (op == '*') {
            left *= prim<hinting>(true);
        } else {
            return left;
        }
    }
}

// prim: NUMBER | NAME "(" expr ")" | NAME assign-op expr | NAME
//     | "-" prim | "(" expr ")" | ")" (an error) | any other operator (0)
template <bool hinting>
double Parser::prim(bool get) {
    Nesting::check(nesting_);
    if (get) input_.advance();
    if (input_.kind() == Token_type::Digit) {
        const double value = input_.number();
        if constexpr (hinting)
            if (number_needs_hint()) hint_number();
        input_.advance();
        return value;
    }
    return nesting_prim<hinting>(get);
}

template <bool hinting>
double Parser::nesting_prim(bool get) {
    const Nesting nesting(nesting_);
    switch (input_.kind()) {
        case Token_type::Name: {
            const Error_span where = token_span();
            std::string_view name;
            input_.advance_keeping(name);
            if constexpr (hinting)
                if (where.length != name.size())
                    hint(Hint_kind::name_across_line, where.offset, where.length);
            return input_.op() == op_code("(") ? call<hinting>(name, where)
                                               : variable<hinting>(name);
        }
        case Token_type::End:
            throw Scanner_EOF{};
        default:
            break;
    }
    switch (input_.op()) {
        case op_code("-"):
            if constexpr (hinting) plus_reads_as_written_ = false;
            return -prim<hinting>(true);
        case op_code("("): {
            const double value = expr<hinting>(true);
            close_bracket("Expected )");
            return value;
        }
        case op_code(")"):
            err("No argument");
        default:
            break;
    }
    if constexpr (hinting) hint_operand_missing(get);
    return 0;  // left current, so that "+5" is 0 + 5 and ";" is 0
}

// An operator of two characters that expr or term acts on by its first.
void Parser::hint_operator(Op op) {
    if (!is_pair(op)) return;
    if (op >> 8 == '=')
        hint_at_token(Hint_kind::compound_without_name);
    else if (op == op_code("**"))
        hint_at_token(Hint_kind::double_star);
    else
        hint_at_token(Hint_kind::first_character_only);
}

// prim's 0 for the operator that is current, where that is not a unary
// plus or an empty statement: an operator that then acts on what follows
// it (one that does not ends the statement, which has a hint of its own).
void Parser::hint_operand_missing(bool get) {
    const unsigned char first = first_byte(input_.op());
    const bool statement_start = !get;
    if (first == ';' && statement_start) return;
    if (first == '+' && plus_reads_as_written_) return;
    if (first == '*' || first == '/' || first == '-' || first == '+' || first == ';')
        hint_at_token(Hint_kind::operand_missing);
}

// The current Digit token: what the scanner dropped from it or read
// across a line break.
void Parser::hint_number() {
    const std::uint64_t start = input_.token_offset();
    const std::uint64_t length = input_.token_length();
    const bool dropped = drops_.dropped_at != Number_drops::none && drops_.dropped_at >= start &&
                         drops_.dropped_at < start + length;
    const std::uint64_t kept = input_.text().size() + drops_.cut_bytes + (dropped ? 1 : 0);
    const bool line_break = length > kept;
    if (dropped)
        hint(line_break ? Hint_kind::line_without_semicolon : Hint_kind::letter_after_number,
             drops_.dropped_at, 1);
    else if (line_break)
        hint(Hint_kind::number_across_line, start, length);
    drops_.dropped_at = Number_drops::none;
    drops_.cut_bytes = 0;
}

// The ")" that closes a bracket, read past; where another token stands,
// the error `message`.
void Parser::close_bracket(const char* message) {
    if (input_.op() != op_code(")")) err(message);
    input_.advance();
}

// NAME "(" expr ")", with "(" current; the name stood at `where`.
template <bool hinting>
double Parser::call(std::string_view name, const Error_span& where) {
    const auto found = functions_.find(std::string(name));
    if (found == functions_.end()) err_at(where, "Unknown function");
    const auto callback = found->second.callback;
    const double argument = expr<hinting>(true);
    close_bracket("missing closing ).");
    if (callback == nullptr) err_at(where, "Error function not found.\n");
    return callback(argument);
}

// NAME, or NAME and an assignment, with the token after the name current.
// The slot is taken first, so the name stays in the table whatever follows;
// the right side may insert more names, which leaves the slot valid.  The
// old value is read only after the right side has been evaluated.
template <bool hinting>
double Parser::variable(std::string_view name) {
    double& slot = names_.slot(name);
    double value;
    switch (input_.op()) {
        case op_code("="):
            value = expr<hinting>(true);
            break;
        case op_code("+="):
            value = expr<hinting>(true);
            value += slot;
            break;
        case op_code("-="): {
            const double right = expr<hinting>(true);
            value = slot - right;
            break;
        }
        case op_code("*="):
            value = expr<hinting>(true);
            value *= slot;
            break;
        case op_code("/="): {
            const Error_span where = token_span();
            const double divisor = expr<hinting>(true);
            // The system's own text; "/" says "Divide by Zero".  Both kept as they are.
            if (divisor == 0) err_at(where, "Divide by zero");
            value = slot / divisor;
            break;
        }
        default:
            return slot;
    }
    slot = value;
    return value;
}

// The levels as the evaluator runs them, and as callers outside it name
// them.
template double Parser::expr<false>(bool);
template double Parser::expr<true>(bool);
template double Parser::term<false>(bool);
template double Parser::term<true>(bool);
template double Parser::prim<false>(bool);
template double Parser::prim<true>(bool);

}  // namespace lex
