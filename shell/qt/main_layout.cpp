// The main layout: builds the window from main_window.ui, connects the
// controller to its views through the platform adapters, and gives the
// window its find bar, zoom and status bar; its menus and shortcuts come
// from the action table (window_actions.cpp).  The
// highlighter and completer reach the engine directly (its scanner and its
// built-in names), since the controller has nothing to say about them.
#include "shell/qt/main_layout.h"

#include <QAccessible>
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
#include "shell/qt/accessibility.h"
#include "shell/qt/application.h"
#include "shell/qt/language_help.h"
#include "shell/qt/long_line_wrapping.h"
#include "shell/qt/modal_dialogs.h"
#include "shell/qt/qt_messages.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/value_text.h"
#include "shell/qt/variable_table.h"
#include "shell/qt/window_language.h"

namespace semicalc::qt {

namespace {

// Qt 6.4 tells no screen reader of a new description.
void describe(QWidget* widget, const QString& description) {
    if (description == widget->accessibleDescription()) return;
    widget->setAccessibleDescription(description);
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// A place in the statement text, as the status bar names the cursor's and
// an error's: lines and columns from 1.
QString place_text(std::uint64_t line, std::uint64_t column) {
    return QObject::tr("Line %1, Column %2").arg(line).arg(column);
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
    makeActions();
    // Views moved into panes of their own go last in the focus chain; Tab
    // keeps the layout's order.
    const std::vector<QPointer<QWidget>> tab_stops = tab_order(ui_.statementView);
    arrangeViews();
    addTableNotice();
    restore_tab_order(tab_stops);
    nameHandles();
    addStatusBar();
    connectViews();
    connectHints();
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
    ui_.statementView->setPlaceholderText(
        QObject::tr("Type statements such as a = 2; b = a * 3 + 1; (the margin on the right "
                    "shows each one's value as you type), then press %1")
            .arg(action(Action::evaluate)->shortcut().toString(QKeySequence::NativeText)));
    ui_.variableTable->setAccessibleDescription(
        QObject::tr("Every variable with its value; %1 copies the selected rows as statements")
            .arg(key_names(*action(Action::copy_statements))));
    describeStatements();
    ui_.splitter->setStretchFactor(0, 3);
    ui_.splitter->setStretchFactor(1, 2);
    ui_.consoleSplitter->setStretchFactor(0, 3);
    ui_.consoleSplitter->setStretchFactor(1, 1);
    window_->setWindowIcon(application_icon());
}

// The splitters' handles, which a keyboard or a screen reader's user can
// move too, once the panes are in place (a pane put in anew brings a new
// handle).
void Main_layout::nameHandles() {
    ui_.splitter->handle(1)->setAccessibleName(
        QObject::tr("Divider between the statements and the variables"));
    ui_.consoleSplitter->handle(1)->setAccessibleName(
        QObject::tr("Divider between the statements and the console"));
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
    ui_.statusBar->setAccessibleName(QObject::tr("Status"));
    announcer_ = std::make_unique<Announcer>(ui_.statusBar);
    error_place_ = new QLabel(window_.get());
    cursor_place_ = new QLabel(window_.get());
    error_place_->setTextFormat(Qt::PlainText);
    selection_sums_ = new QLabel(window_.get());
    selection_sums_->setTextFormat(Qt::PlainText);
    selection_sums_->setMinimumWidth(1);
    hint_count_ = new QLabel(window_.get());
    hint_count_->setObjectName(QStringLiteral("hintCount"));
    ui_.statusBar->addWidget(error_place_, 1);
    ui_.statusBar->addWidget(hint_count_);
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
    QObject::connect(view, &QPlainTextEdit::cursorPositionChanged, window_.get(),
                     [this] { describeStatements(); });
    QObject::connect(results_, &Results_margin::changed, window_.get(),
                     [this] { describeStatements(); });
    QObject::connect(view->document(), &QTextDocument::contentsChanged, error_place_, [this, view] {
        if (view->document()->revision() != error_revision_) error_place_->clear();
    });
    show_cursor();
}

void Main_layout::clearTable() {
    controller_->clearTableView(action(Action::clear_table));
    live_->variablesChanged();
}

void Main_layout::clearText() {
    controller_->clearText(action(Action::clear_text));
}

void Main_layout::showLanguage() {
    QMessageBox box(window_.get());
    prepare_panel(box, QObject::tr("The Statement Language"), language_help_text());
    run_modal(box);
}

// Titled as the menu names it.
void Main_layout::showAbout() {
    QMessageBox box(window_.get());
    prepare_panel(box, application_name() + u' ' + to_qstring(semicalc::version), aboutText());
    box.setWindowTitle(plain_text(action(Action::about)->text()));
    run_modal(box);
}

// What the views ask of the window beyond the actions: a dropped file, the
// margin's menu, and Undo and Redo there only while the view has a step.
void Main_layout::connectViews() {
    QObject* context = window_.get();
    Statement_editor* view = ui_.statementView;
    QObject::connect(view, &Statement_editor::filesDropped, context,
                     [this](const QStringList& paths) { files_->dropFile(paths.front()); });
    QObject::connect(view, &Statement_editor::resultMenuRequested, context,
                     [this](long entry, const QPoint& where) { showResultMenu(entry, where); });
    QAction* undo = action(Action::undo);
    QAction* redo = action(Action::redo);
    undo->setEnabled(false);
    redo->setEnabled(false);
    QObject::connect(view, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    QObject::connect(view, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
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
    // Never smaller than the layout's own size where the screen has room
    // for that: a small screen's share would cramp the views.
    const QSize share(free.width() * 4 / 5, free.height() * 3 / 4);
    window_->resize(
        window_->size().expandedTo(share).boundedTo(room).expandedTo(window_->minimumSizeHint()));
}

// The status bar says where an engine error is, or else where the text
// was cut at a NUL byte.
void Main_layout::evaluate() {
    error_place_->clear();
    nul_cut_.reset();
    controller_->parseExpression(action(Action::evaluate));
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
    announceEvaluation();
}

// What a screen reader says of the statements beside their name: the
// answer on the cursor's line, or what to type while there is no text.
// A change of the focused view's description is said at once.
void Main_layout::describeStatements() {
    Statement_editor* view = ui_.statementView;
    QString description = results_->answerAt(view->textCursor().position());
    if (!description.isEmpty())
        description = line_answer_text(view->textCursor().blockNumber() + 1, description);
    else if (view->document()->isEmpty())
        description = view->placeholderText();
    describe(view, description);
}

// Evaluate's outcome, announced: the error and its place, or how many
// statements gave a value and the last.
void Main_layout::announceEvaluation() {
    QString said = error_place_->text();
    if (said.isEmpty()) {
        const Results_margin::Values values = results_->values();
        said = !values.last ? QObject::tr("Evaluated: no statement has a value")
                            : QObject::tr("Evaluated: %1 statements, the last value %2")
                                  .arg(values.count)
                                  .arg(value_text(*values.last));
    }
    announcer_->announce(said);
}

// The hints of the margin's evaluation, counted in the status bar.
void Main_layout::connectHints() {
    QObject::connect(results_, &Results_margin::changed, hint_count_, [this] {
        const auto count = static_cast<int>(results_->hints().size());
        hint_count_->setText(count == 0   ? QString()
                             : count == 1 ? QObject::tr("1 hint")
                                          : QObject::tr("%1 hints").arg(count));
    });
}

void Main_layout::goToHint(bool next) {
    const std::vector<Results_margin::Hint_mark>& hints = results_->hints();
    if (hints.empty()) return;
    QPlainTextEdit* view = ui_.statementView;
    const int at = view->textCursor().selectionStart();
    auto by_start = [](const Results_margin::Hint_mark& hint, int position) {
        return hint.start < position;
    };
    auto hint = next ? std::lower_bound(hints.begin(), hints.end(), at + 1, by_start)
                     : std::lower_bound(hints.begin(), hints.end(), at, by_start);
    if (next && hint == hints.end()) hint = hints.begin();
    if (!next) hint = hint == hints.begin() ? std::prev(hints.end()) : std::prev(hint);
    QTextCursor cursor(view->document());
    cursor.setPosition(hint->start);
    cursor.setPosition(hint->end, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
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
    if (entry < 0 || static_cast<std::size_t>(entry) >= results_->entryCount()) return;
    menu_entry_ = results_->entry(static_cast<std::size_t>(entry));
    QMenu menu(ui_.statementView);
    menu.addAction(action(Action::copy_value));
    menu.addAction(action(Action::copy_exact_value));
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
    const std::vector<Shortcut_row> rows = shortcutRows();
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

QString Main_layout::aboutText() {
    return QObject::tr(
        "A statement calculator: expressions and assignments to named variables, each ended "
        "by \";\", evaluated at once over doubles.\n\n"
        "The console pane shows what each evaluation writes to standard output and standard "
        "error; semicalc-cli does the same in a terminal.");
}

}  // namespace semicalc::qt
