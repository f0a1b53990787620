// What the window tells about itself: the panels' icons, the placeholder
// hint and the Help ▸ Language page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "engine/functions.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::test::Window;

// The icon has to be read while the panel is still up, so each case hands evaluate() a callback
// that looks at the active modal widget.
TEST_F(Window, PanelsCarryTheirIcon) {
    struct Case {
        QString text;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"print(1);", QMessageBox::Information},
        {"1 / 0;", QMessageBox::Warning},
        {"no semicolon", QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        // Reset for each case: no case expects NoIcon, so a callback that never ran fails the
        // comparison below.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        evaluate(c.text, Answer::panel, [&] {
            icon = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->icon();
        });
        EXPECT_EQ(icon, c.icon) << c.text.toStdString();
    }
}

// The expected ending is built from the action's current shortcut, so rebinding the key without
// updating the hint fails here.
TEST_F(Window, PlaceholderIsAHint) {
    const QString hint = statements()->placeholderText();
    EXPECT_TRUE(hint.endsWith(
        "then press " +
        layout.action(Action::evaluate)->shortcut().toString(QKeySequence::NativeText)))
        << hint.toStdString();
}

TEST_F(Window, LanguagePageListsTheBuiltins) {
    // Arming comes before the trigger, and the size is asserted before seen[0] is read.
    panels.arm();
    layout.action(Action::language)->trigger();
    ASSERT_EQ(panels.seen.size(), 1u);
    const QString page = panels.seen[0].message;
    // The names below come from the function table but the page's number is compared with the
    // lexer's count; this equality ties the two together.
    EXPECT_EQ(functions.size(), lex::builtin_count);
    for (const auto& [name, func] : functions)
        EXPECT_TRUE(page.contains(QString::fromStdString(name) + "(x)")) << name;
    EXPECT_TRUE(page.contains(QString("The %1 built-ins").arg(lex::builtin_count)))
        << page.toStdString();
}

// Every dialog the window opens fits the screen, its buttons within reach
// (ctest runs this once more at QT_SCALE_FACTOR=2 on a 1024x768 screen).
TEST_F(Window, DialogsFitTheScreen) {
    struct Case {
        std::function<void()> open;
        const char* what;
    };
    // Nothing opens until the loop calls open(). In the last case arg(0) fills all 40 markers,
    // giving "x0 = 1; " 40 times and then "foo(1);", 327 characters on one line.
    const Case cases[] = {
        {[&] { layout.files().open(); }, "the open dialog"},
        {[&] { layout.files().saveAs(); }, "the save dialog"},
        {[&] { layout.action(Action::shortcuts)->trigger(); }, "the shortcut list"},
        {[&] { layout.action(Action::language)->trigger(); }, "the language page"},
        {[&] { layout.action(Action::about)->trigger(); }, "the about panel"},
        {[&] { evaluate("print(1234567.891);"); }, "the print panel"},
        {[&] { evaluate("no semicolon"); }, "the missing semicolon panel"},
        {[&] { evaluate(QString("x%1 = 1; ").repeated(40).arg(0) + "foo(1);"); }, "an error panel"},
    };
    const QRect screen = layout.window().screen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        // Queued before open() because a modal dialog blocks there: its own event loop runs this
        // check, and closing the dialog at the end lets open() return. A failed ASSERT leaves only
        // the lambda, with `seen` still false.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // The frame geometry counts the title bar and borders too.
            EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
                << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height()
                << " on " << screen.width() << "x" << screen.height();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                // Hidden buttons and those belonging to another window have no place in this
                // dialog to check.
                if (!button->isVisible() || button->window() != dialog) continue;
                const QRect place(button->mapToGlobal(QPoint()), button->size());
                EXPECT_TRUE(screen.contains(place)) << button->text().toStdString();
            }
            // A message box is answered with its first button; other dialogs are rejected, so the
            // file dialogs end without a choice.
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->buttons().front()->click();
            else
                qobject_cast<QDialog*>(dialog)->reject();
        });
        semicalc::test::Console_capture console;
        c.open();
        EXPECT_TRUE(seen);
    }
}

}  // namespace
