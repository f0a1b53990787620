#include "shell/qt/main_layout.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "shell/qt/language_help.h"

namespace semicalc::qt {

namespace {

// The button shows its action's shortcut in its tooltip.
void describe(QPushButton* button, const QAction* action) {
    button->setToolTip(action->text().remove(u'&') + QStringLiteral(" (") +
                       action->shortcut().toString(QKeySequence::NativeText) + u')');
    button->setAccessibleName(action->text().remove(u'&'));
}

}  // namespace

Main_layout::Main_layout() : window_(std::make_unique<QMainWindow>()) {
    ui_.setupUi(window_.get());
    panels_ = std::make_unique<Qt_alert_panel>(window_.get());
    statements_ = std::make_unique<Qt_text_view>(ui_.statementView);
    table_ = std::make_unique<Qt_table_view>(ui_.variableTable);

    delegate_.setWindow(window_.get());
    controller_ = std::make_unique<AppController>(*panels_);
    controller_->text_view = statements_.get();
    controller_->actual_text = statements_.get();
    controller_->table_view = table_.get();
    controller_->console = ui_.consolePane;
    table_->setDataSource(controller_.get());
    connectActions();

    ui_.statementView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui_.actionEvaluate->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    describe(ui_.evaluateButton, ui_.actionEvaluate);
    ui_.statementView->setPlaceholderText(
        QObject::tr("Type statements such as a = 2; b = a * 3 + 1; then press %1")
            .arg(ui_.actionEvaluate->shortcut().toString(QKeySequence::NativeText)));
    describe(ui_.clearTableButton, ui_.actionClearTable);
    describe(ui_.clearTextButton, ui_.actionClearText);
    ui_.splitter->setStretchFactor(0, 3);
    ui_.splitter->setStretchFactor(1, 2);
    ui_.consoleSplitter->setStretchFactor(0, 3);
    ui_.consoleSplitter->setStretchFactor(1, 1);
    ui_.consolePane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    highlighter_ = new Statement_highlighter(ui_.statementView);
    AppController* controller = controller_.get();
    completer_ = new Statement_completer(ui_.statementView, [controller] {
        QStringList names;
        for (const ListItems& row : controller->rows())
            names << QString::fromStdString(row.variable_name());
        return names;
    });
    QObject::connect(&table_->model(), &QAbstractItemModel::modelReset, completer_,
                     &Statement_completer::reloadNames);
    table_actions_ =
        new Table_actions(ui_.variableTable, &table_->model(), *controller_, ui_.statementView);
    ui_.statementView->setFocus();
}

Main_layout::~Main_layout() {
    table_->setDataSource(nullptr);
}

void Main_layout::connectActions() {
    AppController* controller = controller_.get();
    QObject::connect(ui_.actionEvaluate, &QAction::triggered, window_.get(),
                     [controller, this] { controller->parseExpression(ui_.actionEvaluate); });
    QObject::connect(ui_.actionClearTable, &QAction::triggered, window_.get(),
                     [controller, this] { controller->clearTableView(ui_.actionClearTable); });
    QObject::connect(ui_.actionClearText, &QAction::triggered, window_.get(),
                     [controller, this] { controller->clearText(ui_.actionClearText); });
    QObject::connect(ui_.actionShortcuts, &QAction::triggered, window_.get(), [this] {
        QMessageBox box(window_.get());
        box.setWindowTitle(QStringLiteral("semicalc"));
        box.setTextFormat(Qt::PlainText);
        box.setText(QObject::tr("Keyboard Shortcuts"));
        box.setInformativeText(shortcutsText());
        box.exec();
    });
    QObject::connect(ui_.actionLanguage, &QAction::triggered, window_.get(), [this] {
        QMessageBox box(window_.get());
        box.setWindowTitle(QStringLiteral("semicalc"));
        box.setTextFormat(Qt::PlainText);
        box.setText(QObject::tr("The Statement Language"));
        box.setInformativeText(language_help_text());
        box.exec();
    });
    QObject::connect(ui_.actionAbout, &QAction::triggered, window_.get(), [this] {
        QMessageBox box(window_.get());
        box.setWindowTitle(QObject::tr("About semicalc"));
        box.setTextFormat(Qt::PlainText);
        box.setText(QStringLiteral("semicalc ") + QStringLiteral(SEMICALC_VERSION));
        box.setInformativeText(aboutText());
        box.exec();
    });
}

QString Main_layout::shortcutsText() {
    auto key = [](QKeySequence sequence) { return sequence.toString(QKeySequence::NativeText); };
    return QObject::tr(
               "%1\tEvaluate the statements\n"
               "%2\tClear the variable table\n"
               "%3\tClear the statements\n"
               "%4\tCopy the selected rows as statements (in the table)\n"
               "Tab, Return\tAccept a completion\n"
               "Tab\tMove to the next view (outside a completion)\n"
               "%5\tThis list\n"
               "%6\tQuit")
        .arg(key(QKeySequence(Qt::CTRL | Qt::Key_Return)),
             key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)),
             key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)), key(QKeySequence::Copy),
             key(QKeySequence(Qt::Key_F1)), key(QKeySequence(Qt::CTRL | Qt::Key_Q)));
}

QString Main_layout::aboutText() {
    return QObject::tr(
        "A statement calculator: expressions and assignments to named variables, each ended "
        "by \";\", evaluated at once over doubles.\n\n"
        "The console pane shows what each evaluation writes to standard output and standard "
        "error; semicalc-cli does the same in a terminal.");
}

namespace {

// Qt aborts with a backtrace when no platform plugin can reach a display;
// tell the user in one line instead.  An explicit QT_QPA_PLATFORM is the
// user's own choice and is left to Qt.
bool display_available() {
#if defined(__APPLE__) || defined(_WIN32)
    return true;
#else
    if (std::getenv("QT_QPA_PLATFORM") != nullptr) return true;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    // A local display ":N" has its socket in /tmp/.X11-unix.
    const std::string name = display;
    if (name[0] != ':') return true;
    const std::string number = name.substr(1, name.find('.') - 1);
    std::error_code error;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
#endif
}

}  // namespace

int application_main(int argc, char** argv) {
    if (!display_available()) {
        std::cerr << "semicalc: no display to open the window on (DISPLAY is not set or not "
                     "reachable); semicalc-cli evaluates statements in a terminal\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("semicalc"));
    QApplication::setApplicationVersion(QStringLiteral(SEMICALC_VERSION));
    Main_layout layout;
    layout.delegate().applicationDidFinishLaunching();
    layout.window().show();
    return application.exec();
}

}  // namespace semicalc::qt
