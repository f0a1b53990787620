// The window's action table, and how the main layout makes its actions,
// menus and buttons from it.  A new action is a name in window_actions.h
// and a row here.
#include "shell/qt/window_actions.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTableView>
#include <map>

#include "shell/qt/main_layout.h"
#include "shell/qt/window_language.h"

namespace semicalc::qt {

namespace {

using Key = QKeySequence;
using W = Main_layout;

// Row order is behaviour: makeActions adds to each menu in this order, and the man page opens a
// new section whenever the place changes, so rows of one place stay together. Each id has one row,
// since a second would replace the first in actions_. Initializers follow the order of
// Action_row's members, as C++ asks of designated ones. Two rows may share a key only if their
// scopes keep them apart, as Copy and Copy as Statements do with Ctrl+C; otherwise Qt finds the
// key ambiguous and triggers neither.
const Action_row rows[] = {
    {.id = Action::new_text,
     .place = Place::file,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&New"),
     .standard = Key::New,
     .keys = {Key(Qt::CTRL | Qt::Key_N)},
     .manual = "Start an empty text.",
     .slot = [](W& w, bool) { w.files().newText(); }},
    {.id = Action::open,
     .place = Place::file,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Open…"),
     .standard = Key::Open,
     .keys = {Key(Qt::CTRL | Qt::Key_O)},
     .manual = "Open a statement file.",
     .slot = [](W& w, bool) { w.files().open(); }},
    {.id = Action::save,
     .place = Place::file,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Save"),
     .standard = Key::Save,
     .keys = {Key(Qt::CTRL | Qt::Key_S)},
     .manual = "Save the text to its file, or ask for one as Save As does.",
     .slot = [](W& w, bool) { w.files().save(); }},
    {.id = Action::save_as,
     .place = Place::file,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Save &As…"),
     .standard = Key::SaveAs,
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
     .manual = "Save the text to a file of another name.",
     .slot = [](W& w, bool) { w.files().saveAs(); }},
    {.id = Action::quit,
     .place = Place::file,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Quit"),
     .standard = Key::Quit,
     .keys = {Key(Qt::CTRL | Qt::Key_Q)},
     .separated = true,
     .role = QAction::QuitRole,
     .manual = "Close the window.  New, Open, Quit and closing the window ask first when the "
               "text has unsaved changes.",
     .slot = [](W& w, bool) { w.window().close(); }},

    {.id = Action::undo,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Undo"),
     .standard = Key::Undo,
     .keys = {Key(Qt::CTRL | Qt::Key_Z)},
     .scope = Scope::statements,
     .manual = "Undo the last change of the statements (Clear Text can be undone).",
     .slot = [](W& w, bool) { w.ui().statementView->undo(); }},
    {.id = Action::redo,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Redo"),
     .standard = Key::Redo,
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
     .scope = Scope::statements,
     .manual = "Make the change undone last once more.",
     .slot = [](W& w, bool) { w.ui().statementView->redo(); }},
    {.id = Action::cut,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Cu&t"),
     .standard = Key::Cut,
     .keys = {Key(Qt::CTRL | Qt::Key_X)},
     .scope = Scope::statements,
     .separated = true,
     .manual = "Move the selected statements' text to the clipboard.",
     .slot = [](W& w, bool) { w.ui().statementView->cut(); }},
    {.id = Action::copy,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Copy"),
     .standard = Key::Copy,
     .keys = {Key(Qt::CTRL | Qt::Key_C)},
     .scope = Scope::statements,
     .manual = "Copy the selected statements' text.",
     .slot = [](W& w, bool) { w.ui().statementView->copy(); }},
    {.id = Action::paste,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Paste"),
     .standard = Key::Paste,
     .keys = {Key(Qt::CTRL | Qt::Key_V)},
     .scope = Scope::statements,
     .manual = "Insert the clipboard's text at the cursor.",
     .slot = [](W& w, bool) { w.ui().statementView->paste(); }},
    {.id = Action::copy_value,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy Valu&e"),
     .keys = {Key(Qt::CTRL | Qt::ALT | Qt::Key_C)},
     .separated = true,
     .manual = "Copy the value of the statement at the cursor as the console writes it; the "
               "margin's context menu copies the value clicked on.",
     .slot = [](W& w, bool) { w.copyValue(false, false); }},
    {.id = Action::copy_exact_value,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy E&xact Value"),
     .keys = {Key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C)},
     .manual = "Copy it exactly: the shortest text that reads back to the same number (such as "
               "0.30000000000000004 for what the console shows as 0.3, or 1e-07 for what the "
               "table shows as 0.000000).",
     .slot = [](W& w, bool) { w.copyValue(true, false); }},
    {.id = Action::copy_last_value,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy &Last Value"),
     .keys = {Key(Qt::CTRL | Qt::ALT | Qt::Key_V)},
     .manual = "Copy the value of the last statement the margin shows a value for, as the "
               "console writes it.",
     .slot = [](W& w, bool) { w.copyValue(false, true); }},
    {.id = Action::copy_last_exact_value,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "C&opy Last Exact Value"),
     .keys = {Key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V)},
     .manual = "Copy that value exactly.",
     .slot = [](W& w, bool) { w.copyValue(true, true); }},
    {.id = Action::select_all,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Select &All"),
     .standard = Key::SelectAll,
     .keys = {Key(Qt::CTRL | Qt::Key_A)},
     .scope = Scope::statements,
     .separated = true,
     .manual = "Select the whole text.",
     .slot = [](W& w, bool) { w.ui().statementView->selectAll(); }},
    {.id = Action::find,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Find…"),
     .standard = Key::Find,
     .keys = {Key(Qt::CTRL | Qt::Key_F)},
     .separated = true,
     .manual = "Find a text in the statements, in a bar below them.",
     .slot = [](W& w, bool) { w.findBar().open(); }},
    {.id = Action::find_next,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Find &Next"),
     .standard = Key::FindNext,
     .keys = {Key(Qt::Key_F3)},
     .manual = "Select the next match.",
     .slot = [](W& w, bool) { w.findBar().findNext(); }},
    {.id = Action::find_previous,
     .place = Place::edit,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Find Pre&vious"),
     .standard = Key::FindPrevious,
     .keys = {Key(Qt::SHIFT | Qt::Key_F3)},
     .manual = "Select the match before.",
     .slot = [](W& w, bool) { w.findBar().findPrevious(); }},

    {.id = Action::zoom_in,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Zoom &In"),
     .standard = Key::ZoomIn,
     .keys = {Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal)},
     .manual = "Make the statements, the table and the console pane larger.",
     .slot = [](W& w, bool) { w.setZoom(w.zoom() + 1); }},
    {.id = Action::zoom_out,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Zoom &Out"),
     .standard = Key::ZoomOut,
     .keys = {Key(Qt::CTRL | Qt::Key_Minus)},
     .manual = "Make them smaller.",
     .slot = [](W& w, bool) { w.setZoom(w.zoom() - 1); }},
    {.id = Action::zoom_reset,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Reset Zoom"),
     .keys = {Key(Qt::CTRL | Qt::Key_0)},
     .manual = "Give them their size at start.",
     .slot = [](W& w, bool) { w.setZoom(0); }},
    {.id = Action::live_results,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Live Results"),
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
     .separated = true,
     .toggle = Toggle::on,
     .manual = "Turn the preview in the margin on or off (it is on at start).",
     .slot = [](W& w, bool on) { w.livePreview().setEnabled(on); }},
    {.id = Action::hints,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Hints"),
     .toggle = Toggle::on,
     .manual = "Turn the hints on or off (they are on at start): where a statement evaluates, "
               "but not as it reads (such as 2 ^ 3, which ends the statement at ^), its "
               "characters are underlined, its value in the margin carries a mark whose tooltip "
               "explains it, and the status bar counts them.",
     .slot = [](W& w, bool on) { w.results().setHintsShown(on); }},
    {.id = Action::next_hint,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Ne&xt Hint"),
     .keys = {Key(Qt::Key_F8)},
     .manual = "Select the next hint.",
     .slot = [](W& w, bool) { w.goToHint(true); }},
    {.id = Action::previous_hint,
     .place = Place::view,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Pre&vious Hint"),
     .keys = {Key(Qt::SHIFT | Qt::Key_F8)},
     .manual = "Select the previous hint.",
     .slot = [](W& w, bool) { w.goToHint(false); }},

    {.id = Action::evaluate,
     .place = Place::calculator,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Ev&aluate"),
     .keys = {Key(Qt::CTRL | Qt::Key_Return), Key(Qt::CTRL | Qt::Key_Enter)},
     .button = &Ui::MainWindow::evaluateButton,
     .manual = "Evaluate the statements.",
     .slot = [](W& w, bool) { w.evaluate(); }},
    {.id = Action::clear_table,
     .place = Place::calculator,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Clear &Table"),
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
     .button = &Ui::MainWindow::clearTableButton,
     .manual = "Forget every variable and empty the table.",
     .slot = [](W& w, bool) { w.clearTable(); }},
    {.id = Action::clear_text,
     .place = Place::calculator,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Clear Te&xt"),
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
     .button = &Ui::MainWindow::clearTextButton,
     .manual = "Empty the statements.",
     .slot = [](W& w, bool) { w.clearText(); }},

    {.id = Action::shortcuts,
     .place = Place::help,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Keyboard Shortcuts"),
     .standard = Key::HelpContents,
     .keys = {Key(Qt::Key_F1)},
     .manual = "The list of every shortcut, as the window has them.",
     .slot = [](W& w, bool) { w.showShortcuts(); }},
    {.id = Action::language,
     .place = Place::help,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Language"),
     .manual = "The statements' syntax and the built-ins.",
     .slot = [](W& w, bool) { w.showLanguage(); }},
    {.id = Action::about,
     .place = Place::help,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&About semicalc"),
     .role = QAction::AboutRole,
     .manual = "The version, and what the program is.",
     .slot = [](W& w, bool) { w.showAbout(); }},

    {.id = Action::copy_statements,
     .place = Place::table,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Copy as Statements"),
     .standard = Key::Copy,
     .keys = {Key(Qt::CTRL | Qt::Key_C)},
     .scope = Scope::table,
     .manual = "Copy the selected rows as statements.",
     .slot = [](W& w, bool) { w.tableActions().copyStatements(); }},
    {.id = Action::copy_table,
     .place = Place::table,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy as &Table"),
     .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
     .scope = Scope::table,
     .manual = "Copy the selected rows as a table, a name, a tab and the exact value a line, as "
               "spreadsheets take them.",
     .slot = [](W& w, bool) { w.tableActions().copyTable(); }},
    {.id = Action::copy_name,
     .place = Place::table,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy &Name"),
     .scope = Scope::table,
     .manual = "Copy the name of the row clicked on.",
     .slot = [](W& w, bool) { w.tableActions().copyName(); }},
    {.id = Action::copy_table_value,
     .place = Place::table,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Copy &Value"),
     .scope = Scope::table,
     .manual = "Copy its value exactly.",
     .slot = [](W& w, bool) { w.tableActions().copyValue(); }},
    {.id = Action::insert_name,
     .place = Place::table,
     .text = QT_TRANSLATE_NOOP("Window_actions", "&Insert Name into Statements"),
     .scope = Scope::table,
     .manual = "Insert its name at the statements' cursor.",
     .slot = [](W& w, bool) { w.tableActions().insertName(); }},

    {.id = Action::clear_console,
     .place = Place::console,
     .text = QT_TRANSLATE_NOOP("Window_actions", "Clea&r Console"),
     .manual = "Empty the console pane.",
     .slot = [](W& w, bool) { w.ui().consolePane->clear(); }},
};

// The order here is the order on the menu bar. The table and the console are left out because
// their actions go to a view's context menu. Any other place that a row names needs an entry here,
// or place() finds no menu for it.
const Menu_row menus[] = {
    {Place::file, QT_TRANSLATE_NOOP("Window_actions", "&File")},
    {Place::edit, QT_TRANSLATE_NOOP("Window_actions", "&Edit")},
    {Place::view, QT_TRANSLATE_NOOP("Window_actions", "&View")},
    {Place::calculator, QT_TRANSLATE_NOOP("Window_actions", "&Calculator")},
    {Place::help, QT_TRANSLATE_NOOP("Window_actions", "&Help")},
};

// These rows only describe keys and bind none, so a change here leaves what the keys do as it was.
// The first two texts are marked for translation, for the list in the window; the third stays
// English, for the man page. Tab has two rows because its effect depends on whether a completion
// is open.
const Key_row other_keys[] = {
    {QT_TRANSLATE_NOOP("Window_actions", "Tab, Return"),
     QT_TRANSLATE_NOOP("Window_actions", "Accept a completion"),
     "Accept a completion of a variable's name."},
    {QT_TRANSLATE_NOOP("Window_actions", "Tab"),
     QT_TRANSLATE_NOOP("Window_actions", "Move to the next view (outside a completion)"),
     "Move the focus to the next view, outside a completion."},
};

// The tables hold source texts, and the lookup happens at each call, so the translator must be
// installed before makeActions runs: a QAction keeps the text it was built with. With no
// translator installed, or no entry for the text, Qt returns the source. That is how
// window_manual, which creates no application object, gets English titles from the same functions.
QString translated(const char* text) {
    return QCoreApplication::translate(action_context, text);
}

}  // namespace

// The span views a static array, so it stays valid while the program runs and nobody frees it. The
// rows hold QLists, which are built at start-up, so the initializer of a static object in another
// source file can't count on finding them filled.
std::span<const Action_row> action_rows() {
    return rows;
}

std::span<const Menu_row> menu_rows() {
    return menus;
}

std::span<const Key_row> key_rows() {
    return other_keys;
}

// Turns a menu text into one for prose, tooltips and lists: "Save &As…" becomes "Save As". Each
// ampersand goes, a doubled one too, but the ellipsis only at the very end and only once. A text
// with neither comes back unchanged.
QString plain_text(const QString& text) {
    // The copy is needed because remove() edits the string in place and the parameter is const.
    QString plain = QString(text).remove(u'&');
    if (plain.endsWith(u'\u2026')) plain.chop(1);
    return plain;
}

// Works from the row alone, so the man page can name actions without a window or a QAction.
// shortcutRows takes the text from the live action instead.
QString action_text(const Action_row& row) {
    return plain_text(translated(row.text));
}

QString place_title(Place place) {
    // A search through five entries is enough here. The title keeps its ampersand, and callers
    // that want prose pass it through plain_text, as the man page does.
    for (const Menu_row& menu : menus)
        if (menu.place == place) return translated(menu.title);
    return {};
}

// Merges the platform's bindings with the row's own keys, without duplicates and with the
// platform's first, which puts them first in menus and tooltips too. A row with no standard key
// and no keys gets an empty list, and shortcutRows then leaves its action out.
QList<QKeySequence> shortcuts_of(const Action_row& row) {
    QList<QKeySequence> keys;
    // keyBindings may return several keys or none, depending on the platform. None is treated
    // below just like a row without a standard key.
    if (row.standard != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.standard);
    // The start index is settled once, before the loop adds anything. Zoom In has the keys Ctrl++
    // and Ctrl+=: if the platform has bindings, i starts at 1 and only Ctrl+= is added, unless it
    // is already there; if it has none, i starts at 0 and both are. Evaluate names no standard
    // key, so it gets both Ctrl+Return and Ctrl+Enter.
    for (qsizetype i = keys.isEmpty() ? 0 : 1; i < row.keys.size(); ++i)
        if (!keys.contains(row.keys[i])) keys << row.keys[i];
    return keys;
}

// The keys of an action as its menu shows them, less those few keyboards
// have: F13 to F35 (the standard Copy, Cut, Paste and Undo carry them for
// Sun's).
QString key_names(const QAction& action) {
    QStringList names;
    for (const QKeySequence& key : action.shortcuts()) {
        // key() drops the modifiers, so F16 with Ctrl held is judged as F16 too.
        const Qt::Key code = key[0].key();
        // A sequence of several strokes is kept whatever its first key is; only single strokes
        // from F13 to F35 are dropped. Bindings of Ctrl+C and F16 are thus shown as "Ctrl+C",
        // while F16 still works, since the action's own list isn't touched.
        if (key.count() != 1 || code < Qt::Key_F13 || code > Qt::Key_F35)
            names << key.toString(QKeySequence::NativeText);
    }
    return names.join(QStringLiteral(", "));
}

namespace {

// The view whose context menu shows the actions of `place`, if any.
QWidget* context_menu_owner(Place place, const Ui::MainWindow& ui) {
    // Null stands for a place on the menu bar, and place() then looks for its menu. A new context
    // menu needs a case here.
    switch (place) {
        case Place::table:
            return ui.variableTable;
        case Place::console:
            return ui.consolePane;
        default:
            return nullptr;
    }
}

// The row's action in its menu, or in a view's context menu; its keys
// work where its scope says.
void place(const Action_row& row, QAction& action, const Ui::MainWindow& ui,
           const std::map<Place, QMenu*>& menus_of) {
    // Qt looks for a shortcut through the widgets its action was added to. With the narrower
    // context the focus must be in one of them or in a child of it, which lets the statements and
    // the table each have their own Ctrl+C.
    action.setShortcutContext(row.scope == Scope::window ? Qt::WindowShortcut
                                                         : Qt::WidgetWithChildrenShortcut);
    // The Edit menu alone would not tie these keys to the statement view, so the action is added
    // to the view as well. Rows with table scope need no such line because they all sit at
    // Place::table and reach the table just below.
    if (row.scope == Scope::statements) ui.statementView->addAction(&action);
    // Adding the action to the view also makes its keys work there. The return must come before
    // the menu lookup, as these places have no entry in menus_of. A row's separated flag has no
    // effect here.
    if (QWidget* view = context_menu_owner(row.place, ui)) {
        view->addAction(&action);
        return;
    }
    // at() throws std::out_of_range for a place that is neither in menus nor known to
    // context_menu_owner, so a forgotten entry shows as soon as the window is built.
    QMenu* menu = menus_of.at(row.place);
    if (row.separated) menu->addSeparator();
    menu->addAction(&action);
}

// A button shows its action's text, and its shortcut in its tooltip.
void show_on(QPushButton& button, QAction& action) {
    // The text keeps its ampersand, which gives the button an Alt+letter of its own; the tooltip
    // and the accessible name need it removed. Text and keys are read once, so the action must
    // have both before this call, and later changes to it don't reach the button. The tooltip
    // reads like "Evaluate (Ctrl+Return, Ctrl+Enter)", so a row with a button should have at least
    // one key.
    button.setText(action.text());
    button.setToolTip(plain_text(action.text()) + QStringLiteral(" (") + key_names(action) + u')');
    button.setAccessibleName(plain_text(action.text()));
    // The click goes through the action, not straight to the slot, so button, menu and key share
    // one path.
    QObject::connect(&button, &QPushButton::clicked, &action, &QAction::trigger);
}

// A view's name inside a sentence: lower case, but in German, whose nouns
// keep their capital.
QString in_sentence(const QString& name) {
    // The language comes from the installed translation, not from the system's locale, so the case
    // fits the words around the name.
    return Window_language::spoken() == QLatin1String("de") ? name : name.toLower();
}

}  // namespace

// The menus, then every row's action: its text, keys and place, its slot,
// and its button.
void Main_layout::makeActions() {
    // The menus must exist before the first row is placed, since place() looks them up here. The
    // map is needed only during this call; the menu bar owns the menus. The menu bar, views and
    // buttons of ui_ must already be set up.
    std::map<Place, QMenu*> menus_of;
    for (const Menu_row& menu : menus)
        menus_of[menu.place] = ui_.menuBar->addMenu(translated(menu.title));
    for (const Action_row& row : rows) {
        // The window is the parent and deletes the action, so the pointers kept in actions_ are
        // good only as long as the window is.
        auto* action = new QAction(translated(row.text), window_.get());
        actions_[row.id] = action;
        action->setShortcuts(shortcuts_of(row));
        // On macOS the role moves Quit and About to the application menu. It is set before the
        // action enters a menu, as Qt asks there.
        action->setMenuRole(row.role);
        if (row.toggle != Toggle::none) {
            action->setCheckable(true);
            // This comes before the connection below, so the start state doesn't call the slot.
            // What the slot controls must therefore start in the state the row gives: for Live
            // Results and Hints, on.
            action->setChecked(row.toggle == Toggle::on);
        }
        place(row, *action, ui_, menus_of);
        const Slot slot = row.slot;
        // Both signals carry a bool, so one expression can choose between them. toggled also fires
        // when code changes the check mark, which keeps the feature in step with it; triggered
        // fires on activation, with false for an action that isn't checkable. The slot is called
        // without a null check, so every row must have one. The lambda holds this, so the layout
        // must stay alive and in place while the window can still send signals; the connection
        // ends with the window.
        QObject::connect(action,
                         row.toggle != Toggle::none ? &QAction::toggled : &QAction::triggered,
                         window_.get(), [this, slot](bool checked) { slot(*this, checked); });
        // row.button is a pointer to a member of Ui::MainWindow, so ui_.*row.button is this
        // window's own button pointer. It comes after setShortcuts because the tooltip lists the
        // keys.
        if (row.button != nullptr) show_on(*(ui_.*row.button), *action);
    }
}

// Works only once makeActions has filled actions_, and only for an id that has a row. The window
// keeps ownership of the result.
QAction* Main_layout::action(Action id) const {
    return actions_.at(id);
}

// Every action with a shortcut, in menu order, the table's last, then the
// keys that are no action.
std::vector<Main_layout::Shortcut_row> Main_layout::shortcutRows() const {
    std::vector<Shortcut_row> list;
    // The context and text are written as literals so that the translation tools find them. The
    // leading space belongs to the text, as it is appended straight to the action's name.
    const QString in_table = QCoreApplication::translate("Window_actions", " (in the %1)")
                                 .arg(in_sentence(ui_.variableTable->accessibleName()));
    for (const Action_row& row : rows) {
        // The keys are read from the live action, not from the row, so the list shows what this
        // platform really gave it, whereas the man page prints the row's keys.
        const QAction& shown = *action(row.id);
        if (shown.shortcuts().isEmpty()) continue;
        // The suffix tells apart actions that share a key: Ctrl+C appears once as "Copy" and once
        // as "Copy as Statements" with the table's name after it.
        list.push_back({key_names(shown), plain_text(shown.text()) +
                                              (row.place == Place::table ? in_table : QString())});
    }
    for (const Key_row& keys : other_keys)
        list.push_back({translated(keys.keys), translated(keys.what)});
    return list;
}

QString Main_layout::shortcutsText() const {
    QStringList lines;
    // A tab parts the keys from their description and a newline parts the rows, with none after
    // the last, so neither character may occur in the texts themselves.
    for (const Shortcut_row& row : shortcutRows()) lines << row.keys + u'\t' + row.what;
    return lines.join(u'\n');
}

}  // namespace semicalc::qt
