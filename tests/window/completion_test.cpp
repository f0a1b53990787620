// Completion in the real window: what Return, Tab, the arrows and a click
// insert, and that a Return nobody chose a completion for stays a line
// break.  Texts are typed as people type them: key after key to wherever
// the keyboard goes, quickly and slowly, with and without pauses.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::test::Window;

class Completion : public Window {
protected:
    Completion() {
        evaluate("alpha = 1; alphabet = 2;");
        statements()->clear();
    }
    QAbstractItemView* popup() { return layout.completer().completer().popup(); }
};

TEST_F(Completion, InsertsWhatIsHighlighted) {
    struct Case {
        QString keys, text;
    };
    const Case cases[] = {
        {"x = alph⏎", "x = alpha"},                 // the first entry, highlighted
        {"x = alph↓⏎", "x = alphabet"},             // the one chosen with Down
        {"x = alph↓⇥", "x = alphabet"},             // Tab as Return
        {"x = alpha⏎y = 1;", "x = alpha\ny = 1;"},  // the whole name typed: a line break
        {"x = alpha↓↓⏎", "x = alphabet"},           // Down highlights, from the top
        {"x = 1⏎y", "x = 1\ny"},                    // no popup
        {"x = sq⇥(2)", "x = sqrt(2)"},              // a built-in
    };
    for (const Case& c : cases) {
        statements()->clear();
        typeKeys(c.keys);
        EXPECT_EQ(statements()->toPlainText(), c.text) << c.keys.toStdString();
        popup()->hide();
    }
}

TEST_F(Completion, AClickInsertsTheEntryClicked) {
    typeKeys("x = alph");
    ASSERT_TRUE(popup()->isVisible());
    const QModelIndex second = popup()->model()->index(1, 0);
    ASSERT_EQ(second.data().toString(), "alphabet");
    QTest::mouseClick(popup()->viewport(), Qt::LeftButton, {},
                      popup()->visualRect(second).center());
    EXPECT_EQ(statements()->toPlainText(), "x = alphabet");
    EXPECT_FALSE(popup()->isVisible());
}

// How fast keys come, and whether the typist stops now and then.
struct Pace {
    int milliseconds;
    bool pauses;
};

void PrintTo(const Pace& pace, std::ostream* out) {
    *out << pace.milliseconds << " ms a key" << (pace.pauses ? ", with pauses" : "");
}

class Typing : public Completion, public testing::WithParamInterface<Pace> {};

// The list follows the typing at every pace: open only right after the
// name it was opened for, closed by any other key before that key acts.
TEST_P(Typing, GivesExactlyWhatWasTyped) {
    struct Case {
        QString keys, text;
        bool listed;  // the list shows at the end
        const char* why;
    };
    const Case cases[] = {
        {"area = 3 * r;⏎q = 1;", "area = 3 * r;\nq = 1;", false, "';' closes, Return breaks"},
        {"x = a;⏎", "x = a;\n", false, "a prefix of built-ins and variables"},
        {"x = r⏸;⏎", "x = r;\n", false, "a pause with the list open"},
        {"x = r ⏎", "x = r \n", false, "a blank"},
        {"x = r+1;⏎", "x = r+1;\n", false, "an operator"},
        {"x = al⏸p", "x = alp", true, "typing on narrows"},
        {"x = alp⏎", "x = alpha", false, "Return takes the highlighted entry"},
        {"x = alp↓⏎", "x = alphabet", false, "Down chooses"},
        {"x = alpha⏎y", "x = alpha\ny", false, "nothing highlighted: a line break"},
        {"x = alphab⌫⏎", "x = alpha\n", false, "Backspace narrows the name again"},
        {"x = sq⇥(2);", "x = sqrt(2);", false, "Tab takes the highlighted entry"},
        {"x = sq⏸←⏎", "x = s\nq", false, "an arrow out of the name"},
        {"x = sq⎋⏎", "x = sq\n", false, "Escape closes"},
        {"x = alpha⇥y", "x = alpha", false, "nothing highlighted: Tab leaves the view"},
        {"x = 1; y = a▶", "x = 1; y = a", false, "Evaluate closes the list"},
    };
    const Pace pace = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        statements()->clear();
        statements()->setFocus();
        semicalc::test::Console_capture console;
        typeKeys(c.keys, pace.milliseconds, pace.pauses);
        EXPECT_EQ(statements()->toPlainText(), c.text) << c.keys.toStdString();
        EXPECT_EQ(popup()->isVisible(), c.listed) << c.keys.toStdString();
    }
}

// The 300 ms pace types for most of a minute: a long test, which CI runs
// (make test-long), and make test-x11 runs with the others.
INSTANTIATE_TEST_SUITE_P(Paces, Typing,
                         testing::Values(Pace{20, false}, Pace{20, true}, Pace{300, false}),
                         [](const testing::TestParamInfo<Pace>& info) {
                             return std::to_string(info.param.milliseconds) + "ms" +
                                    (info.param.pauses ? "WithPauses" : "");
                         });

// The report that started it: the variables are what was typed.
TEST_F(Completion, EvaluateSeesWhatWasTyped) {
    statements()->setFocus();
    semicalc::test::Console_capture console;
    typeKeys("area = 3 * r;⏎q = 1;▶", 20);
    EXPECT_EQ(rows(), (std::set<QString>{"alpha=1.000000", "alphabet=2.000000", "area=0.000000",
                                         "q=1.000000", "r=0.000000"}));
}

// Leaving the name by other ways than keys closes the list too.
TEST_F(Completion, ClosesWhenTheCursorOrTheFocusLeaves) {
    struct Case {
        std::function<void()> leave;
        const char* why;
    };
    const Case cases[] = {
        {[this] {
             const QTextCursor start(statements()->document());
             QTest::mouseClick(statements()->viewport(), Qt::LeftButton, {},
                               statements()->cursorRect(start).center());
         },
         "a click at the start of the text"},
        {[this] { layout.ui().variableTable->setFocus(Qt::MouseFocusReason); }, "focus elsewhere"},
        {[this] { statements()->setPlainText("y = al"); }, "a new text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        statements()->clear();
        statements()->setFocus();
        typeKeys("x = al", 20);
        ASSERT_TRUE(popup()->isVisible());
        c.leave();
        EXPECT_FALSE(popup()->isVisible());
        statements()->setFocus();
        statements()->moveCursor(QTextCursor::End);
        QTest::keyClick(keyboardReceiver(), Qt::Key_Return, Qt::NoModifier, 10);
        EXPECT_TRUE(statements()->toPlainText().endsWith("al\n"))
            << statements()->toPlainText().toStdString();
    }
}

}  // namespace
