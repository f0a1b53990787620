// The one print hook of the process, and its installation.
#include "engine/alert.h"

#include <utility>

#include "engine/trace.h"

namespace lex {

namespace {

Print_hook& installed_hook() {
    static Print_hook hook;
    return hook;
}

}  // namespace

Print_hook set_print_hook(Print_hook hook) {
    return std::exchange(installed_hook(), std::move(hook));
}

void run_print_hook(std::string_view title, std::string_view message, std::string_view button) {
    // A copy, so that a hook that installs another one while it runs (its
    // nested event loop may) does not destroy itself mid-call.
    const Print_hook hook = installed_hook();
    if (!hook) return;
    pay_trace_label();  // the statement's label is on the console before the panel shows
    hook(title, message, button);
}

}  // namespace lex
