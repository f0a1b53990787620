// The results margin and Live Results through the real window, typed key
// by key: each statement's trace value on the line of its closing token,
// the error and the unfinished end, values that follow their statements
// through edits and go stale with them, a preview that changes nothing
// the actions show, copying values, and the table's sums and text copy.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "shell/qt/palette.h"
#include "shell/qt/statement_file.h"
#include "shell/qt/utf8_text.h"
#include "tests/support/console_capture.h"
#include "tests/support/evaluate.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Results_margin;
using semicalc::qt::Statement_editor;
using semicalc::test::Console_capture;
using Kind = Results_margin::Kind;

class Margin : public semicalc::test::Window {
protected:
    Results_margin& results() { return layout.results(); }
    Statement_editor* editor() { return layout.ui().statementView; }

    // Ctrl+Return, the console captured; an error's panel is answered.
    void evaluate() {
        panels.arm();
        Console_capture console;
        QTest::keyClick(statements(), Qt::Key_Return, Qt::ControlModifier);
        out = console.out();
        err = console.err();
        // A panel took the window's activation, and shortcuts need it.
        layout.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&layout.window()));
    }

    // The trace's value texts in order: "end of evalulation." for an
    // unfinished end, and the engine's message (from standard error) for
    // the statement an error left unfinished.
    std::vector<QString> traceValues() {
        std::string trace = out;
        // The scanner's warnings: one raw byte after the first, the kept
        // digits before the second.
        for (const std::string_view warning : {"Warning unrecognized character: ", " truncated.\n"})
            for (std::size_t at; (at = trace.find(warning)) != std::string::npos;) {
                if (warning.front() == 'W') {
                    trace.erase(at, warning.size() + 2);
                } else {
                    std::size_t from = at;
                    while (from > 0 && (std::isdigit(static_cast<unsigned char>(trace[from - 1])) ||
                                        trace[from - 1] == '.'))
                        --from;
                    trace.erase(from, at + warning.size() - from);
                }
            }
        const std::string label = "Expression  Value: ";
        std::vector<QString> values;
        for (std::size_t at = trace.find(label); at != std::string::npos;
             at = trace.find(label, at)) {
            at += label.size();
            const std::size_t end = trace.find('\n', at);
            values.push_back(end == std::string::npos
                                 ? QString::fromStdString(err).trimmed()
                                 : QString::fromStdString(trace.substr(at, end - at)));
        }
        return values;
    }

    std::vector<QString> marginTexts() {
        std::vector<QString> texts;
        for (const auto& entry : results().entries()) texts.push_back(results().text(entry));
        return texts;
    }
    // The margin's texts as the trace has them: an unfinished end, marked
    // in the margin, is the trace line's "end of evalulation.".
    std::vector<QString> marginAsTrace() {
        std::vector<QString> texts = marginTexts();
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (results().marked(results().entries()[i]))  // the hints' mark and its blank
                texts[i].remove(0, Results_margin::hint_mark().size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (results().entries()[i].kind == Kind::unfinished) {
                EXPECT_EQ(texts[i], "unfinished");
                texts[i] = "end of evalulation.";
            }
        return texts;
    }

    int lineOf(const Results_margin::Entry& entry) {
        return statements()->document()->findBlock(entry.anchor).blockNumber();
    }

    bool waitForPreview() {
        return QTest::qWaitFor([this] {
            return !layout.livePreview().pending() &&
                   results().source() == Results_margin::Source::preview;
        });
    }

    std::string out, err;
};

struct Sheet {
    const char* name;
    QString text;
    std::vector<int> lines;  // of each entry, from 0
};

// Each statement evaluated shows its trace line's value on the line of
// the token that ended it (a ";" in the texts here), several on a line in
// order; the statement an error stopped shows the message, an unfinished
// end is marked, statements not reached show nothing.
TEST_F(Margin, ShowsEachStatementsTraceValueOnItsLine) {
    const Sheet sheets[] = {
        {"several on a line", "w = 2; v = w * 3; u = v - 1 / 3;\n", {0, 0, 0}},
        {"across lines", "total =\n  1 +\n  2;\nw = total;", {2, 3}},
        {"non-ASCII before",
         u"\u00e9\u20ac\U0001F600 w = 1; v = w + 1;\n\u00e9 u = 2;"_qs,
         {0, 0, 1}},
        {"an error in the middle", "w = 1;\nv = w / 0;\nu = 2;\n", {0, 1}},
        {"unfinished", "w = 1;\nv = w +\n  2\n", {0, 2}},
        {"a dropped letter and a cut number", "w = 2x; v = 1.5.7;\n", {0, 0}},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        statements()->clear();
        variables.clear();
        typeKeys(sheet.text);
        evaluate();
        EXPECT_EQ(marginAsTrace(), traceValues()) << out;
        ASSERT_EQ(results().entries().size(), sheet.lines.size());
        for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
            const auto& entry = results().entries()[i];
            EXPECT_EQ(lineOf(entry), sheet.lines[i]) << i;
            const QChar at = statements()->document()->characterAt(entry.anchor);
            const QChar expected = entry.kind == Kind::value   ? u';'
                                   : entry.kind == Kind::error ? u'/'
                                                               : u'2';
            EXPECT_EQ(at, expected) << i;
            EXPECT_EQ(results().source(), Results_margin::Source::evaluated);
        }
    }
}

// A CR LF file has a byte more a line than the document holds; a NUL cuts
// the evaluation, and what follows it shows nothing; a refusal shows
// nothing at all.
TEST_F(Margin, PlacesValuesInCrLfTextsAndStopsAtANul) {
    QTemporaryDir folder;
    const QString file = folder.filePath("crlf.sc");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("w = 1;\r\nv = 2; u = w + v;\r\n\r\nt = u * 2;\r\n");
    }
    ASSERT_TRUE(layout.files().openFile(file));
    evaluate();
    EXPECT_EQ(marginAsTrace(), traceValues());
    std::vector<int> lines;
    for (const auto& entry : results().entries()) {
        lines.push_back(lineOf(entry));
        EXPECT_EQ(statements()->document()->characterAt(entry.anchor), u';');
    }
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 1, 3}));

    statements()->clear();
    typeKeys("w = 1;");
    statements()->insertPlainText(QString(QChar(0)));
    typeKeys("v = 2;\nu = 3;");
    evaluate();
    EXPECT_EQ(marginTexts(), (std::vector<QString>{"1"}));
    EXPECT_EQ(traceValues(), marginTexts());

    statements()->clear();
    typeKeys("w = 1");
    evaluate();
    EXPECT_TRUE(results().entries().empty());
    EXPECT_EQ(panels.seen.size(), 1u);
}

// Edits move the values with their statements; an edit of a statement
// marks its own value stale, and a statement deleted takes its value.
TEST_F(Margin, EditsMarkTheirOwnStatementsStale) {
    layout.action(Action::live_results)->setChecked(false);  // no preview replaces them
    typeKeys("w = 1;\nv = 2;\nu = 3;");
    evaluate();
    auto stale = [this] {
        std::string marks;
        for (const auto& entry : results().entries())
            marks += results().text(entry).toStdString() + (entry.stale ? "~ " : " ");
        return marks;
    };
    auto on_semicolons = [this] {
        for (const auto& entry : results().entries())
            if (statements()->document()->characterAt(entry.anchor) != u';') return false;
        return true;
    };
    QTextCursor cursor(statements()->document());
    auto place = [&](int line, int column) {
        cursor.setPosition(statements()->document()->findBlockByNumber(line).position() + column);
        statements()->setTextCursor(cursor);
    };
    place(0, 0);
    typeKeys("\n");  // a line for a statement of its own before the first
    place(0, 0);
    typeKeys("z = 9;");
    EXPECT_EQ(stale(), "1 2 3 ");
    EXPECT_TRUE(on_semicolons());
    place(2, 4);
    typeKeys("0");  // v = 02;
    EXPECT_EQ(stale(), "1 2~ 3 ");
    place(3, 6);
    typeKeys(" t = 4;");  // after u's ";"
    EXPECT_EQ(stale(), "1 2~ 3 ");
    EXPECT_TRUE(on_semicolons());
    place(1, 0);
    for (int i = 0; i < 7; ++i) QTest::keyClick(statements(), Qt::Key_Delete);  // "w = 1;\n"
    EXPECT_EQ(stale(), "2~ 3 ");
    EXPECT_TRUE(on_semicolons());
    statements()->undo();
    statements()->selectAll();
    QTest::keyClick(statements(), Qt::Key_Delete);
    EXPECT_TRUE(results().entries().empty());
}

// The preview's values come without Evaluate, in their own style, and
// nothing the actions show changes: standard output and error, the
// console pane, the variables, the table, the text, its undo steps and
// its modified state; print shows no panel.
TEST_F(Margin, PreviewChangesNothingButTheMargin) {
    typeKeys("w = 5;");
    evaluate();
    statements()->clear();
    typeKeys("v = w * 2;\np = print(v) + 1;\nu = v / 0;\n");
    const QString pane = layout.ui().consolePane->toPlainText();
    const std::string vars = semicalc::test::dump(variables);
    const std::set<QString> rows_before = rows();
    const QString text = statements()->toPlainText();
    const bool modified = statements()->document()->isModified();
    const int undo_steps = statements()->document()->availableUndoSteps();
    const QString title = layout.window().windowTitle();
    panels.arm();
    Console_capture console;
    ASSERT_TRUE(waitForPreview());
    EXPECT_EQ(marginTexts(), (std::vector<QString>{"10", "11", "Divide by Zero"}));
    EXPECT_TRUE(editor()->placedResults().front().font.italic());
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(layout.ui().consolePane->toPlainText(), pane);
    EXPECT_EQ(semicalc::test::dump(variables), vars);
    EXPECT_EQ(rows(), rows_before);
    EXPECT_EQ(statements()->toPlainText(), text);
    EXPECT_EQ(statements()->document()->isModified(), modified);
    EXPECT_EQ(statements()->document()->availableUndoSteps(), undo_steps);
    EXPECT_EQ(layout.window().windowTitle(), title);
    QTest::qWait(50);
    EXPECT_TRUE(panels.seen.empty());

    // Evaluate then gives the same values, in the evaluated style.
    evaluate();
    EXPECT_EQ(marginAsTrace(), traceValues());
    EXPECT_EQ(marginTexts(), (std::vector<QString>{"10", "11", "Divide by Zero"}));
    EXPECT_FALSE(editor()->placedResults().front().font.italic());
}

// Turned off, Live Results shows no preview; Clear Table previews again
// what depended on the old variables.
TEST_F(Margin, LiveResultsCanBeTurnedOffAndFollowsClearTable) {
    EXPECT_TRUE(layout.action(Action::live_results)->isChecked());
    typeKeys("w = 5;");
    evaluate();
    statements()->clear();
    typeKeys("w + 1;");
    ASSERT_TRUE(waitForPreview());
    EXPECT_EQ(marginTexts(), (std::vector<QString>{"6"}));
    layout.action(Action::clear_table)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return marginTexts() == std::vector<QString>{"1"}; }));
    layout.action(Action::live_results)->setChecked(false);
    EXPECT_TRUE(results().entries().empty());
    typeKeys(" 2;");
    QTest::qWait(2 * semicalc::qt::Live_preview::pause_ms);
    EXPECT_TRUE(results().entries().empty());
}

// Copy Value takes the statement at the cursor, Copy Last Value the last
// one that has a value; the exact forms the shortest text that reads back
// to the same double.  The margin's menu copies the value clicked on.
TEST_F(Margin, CopiesValuesAsTheConsoleWritesThemOrExactly) {
    typeKeys("w = 0.1 + 0.2; v = 1 / 10000000;\nu = 2 / 3;\nbad = nosuch(1);");
    evaluate();
    QTextCursor cursor(statements()->document());
    cursor.setPosition(3);
    statements()->setTextCursor(cursor);
    auto copied = [&](Qt::KeyboardModifiers keys, Qt::Key key) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(statements(), key, keys);
        return QGuiApplication::clipboard()->text();
    };
    const auto ctrl_alt = Qt::ControlModifier | Qt::AltModifier;
    EXPECT_EQ(copied(ctrl_alt, Qt::Key_C), "0.3");
    EXPECT_EQ(copied(ctrl_alt | Qt::ShiftModifier, Qt::Key_C), "0.30000000000000004");
    EXPECT_EQ(copied(ctrl_alt, Qt::Key_V), "0.666667");
    EXPECT_EQ(copied(ctrl_alt | Qt::ShiftModifier, Qt::Key_V), "0.6666666666666666");
    cursor.movePosition(QTextCursor::End);
    statements()->setTextCursor(cursor);
    EXPECT_EQ(copied(ctrl_alt, Qt::Key_C), "");  // the error has no value
    EXPECT_FALSE(layout.window().statusBar()->currentMessage().isEmpty());

    // The margin's context menu on the second value of the first line.
    const auto placed = editor()->placedResults();
    ASSERT_GE(placed.size(), 2u);
    QGuiApplication::clipboard()->clear();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().at(1)->trigger();  // Copy Exact Value
        menu->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, placed[1].rect.center(),
                           editor()->resultsStrip()->mapToGlobal(placed[1].rect.center()));
    QApplication::sendEvent(editor()->resultsStrip(), &menu);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1e-07");
}

// The margin takes its own room beside the text, never over it: values
// too wide are cut short and told whole in the tooltip; zoom and the
// palette apply, errors in the console's error colour.
TEST_F(Margin, KeepsToItsRoomAtEveryZoomAndPalette) {
    layout.window().resize(900, 600);  // room for the error's message at every zoom
    QString line;
    for (int i = 0; i < 40; ++i) line += QString::number(i * 1000) + ";";
    typeKeys(line + "\nbad = 1 / 0;");
    evaluate();
    for (int zoom = 0; zoom < 3; ++zoom) {
        SCOPED_TRACE(zoom);
        const QRect strip = editor()->resultsStrip()->geometry();
        EXPECT_FALSE(strip.intersects(editor()->viewport()->geometry()));
        EXPECT_GT(strip.width(), 0);
        const auto placed = editor()->placedResults();
        ASSERT_FALSE(placed.empty());
        bool cut = false;
        for (const auto& part : placed) {
            if (part.text.isEmpty()) continue;
            EXPECT_GE(part.rect.left(), 0);
            EXPECT_LE(part.rect.right(), strip.width());
            EXPECT_EQ(part.font.pointSizeF(), editor()->font().pointSizeF());
            const auto& entry = results().entries()[static_cast<std::size_t>(part.entry)];
            if (part.text.endsWith(QChar(0x2026))) {
                cut = true;
                EXPECT_TRUE(results().explanation(entry).startsWith(results().text(entry)));
            }
        }
        EXPECT_TRUE(cut);
        layout.action(Action::zoom_in)->trigger();
    }
    const auto placed = editor()->placedResults();
    EXPECT_EQ(placed.back().text, "Divide by Zero");
    EXPECT_EQ(placed.back().colour, layout.ui().consolePane->errorColour());

    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    layout.window().setPalette(dark);
    EXPECT_TRUE(semicalc::qt::is_dark(editor()->palette()));
    EXPECT_EQ(editor()->placedResults().back().colour, layout.ui().consolePane->errorColour());
    EXPECT_EQ(editor()->placedResults().front().colour, QColor(0xe0, 0xe0, 0xe0));
}

// The margin's room follows the values Evaluate gave, never a preview:
// a long message while a statement lacks its ";" is cut short in the
// values' room, and the text beside it keeps its rows.
TEST_F(Margin, PreviewsNeverMoveTheMarginsEdge) {
    const QString line =
        QStringLiteral("total = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12;");
    typeKeys(line + "\nb = total * 2; c = b / 7;");
    evaluate();
    const int width = editor()->resultsStrip()->width();
    auto rows = [this] { return statements()->document()->firstBlock().layout()->lineCount(); };
    const int rows_before = rows();
    // "b = total * 2 c = b / 7;": the preview stops at an error.
    QTextCursor cursor(statements()->document()->findBlockByNumber(1));
    cursor.setPosition(cursor.position() + static_cast<int>(std::strlen("b = total * 2;")));
    statements()->setTextCursor(cursor);
    QTest::keyClick(statements(), Qt::Key_Backspace);
    ASSERT_TRUE(waitForPreview());
    const auto error = std::find_if(results().entries().begin(), results().entries().end(),
                                    [](const auto& entry) { return entry.kind == Kind::error; });
    ASSERT_NE(error, results().entries().end());
    EXPECT_EQ(results().text(*error), "Invalid type expected operator");
    EXPECT_EQ(editor()->resultsStrip()->width(), width);
    EXPECT_EQ(rows(), rows_before);
    bool shown = false;
    for (const auto& part : editor()->placedResults())
        if (part.entry == error - results().entries().begin()) {
            shown = true;
            EXPECT_TRUE(part.text.endsWith(QChar(0x2026))) << part.text.toStdString();
            EXPECT_LE(part.rect.right(), width);
        }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(results().explanation(*error).contains("Invalid type expected operator"));

    // Many values on a line in a preview: cut short too, until Evaluate.
    QTest::keyClick(statements(), Qt::Key_Semicolon);
    statements()->moveCursor(QTextCursor::End);
    typeKeys("\n1111111; 2222222; 3333333; 4444444;");
    ASSERT_TRUE(waitForPreview());
    EXPECT_EQ(editor()->resultsStrip()->width(), width);
    evaluate();
    EXPECT_GT(editor()->resultsStrip()->width(), width);
}

// Live Results previews a text of megabytes, its values in the margin as
// Evaluate will give them.
TEST_F(Margin, PreviewsATextOfMegabytes) {
    const QString statement = "w = w + 1;\n";
    statements()->setPlainText(statement.repeated(3'000'000 / statement.size()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !layout.livePreview().pending(); }, 20000));
    EXPECT_TRUE(results().notice().isEmpty()) << results().notice().toStdString();
    ASSERT_EQ(results().entries().size(), 3'000'000 / statement.size());
    EXPECT_EQ(results().text(results().entries().back()),
              QString::number(3'000'000 / statement.size()));
}

// A text of more than ten million characters is previewed as well, read
// out of the document in steps, its values in the margin as Evaluate then
// gives them.
TEST_F(Margin, PreviewsATextOfTenMillionCharacters) {
    const QString statement = "w = w + 1;\n";
    const int count = 10'000'000 / statement.size() + 1;
    statements()->setPlainText(statement.repeated(count));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !layout.livePreview().pending(); }, 60000));
    EXPECT_TRUE(results().notice().isEmpty()) << results().notice().toStdString();
    ASSERT_EQ(results().entries().size(), count);
    EXPECT_EQ(results().text(results().entries().back()), QString::number(count));
    evaluate();
    ASSERT_EQ(results().entries().size(), count);
    EXPECT_EQ(results().text(results().entries().back()), QString::number(count));
    EXPECT_TRUE(results().notice().isEmpty());
}

// A large text's values beside their own lines wherever the view is
// scrolled to: after Evaluate, after an edit above what was in view, at
// another zoom and size, and in a preview; the margin's room is that of
// Evaluate's values throughout.
TEST_F(Margin, ValuesFollowTheViewThroughALargeText) {
    QString text;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("x%1 = %2 * 2;%3\n").arg(i).arg(i).arg(i % 7 == 0 ? " \u00e9" : "");
    statements()->setPlainText(text);
    Console_capture console;
    click(layout.ui().evaluateButton);
    const int room = editor()->resultsStrip()->width();
    // The texts shown beside the lines in view, by line, and the value
    // each should show: twice its statement's number, `moved` lines down.
    auto check_view = [this](int moved, const char* where) {
        SCOPED_TRACE(where);
        QCoreApplication::processEvents();
        const auto placed = editor()->placedResults();
        ASSERT_GT(placed.size(), 5u);
        for (const auto& part : placed) {
            const int line = lineOf(results().entry(static_cast<std::size_t>(part.entry)));
            const QTextBlock block = statements()->document()->findBlockByNumber(line);
            EXPECT_TRUE(block.text().startsWith(QStringLiteral("x%1 ").arg(line - moved)))
                << line << ": " << block.text().toStdString();
            EXPECT_EQ(part.text, QString::number(2 * (line - moved))) << line;
        }
    };
    auto scroll_to = [this](double part) {
        QScrollBar* bar = statements()->verticalScrollBar();
        bar->setValue(static_cast<int>(bar->maximum() * part));
    };
    check_view(0, "at the top");
    scroll_to(0.5);
    check_view(0, "halfway");
    scroll_to(0.25);
    QTextCursor above(statements()->document());
    // A line longer than those below, ahead of them all.
    above.insertText("first = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10;\n");
    scroll_to(1);
    check_view(1, "after an edit at the top");
    EXPECT_FALSE(results().entry(results().entryCount() - 1).stale);
    const QSize size = layout.window().size();
    layout.window().resize(size.width() - 200, size.height() - 100);
    layout.action(Action::zoom_in)->trigger();
    scroll_to(0.75);
    check_view(1, "zoomed in, narrower");
    EXPECT_EQ(results().widestLine(), Results_margin::widest_value);
    layout.action(Action::zoom_out)->trigger();
    layout.window().resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->resultsStrip()->width(), room);
    statements()->moveCursor(QTextCursor::End);
    typeKeys("last = 3;");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return !layout.livePreview().pending() &&
                   results().source() == Results_margin::Source::preview;
        },
        20000));
    scroll_to(0.6);
    QCoreApplication::processEvents();
    for (const auto& part : editor()->placedResults()) {
        const auto& entry = results().entry(static_cast<std::size_t>(part.entry));
        const int line = lineOf(entry);
        if (line == 0) continue;
        EXPECT_EQ(part.text, QString::number(2 * (line - 1))) << line;
        EXPECT_FALSE(entry.stale);
    }
    ASSERT_EQ(results().entryCount(), count + 2);
    EXPECT_EQ(results().text(results().entries().back()), "3");
}

// Byte offsets of the engine's text become the document's positions,
// for texts of every kind of character, ASCII alone, and both line
// endings: each ";"
// placed by hand as a statement's end is found where it stands.
TEST(Results_margin_places, EveryByteOffsetAtItsCharacter) {
    const QString pieces[] = {"abcdefghij",
                              "xy",
                              ";",
                              ";",
                              "\n",
                              " ",
                              u"\u00e9"_qs,
                              u"\u20ac"_qs,
                              u"\U0001F600"_qs,
                              u"\u2028"_qs,
                              QString(QChar(0xD800))};
    std::mt19937 random(17);
    QPlainTextEdit view;
    // After 200 rounds, ASCII texts only (the first six pieces).
    for (int round = 0; round < 300; ++round) {
        const std::size_t kinds = round < 200 ? std::size(pieces) : 6;
        QString text;
        for (int n = 0; n < 60; ++n) text += pieces[random() % kinds];
        view.setPlainText(text);
        const auto line_break =
            round % 2 == 0 ? semicalc::qt::Line_break::lf : semicalc::qt::Line_break::crlf;
        Results_margin margin(&view, [line_break] { return line_break; });
        // The engine's text, as the statement view gives it.
        const std::string bytes = semicalc::qt::encode_statement_text(
            semicalc::qt::utf8_text(*view.document()), line_break);
        semicalc::Evaluation_view evaluation;
        std::vector<int> expected;
        std::uint64_t start = 0;
        for (std::size_t at = bytes.find(';'); at != std::string::npos;
             at = bytes.find(';', at + 1)) {
            evaluation.results.push_back({Kind::value, start, at + 1, 1.0});
            start = at + 1;
        }
        const QString document = view.document()->toRawText();
        for (qsizetype at = document.indexOf(u';'); at >= 0; at = document.indexOf(u';', at + 1))
            expected.push_back(static_cast<int>(at));
        margin.show(bytes, evaluation, Results_margin::Source::evaluated);
        std::vector<int> anchors;
        for (const auto& entry : margin.entries()) anchors.push_back(entry.anchor);
        ASSERT_EQ(anchors, expected) << round << ": " << text.toStdString();
    }
}

// A large text's entries placed a part at a time are those placed at
// once, its unfinished end and what print showed included; what was shown
// stays until all are placed, and an edit meanwhile ends the showing.
TEST(Results_margin_places, APartAtATimeAsAllAtOnce) {
    QPlainTextEdit view;
    view.setPlainText(QString("a = 1; \u00e9 = a + 1;\n").repeated(3000) + "b = (");
    const auto lf = [] { return semicalc::qt::Line_break::lf; };
    const std::string bytes = semicalc::qt::utf8_text(*view.document());
    semicalc::Evaluation_view evaluation;
    std::uint64_t start = 0;
    for (std::size_t at = bytes.find(';'); at != std::string::npos; at = bytes.find(';', at + 1)) {
        evaluation.results.push_back({Kind::value, start, at + 1, double(at)});
        start = at + 1;
    }
    evaluation.results.push_back({Kind::unfinished, start, bytes.size(), 0});
    evaluation.printed = {{0, "first"}, {4000, "later"}};
    auto places = [](const Results_margin& margin) {
        std::vector<std::tuple<int, int, int, Kind, double, int>> places;
        for (const auto& e : margin.entries())
            places.emplace_back(e.start, e.end, e.anchor, e.kind, e.value, e.printed);
        return places;
    };
    Results_margin whole(&view, lf);
    whole.show(bytes, evaluation, Results_margin::Source::preview);
    Results_margin parts(&view, lf);
    parts.beginShowing(bytes, evaluation, Results_margin::Source::preview);
    int steps = 1;
    for (; !parts.showOn(std::chrono::steady_clock::now()); ++steps)
        ASSERT_TRUE(parts.entries().empty());
    EXPECT_GT(steps, 2);
    EXPECT_EQ(places(parts), places(whole));
    EXPECT_EQ(parts.text(parts.entries()[4000]), whole.text(whole.entries()[4000]));

    Results_margin edited(&view, lf);
    edited.beginShowing(bytes, evaluation, Results_margin::Source::preview);
    EXPECT_FALSE(edited.showOn(std::chrono::steady_clock::now()));
    QTextCursor(view.document()).insertText("c = 2;");
    EXPECT_TRUE(edited.showOn(std::chrono::steady_clock::now()));
    EXPECT_TRUE(edited.entries().empty());
}

// Entries placed only as they are asked for are those placed at once:
// asked for a few lines at a time anywhere in the text, the cursor's
// statement, and followed through edits above, within and below what is
// placed so far, in texts of every kind of character and both line
// endings, hints and an unfinished end included.
TEST(Results_margin_places, AsAskedForAsAllAtOnce) {
    const QString pieces[] = {"ab = 1", " ", ";", ";", "\n", "\n", u"\u00e9"_qs, u"\U0001F600"_qs};
    std::mt19937 random(29);
    QPlainTextEdit view;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        QString text;
        for (int n = 0; n < 400; ++n) text += pieces[random() % std::size(pieces)];
        view.setPlainText(text + "c = (");
        const auto line_break =
            round % 2 == 0 ? semicalc::qt::Line_break::lf : semicalc::qt::Line_break::crlf;
        const auto breaks = [line_break] { return line_break; };
        const std::string bytes = semicalc::qt::encode_statement_text(
            semicalc::qt::utf8_text(*view.document()), line_break);
        semicalc::Evaluation_view evaluation;
        std::uint64_t start = 0;
        for (std::size_t at = bytes.find(';'); at != std::string::npos;
             at = bytes.find(';', at + 1)) {
            evaluation.results.push_back({Kind::value, start, at + 1, double(at)});
            if (at % 3 == 0) evaluation.hints.push_back({lex::Hint_kind::stop_comma, at, 1});
            start = at + 1;
        }
        evaluation.results.push_back({Kind::unfinished, start, bytes.size(), 0});
        Results_margin lazy(&view, breaks);
        Results_margin eager(&view, breaks);
        lazy.show(bytes, evaluation, Results_margin::Source::evaluated);
        eager.show(bytes, evaluation, Results_margin::Source::evaluated);
        ASSERT_FALSE(eager.entries().empty());
        EXPECT_EQ(lazy.widestLine(), eager.widestLine());
        auto places = [](const Results_margin& margin) {
            std::vector<std::tuple<int, int, int, Kind, double, bool, int>> places;
            for (const auto& e : margin.entries())
                places.emplace_back(e.start, e.end, e.anchor, e.kind, e.value, e.stale, e.hints);
            return places;
        };
        auto place = [](const Results_margin::Entry& e) {
            return std::tuple(e.start, e.end, e.anchor, e.kind, e.value, e.stale, e.hints,
                              e.printed);
        };
        auto anchored = [](const Results_margin& margin, int from, int to) {
            const auto [first, last] = margin.anchoredIn(from, to);
            std::vector<std::pair<int, double>> shown;
            for (std::size_t i = first; i < last; ++i)
                shown.emplace_back(margin.entry(i).anchor, margin.entry(i).value);
            return shown;
        };
        // Every third text is edited before anything is asked for.
        for (int step = 0; step < 6; ++step) {
            const int size = view.document()->characterCount() - 1;
            const int at = static_cast<int>(random() % static_cast<unsigned>(size + 1));
            if (step > 0 || round % 3 != 0) {
                EXPECT_EQ(anchored(lazy, at, at + 20), anchored(eager, at, at + 20)) << at;
                const auto* here = lazy.at(at);
                const auto* there = eager.at(at);
                ASSERT_EQ(here == nullptr, there == nullptr) << at;
                if (here != nullptr) {
                    EXPECT_EQ(here->value, there->value) << at;
                }
                // The cursor's line where a paste leaves it, at the end,
                // and anywhere, then the lines in view above it.
                const int anywhere = static_cast<int>(random() % static_cast<unsigned>(size + 1));
                for (const int cursor : {size, anywhere}) {
                    const auto* lazy_entry = lazy.at(cursor);
                    const auto* eager_entry = eager.at(cursor);
                    ASSERT_EQ(lazy_entry == nullptr, eager_entry == nullptr) << cursor;
                    if (lazy_entry != nullptr) {
                        EXPECT_EQ(place(*lazy_entry), place(*eager_entry)) << cursor;
                    }
                    EXPECT_EQ(lazy.answerAt(cursor), eager.answerAt(cursor)) << cursor;
                    const int above = std::max(0, cursor - 60);
                    EXPECT_EQ(anchored(lazy, above, cursor + 1), anchored(eager, above, cursor + 1))
                        << cursor;
                }
            }
            QTextCursor edit(view.document());
            edit.setPosition(static_cast<int>(random() % static_cast<unsigned>(size + 1)));
            if (step % 2 == 0)
                edit.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor,
                                  static_cast<int>(random() % 12));
            edit.insertText(pieces[random() % std::size(pieces)]);
        }
        EXPECT_EQ(places(lazy), places(eager));
        EXPECT_EQ(lazy.lineAnswers().size(), eager.lineAnswers().size());
    }
}

// Two rows or more selected: their count, sum, mean, least and greatest in
// the console's format; NaN and infinities as arithmetic gives them.  Copy
// as Table gives name<TAB>exact value lines.
TEST_F(Margin, TableSumsTheSelectedRowsAndCopiesThemAsATable) {
    using Table_actions = semicalc::qt::Table_actions;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> values;
        const char* text;
    };
    const Case cases[] = {
        {{1}, ""},
        {{1, 2.5, 1e-7}, "3 rows: sum 3.5, mean 1.16667, min 1e-07, max 2.5"},
        {{1, inf}, "2 rows: sum inf, mean inf, min 1, max inf"},
        {{-inf, inf}, "2 rows: sum -nan, mean -nan, min -inf, max inf"},
        {{nan, 1}, "2 rows: sum nan, mean nan, min nan, max nan"},
        {{0.0, -0.0}, "2 rows: sum 0, mean 0, min -0, max 0"},
    };
    for (const Case& c : cases) {
        QString expected = c.text;
        // The sign of a NaN from inf - inf is the platform's.
        const auto sums = Table_actions::sumsOf(c.values);
        if (std::isnan(sums.sum) && !std::signbit(sums.sum)) expected.replace("-nan", "nan");
        EXPECT_EQ(Table_actions::sumsText(sums), expected);
    }

    typeKeys("w = 1; v = 2.5; u = 1 / 10000000;");
    evaluate();
    layout.ui().variableTable->selectAll();
    EXPECT_EQ(layout.selectionSums().text(), "3 rows: sum 3.5, mean 1.16667, min 1e-07, max 2.5");
    layout.action(Action::copy_table)->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(std::set<QString>(lines.begin(), lines.end()),
              (std::set<QString>{"w\t1", "v\t2.5", "u\t1e-07"}));
    layout.ui().variableTable->clearSelection();
    EXPECT_EQ(layout.selectionSums().text(), "");
}

// The sums yield to the status bar's messages: a passing message takes
// their place whole, and the place of an error keeps its text's room.
TEST_F(Margin, SumsNeverCutTheStatusBarsMessages) {
    typeKeys("w = 1; v = 2.5; u = 1 / 10000000;");
    evaluate();
    layout.window().resize(layout.window().minimumSize());
    QLabel& sums = layout.selectionSums();
    layout.ui().variableTable->selectAll();
    ASSERT_TRUE(semicalc::test::eventually([&] { return sums.isVisible(); }));
    layout.ui().statusBar->showMessage(
        QStringLiteral("\u201csheet.semicalc\u201d changed on disk; Open reads it again"));
    EXPECT_FALSE(sums.isVisible());
    layout.ui().statusBar->clearMessage();
    EXPECT_TRUE(sums.isVisible());

    typeKeys("\nbad = w / 0;");
    evaluate();
    layout.ui().variableTable->selectAll();
    QLabel& error = layout.errorPlace();
    ASSERT_TRUE(error.text().endsWith("Divide by Zero"));
    QCoreApplication::processEvents();
    EXPECT_GE(error.width(), error.fontMetrics().horizontalAdvance(error.text()));
    EXPECT_FALSE(error.geometry().intersects(sums.geometry()));
}

// The loan worksheet typed key by key: its "^" underlined in the hints'
// colour, the mark on its statement's value, the tooltip's explanation,
// the status bar's count, F8 and Shift+F8 going from hint to hint; with
// View > Hints off, none of it.
TEST_F(Margin, HintsShowAsTheUserTypes) {
    typeKeys(
        "principal = 200000;\nrate = 0.05 / 12;\nn = 360;\ngrowth = (1 + rate) ^ n;\n"
        "payment = principal * rate * growth / (growth - 1);\n");
    ASSERT_TRUE(waitForPreview());
    const auto underlined = [this] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : editor()->extraSelections())
            if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
                selection.format.underlineColor() == semicalc::qt::hint_colour(editor()->palette()))
                texts << selection.cursor.selectedText();
        return texts;
    };
    const auto marked = [this] {
        QStringList texts;
        for (const Results_margin::Entry& entry : results().entries())
            if (results().text(entry).startsWith(Results_margin::hint_mark()))
                texts << results().text(entry);
        return texts;
    };
    auto* count = layout.window().findChild<QLabel*>("hintCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(underlined(), QStringList{"^"});
    EXPECT_EQ(marked(), QStringList{Results_margin::hint_mark() + " 1.00417"});
    EXPECT_EQ(count->text(), "1 hint");
    const Results_margin::Entry* growth = nullptr;
    for (const Results_margin::Entry& entry : results().entries())
        if (entry.hints > 0) growth = &entry;
    ASSERT_NE(growth, nullptr);
    EXPECT_NE(results().explanation(*growth).indexOf("There is no power operator"), -1);

    typeKeys("tax = 1,5;\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text() == "2 hints"; }));
    EXPECT_EQ(underlined(), (QStringList{"^", ","}));
    QTextCursor top(statements()->document());
    statements()->setTextCursor(top);
    const QString expected[] = {"^", ",", "^"};
    for (const QString& hint : expected) {
        QTest::keyClick(statements(), Qt::Key_F8);
        EXPECT_EQ(statements()->textCursor().selectedText(), hint);
    }
    QTest::keyClick(statements(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(statements()->textCursor().selectedText(), ",");

    layout.action(Action::hints)->trigger();
    EXPECT_TRUE(underlined().isEmpty());
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(count->text(), "");
    evaluate();  // and from Evaluate too
    EXPECT_TRUE(underlined().isEmpty());
    EXPECT_TRUE(marked().isEmpty());
    layout.action(Action::hints)->trigger();
    EXPECT_EQ(underlined(), (QStringList{"^", ","}));
    EXPECT_EQ(count->text(), "2 hints");
}

// Every new action is in a menu, with its key in the shortcut list.
TEST_F(Margin, NewActionsAreInTheMenusAndTheShortcutList) {
    const QString list = layout.shortcutsText();
    for (const char* what :
         {"Copy Value", "Copy Exact Value", "Copy Last Value", "Copy Last Exact Value",
          "Live Results", "Copy as Table (in the variables)", "Next Hint", "Previous Hint"})
        EXPECT_NE(list.indexOf(QString(what)), -1) << what;
    EXPECT_NE(statements()->placeholderText().indexOf("margin"), -1);
}

}  // namespace
