// The engine's process-wide state, saved and put back: `variables`,
// `functions`, the trace's owed label and the random generator.  Every
// fixture that touches them holds one, so that no test sees what another
// left.
#pragma once

#include <utility>

#include "engine/functions.h"
#include "engine/random.h"
#include "engine/trace.h"

namespace semicalc::test {

class Saved_engine_state {
public:
    // Saves the state and starts the test on an empty table of variables,
    // new, buckets and all.
    Saved_engine_state()
        : variables_(std::exchange(variables, lex::Variable_table())),
          functions_(functions),
          label_owed_(lex::trace_label_owed()),
          random_(lex::random_generator()) {}
    ~Saved_engine_state() {
        variables = std::move(variables_);
        functions = std::move(functions_);
        lex::set_trace_label_owed(label_owed_);
        lex::random_generator() = random_;
    }
    Saved_engine_state(const Saved_engine_state&) = delete;
    Saved_engine_state& operator=(const Saved_engine_state&) = delete;

private:
    lex::Variable_table variables_;
    lex::Function_table functions_;
    bool label_owed_;
    lex::Random_generator random_;
};

}  // namespace semicalc::test
