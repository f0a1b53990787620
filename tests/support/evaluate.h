// Runs a text through a Parser over given tables and records everything it
// did, for table-driven tests.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/functions.h"
#include "engine/numbers.h"
#include "engine/parser.h"
#include "tests/support/console_capture.h"

namespace semicalc::test {

struct Evaluation {
    std::string out;
    std::string err;
    std::string result;  // "true", "false" or "error: " and the message
};

// The global function table with the built-ins registered.
inline lex::Function_table& builtins() {
    static const bool registered = (initalize_functions(), true);
    (void)registered;
    return functions;
}

// What `parser`'s evaluation writes and how it ends.
inline Evaluation evaluate(lex::Parser& parser) {
    Evaluation evaluation;
    Console_capture console;
    try {
        evaluation.result = parser.eval() ? "true" : "false";
    } catch (const lex::Scanner_Error& error) {
        evaluation.result = "error: " + error.message;
    }
    evaluation.out = console.out();
    evaluation.err = console.err();
    return evaluation;
}

inline Evaluation evaluate(const std::string& text, lex::Variable_table& vars,
                           lex::Function_table& funcs = builtins()) {
    std::istringstream stream(text);
    lex::Parser parser(stream, vars, funcs);
    return evaluate(parser);
}

// The table as "a=2 b=7", sorted by name.
inline std::string dump(const lex::Variable_table& vars) {
    std::vector<std::string> entries;
    for (const auto& [name, value] : vars)
        entries.push_back(name + "=" + std::string(lex::format_general(value).view()));
    std::sort(entries.begin(), entries.end());
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : " ") + entry;
    return joined;
}

}  // namespace semicalc::test
