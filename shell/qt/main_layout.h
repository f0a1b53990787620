// The main layout, loaded: the window from main_window.ui, the delegate,
// the controller and the platform adapters, connected as the layout says.
// What the application's start-up builds, and what the window tests drive.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/alert.h"
#include "shell/controller/app_controller.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/app_delegate.h"
#include "shell/qt/console_pane.h"
#include "shell/qt/file_actions.h"
#include "shell/qt/find_bar.h"
#include "shell/qt/live_preview.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/results_margin.h"
#include "shell/qt/statement_completer.h"
#include "shell/qt/statement_editor.h"
#include "shell/qt/statement_highlighter.h"
#include "shell/qt/table_actions.h"
#include "shell/qt/window_actions.h"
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
    Statement_highlighter& highlighter() noexcept { return *highlighter_; }
    Statement_completer& completer() noexcept { return *completer_; }
    File_actions& files() noexcept { return *files_; }
    Find_bar& findBar() noexcept { return *find_bar_; }
    Results_margin& results() noexcept { return *results_; }
    Live_preview& livePreview() noexcept { return *live_; }
    Table_actions& tableActions() noexcept { return *table_actions_; }
    // The sums of the table's selected rows, in the status bar.
    QLabel& selectionSums() noexcept { return *selection_sums_; }
    // The status bar's cursor place, and the place and message of the last
    // engine error or else where it cut the text at a NUL byte (empty once
    // the text changed or the next evaluation ran).
    QLabel& cursorPlace() noexcept { return *cursor_place_; }
    QLabel& errorPlace() noexcept { return *error_place_; }
    // What a screen reader is told after Evaluate.
    Announcer& announcer() noexcept { return *announcer_; }
    // Above the table while its rows are older than the last evaluation,
    // which stopped at an error; hidden otherwise.
    QLabel& tableNotice() noexcept { return *table_notice_; }

    // The zoom steps of statement view, console pane and table, from 0.
    int zoom() const noexcept { return zoom_; }

    // The action of a row of the action table (window_actions.cpp).
    QAction* action(Action id) const;

    // The Help menu's texts.  The shortcut list is read from the actions:
    // a shortcut and what it does a line.
    QString shortcutsText() const;
    static QString aboutText();

    // What the actions do.
    void evaluate();
    void describeStatements();
    void announceEvaluation();
    void clearTable();
    void clearText();
    // Selects the hint after (or before) the cursor, round the text's end.
    void goToHint(bool next);
    // Copies a value: the margin's last, the one a margin menu is for, or
    // the statement's at the cursor.
    void copyValue(bool exact, bool last);
    void setZoom(int steps);
    void showShortcuts();
    void showLanguage();
    void showAbout();

private:
    struct Shortcut_row {
        QString keys, what;
    };

    void connectPlatform();
    void addViewExtras();
    void makeActions();
    void arrangeViews();
    void addTableNotice();
    void nameHandles();
    void addStatusBar();
    void connectViews();
    void connectHints();
    void fitTheScreen();

    std::vector<Shortcut_row> shortcutRows() const;
    void showResultMenu(long entry, const QPoint& where);

    std::unique_ptr<QMainWindow> window_;
    Ui::MainWindow ui_;
    std::map<Action, QAction*> actions_;  // Qt children of the window
    std::unique_ptr<Qt_alert_panel> panels_;
    std::unique_ptr<Qt_text_view> statements_;
    std::unique_ptr<Qt_table_view> table_;
    AppDelegate delegate_;
    std::unique_ptr<AppController> controller_;
    // "print" shows its panel through the window's panels while the layout lives.
    void showPrintPanel(std::string_view title, std::string_view message, std::string_view button);
    lex::Scoped_print_hook print_hook_{
        [this](std::string_view title, std::string_view message, std::string_view button) {
            showPrintPanel(title, message, button);
        }};
    int zoom_ = 0;
    QFont base_fonts_[3];  // statement view, console pane, table
    int error_revision_ = -1;
    std::optional<std::uint64_t> nul_cut_;  // where the last evaluation cut the text
    // Qt children of the window's widgets, owned by them.
    Statement_highlighter* highlighter_ = nullptr;
    Statement_completer* completer_ = nullptr;
    Table_actions* table_actions_ = nullptr;
    File_actions* files_ = nullptr;
    Find_bar* find_bar_ = nullptr;
    Results_margin* results_ = nullptr;
    Live_preview* live_ = nullptr;
    std::optional<Results_margin::Entry> menu_entry_;  // while the margin's menu is up
    QLabel* cursor_place_ = nullptr;
    QLabel* error_place_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    QLabel* selection_sums_ = nullptr;
    QLabel* hint_count_ = nullptr;
    QLabel* table_notice_ = nullptr;
};

}  // namespace semicalc::qt
