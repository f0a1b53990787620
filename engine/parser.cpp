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

using namespace std::string_view_literals;

namespace {

// Counts one prim activation for as long as it runs; the outermost one of
// a statement nests nothing.
class Nesting {
public:
    explicit Nesting(int& depth) : depth_(depth) {
        if (depth_ > Parser::max_nesting) Scanner::err("Expression nested too deeply");
        ++depth_;
    }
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

// Without an observer the loop reports nothing, and compiles to what it
// was before there were observers: the choice costs one test an
// evaluation, none a statement.
class Parser::Unobserved {
public:
    void begin(const LexInput&) noexcept {}
    void valued(const LexInput&, double) noexcept {}
    void unfinished(const LexInput&) noexcept {}
    void left() noexcept {}
};

class Parser::Observed {
public:
    explicit Observed(Statement_observer& observer) noexcept : observer_(observer) {}
    void begin(const LexInput& input) noexcept {
        start_ = input.token_offset();
        in_statement_ = true;
    }
    // The token that ended the statement is current.
    void valued(const LexInput& input, double value) {
        in_statement_ = false;
        observer_.valued(start_, input.token_offset() + input.token_length(), value);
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
            report.begin(input_);
            owe_trace_label();
            const double value = expr(false);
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
double Parser::expr(bool get) {
    double left = term(get);
    for (;;) {
        const std::string_view op = input_.text();  // term left an operator
        if (op == "++"sv) err("No ++ right now\n");
        if (op == "--"sv) err("No -- right now\n");
        if (op[0] == '-')
            left -= term(true);
        else if (op[0] == '+')
            left += term(true);
        else
            return left;
    }
}

// term: prim { ("*" | "/") prim }
// An operand right after an operand is an error; the end of the input is
// the end of an unfinished statement.
double Parser::term(bool get) {
    double left = prim(get);
    for (;;) {
        const Token_type kind = input_.kind();
        if (kind == Token_type::Name || kind == Token_type::Digit)
            err("Invalid type expected operator");
        if (kind == Token_type::End) throw Scanner_EOF{};
        const char op = input_.text()[0];
        if (op == '/') {
            const Error_span where = token_span();
            const double divisor = prim(true);
            // The system's own text; "/=" says "Divide by zero".  Both kept as they are.
            if (divisor == 0) err_at(where, "Divide by Zero");
            left /= divisor;
        } else if (op == '*') {
            left *= prim(true);
        } else {
            return left;
        }
    }
}

// prim: NUMBER | NAME "(" expr ")" | NAME assign-op expr | NAME
//     | "-" prim | "(" expr ")" | ")" (an error) | any other operator (0)
double Parser::prim(bool get) {
    const Nesting nesting(nesting_);
    if (get) input_.advance();
    switch (input_.kind()) {
        case Token_type::Name: {
            const Error_span where = token_span();
            std::string_view name;
            input_.advance_keeping(name);
            return input_.text() == "("sv ? call(name, where) : variable(name);
        }
        case Token_type::Digit: {
            const double value = input_.number();
            input_.advance();
            return value;
        }
        case Token_type::End:
            throw Scanner_EOF{};
        default:
            break;
    }
    const std::string_view text = input_.text();
    if (text == "-"sv) return -prim(true);
    if (text == "("sv) {
        const double value = expr(true);
        close_bracket("Expected )");
        return value;
    }
    if (text == ")"sv) err("No argument");
    return 0;  // left current, so that "+5" is 0 + 5 and ";" is 0
}

// The ")" that closes a bracket, read past; where another token stands,
// the error `message`.
void Parser::close_bracket(const char* message) {
    if (input_.text() != ")"sv) err(message);
    input_.advance();
}

// NAME "(" expr ")", with "(" current; the name stood at `where`.
double Parser::call(std::string_view name, const Error_span& where) {
    const auto found = functions_.find(std::string(name));
    if (found == functions_.end()) err_at(where, "Unknown function");
    const auto callback = found->second.callback;
    const double argument = expr(true);
    close_bracket("missing closing ).");
    if (callback == nullptr) err_at(where, "Error function not found.\n");
    return callback(argument);
}

// NAME, or NAME and an assignment, with the token after the name current.
// The slot is taken first, so the name stays in the table whatever follows;
// the right side may insert more names, which leaves the slot valid.  The
// old value is read only after the right side has been evaluated.
double Parser::variable(std::string_view name) {
    double& slot = names_.slot(name);
    const std::string_view op = input_.text();
    double value;
    if (op == "="sv) {
        value = expr(true);
    } else if (op == "+="sv) {
        value = expr(true);
        value += slot;
    } else if (op == "-="sv) {
        const double right = expr(true);
        value = slot - right;
    } else if (op == "*="sv) {
        value = expr(true);
        value *= slot;
    } else if (op == "/="sv) {
        const Error_span where = token_span();
        const double divisor = expr(true);
        // The system's own text; "/" says "Divide by Zero".  Both kept as they are.
        if (divisor == 0) err_at(where, "Divide by zero");
        value = slot / divisor;
    } else {
        return slot;
    }
    slot = value;
    return value;
}

}  // namespace lex
