// Completion in the real window: what Return, Tab, the arrows and a click
// insert, and that a Return nobody chose a completion for stays a line
// break.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>

#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::test::Window;

class Completion : public Window {
protected:
    Completion() {
        statements()->setPlainText("alpha = 1; alphabet = 2;");
        semicalc::test::Console_capture console;
        click(layout.ui().evaluateButton);
        statements()->clear();
    }
    QAbstractItemView* popup() { return layout.completer().completer().popup(); }

    // Types `keys` as a user would: "↓" is Down, "⏎" Return, "⇥" Tab, any
    // other character itself.  While the popup shows it has the keys.
    void press(const QString& keys) {
        statements()->setFocus();
        for (const QChar c : keys) {
            QWidget* target = popup()->isVisible() ? static_cast<QWidget*>(popup()) : statements();
            if (c == QChar(0x2193))
                QTest::keyClick(target, Qt::Key_Down);
            else if (c == QChar(0x23CE))
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == QChar(0x21E5))
                QTest::keyClick(target, Qt::Key_Tab);
            else
                QTest::keyClicks(target, QString(c));
        }
    }
};

TEST_F(Completion, InsertsWhatIsHighlighted) {
    struct Case {
        QString keys, text;
    };
    const Case cases[] = {
        {"x = alph⏎", "x = alpha"},                    // the first entry, highlighted
        {"x = alph↓⏎", "x = alphabet"},                // the one chosen with Down
        {"x = alph↓⇥", "x = alphabet"},                // Tab as Return
        {"x = alpha⏎y = 1;", "x = alpha\ny = 1;"},     // the whole name typed: a line break
        {"x = alpha↓↓⏎", "x = alphabet"},              // Down highlights, from the top
        {"x = 1⏎y", "x = 1\ny"},                       // no popup
        {"x = sq⇥(2)", "x = sqrt(2)"},                 // a built-in
    };
    for (const Case& c : cases) {
        statements()->clear();
        press(c.keys);
        EXPECT_EQ(statements()->toPlainText(), c.text) << c.keys.toStdString();
        popup()->hide();
    }
}

TEST_F(Completion, AClickInsertsTheEntryClicked) {
    press("x = alph");
    ASSERT_TRUE(popup()->isVisible());
    const QModelIndex second = popup()->model()->index(1, 0);
    ASSERT_EQ(second.data().toString(), "alphabet");
    QTest::mouseClick(popup()->viewport(), Qt::LeftButton, {},
                      popup()->visualRect(second).center());
    EXPECT_EQ(statements()->toPlainText(), "x = alphabet");
    EXPECT_FALSE(popup()->isVisible());
}

}  // namespace
