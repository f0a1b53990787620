// How "print" reaches the platform's modal alert panel.
//
// The engine draws nothing itself: a front end installs the hook that shows
// a panel (a real modal one in the window, its console form in the
// command-line program, a recording one in tests).  The call returns only
// once the panel has been dismissed.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace lex {

using Print_hook =
    std::function<void(std::string_view title, std::string_view message, std::string_view button)>;

// Installs `hook` and returns the one it replaces.  With none installed,
// alerts are dropped.
Print_hook set_print_hook(Print_hook hook);

void run_print_hook(std::string_view title, std::string_view message, std::string_view button);

// Installs a hook for as long as it lives, then puts back the one it
// replaced.  Installers nest: destroy them in the reverse order of creation.
class Scoped_print_hook {
public:
    explicit Scoped_print_hook(Print_hook hook) : previous_(set_print_hook(std::move(hook))) {}
    ~Scoped_print_hook() { set_print_hook(std::move(previous_)); }
    Scoped_print_hook(const Scoped_print_hook&) = delete;
    Scoped_print_hook& operator=(const Scoped_print_hook&) = delete;

private:
    Print_hook previous_;
};

}  // namespace lex
