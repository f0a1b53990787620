// The real window, driven as a user would: typing, clicking, shortcuts and
// dismissing real modal panels.  Runs on Qt's offscreen platform by
// default, and under X11 when QT_QPA_PLATFORM=xcb and a display is set.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"
#include "tests/support/console_capture.h"
#include "tests/support/scoped_locale.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Console_pane;
using semicalc::qt::Main_layout;
using semicalc::test::Console_capture;
using semicalc::test::Panel;
using semicalc::test::Scoped_locale;
using semicalc::test::Window;

// Drives the window through its own widgets and actions, then checks what comes back in the table
// rows, the engine's variables, the console output, the text cursor and the recorded panels. The
// usual path is text into the statement view, an evaluation by click or shortcut, and a read of
// rows(). Where an evaluation will raise a modal panel, the answer is armed beforehand, because
// the click returns only once the panel is gone; panels.seen then holds what it showed. A callback
// given to panels.arm() looks at the window while the panel is still up. Highlighting tests call
// rescan() after setting the text, before they read tokens or marks.
TEST_F(Window, ShowsTheLayout) {
    // Catches a run on another platform plugin than the one asked for, which would leave the focus
    // and shortcut checks testing the wrong backend.
    EXPECT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
    EXPECT_EQ(layout.window().windowTitle(), "Untitled[*] \u2014 semicalc");
    EXPECT_EQ(table()->columnCount(), 2);
    EXPECT_EQ(table()->headerData(0, Qt::Horizontal).toString(), "Variable");
    EXPECT_EQ(table()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(table()->rowCount(), 0);
    // The ampersand marks the button's mnemonic and is part of text(), so it is stripped before
    // the comparison; which letter carries it stays free to change.
    EXPECT_EQ(layout.ui().evaluateButton->text().remove('&'), "Evaluate");
    EXPECT_EQ(layout.ui().clearTableButton->text().remove('&'), "Clear Table");
    EXPECT_EQ(layout.ui().clearTextButton->text().remove('&'), "Clear Text");
    EXPECT_TRUE(layout.ui().evaluateButton->toolTip().contains("Ctrl+Return"))
        << layout.ui().evaluateButton->toolTip().toStdString();
    // Monospaced by its advances: fontconfig gives some monospace fonts (Noto
    // Sans Mono) no spacing entry, so QFontInfo::fixedPitch() says false.
    const QFontMetricsF metrics(statements()->font());
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
    EXPECT_EQ(metrics.horizontalAdvance(u'.'), metrics.horizontalAdvance(u'W'));
    EXPECT_EQ(QApplication::focusWidget(), statements());
    EXPECT_EQ(layout.delegate().window(), &layout.window());
    EXPECT_GE(layout.window().width(), 600);

    // Does nothing unless the variable names a folder. The sample text mixes valid statements with
    // dropped input, so the picture shows the highlighter's marks too.
    if (const QByteArray folder = qgetenv("SEMICALC_SCREENSHOT_DIR"); !folder.isEmpty()) {
        statements()->setPlainText(
            "a = 2; b = a * 3 + 1;\nr = sqrt(b) / 2; 2x;\nrate = 1.5.7 * r;  \xc3\xa9\nfoo(r);");
        layout.highlighter().rescan();
        panels.arm();
        click(layout.ui().evaluateButton);  // "foo" is no built-in: an error panel
        // Swaps the failing call for an assignment, so the picture is taken after one evaluation
        // that fails and one that does not.
        statements()->setPlainText(statements()->toPlainText().replace("foo(r);", "print_me = r;"));
        layout.highlighter().rescan();
        click(layout.ui().evaluateButton);
        layout.window().grab().save(QString::fromLocal8Bit(folder) + "/window.png");
    }
}

TEST_F(Window, EvaluatesTypedStatements) {
    type("a = 2; b = a * 3 + 1;");
    Console_capture console;
    click(layout.ui().evaluateButton);
    EXPECT_EQ(rows(), (std::set<QString>{"a=2.000000", "b=7.000000"}));
    // Each line is 21 characters with its newline, so 42 covers exactly the two results; whatever
    // the console prints after them is not compared here.
    EXPECT_EQ(console.out().substr(0, 42), "Expression  Value: 2\nExpression  Value: 7\n");
    EXPECT_EQ(console.err(), "");
    // The role also carries vertical flags, so masking with AlignRight tests the horizontal part
    // alone.
    EXPECT_EQ(
        table()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
        Qt::AlignRight);
}

TEST_F(Window, ShortcutEvaluates) {
    type("x = 1.5;");
    // The key goes to the statement view, not the button, so this also shows that the shortcut
    // wins over the editor's own handling of Return.
    QTest::keyClick(statements(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rows(), (std::set<QString>{"x=1.500000"}));
    EXPECT_EQ(statements()->toPlainText(), "x = 1.5;");  // no line break typed
}

TEST_F(Window, PrintShowsAModalPanel) {
    type("x = 1;");
    click(layout.ui().evaluateButton);
    statements()->clear();
    type("y = print(2.5) + 1;");
    std::set<QString> rows_meanwhile;
    // Reads the table from inside the evaluation, while print() waits for its panel. The table is
    // rebuilt only when the evaluation ends, so y must not be there yet.
    panels.arm([&] { rows_meanwhile = rows(); });
    click(layout.ui().evaluateButton);
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(panels.seen[0].title, "Print function");
    EXPECT_EQ(panels.seen[0].message, "Print Message: 2.5\n");
    EXPECT_EQ(panels.seen[0].buttons, QStringList{"Ok"});
    EXPECT_EQ(rows_meanwhile, (std::set<QString>{"x=1.000000"}));  // the previous rebuild
    // print() passes its argument on as its value: 2.5 + 1 gives 3.5. The x of the first
    // evaluation is kept, since variables last from one evaluation to the next.
    EXPECT_EQ(rows(), (std::set<QString>{"x=1.000000", "y=3.500000"}));
}

TEST_F(Window, FailuresShowPanels) {
    struct Case {
        QString text, title, message;
    };
    // The first three fail inside the engine; the last is refused for its missing semi-colon and
    // has a message of its own. The order matters for the check after the loop: the first case
    // assigns a before its division fails, and that assignment survives the error.
    const Case cases[] = {
        {"a = 1; a / 0;", "Divide by Zero", "Error has occoured.\n"},
        {"sqrt(4;", "missing closing ).", "Error has occoured.\n"},
        {"a++;", "No ++ right now\n", "Error has occoured.\n"},
        {"a = 1", "Error Expression missing semi-colon.", "To fix add a semi-colon"},
    };
    for (const Case& c : cases) {
        // Emptied on each pass, so that a size of 1 means one panel for this case rather than a
        // running total.
        panels.seen.clear();
        evaluate(c.text, Answer::panel);
        ASSERT_EQ(panels.seen.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(panels.seen[0].title, c.title);
        EXPECT_EQ(panels.seen[0].message, c.message);
        EXPECT_EQ(panels.seen[0].buttons, QStringList{"Ok"});
    }
    // The refusal rebuilt the table from the variables the error left.
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000"}));
}

TEST_F(Window, ClearButtons) {
    type("a = 1;");
    click(layout.ui().evaluateButton);
    click(layout.ui().clearTableButton);
    EXPECT_EQ(table()->rowCount(), 0);
    // Checks the engine's variables as well as the view: emptying only the table would let the old
    // values return with the next evaluation.
    EXPECT_TRUE(variables.empty());
    EXPECT_EQ(statements()->toPlainText(), "a = 1;");
    // Fills the table again from the text that Clear Table left alone, so the next click can show
    // that Clear Text in turn leaves the table alone.
    click(layout.ui().evaluateButton);
    click(layout.ui().clearTextButton);
    EXPECT_EQ(statements()->toPlainText(), "");
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000"}));
    // Starts capturing only now, so the output of the two earlier evaluations does not count.
    Console_capture console;
    click(layout.ui().evaluateButton);  // the empty text does nothing
    EXPECT_EQ(console.out(), "");
}

TEST_F(Window, ActionsWaitWhileAPanelIsUp) {
    type("a = 1; b = print(a) + 1;");
    // Triggers the actions directly while print() waits. Each would leave a trace if it ran: an
    // emptied table could cost the row for a, a cleared text would fail the last check, and a
    // nested evaluation would raise a second panel.
    panels.arm([&] {
        layout.action(Action::clear_table)->trigger();
        layout.action(Action::clear_text)->trigger();
        layout.action(Action::evaluate)->trigger();
    });
    click(layout.ui().evaluateButton);
    EXPECT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000", "b=2.000000"}));
    EXPECT_EQ(statements()->toPlainText(), "a = 1; b = print(a) + 1;");
}

// After a panel or a dialog, the window is active again with the focus
// where it was, and its shortcuts work at once: with or without a window
// manager to hand the focus back.
TEST_F(Window, PanelsAndDialogsGiveTheFocusBack) {
    // Closes the next modal dialog that is no panel, as Escape would.
    auto close_next_dialog = [this] {
        // The timer has to be started before the action is triggered, since a modal dialog may
        // hold the caller until it closes. The window as context object cancels the timer if the
        // window goes first, and with no modal dialog up the cast gives null and nothing happens.
        QTimer::singleShot(50, &layout.window(), [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    };
    auto focus_is_back = [this](QWidget* where) {
        // Polls instead of checking once, because a window system may hand activation and focus
        // back some time after the dialog has closed.
        return semicalc::test::eventually([&] {
            return QApplication::activeWindow() == &layout.window() &&
                   QApplication::focusWidget() == where;
        });
    };
    type("a = print(1);");
    panels.arm();
    QTest::keyClick(statements(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_TRUE(focus_is_back(statements()));
    // Sent to the statement view straight after the panel. The print evaluation left a row for a,
    // so an empty table proves that the shortcut was delivered.
    QTest::keyClick(statements(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(table()->rowCount(), 0);  // Clear Table's shortcut

    QWidget* table_view = layout.ui().variableTable;
    for (QAction* action : {layout.action(Action::shortcuts), layout.action(Action::about)}) {
        SCOPED_TRACE(action->text().toStdString());
        // Moves the focus off the statement view, so that a window which simply focused the
        // statement view after every dialog would fail. Waiting for the focus to arrive keeps the
        // later check from passing or failing on a stale state.
        table_view->setFocus();
        ASSERT_TRUE(focus_is_back(table_view));
        close_next_dialog();
        action->trigger();
        EXPECT_TRUE(focus_is_back(table_view));
    }
    // The same round trip from the statement view, whose text is still the print statement; the
    // Clear Text shortcut then has something to remove.
    statements()->setFocus();
    close_next_dialog();
    layout.action(Action::shortcuts)->trigger();
    EXPECT_TRUE(focus_is_back(statements()));
    QTest::keyClick(statements(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(statements()->toPlainText(), "");  // Clear Text's shortcut
}

TEST_F(Window, PanelTextIsLiteral) {
    panels.arm();
    semicalc::qt::Qt_alert_panel panel(&layout.window());
    QString shown;
    panels.arm([&] {
        // Has to run while the panel is up: activeModalWidget() is null once it has closed, and
        // the labels are the panel's children.
        for (QLabel* label : QApplication::activeModalWidget()->findChildren<QLabel*>()) {
            // A QLabel's default format guesses, and would render the tags as bold and italic
            // instead of showing them.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            shown += label->text();
        }
    });
    // The percent sequences check that title and message are shown as data and not expanded as a
    // format string.
    panel.run("<b>bold</b> %s", "<i>x</i> %n", "Ok");
    EXPECT_TRUE(shown.contains("<b>bold</b> %s")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<i>x</i> %n")) << shown.toStdString();
}

// The rows are made while a decimal-comma locale is in force, and read
// after it.
TEST_F(Window, ValueTextIgnoresTheLocale) {
    {
        // Holds until the inner block ends. With a decimal comma in force, locale-aware formatting
        // would give 2,500000, and locale-aware parsing would stop at the point and read 2.
        const Scoped_locale german{"de_DE.UTF-8"};
        if (!german) GTEST_SKIP() << "no de_DE.UTF-8";
        type("v = 2.5;");
        click(layout.ui().evaluateButton);
    }
    EXPECT_EQ(rows(), (std::set<QString>{"v=2.500000"}));
}

TEST_F(Window, ModelStaysConsistent) {
    // Attached before any change, since the tester checks the model's signals as they arrive. In
    // Fatal mode a broken rule, such as rows changing without the matching begin and end calls,
    // aborts the run at that point.
    QAbstractItemModelTester tester(table(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    type("a = 1; b = 2; c = 3;");
    click(layout.ui().evaluateButton);
    EXPECT_EQ(table()->rowCount(), 3);
    click(layout.ui().clearTableButton);
    EXPECT_EQ(table()->rowCount(), 0);
    // Fills the model a second time after a clear, so growing from empty, shrinking to empty and
    // growing again are all watched.
    click(layout.ui().evaluateButton);
    EXPECT_EQ(table()->rowCount(), 3);
}

// The pane shows, per evaluation, exactly what the console got.
TEST_F(Window, ConsolePaneShowsWhatTheConsoleGets) {
    Console_pane* pane = layout.ui().consolePane;
    // In order: plain results, dropped input, an engine error, a missing semi-colon, and a good
    // statement followed by an unfinished one.
    const QString cases[] = {"a = 1; b = a * 2;", "a?; 1.5.7; 2x;", "1 / 0;", "no semicolon",
                             "x = 1; y = x +"};
    for (const QString& text : cases) {
        // The rule drawn between evaluations belongs to the pane and never reaches the console, so
        // each case starts from an empty pane to make an exact comparison possible.
        pane->clear();
        statements()->setPlainText(text);
        panels.arm();
        // Takes both output streams as one text, so the order of result and error lines is
        // compared too.
        semicalc::test::Combined_console_capture console;
        click(layout.ui().evaluateButton);
        EXPECT_EQ(pane->toPlainText().toStdString(), console.text()) << text.toStdString();
    }
    // Error lines in their own colour, a rule between evaluations.
    pane->clear();
    evaluate("1 / 0;", Answer::panel);
    evaluate("2;");
    const QStringList lines = pane->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Expression  Value: Divide by Zero");
    EXPECT_EQ(lines[1], QString(24, QChar(0x2500)));
    EXPECT_EQ(lines[2], "Expression  Value: 2");
    QTextCursor cursor(pane->document());
    // A cursor's charFormat() describes the character before its position. The prefix up to and
    // including the D is 20 characters long, so position 20 reads the format of the D in "Divide
    // by Zero".
    cursor.setPosition(static_cast<int>(QString("Expression  Value: D").size()));
    EXPECT_EQ(cursor.charFormat().foreground().color(), pane->errorColour());
}

TEST_F(Window, ConsolePaneKeepsTheLastLines) {
    QString text;
    // 12000 statements are meant to exceed the pane's limit; the last one assigns 11999.
    for (int i = 0; i < 12000; ++i) text += "x = " + QString::number(i) + ";\n";
    evaluate(text);
    Console_pane* pane = layout.ui().consolePane;
    // Together with the next check this fixes which end is trimmed: the oldest lines go and the
    // newest stay.
    EXPECT_LE(pane->document()->blockCount(), Console_pane::max_lines);
    EXPECT_TRUE(pane->toPlainText().endsWith("         x      11999\n"));
}

// After an engine error the view selects the token it was detected at.
TEST_F(Window, ErrorSelectsTheToken) {
    struct Case {
        QString text, selected;
        int start;
    };
    const Case cases[] = {
        {"a = 1;\nb = a / 0;", "/", 13},         // Divide by Zero
        {"a = 3; a /= 0;", "/=", 9},             // Divide by zero
        {"a++;", "++", 1},                       // No ++ right now
        {"--5;", "--", 0},                       // No -- right now
        {"1 2;", "2", 2},                        // Invalid type expected operator
        {"\u00e9 = 1; foo(1);", "foo", 7},       // Unknown function
        {"sqrt(4;", ";", 6},                     // missing closing ).
        {"(1 + 2;", ";", 6},                     // Expected )
        {"rand();", ")", 5},                     // No argument
        {QString(1001, '(') + "1;", "(", 1000},  // Expression nested too deeply
        {"x = 1 ?  y;", "y", 9},                 // after pushed-back blanks and a skipped byte
    };
    for (const Case& c : cases) {
        evaluate(c.text, Answer::panel);
        const QTextCursor cursor = statements()->textCursor();
        EXPECT_EQ(cursor.selectedText(), c.selected) << c.text.toStdString();
        EXPECT_EQ(cursor.selectionStart(), c.start) << c.text.toStdString();
    }
}

// The marks where the scanner drops input, as spans and as underlines.
TEST_F(Window, HighlightingMarksWhatTheScannerDrops) {
    using Kind = semicalc::qt::Statement_highlighter::Kind;
    struct Case {
        QString text;
        int start, length;
        Kind kind;
    };
    // Starts count from the beginning of the document. In "1.5.7;" the number ends after 1.5, so
    // the mark covers the two characters of .7 from 3; in the two-line case the underscore is at
    // 8, after seven characters of the first line and the 2.
    const Case cases[] = {
        {"2x;", 1, 1, Kind::dropped},
        {"1.5.7;", 3, 2, Kind::truncated},
        {"a?b;", 1, 1, Kind::unrecognized},
        {"a \u00e9 b;", 2, 1, Kind::unrecognized},  // both bytes of one character
        {"s = 1;\n2_;", 8, 1, Kind::dropped},
    };
    auto& highlighter = layout.highlighter();
    for (const Case& c : cases) {
        statements()->setPlainText(c.text);
        highlighter.rescan();
        // Exactly one mark is expected, so a stray mark fails as well as a missing one; the
        // assertion also guards the access to element 0.
        ASSERT_EQ(highlighter.marks().size(), 1u) << c.text.toStdString();
        const auto& mark = highlighter.marks()[0];
        EXPECT_EQ(mark.start, c.start) << c.text.toStdString();
        EXPECT_EQ(mark.length, c.length) << c.text.toStdString();
        EXPECT_EQ(mark.kind, c.kind) << c.text.toStdString();
        EXPECT_FALSE(highlighter.explanationAt(c.start).isEmpty());
        const QTextBlock block = statements()->document()->findBlock(c.start);
        bool underlined = false;
        // Format ranges count from the start of their block, so the block's position is taken off
        // first: in the two-line case the second block starts at 7 and the mark at 8 becomes 1.
        for (const auto& range : block.layout()->formats())
            if (range.start <= c.start - block.position() &&
                c.start - block.position() < range.start + range.length)
                underlined |= range.format.underlineStyle() == QTextCharFormat::WaveUnderline;
        EXPECT_TRUE(underlined) << c.text.toStdString();
    }
    // Covers token kinds in text where nothing is dropped. An unknown function is coloured as its
    // own kind but earns no mark, because the scanner reads its name in full.
    statements()->setPlainText("foo(1) + sqrt(2) + x * 1.5;");
    highlighter.rescan();
    std::vector<Kind> kinds;
    for (const auto& token : highlighter.tokens()) kinds.push_back(token.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::unknown_call, Kind::op, Kind::number, Kind::op,
                                        Kind::op, Kind::call, Kind::op, Kind::number, Kind::op,
                                        Kind::op, Kind::name, Kind::op, Kind::number, Kind::op}));
    EXPECT_TRUE(highlighter.marks().empty());
}

// Rows copied with Ctrl+C, pasted and evaluated, give the same values.
TEST_F(Window, CopiedRowsRecreateTheValues) {
    // Values that a careless copy would lose: 0.1 + 0.2 and 1 / 3 need more digits than the six
    // decimals in the table, c is about 1.7e301, d is infinite and e is negative.
    evaluate("a = 0.1 + 0.2; b = 1 / 3; c = 1" + QString(300, '0') +
             " * 17; d = -log(0); e = 0 - 1234567.891;");
    const lex::Variable_table before = variables;
    QTableView* view = layout.ui().variableTable;
    view->setFocus();
    view->selectAll();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // One line break for each of the five rows.
    EXPECT_EQ(copied.count('\n'), 5) << copied.toStdString();
    // Clears the variables first, so the values compared below can only come from the pasted text.
    click(layout.ui().clearTableButton);
    evaluate(copied);
    ASSERT_EQ(variables.size(), before.size());
    for (const auto& [name, value] : before) {
        const double again = variables.at(name);
        // Compares the bits, which is stricter than ==: that would accept 0 for -0.
        EXPECT_EQ(std::memcmp(&value, &again, sizeof value), 0) << name;
    }
}

// A header click sorts the view, a second reverses, a third restores the
// list's own order.
TEST_F(Window, HeaderClicksSortAndRestore) {
    evaluate("b = 3; a = 1; c = 20; d = 100;");
    // Recorded rather than spelled out, so the test does not depend on the order in which the list
    // keeps its variables.
    const QStringList own_order = column(0);
    // Compared as text, the values would sort as 1, 100, 20, 3 and give a, d, c, b.
    clickHeader(1);
    EXPECT_EQ(column(0), (QStringList{"a", "b", "c", "d"}));  // 1, 3, 20, 100: by number
    clickHeader(1);
    EXPECT_EQ(column(0), (QStringList{"d", "c", "b", "a"}));
    clickHeader(1);
    EXPECT_EQ(column(0), own_order);
    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"a", "b", "c", "d"}));
    // Sorting belongs to the view alone; the controller's rows keep their order while the view is
    // sorted by name.
    EXPECT_EQ(layout.controller().rows().front().variable_name(), own_order.front().toStdString());
}

TEST_F(Window, CompleterOffersBuiltinsAndVariables) {
    evaluate("speed = 1;");
    statements()->clear();
    type("s");
    QCompleter& completer = layout.completer().completer();
    QStringList offered;
    for (int row = 0; row < completer.completionModel()->rowCount(); ++row)
        offered << completer.completionModel()->index(row, 0).data().toString();
    // Built-ins and the variable from the evaluation above come in one alphabetical list.
    EXPECT_EQ(offered, (QStringList{"sin", "speed", "sqrt"}));
    EXPECT_TRUE(completer.popup()->isVisible());
    QTest::keyClick(completer.popup(), Qt::Key_Q);  // keys sent to the popup reach the view
    EXPECT_EQ(completer.completionCount(), 1);
    // With the popup open, Tab accepts the completion, here the only one left for "sq"; without
    // it, Tab moves the focus on.
    QTest::keyClick(completer.popup(), Qt::Key_Tab);
    EXPECT_EQ(statements()->toPlainText(), "sqrt");
    EXPECT_FALSE(completer.popup()->isVisible());
    type("(2) + spe");
    // Return accepts the completion in the same way, and the exact text below shows that no line
    // break is added. Only the word before the cursor is replaced, not the text ahead of it.
    QTest::keyClick(completer.popup(), Qt::Key_Return);
    EXPECT_EQ(statements()->toPlainText(), "sqrt(2) + speed");
}

TEST_F(Window, KeyboardAndHelp) {
    // Screen readers announce these names; the object name in the failure message tells which
    // widget lacks one.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             statements(), layout.ui().variableTable, layout.ui().consolePane,
             layout.ui().evaluateButton, layout.ui().clearTableButton, layout.ui().clearTextButton})
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    EXPECT_TRUE(layout.shortcutsText().contains("Ctrl+Return"));
    EXPECT_TRUE(layout.action(Action::about)->isEnabled());
    // Tab leaves the statement view for the table.
    statements()->setFocus();
    QTest::keyClick(statements(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), layout.ui().variableTable);
}

}  // namespace
