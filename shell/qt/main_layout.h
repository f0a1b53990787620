// The main layout, loaded: the window from main_window.ui, the delegate,
// the controller and the platform adapters, connected as the layout says.
// What the application's start-up builds, and what the window tests drive.
#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/alert.h"
#include "shell/controller/app_controller.h"
#include "shell/qt/app_delegate.h"
#include "shell/qt/console_pane.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/statement_completer.h"
#include "shell/qt/statement_highlighter.h"
#include "shell/qt/table_actions.h"
#include "ui_main_window.h"

namespace semicalc::qt {

class Main_layout {
public:
    // Needs a QApplication.
    Main_layout();
    Main_layout(const Main_layout&) = delete;
    Main_layout& operator=(const Main_layout&) = delete;
    ~Main_layout();

    QMainWindow& window() noexcept { return *window_; }
    const Ui::MainWindow& ui() const noexcept { return ui_; }
    AppDelegate& delegate() noexcept { return delegate_; }
    AppController& controller() noexcept { return *controller_; }
    Qt_table_view& table() noexcept { return *table_; }
    Statement_highlighter& highlighter() noexcept { return *highlighter_; }
    Statement_completer& completer() noexcept { return *completer_; }
    Table_actions& tableActions() noexcept { return *table_actions_; }

    // The help texts, as the Help menu shows them.
    static QString shortcutsText();
    static QString aboutText();

private:
    void connectActions();

    std::unique_ptr<QMainWindow> window_;
    Ui::MainWindow ui_;
    std::unique_ptr<Qt_alert_panel> panels_;
    std::unique_ptr<Qt_text_view> statements_;
    std::unique_ptr<Qt_table_view> table_;
    AppDelegate delegate_;
    std::unique_ptr<AppController> controller_;
    // "print" shows its panel through the window's panels while the layout lives.
    lex::Scoped_print_hook print_hook_{
        [this](std::string_view title, std::string_view message, std::string_view button) {
            panels_->run(title, message, button);
        }};
    // Qt children of the window's widgets, owned by them.
    Statement_highlighter* highlighter_ = nullptr;
    Statement_completer* completer_ = nullptr;
    Table_actions* table_actions_ = nullptr;
};

// Starts the application: loads the main layout, shows the window and runs
// the event loop; its result is main's.  Without a display it says so in
// one line and returns 1.
int application_main(int argc, char** argv);

}  // namespace semicalc::qt
