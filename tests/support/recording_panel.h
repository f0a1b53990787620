// A panel that records what it was asked to show: the controller's panels,
// and through print_hook() the panel of "print".
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alert.h"
#include "shell/platform/platform.h"

namespace semicalc::test {

class Recording_panel : public platform::Alert_panel {
public:
    struct Shown {
        std::string title, message, button;
        bool operator==(const Shown&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
            return out << "{" << shown.title << " / " << shown.message << " / " << shown.button
                       << "}";
        }
    };
    void run(std::string_view title, std::string_view message, std::string_view button) override {
        shown.push_back({std::string(title), std::string(message), std::string(button)});
        if (while_shown) while_shown();
    }

    // The engine's print hook, showing through this panel.
    lex::Print_hook print_hook() {
        return [this](std::string_view title, std::string_view message, std::string_view button) {
            run(title, message, button);
        };
    }

    std::vector<Shown> shown;
    std::function<void()> while_shown;  // runs as a nested event loop would
};

}  // namespace semicalc::test
