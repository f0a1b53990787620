// The main layout: builds the window from main_window.ui, connects the
// controller to its views through the platform adapters, and gives the
// window its menus, shortcuts, find bar, zoom and status bar.  The
// highlighter and completer reach the engine directly (its scanner and its
// built-in names), since the controller has nothing to say about them.
#include "shell/qt/main_layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "semicalc/version.h"
#include "shell/qt/application.h"
#include "shell/qt/language_help.h"
#include "shell/qt/long_line_wrapping.h"
#include "shell/qt/modal_dialogs.h"
#include "shell/qt/qt_messages.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/value_text.h"
#include "shell/qt/variable_table.h"

namespace semicalc::qt {

namespace {

QString plain(const QAction* action) {
    QString text = action->text().remove(u'&');
    if (text.endsWith(u'\u2026')) text.chop(1);
    return text;
}

// F13 to F35 are on few keyboards (the standard Copy, Cut, Paste and Undo
// carry them for Sun's); the lists leave them out.
bool on_common_keyboards(const QKeySequence& key) {
    const Qt::Key code = key[0].key();
    return key.count() != 1 || code < Qt::Key_F13 || code > Qt::Key_F35;
}

QString keys(const QAction* action) {
    QStringList names;
    for (const QKeySequence& key : action->shortcuts())
        if (on_common_keyboards(key)) names << key.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

// The button shows its action's shortcut in its tooltip.
void describe(QPushButton* button, const QAction* action) {
    button->setToolTip(plain(action) + QStringLiteral(" (") + keys(action) + u')');
    button->setAccessibleName(plain(action));
}

QList<QKeySequence> standard(QKeySequence::StandardKey key, QKeySequence otherwise) {
    QList<QKeySequence> sequences = QKeySequence::keyBindings(key);
    if (sequences.isEmpty()) sequences << otherwise;
    return sequences;
}

// A place in the statement text, as the status bar names the cursor's and
// an error's: lines and columns from 1.
QString place_text(std::uint64_t line, std::uint64_t column) {
    return QObject::tr("Line %1, Column %2").arg(line).arg(column);
}

struct Shortcut_row {
    QString keys, what;
};

// Every action of the window's menus and of its views that has a shortcut,
// in menu order, then the keys that are no action.
std::vector<Shortcut_row> shortcut_rows(const QMainWindow& window) {
    std::vector<Shortcut_row> rows;
    for (const QAction* menu : window.menuBar()->actions()) {
        if (menu->menu() == nullptr) continue;
        for (const QAction* action : menu->menu()->actions())
            if (!action->shortcuts().isEmpty()) rows.push_back({keys(action), plain(action)});
    }
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        for (const QAction* action : view->actions())
            if (!action->shortcuts().isEmpty())
                rows.push_back(
                    {keys(action),
                     plain(action) +
                         QObject::tr(" (in the %1)").arg(view->accessibleName().toLower())});
    }
    rows.push_back({QObject::tr("Tab, Return"), QObject::tr("Accept a completion")});
    rows.push_back(
        {QObject::tr("Tab"), QObject::tr("Move to the next view (outside a completion)")});
    return rows;
}

// Keeps every dialog the window opens within the screen's free area: at
// QT_SCALE_FACTOR=2 a small screen has less room than a dialog's usual
// size (Qt's file dialogs take 624 by 412).  Message boxes size themselves
// to the screen when they show.
class Dialogs_on_screen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched);
                dialog != nullptr && dialog->isWindow() &&
                qobject_cast<QMessageBox*>(dialog) == nullptr)
                keepOnScreen(*dialog);
        return QObject::eventFilter(watched, event);
    }

private:
    static void keepOnScreen(QWidget& dialog) {
        const QRect room = dialog.screen()->availableGeometry();
        // The frame, before the window system has drawn one, as the main
        // window's.
        const QWidget* main = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        const QSize frame = main ? main->frameGeometry().size() - main->size() : QSize();
        dialog.resize(
            dialog.size().boundedTo(room.size() - frame).expandedTo(dialog.minimumSize()));
        const QSize whole = dialog.size() + frame;
        dialog.move(std::clamp(dialog.x(), room.left(),
                               std::max(room.left(), room.right() + 1 - whole.width())),
                    std::clamp(dialog.y(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - whole.height())));
    }
};

// The widgets Tab visits, in its order from `first`.
std::vector<QPointer<QWidget>> tab_order(QWidget* first) {
    std::vector<QPointer<QWidget>> stops;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->isWindow())
            stops.emplace_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != nullptr && widget != first);
    return stops;
}

void restore_tab_order(const std::vector<QPointer<QWidget>>& stops) {
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (stops[i - 1] && stops[i]) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace

Main_layout::Main_layout() : window_(std::make_unique<QMainWindow>()) {
    filter_qt_messages();
    ui_.setupUi(window_.get());
    connectPlatform();
    addViewExtras();
    assignShortcuts();
    // Views moved into panes of their own go last in the focus chain; Tab
    // keeps the layout's order.
    const std::vector<QPointer<QWidget>> tab_stops = tab_order(ui_.statementView);
    arrangeViews();
    addTableNotice();
    restore_tab_order(tab_stops);
    addStatusBar();
    connectActions();
    connectEditActions();
    fitTheScreen();
    qApp->installEventFilter(new Dialogs_on_screen(window_.get()));
    ui_.statementView->setFocus();
}

Main_layout::~Main_layout() {
    table_->setDataSource(nullptr);
    // The preview reaches the controller, which goes before the views.
    delete live_;
    controller_->statements = nullptr;
}

// The controller and "print" reach the window through the platform adapters.
void Main_layout::connectPlatform() {
    panels_ = std::make_unique<Qt_alert_panel>(window_.get());
    statements_ = std::make_unique<Qt_text_view>(ui_.statementView);
    table_ = std::make_unique<Qt_table_view>(ui_.variableTable);

    delegate_.setWindow(window_.get());
    controller_ = std::make_unique<AppController>(*panels_);
    controller_->text_view = statements_.get();
    controller_->actual_text = statements_.get();
    controller_->table_view = table_.get();
    controller_->console = ui_.consolePane;
    // Said as semicalc-cli says it, on standard error and so in the console
    // pane; the status bar shows it after the evaluation.
    controller_->text_cut_at_nul = [this](std::uint64_t offset) {
        std::cerr << program_name << ": " << nul_cut_notice(offset) << '\n';
        nul_cut_ = offset;
    };
    table_->setDataSource(controller_.get());
}

void Main_layout::showPrintPanel(std::string_view title, std::string_view message,
                                 std::string_view button) {
    Qt_alert_panel(window_.get(), Qt_alert_panel::Kind::information).run(title, message, button);
}

void Main_layout::addViewExtras() {
    highlighter_ = new Statement_highlighter(ui_.statementView);
    new Long_line_wrapping(ui_.statementView);  // a Qt child of the view
    AppController* controller = controller_.get();
    completer_ = new Statement_completer(ui_.statementView, [controller] {
        std::vector<std::string> names;
        names.reserve(controller->rows().size());
        for (const ListItems& row : controller->rows()) names.push_back(row.variable_name());
        return names;
    });
    QObject::connect(&table_->model(), &QAbstractItemModel::modelReset, completer_,
                     &Statement_completer::reloadNames);
    table_actions_ =
        new Table_actions(ui_.variableTable, &table_->model(), *controller_, ui_.statementView);
    files_ = new File_actions(window_.get(), ui_.statementView, *statements_);
    results_ = new Results_margin(ui_.statementView, [this] { return statements_->lineBreak(); });
    ui_.statementView->showResults(results_);
    controller_->statements = results_;
    live_ = new Live_preview(*controller_, ui_.statementView, *statements_, *results_);
}

// The one place that gives the actions their keys, the table's too: the
// menus, the buttons' tooltips and the shortcut list all read them from
// the actions.  The Alt+letter of a menu or button is marked in its text
// (main_window.ui); keys that are no action stay with the widget that
// handles them (the completion list's, Escape in the find bar, Shift+Return
// in the statement view).
void Main_layout::assignShortcuts() {
    using Key = QKeySequence;
    ui_.actionNew->setShortcuts(standard(Key::New, Key(Qt::CTRL | Qt::Key_N)));
    ui_.actionOpen->setShortcuts(standard(Key::Open, Key(Qt::CTRL | Qt::Key_O)));
    ui_.actionSave->setShortcuts(standard(Key::Save, Key(Qt::CTRL | Qt::Key_S)));
    ui_.actionSaveAs->setShortcuts(standard(Key::SaveAs, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    ui_.actionQuit->setShortcuts(standard(Key::Quit, Key(Qt::CTRL | Qt::Key_Q)));
    ui_.actionUndo->setShortcuts(Key::Undo);
    ui_.actionRedo->setShortcuts(Key::Redo);
    ui_.actionCut->setShortcuts(Key::Cut);
    ui_.actionCopy->setShortcuts(Key::Copy);
    ui_.actionPaste->setShortcuts(Key::Paste);
    ui_.actionSelectAll->setShortcuts(Key::SelectAll);
    ui_.actionFind->setShortcuts(standard(Key::Find, Key(Qt::CTRL | Qt::Key_F)));
    ui_.actionFindNext->setShortcuts(standard(Key::FindNext, Key(Qt::Key_F3)));
    ui_.actionFindPrevious->setShortcuts(standard(Key::FindPrevious, Key(Qt::SHIFT | Qt::Key_F3)));
    ui_.actionZoomIn->setShortcuts(standard(Key::ZoomIn, Key(Qt::CTRL | Qt::Key_Plus))
                                   << Key(Qt::CTRL | Qt::Key_Equal));
    ui_.actionZoomOut->setShortcuts(standard(Key::ZoomOut, Key(Qt::CTRL | Qt::Key_Minus)));
    ui_.actionZoomReset->setShortcut(Key(Qt::CTRL | Qt::Key_0));
    ui_.actionEvaluate->setShortcuts(
        {Key(Qt::CTRL | Qt::Key_Return), Key(Qt::CTRL | Qt::Key_Enter)});
    ui_.actionClearTable->setShortcut(Key(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    ui_.actionClearText->setShortcut(Key(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    ui_.actionShortcuts->setShortcuts(standard(Key::HelpContents, Key(Qt::Key_F1)));
    ui_.actionCopyValue->setShortcut(Key(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ui_.actionCopyExactValue->setShortcut(Key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C));
    ui_.actionCopyLastValue->setShortcut(Key(Qt::CTRL | Qt::ALT | Qt::Key_V));
    ui_.actionCopyLastExactValue->setShortcut(Key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V));
    ui_.actionLiveResults->setShortcut(Key(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    table_actions_->copy_statements_action.setShortcut(Key::Copy);
    table_actions_->copy_table_action.setShortcut(Key(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
}

void Main_layout::arrangeViews() {
    // The find bar sits below the statement view, in its own room.
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui_.splitter->insertWidget(0, pane);
    column->addWidget(ui_.statementView);
    find_bar_ = new Find_bar(ui_.statementView, pane);
    column->addWidget(find_bar_);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui_.statementView->setFont(fixed);
    ui_.consolePane->setFont(fixed);
    base_fonts_[0] = ui_.statementView->font();
    base_fonts_[1] = ui_.consolePane->font();
    base_fonts_[2] = ui_.variableTable->font();
    describe(ui_.evaluateButton, ui_.actionEvaluate);
    ui_.statementView->setPlaceholderText(
        QObject::tr("Type statements such as a = 2; b = a * 3 + 1; (the margin on the right "
                    "shows each one's value as you type), then press %1")
            .arg(ui_.actionEvaluate->shortcut().toString(QKeySequence::NativeText)));
    describe(ui_.clearTableButton, ui_.actionClearTable);
    describe(ui_.clearTextButton, ui_.actionClearText);
    ui_.variableTable->setAccessibleDescription(
        QObject::tr("Every variable with its value; %1 copies the selected rows as statements")
            .arg(keys(&table_actions_->copy_statements_action)));
    ui_.splitter->setStretchFactor(0, 3);
    ui_.splitter->setStretchFactor(1, 2);
    ui_.consoleSplitter->setStretchFactor(0, 3);
    ui_.consoleSplitter->setStretchFactor(1, 1);
    window_->setWindowIcon(application_icon());
}

// A line above the table while its rows are older than the margin: an
// evaluation that stops at an error leaves the table as the last one that
// finished made it, and the next rebuild of the rows (an evaluation that
// finishes, Clear Table) takes the line away.
void Main_layout::addTableNotice() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QTableView* table = ui_.variableTable;
    const int index = ui_.splitter->indexOf(table);
    table_notice_ = new QLabel(pane);
    table_notice_->setTextFormat(Qt::PlainText);
    table_notice_->setWordWrap(true);
    table_notice_->hide();
    column->addWidget(table_notice_);
    column->addWidget(table);
    ui_.splitter->insertWidget(index, pane);
    pane->setSizePolicy(table->sizePolicy());  // its stretch in the splitter
    QObject::connect(&table_->model(), &QAbstractItemModel::modelReset, table_notice_,
                     &QLabel::hide);
}

// The cursor's line and column, and after an engine error its place and
// message until the text changes or the next evaluation starts.  The sums
// of the selected rows yield to both messages: a passing message takes
// their place, and the error's place keeps the room its text needs.
void Main_layout::addStatusBar() {
    error_place_ = new QLabel(window_.get());
    cursor_place_ = new QLabel(window_.get());
    error_place_->setTextFormat(Qt::PlainText);
    selection_sums_ = new QLabel(window_.get());
    selection_sums_->setTextFormat(Qt::PlainText);
    selection_sums_->setMinimumWidth(1);
    ui_.statusBar->addWidget(error_place_, 1);
    ui_.statusBar->addWidget(selection_sums_);
    ui_.statusBar->addPermanentWidget(cursor_place_);
    QObject::connect(table_actions_, &Table_actions::selectionSumsChanged, selection_sums_,
                     &QLabel::setText);
    QPlainTextEdit* view = ui_.statementView;
    auto show_cursor = [this, view] {
        const QTextCursor cursor = view->textCursor();
        const QString before = cursor.block().text().left(cursor.positionInBlock());
        cursor_place_->setText(place_text(static_cast<std::uint64_t>(cursor.blockNumber()) + 1,
                                          static_cast<std::uint64_t>(before.toUcs4().size()) + 1));
    };
    QObject::connect(view, &QPlainTextEdit::cursorPositionChanged, cursor_place_, show_cursor);
    QObject::connect(view->document(), &QTextDocument::contentsChanged, error_place_, [this, view] {
        if (view->document()->revision() != error_revision_) error_place_->clear();
    });
    show_cursor();
}

void Main_layout::connectActions() {
    AppController* controller = controller_.get();
    QObject* context = window_.get();
    QObject::connect(ui_.actionEvaluate, &QAction::triggered, context, [this] { evaluate(); });
    QObject::connect(ui_.actionClearTable, &QAction::triggered, context, [controller, this] {
        controller->clearTableView(ui_.actionClearTable);
        live_->variablesChanged();
    });
    QObject::connect(ui_.actionClearText, &QAction::triggered, context,
                     [controller, this] { controller->clearText(ui_.actionClearText); });
    QObject::connect(ui_.actionNew, &QAction::triggered, context, [this] { files_->newText(); });
    QObject::connect(ui_.actionOpen, &QAction::triggered, context, [this] { files_->open(); });
    QObject::connect(ui_.actionSave, &QAction::triggered, context, [this] { files_->save(); });
    QObject::connect(ui_.actionSaveAs, &QAction::triggered, context, [this] { files_->saveAs(); });
    QObject::connect(ui_.statementView, &Statement_editor::filesDropped, context,
                     [this](const QStringList& paths) { files_->dropFile(paths.front()); });
    QObject::connect(ui_.actionZoomIn, &QAction::triggered, context,
                     [this] { setZoom(zoom_ + 1); });
    QObject::connect(ui_.actionZoomOut, &QAction::triggered, context,
                     [this] { setZoom(zoom_ - 1); });
    QObject::connect(ui_.actionZoomReset, &QAction::triggered, context, [this] { setZoom(0); });
    QObject::connect(ui_.actionShortcuts, &QAction::triggered, context,
                     [this] { showShortcuts(); });
    connectResults();
    QObject::connect(ui_.actionLanguage, &QAction::triggered, context, [this] {
        QMessageBox box(window_.get());
        prepare_panel(box, QObject::tr("The Statement Language"), language_help_text());
        run_modal(box);
    });
    // Titled as the menu names it.
    QObject::connect(ui_.actionAbout, &QAction::triggered, context, [this] {
        QMessageBox box(window_.get());
        prepare_panel(box, application_name() + u' ' + to_qstring(semicalc::version), aboutText());
        box.setWindowTitle(plain(ui_.actionAbout));
        run_modal(box);
    });
}

// The Edit menu acts on the statement view, and its keys work only there:
// the table has a Copy of its own on the same key.
void Main_layout::connectEditActions() {
    Statement_editor* view = ui_.statementView;
    const std::pair<QAction*, void (QPlainTextEdit::*)()> edits[] = {
        {ui_.actionUndo, &QPlainTextEdit::undo},
        {ui_.actionRedo, &QPlainTextEdit::redo},
        {ui_.actionCut, &QPlainTextEdit::cut},
        {ui_.actionCopy, &QPlainTextEdit::copy},
        {ui_.actionPaste, &QPlainTextEdit::paste},
        {ui_.actionSelectAll, &QPlainTextEdit::selectAll},
    };
    for (const auto& [action, slot] : edits) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view->addAction(action);
        QObject::connect(action, &QAction::triggered, view, slot);
    }
    ui_.actionUndo->setEnabled(false);
    ui_.actionRedo->setEnabled(false);
    QObject::connect(view, &QPlainTextEdit::undoAvailable, ui_.actionUndo, &QAction::setEnabled);
    QObject::connect(view, &QPlainTextEdit::redoAvailable, ui_.actionRedo, &QAction::setEnabled);
    QObject::connect(ui_.actionFind, &QAction::triggered, find_bar_, &Find_bar::open);
    QObject::connect(ui_.actionFindNext, &QAction::triggered, find_bar_, &Find_bar::findNext);
    QObject::connect(ui_.actionFindPrevious, &QAction::triggered, find_bar_,
                     &Find_bar::findPrevious);
}

// The first size is a share of the screen's free area, never more than
// it has room for, frame included (at QT_SCALE_FACTOR=2 a small screen has
// little): on a desktop's screen ordinary lines then show unwrapped beside
// the margin.  The least size keeps a few dozen characters of text beside
// the margin and a score of lines, within the screen too.
void Main_layout::fitTheScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize free = screen->availableGeometry().size();
    const QSize room = free * 9 / 10;
    const QFontMetrics metrics(window_->font());
    window_->setMinimumSize(
        QSize(metrics.averageCharWidth() * 64, metrics.lineSpacing() * 20).boundedTo(room));
    const QSize share(free.width() * 4 / 5, free.height() * 3 / 4);
    window_->resize(share.boundedTo(room).expandedTo(window_->minimumSizeHint()));
}

// The status bar says where an engine error is, or else where the text
// was cut at a NUL byte.
void Main_layout::evaluate() {
    error_place_->clear();
    nul_cut_.reset();
    controller_->parseExpression(ui_.actionEvaluate);
    live_->evaluated();
    flush_standard_output();
    if (controller_->lastOutcome() == AppController::Outcome::error) {
        const AppController::Error_place& place = controller_->lastErrorPlace();
        error_place_->setText(place_text(place.line, place.column) + QStringLiteral(": ") +
                              to_qstring(place.message).trimmed());
        table_notice_->setText(QObject::tr("As of the last evaluation that finished \u2014 the "
                                           "one at Line %1 stopped at an error")
                                   .arg(place.line));
        table_notice_->show();
    } else if (nul_cut_) {
        error_place_->setText(to_qstring(nul_cut_notice(*nul_cut_)));
    }
    error_revision_ = ui_.statementView->document()->revision();
}

void Main_layout::connectResults() {
    QObject* context = window_.get();
    QObject::connect(ui_.actionLiveResults, &QAction::toggled, live_, &Live_preview::setEnabled);
    const std::pair<QAction*, std::pair<bool, bool>> copies[] = {
        {ui_.actionCopyValue, {false, false}},
        {ui_.actionCopyExactValue, {true, false}},
        {ui_.actionCopyLastValue, {false, true}},
        {ui_.actionCopyLastExactValue, {true, true}},
    };
    for (const auto& [action, how] : copies)
        QObject::connect(action, &QAction::triggered, context,
                         [this, how] { copyValue(how.first, how.second); });
    QObject::connect(ui_.statementView, &Statement_editor::resultMenuRequested, context,
                     [this](long entry, const QPoint& where) { showResultMenu(entry, where); });
}

void Main_layout::copyValue(bool exact, bool last) {
    const Results_margin::Entry* entry = nullptr;
    if (last)
        entry = results_->lastValue();
    else if (menu_entry_)
        entry = &*menu_entry_;
    else
        entry = results_->at(ui_.statementView->textCursor().position());
    if (entry == nullptr || entry->kind != Results_margin::Kind::value) {
        ui_.statusBar->showMessage(last ? QObject::tr("No statement has a value yet")
                                        : QObject::tr("No value for the statement at the cursor"),
                                   4000);
        return;
    }
    QGuiApplication::clipboard()->setText(value_text(entry->value, exact));
}

// The Edit menu's two copies, for the result the menu was opened on.
void Main_layout::showResultMenu(long entry, const QPoint& where) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= results_->entries().size()) return;
    menu_entry_ = results_->entries()[static_cast<std::size_t>(entry)];
    QMenu menu(ui_.statementView);
    menu.addAction(ui_.actionCopyValue);
    menu.addAction(ui_.actionCopyExactValue);
    menu.exec(where);
    menu_entry_.reset();
}

void Main_layout::setZoom(int steps) {
    zoom_ = std::clamp(steps, -4, 16);
    QWidget* views[] = {ui_.statementView, ui_.consolePane, ui_.variableTable};
    for (std::size_t i = 0; i < std::size(views); ++i) {
        QFont font = base_fonts_[i];
        font.setPointSizeF(std::max(4.0, font.pointSizeF() + zoom_));
        views[i]->setFont(font);  // the table refits its rows and columns to it
    }
}

void Main_layout::showShortcuts() {
    QDialog dialog(window_.get());
    dialog.setWindowTitle(QObject::tr("Keyboard Shortcuts"));
    auto* layout = new QVBoxLayout(&dialog);
    const std::vector<Shortcut_row> rows = shortcut_rows(*window_);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QObject::tr("Shortcut"), QObject::tr("Action")});
    table->setAccessibleName(QObject::tr("Keyboard shortcuts"));
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(rows[std::size_t(row)].keys));
        table->setItem(row, 1, new QTableWidgetItem(rows[std::size_t(row)].what));
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for both columns and as tall as the rows, within what the
    // screen has room for beside the dialog's margins and frame (at
    // QT_SCALE_FACTOR=2 a small screen has little); the list scrolls in
    // what it lacks.
    const QSize room =
        window_->screen()->availableGeometry().size() -
        QSize(layout->contentsMargins().left() + layout->contentsMargins().right() + 16, 0);
    table->setMinimumWidth(std::min(table->horizontalHeader()->length() + 2 * table->frameWidth() +
                                        table->verticalScrollBar()->sizeHint().width() + 16,
                                    room.width()));
    table->setMinimumHeight(std::min(table->verticalHeader()->length() +
                                         table->horizontalHeader()->height() +
                                         2 * table->frameWidth(),
                                     room.height() * 2 / 3));
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Close)->setFocus();
    run_modal(dialog);
}

QString Main_layout::shortcutsText() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* window = qobject_cast<QMainWindow*>(widget);
        if (window == nullptr || window->objectName() != QStringLiteral("MainWindow")) continue;
        QStringList lines;
        for (const Shortcut_row& row : shortcut_rows(*window)) lines << row.keys + u'\t' + row.what;
        return lines.join(u'\n');
    }
    return {};
}

QString Main_layout::aboutText() {
    return QObject::tr(
        "A statement calculator: expressions and assignments to named variables, each ended "
        "by \";\", evaluated at once over doubles.\n\n"
        "The console pane shows what each evaluation writes to standard output and standard "
        "error; semicalc-cli does the same in a terminal.");
}

}  // namespace semicalc::qt
