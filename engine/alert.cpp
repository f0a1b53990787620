#include "engine/alert.h"

#include <utility>

#include "engine/trace.h"

namespace lex {

namespace {

Alert_panel& installed_panel() {
    static Alert_panel panel;
    return panel;
}

}  // namespace

Alert_panel set_alert_panel(Alert_panel panel) {
    return std::exchange(installed_panel(), std::move(panel));
}

void run_alert_panel(std::string_view title, std::string_view message, std::string_view button) {
    // A copy, so that a panel that installs another one while it runs (its
    // nested event loop may) does not destroy itself mid-call.
    const Alert_panel panel = installed_panel();
    if (!panel) return;
    pay_trace_label();  // the statement's label is on the console before the panel shows
    panel(title, message, button);
}

}  // namespace lex
