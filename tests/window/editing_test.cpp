// The window's editing aids through the real window: paste and drop that
// take only text, the find bar, zoom, the status bar, the shortcut list
// read from the actions, standard output flushed while the window is open,
// and an initial size that fits the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "shell/qt/palette.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/statement_editor.h"
#include "shell/qt/utf8_text.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Placed_highlight;
using semicalc::test::Window;

// The statement text as the engine gets it, for texts far longer than the
// slices it is encoded in: Qt's conversion of the whole text, with the
// separators as line feeds; surrogate pairs across every slice end, and
// lone halves of pairs.
TEST(Statement_text, Utf8AsTheWholeTextEncodes) {
    const QString pieces[] = {"a = 1;",
                              "\n",
                              " ",
                              u"\u00e9"_qs,
                              u"\u20ac"_qs,
                              u"\U0001F600"_qs,
                              QString(QChar(0xD800)),
                              QString(QChar(0xDC00)),
                              u"\u2028"_qs};
    std::mt19937 random(13);
    // From the seventh round on, the other pieces are rare: most slices are
    // ASCII, a few not.
    for (int round = 0; round < 10; ++round) {
        QString text;
        // A pair or a lone half at the first slice's end in some rounds.
        text.fill(u'x', (1 << 14) - 2 + round % 3);
        while (text.size() < 70000)
            text += pieces[round < 6 || random() % 20000 == 0 ? random() % std::size(pieces)
                                                              : random() % 3];
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        QString whole = document.toRawText();
        whole.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        const std::string expected = whole.toStdString();
        const std::string encoded = semicalc::qt::utf8_text(document);
        EXPECT_EQ(encoded.size(), expected.size()) << round;
        EXPECT_TRUE(encoded == expected) << round;  // not printed: 70,000 characters
    }
}

// The statement view's text read a few blocks at a time is the text it
// gives at once, for every kind of character and both line endings: line
// feeds and paragraph separators (blocks, as the document keeps them),
// line separators, NULs, lone halves of surrogate pairs at a block's end,
// reads of a few characters or blocks or the whole at once; and an edit
// between two reads starts the reading again.
TEST(Statement_text, ReadInSlicesAsTheViewGivesItWhole) {
    using semicalc::qt::Line_break;
    const QString pieces[] = {"a = 1;",
                              "\n",
                              "\n\n",
                              u"\u2029"_qs,
                              u"\u2028"_qs,
                              " ",
                              u"\u00a0"_qs,
                              u"\u00e9"_qs,
                              u"\u20ac"_qs,
                              u"\U0001F600"_qs,
                              QString(QChar(0xD800)),
                              QString(QChar(0xDC00)),
                              QString(QChar(0)),
                              "\r"};
    std::mt19937 random(29);
    QPlainTextEdit edit;
    semicalc::qt::Qt_text_view view(&edit);
    const auto past = std::chrono::steady_clock::now();
    const auto future = past + std::chrono::hours(1);
    for (int round = 0; round < 40; ++round) {
        QString text;
        const int length = round % 8 == 0 ? 5000 : 300;
        while (text.size() < length) text += pieces[random() % std::size(pieces)];
        edit.setPlainText(text);
        for (const Line_break line_break : {Line_break::lf, Line_break::crlf}) {
            view.setLineBreak(line_break);
            const std::string whole = view.string();
            for (const int characters : {1, 7, 100, 1 << 20}) {
                semicalc::qt::Utf8_slices slices(*edit.document(), line_break);
                int reads = 0;
                while (!slices.readOn(reads % 2 == 0 ? past : future, characters)) ++reads;
                EXPECT_TRUE(slices.take() == whole)  // not printed: up to 5,000 characters
                    << "round " << round << ", " << characters << " a read";
            }
        }
        semicalc::qt::Utf8_slices slices(*edit.document(), view.lineBreak());
        slices.readOn(past, 1);
        QTextCursor(edit.document()).insertText("b = 2;\n");
        while (!slices.readOn(future, 1)) {
        }
        EXPECT_TRUE(slices.take() == view.string()) << "edited, round " << round;
    }
}

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// Ctrl+V and Shift+Insert paste only text, and nothing from an empty
// clipboard or one without text; on X11 an empty clipboard has no owner,
// where a plain QPlainTextEdit of Qt 6.4 crashes.
TEST_F(Window, PasteTakesOnlyText) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        QString pasted;
    };
    const Case cases[] = {
        {"empty clipboard", [] { clipboard()->clear(); }, ""},
        {"plain text", [] { clipboard()->setText("b = 2;"); }, "b = 2;"},
        {"a file URL only",
         [] {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile("/tmp/x")});
             clipboard()->setMimeData(data);
         },
         ""},
        {"an image only",
         [] {
             auto* data = new QMimeData;
             data->setData("image/png", QByteArray("\x89PNG", 4));
             clipboard()->setMimeData(data);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        for (const QKeyCombination key : {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}) {
            statements()->setPlainText("a;");
            statements()->moveCursor(QTextCursor::End);
            QTest::keyClick(statements(), key.key(), key.keyboardModifiers());
            EXPECT_EQ(statements()->toPlainText(), "a;" + c.pasted);
        }
        statements()->setPlainText("a;");
        layout.action(Action::paste)->trigger();  // the Edit menu's Paste
        EXPECT_EQ(statements()->toPlainText(), c.pasted + "a;");
    }
}

// A middle click pastes the X selection: nothing when it has no owner.
TEST_F(Window, MiddleClickWithAnEmptySelection) {
    if (!clipboard()->supportsSelection())
        GTEST_SKIP() << "the " << QGuiApplication::platformName().toStdString()
                     << " platform has no selection to paste (run under X11: make test-x11)";
    clipboard()->clear(QClipboard::Selection);
    statements()->setPlainText("a;");
    QTest::mouseClick(statements()->viewport(), Qt::MiddleButton, {}, QPoint(40, 5));
    EXPECT_EQ(statements()->toPlainText(), "a;");
    clipboard()->setText("c;", QClipboard::Selection);
    statements()->moveCursor(QTextCursor::End);
    QTest::mouseClick(statements()->viewport(), Qt::MiddleButton, {}, QPoint(200, 5));
    EXPECT_EQ(statements()->toPlainText(), "a;c;");
}

TEST_F(Window, DropTakesOnlyText) {
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        QString after;
    };
    const Case cases[] = {
        {"empty", [](QMimeData&) {}, "a;"},
        {"plain text", [](QMimeData& data) { data.setText("b;"); }, "b;a;"},
        {"an image only", [](QMimeData& data) { data.setData("image/png", "\x89PNG"); }, "a;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statements()->setPlainText("a;");
        QMimeData data;
        c.fill(data);
        QWidget* viewport = statements()->viewport();
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_EQ(statements()->toPlainText(), c.after);
    }
}

TEST_F(Window, FindBar) {
    statements()->setPlainText("ab = 1; ab;\nAB;");
    auto& bar = layout.findBar();
    QTest::keyClick(statements(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar.field());
    // Below the text, never over it.
    const QRect text(statements()->mapTo(&layout.window(), QPoint()), statements()->size());
    const QRect found_bar(bar.mapTo(&layout.window(), QPoint()), bar.size());
    EXPECT_FALSE(text.intersects(found_bar));
    EXPECT_GE(found_bar.top(), text.bottom());

    QTest::keyClicks(bar.field(), "ab");
    auto selection = [&] { return statements()->textCursor().selectionStart(); };
    EXPECT_EQ(selection(), 0);
    QTest::keyClick(bar.field(), Qt::Key_Return);  // moves at the first press
    EXPECT_EQ(selection(), 8);
    EXPECT_EQ(statements()->textCursor().selectedText(), "ab");
    const struct {
        Qt::KeyboardModifiers modifiers;
        int start;
    } steps[] = {{Qt::NoModifier, 12},
                 {Qt::NoModifier, 0},
                 {Qt::NoModifier, 8},
                 {Qt::ShiftModifier, 0},
                 {Qt::ShiftModifier, 12}};
    for (const auto& step : steps) {
        QTest::keyClick(bar.field(), Qt::Key_F3, step.modifiers);
        EXPECT_EQ(selection(), step.start);
    }
    bar.field()->setText("zz");
    EXPECT_FALSE(bar.findNext());
    EXPECT_EQ(selection(), 12);  // the selection stays
    QTest::keyClick(bar.field(), Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), statements());
}

// The find bar takes no room from the table beside the statement view:
// where the pane is narrow (at QT_SCALE_FACTOR=2 on a small screen) its
// buttons go below the field, which keeps room for a few words.
TEST_F(Window, FindBarFitsBesideTheTable) {
    auto* table_view = layout.ui().variableTable;
    type("rate = 0.19; hours = 1234567.5;");
    click(layout.ui().evaluateButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(table_view->horizontalScrollBar()->maximum(), 0);
    layout.action(Action::find)->trigger();
    auto& bar = layout.findBar();
    ASSERT_TRUE(bar.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(table_view->horizontalScrollBar()->maximum(), 0);  // both columns in sight
    EXPECT_GE(bar.field()->width(), bar.field()->fontMetrics().averageCharWidth() * 12);
    EXPECT_LE(bar.geometry().right(), bar.parentWidget()->width());
}

// While the text to find is typed, every match is highlighted, the nearest
// selected, and the bar says which of how many; its field keeps its width
// whatever the bar says.
TEST_F(Window, FindBarFindsAsTheTextIsTyped) {
    statements()->setPlainText("ab = 1; ab;\nAB;");
    auto& bar = layout.findBar();
    QTest::keyClick(statements(), Qt::Key_F, Qt::ControlModifier);
    const int width = bar.field()->width();
    auto highlighted = [&] {
        QStringList texts;
        const QString text = statements()->toPlainText();
        for (const Placed_highlight& highlight : layout.ui().statementView->placedHighlights())
            texts << text.mid(highlight.range.start, highlight.range.end - highlight.range.start);
        return texts;
    };
    struct Step {
        std::function<void()> act;
        QString status;
        QStringList highlighted;
        int selected;  // where the view's selection starts
    };
    auto key = [&](Qt::Key k) { return [&bar, k] { QTest::keyClick(bar.field(), k); }; };
    auto place_cursor = [&](int position) {
        QTextCursor cursor(statements()->document());
        cursor.setPosition(position);
        statements()->setTextCursor(cursor);
    };
    const QStringList three{"ab", "ab", "AB"}, four{"ab", "ab", "AB", "ab"};
    const Step steps[] = {
        {key(Qt::Key_A), "1 of 3", {"a", "a", "A"}, 0},
        {key(Qt::Key_B), "1 of 3", three, 0},
        {key(Qt::Key_Return), "2 of 3", three, 8},  // moves on from the match shown
        {key(Qt::Key_F3), "3 of 3", three, 12},
        {key(Qt::Key_Z), "Not found", {}, 12},
        {key(Qt::Key_Backspace), "3 of 3", three, 12},
        {[&] { statements()->appendPlainText("ab;"); }, "3 of 4", four, 12},
        {key(Qt::Key_F3), "4 of 4", four, 16},
        {key(Qt::Key_F3), "1 of 4", four, 0},
        {key(Qt::Key_F3), "2 of 4", four, 8},
        {[&] { place_cursor(5); }, "4 matches", four, 5},  // the user moves on
        {key(Qt::Key_Q), "Not found", {}, 5},
        {key(Qt::Key_Backspace), "2 of 4", four, 8},  // the nearest from there
        {key(Qt::Key_F3), "3 of 4", four, 12},
    };
    for (const Step& step : steps) {
        step.act();
        SCOPED_TRACE(step.status.toStdString());
        EXPECT_EQ(bar.status(), step.status);
        EXPECT_EQ(highlighted(), step.highlighted);
        EXPECT_EQ(statements()->textCursor().selectionStart(), step.selected);
        EXPECT_EQ(bar.field()->width(), width);
    }
    QTest::keyClick(bar.field(), Qt::Key_Escape);
    EXPECT_EQ(highlighted(), QStringList());
}

// The view paints the find bar's highlights itself; what it shows is
// what Qt showed when each run of touching matches was an extra selection
// of the find colour: short and wrapped lines, runs over whole rows,
// blanks at a row's end, tabs, right-to-left writing and joined marks, at
// two sizes of the font.  (Without the hints' underlines, and right to left
// without the highlighter's: Qt drew a wavy underline a second time where
// an extra selection covered it.  Nor with glyphs that reach below their
// row, as some Arabic ones do: Qt cut them at the selection's edge.)
TEST_F(Window, FindBarPaintsWhatExtraSelectionsPainted) {
    auto* view = layout.ui().statementView;
    auto& bar = layout.findBar();
    if (QAction* hints = layout.action(Action::hints); hints->isChecked()) hints->trigger();
    const QString long_word = QStringLiteral("q = ") + QString(2000, u'1') + u';';
    const struct {
        QString text, needle;
        bool unformatted = false;
    } cases[] = {
        {"ab = 1; ab;\nAB;", "ab"},
        {long_word, "111"},
        {long_word, "1111111"},
        {"q = " + QStringLiteral("1+").repeated(900) + "1;", "1"},
        {QStringLiteral("total = price + tax + ").repeated(40) + "1;", "x + "},
        {QStringLiteral("total = price + tax + ").repeated(40) + "1;", " "},
        {"a\t= 1;\tb = a\t+ 1;", "\t= "},
        {QString::fromUtf8("print \"שלום עולם\"; x = 1; \"שלום\"; של;"), QString::fromUtf8("של"),
         true},
        {QString::fromUtf8("\"שלום עולם\"; x = 1;\n\"שלום\" x;"), QString::fromUtf8("לו"), true},
        {QString::fromUtf8("e\u0301 = 1; ee\u0301;"), "e"},
        {"x = 1 @ 2; @@ a@b;", "@"},
    };
    auto reference = [&](const std::vector<semicalc::qt::Text_range>& matches) {
        QTextCharFormat format;
        format.setBackground(semicalc::qt::match_background(view->palette()));
        QList<QTextEdit::ExtraSelection> selections;
        for (auto match = matches.begin(); match != matches.end();) {
            const int start = match->start;
            int end = match->end;
            for (++match; match != matches.end() && match->start == end; ++match) end = match->end;
            QTextCursor cursor(view->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            selections << QTextEdit::ExtraSelection{cursor, format};
        }
        return selections;
    };
    for (const int zoom : {0, 3}) {
        for (int step = 0; step < zoom; ++step)
            QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
        for (const auto& c : cases) {
            SCOPED_TRACE((c.needle + u'|' + c.text.left(30)).toStdString());
            view->setPlainText(c.text);
            layout.highlighter().rescan();
            for (QTextBlock block = view->document()->begin(); c.unformatted && block.isValid();
                 block = block.next())
                block.layout()->clearFormats();
            layout.action(Action::find)->trigger();
            bar.field()->setText(c.needle);
            QCoreApplication::processEvents();
            const QImage ours = view->viewport()->grab().toImage();
            std::vector<semicalc::qt::Text_range> matches;
            for (qsizetype at = c.text.indexOf(c.needle, 0, Qt::CaseInsensitive); at >= 0;
                 at = c.text.indexOf(c.needle, at + c.needle.size(), Qt::CaseInsensitive))
                matches.push_back({int(at), int(at + c.needle.size())});
            ASSERT_FALSE(matches.empty());
            EXPECT_FALSE(view->placedHighlights().empty());
            view->highlightMatches(nullptr);
            view->setExtraSelections(reference(matches));
            const QImage theirs = view->viewport()->grab().toImage();
            view->setExtraSelections({});
            EXPECT_TRUE(ours == theirs);
            QTest::keyClick(bar.field(), Qt::Key_Escape);
        }
    }
}

// Zoom changes statement view, console pane and table together.
TEST_F(Window, ZoomTheViews) {
    QWidget* views[] = {statements(), layout.ui().consolePane, layout.ui().variableTable};
    double base[3];
    for (int i = 0; i < 3; ++i) base[i] = views[i]->font().pointSizeF();
    const struct {
        QKeyCombination key;
        int steps;
    } presses[] = {{Qt::CTRL | Qt::Key_Equal, 1},
                   {Qt::CTRL | Qt::Key_Equal, 2},
                   {Qt::CTRL | Qt::Key_Minus, 1},
                   {Qt::CTRL | Qt::Key_0, 0},
                   {Qt::CTRL | Qt::Key_Minus, -1}};
    for (const auto& press : presses) {
        QTest::keyClick(statements(), press.key.key(), press.key.keyboardModifiers());
        EXPECT_EQ(layout.zoom(), press.steps);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(views[i]->font().pointSizeF(), base[i] + press.steps)
                << views[i]->objectName().toStdString();
    }
}

// The line numbers sit left of the text, never over it, and widen with
// the line count.
TEST_F(Window, LineNumberGutter) {
    auto* editor = layout.ui().statementView;
    QWidget* gutter = editor->gutter();
    statements()->setPlainText("a;\nb;");
    ASSERT_TRUE(gutter->isVisible());
    EXPECT_LE(gutter->geometry().right(), editor->viewport()->geometry().left());
    const int narrow = gutter->width();
    EXPECT_GE(narrow, editor->fontMetrics().horizontalAdvance("99"));
    statements()->setPlainText(QString("x;\n").repeated(1000));
    EXPECT_GT(gutter->width(), narrow);
    EXPECT_LE(gutter->geometry().right(), editor->viewport()->geometry().left());
}

// The cursor's place, and an error's place and message until the next edit
// or evaluation.
TEST_F(Window, StatusBarShowsWhereTheCursorAndTheErrorAre) {
    struct Case {
        QString text, error;
    };
    const Case cases[] = {
        {"a = 1;\nb = a / 0;", "Line 2, Column 7: Divide by Zero"},
        {"\u00e9 = 1; foo(1);", "Line 1, Column 8: Unknown function"},
        {"a++;", "Line 1, Column 2: No ++ right now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        evaluate(c.text, Answer::panel);
        EXPECT_EQ(layout.errorPlace().text(), c.error);
        statements()->moveCursor(QTextCursor::End);
        type(" ");
        EXPECT_EQ(layout.errorPlace().text(), "");
    }
    evaluate("x = 1 / 0;", Answer::panel);
    EXPECT_FALSE(layout.errorPlace().text().isEmpty());
    statements()->moveCursor(QTextCursor::End);  // no edit: the error stays
    EXPECT_FALSE(layout.errorPlace().text().isEmpty());
    EXPECT_EQ(layout.cursorPlace().text(), "Line 1, Column 11");
    evaluate("x = 1;");
    EXPECT_EQ(layout.errorPlace().text(), "");
}

// Standard keys where there is one, and the F1 list is the actions' own.
TEST_F(Window, ShortcutsComeFromTheActions) {
    const auto& ui = layout.ui();
    const std::pair<QAction*, QKeySequence::StandardKey> standard[] = {
        {layout.action(Action::new_text), QKeySequence::New},
        {layout.action(Action::open), QKeySequence::Open},
        {layout.action(Action::save), QKeySequence::Save},
        {layout.action(Action::save_as), QKeySequence::SaveAs},
        {layout.action(Action::undo), QKeySequence::Undo},
        {layout.action(Action::redo), QKeySequence::Redo},
        {layout.action(Action::cut), QKeySequence::Cut},
        {layout.action(Action::copy), QKeySequence::Copy},
        {layout.action(Action::paste), QKeySequence::Paste},
        {layout.action(Action::select_all), QKeySequence::SelectAll},
        {layout.action(Action::find), QKeySequence::Find},
        {layout.action(Action::find_next), QKeySequence::FindNext},
        {layout.action(Action::zoom_out), QKeySequence::ZoomOut},
        {layout.action(Action::quit), QKeySequence::Quit},
    };
    for (const auto& [action, key] : standard) {
        if (QKeySequence::keyBindings(key).isEmpty()) continue;
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(key))
            << action->objectName().toStdString();
    }
    EXPECT_TRUE(layout.action(Action::zoom_in)->shortcuts().contains(QKeySequence("Ctrl+=")));
    EXPECT_EQ(layout.action(Action::zoom_reset)->shortcut(), QKeySequence("Ctrl+0"));
    EXPECT_EQ(layout.window().menuBar()->actions().front()->menu()->actions().back(),
              layout.action(Action::quit));

    // The list shows every action that has a key, with that key, unwrapped.
    QStringList listed_keys, listed_actions;
    bool wraps = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        wraps = table->wordWrap();
        for (int row = 0; row < table->rowCount(); ++row) {
            listed_keys << table->item(row, 0)->text();
            listed_actions << table->item(row, 1)->text();
            EXPECT_GE(table->columnWidth(0),
                      table->fontMetrics().horizontalAdvance(table->item(row, 0)->text()));
        }
        dialog->reject();
    });
    layout.action(Action::shortcuts)->trigger();
    EXPECT_FALSE(wraps);
    std::vector<const QAction*> with_keys;
    for (const QMenu* menu : layout.window().menuBar()->findChildren<QMenu*>())
        for (const QAction* action : menu->actions())
            if (!action->shortcut().isEmpty()) with_keys.push_back(action);
    for (const QAction* action : ui.variableTable->actions())
        if (!action->shortcut().isEmpty()) with_keys.push_back(action);
    ASSERT_GE(with_keys.size(), 20u);
    for (const QAction* action : with_keys) {
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        const QString what = action->text().remove('&').remove(QChar(0x2026));
        bool found = false;
        for (int row = 0; row < listed_keys.size(); ++row)
            found |=
                listed_keys[row].split(", ").contains(key) && listed_actions[row].startsWith(what);
        EXPECT_TRUE(found) << key.toStdString() << ' ' << what.toStdString();
    }
    EXPECT_TRUE(listed_actions.contains("Copy as Statements (in the variables)"))
        << listed_actions.join('|').toStdString();
}

// What the window's process writes to standard output is there while the
// window is open: before a panel, and at the end of each evaluation.  Under
// ctest standard output is a pipe, so the C library buffers it fully.
TEST_F(Window, StandardOutputIsFlushed) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::fflush(stdout);
    const int saved = ::dup(1);
    ::dup2(ends[1], 1);
    auto drain = [&] {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
        return got;
    };
    std::string before_panel, after;
    statements()->setPlainText("a = 1; b = print(a) + 1;");
    panels.arm([&] { before_panel = drain(); });
    click(layout.ui().evaluateButton);
    after = drain();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_NE(before_panel.find("Expression  Value: 1\n"), std::string::npos) << before_panel;
    EXPECT_NE(after.find("         b          2\n"), std::string::npos) << after;
}

// At QT_SCALE_FACTOR=2 a small screen has less room than the window's
// usual size (ctest runs this once more so).
// Every undo step changes the text, typed lines and completions included:
// the steps walk back through what was typed to the text before.
TEST_F(Window, EachUndoStepChangesTheText) {
    type("old = 1;");
    QTest::keyClick(statements(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(statements(), Qt::Key_Delete);
    QAbstractItemView* popup = layout.completer().completer().popup();
    auto keys = [&](const QString& text) {
        QTest::keyClicks(statements(), text);
        QTest::qWait(20);
    };
    keys("9 + 1;");
    QTest::keyClick(statements(), Qt::Key_Return);
    keys("8 + 2;");
    QTest::keyClick(statements(), Qt::Key_Return);
    // Names completed.
    for (const QString& name : {QStringLiteral("sqr"), QStringLiteral("flo")}) {
        keys("r = " + name);
        ASSERT_TRUE(semicalc::test::eventually([&] { return popup->isVisible(); }));
        QTest::keyClick(popup, Qt::Key_Tab);
        keys("(4);");
    }
    QTest::qWait(400);  // the preview and the highlighting done
    QStringList seen{statements()->toPlainText()};
    ASSERT_EQ(seen.back(), "9 + 1;\n8 + 2;\nr = sqrt(4);r = floor(4);");
    while (statements()->document()->isUndoAvailable() && seen.size() < 30) {
        QTest::keyClick(statements(), Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(20);
        EXPECT_NE(statements()->toPlainText(), seen.back()) << "after " << seen.size() << " steps";
        seen << statements()->toPlainText();
    }
    EXPECT_TRUE(seen.contains("old = 1;")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains("9 + 1;")) << seen.join(" | ").toStdString();
}

// Lines typed over the whole text selected and deleted come off again one
// step at a time, each step a change, an empty line's break included.
TEST_F(Window, UndoTakesTypedLinesBackStepByStep) {
    const QString old = QStringLiteral("old = 1;\nx = old * 2;\n");
    const struct {
        QString keys;
        QStringList steps;  // the text after each undo
    } cases[] = {
        {"9 + 1;\n8 + 2;", {"9 + 1;\n", "9 + 1;", "", old}},
        {"9 + 1;\n\n8 + 2;", {"9 + 1;\n\n", "9 + 1;\n", "9 + 1;", "", old}},
        {"\n9 + 1;\n8 + 2;", {"\n9 + 1;\n", "\n9 + 1;", "\n", "", old}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        statements()->setPlainText(old);  // as a file opens
        statements()->setFocus();
        QTest::keyClick(statements(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(statements(), Qt::Key_Delete);
        typeKeys(c.keys, 20);
        for (const QString& step : c.steps) {
            QTest::keyClick(statements(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(statements()->toPlainText(), step);
        }
        EXPECT_FALSE(statements()->document()->isUndoAvailable());
    }
}

// The first size is a share of the screen's free area: on a desktop's
// screen an ordinary line of statements shows unwrapped beside the margin
// of its values.
TEST_F(Window, FirstSizeShowsOrdinaryLinesUnwrapped) {
    const QSize room = layout.window().screen()->availableGeometry().size();
    EXPECT_LE(layout.window().frameGeometry().width(), room.width());
    EXPECT_LE(layout.window().frameGeometry().height(), room.height());
    EXPECT_GE(layout.window().width(), room.width() / 2);
    if (room.width() < 1280) GTEST_SKIP() << "a desktop's screen is 1280 pixels wide or more";
    const QString line = QStringLiteral("net = gross - gross * rate + fee * 12; tax = net * 0.19;");
    evaluate(line);
    QCoreApplication::processEvents();
    EXPECT_EQ(statements()->document()->firstBlock().layout()->lineCount(), 1)
        << layout.window().width() << " " << statements()->viewport()->width();
}

TEST_F(Window, FitsTheScreen) {
    const QSize room = layout.window().screen()->availableGeometry().size();
    EXPECT_LE(layout.window().frameGeometry().width(), room.width());
    EXPECT_LE(layout.window().frameGeometry().height(), room.height());
    EXPECT_FALSE(layout.window().windowIcon().isNull());
}

}  // namespace
