// The platform's modal alert panel, as the engine reaches it.
//
// The engine draws nothing itself: a front end installs the operation that
// shows a panel (a real modal one in the window, its console form in the
// command-line program, a recording one in tests).  The call returns only
// once the panel has been dismissed.
#pragma once

#include <functional>
#include <string_view>

namespace lex {

using Alert_panel =
    std::function<void(std::string_view title, std::string_view message, std::string_view button)>;

// Installs `panel` and returns the one it replaces.  With none installed,
// alerts are dropped.
Alert_panel set_alert_panel(Alert_panel panel);

void run_alert_panel(std::string_view title, std::string_view message, std::string_view button);

}  // namespace lex
