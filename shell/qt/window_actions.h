// The window's actions, each declared once, in one row: its text, its
// keys, where it sits, what the manual says of it and what it does.  The
// main layout makes the menus, the shortcuts, the buttons' tooltips and
// F1's list from the rows, and the window's man page has its MENUS and
// SHORTCUTS from them (window_manual.cpp, at build time).
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPushButton>
#include <QString>
#include <span>

namespace Ui {
class MainWindow;
}

namespace semicalc::qt {

class Main_layout;

// One name for each action, for the layout and the tests to reach it by.
enum class Action {
    new_text,
    open,
    save,
    save_as,
    quit,
    undo,
    redo,
    cut,
    copy,
    paste,
    copy_value,
    copy_exact_value,
    copy_last_value,
    copy_last_exact_value,
    select_all,
    find,
    find_next,
    find_previous,
    zoom_in,
    zoom_out,
    zoom_reset,
    live_results,
    hints,
    next_hint,
    previous_hint,
    evaluate,
    clear_table,
    clear_text,
    shortcuts,
    language,
    about,
    copy_statements,
    copy_table,
    copy_name,
    copy_table_value,
    insert_name,
    clear_console,
};

// Where an action sits: a menu of the menu bar, in the order of the menu
// bar, or the context menu of the variable table or of the console pane.
enum class Place { file, edit, view, calculator, help, table, console };

// Where an action's keys work: anywhere in the window, or only while the
// focus is in the statement view or in the table (whose Copy takes the
// Edit menu's key).
enum class Scope { window, statements, table };

// A checkable action and its state at start; its slot follows toggled,
// the others' triggered.
enum class Toggle { none, on, off };

// What an action does, on the window's layout; `checked` is a checkable
// action's new state.
using Slot = void (*)(Main_layout& window, bool checked);

struct Action_row {
    Action id;
    Place place;
    // Its menu text with its Alt+letter, a QT_TRANSLATE_NOOP literal in
    // action_context, for the translation tools to find.
    const char* text;
    // The platform's key for it, where the platform has one; the first of
    // `keys` stands in for it where the platform has none, the others are
    // added.  The manual names `keys`.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QList<QKeySequence> keys = {};
    Scope scope = Scope::window;
    bool separated = false;  // a separator before it in its menu
    Toggle toggle = Toggle::none;
    QAction::MenuRole role = QAction::TextHeuristicRole;
    // The button of the window that triggers it, if any.
    QPushButton* Ui::MainWindow::*button = nullptr;
    // What the man page says of it, a sentence or more in English.
    const char* manual = nullptr;
    Slot slot = nullptr;
};

// The translation context of the actions' and the menus' texts.
inline constexpr char action_context[] = "Window_actions";

struct Menu_row {
    Place place;
    const char* title;  // in action_context
};

// Every action of the window, in menu order.
std::span<const Action_row> action_rows();
// The menu bar's menus, left to right.
std::span<const Menu_row> menu_rows();

// Keys that are no action, for F1's list and the manual: each with what it
// does, in action_context.  The widgets that handle them hold them (the
// completion list's keys, Escape in the find bar, Shift+Return in the
// statement view).
struct Key_row {
    const char* keys;
    const char* what;
    const char* manual;
};
std::span<const Key_row> key_rows();

// A row's text, translated, and without its "&" and closing "…".
QString action_text(const Action_row& row);
QString plain_text(const QString& text);
// The title of the menu at `place`, translated; empty for a context menu.
QString place_title(Place place);

// The shortcuts an action gets on this platform.
QList<QKeySequence> shortcuts_of(const Action_row& row);
// The action's shortcuts as its menu shows them, ", " between them, less
// the keys few keyboards have.
QString key_names(const QAction& action);

}  // namespace semicalc::qt
