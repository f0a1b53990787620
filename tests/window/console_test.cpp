// The console pane in the real window: live during an evaluation (what was
// written before a panel shows behind it), bounded whatever is written,
// holding what Qt's own insertion of the text would, and where a text cut
// at a NUL byte says so.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/qt/utf8_text.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Console_pane;
using semicalc::test::Console_capture;
using semicalc::test::Window;

TEST_F(Window, ConsolePaneIsLiveBehindAPanel) {
    Console_pane* pane = layout.ui().consolePane;
    evaluate("z = 9;");
    const QString before = pane->toPlainText();

    QString shown_meanwhile;
    evaluate("a = 1; b = 2; c = print(b) + 1; d = 4;", Answer::panel,
             [&] { shown_meanwhile = pane->toPlainText(); });
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(shown_meanwhile.toStdString(),
              (before + QString(24, QChar(0x2500)) +
               "\nExpression  Value: 1\nExpression  Value: 2\nExpression  Value: ")
                  .toStdString());
    EXPECT_TRUE(pane->toPlainText().startsWith(shown_meanwhile));
    EXPECT_TRUE(pane->toPlainText().contains("\nExpression  Value: 4\n"));
}

// 1 MB of bytes the scanner does not know make about 35 MB of warning
// lines; the pane holds its last lines only, at every moment.
TEST_F(Window, ConsolePaneStaysBounded) {
    Console_pane* pane = layout.ui().consolePane;
    QString text;
    for (int line = 0; line < 1024; ++line) text += QString(1023, u'?') + u'\n';
    const auto console = evaluate(text + "a;");
    EXPECT_GT(console.out.size(), std::size_t{30} << 20);
    EXPECT_LT(pane->peakHeldBytes(), std::size_t{4} << 20);
    EXPECT_LE(pane->document()->blockCount(), Console_pane::max_lines);
    EXPECT_TRUE(pane->toPlainText().endsWith(
        "Warning unrecognized character: ?\nExpression  Value: 0\n         a          0\n"));
}

// Pieces of every shape, on both streams, far past the pane's bound: what
// stays is the text after the newline that has max_lines newlines after
// it, with each stream's runs in their place.
TEST_F(Window, ConsolePaneKeepsExactlyTheLastLines) {
    using Stream = semicalc::platform::Console_listener::Stream;
    Console_pane* pane = layout.ui().consolePane;
    std::string written;
    pane->beginEvaluation();
    for (int i = 0; i < 5000; ++i) {
        const Stream stream = i % 7 == 3 ? Stream::error : Stream::output;
        std::string piece = "piece " + std::to_string(i);
        piece += i % 3 == 0 ? "\n" : " ";                     // a line, or part of one
        if (i % 11 == 0) piece += std::string(i % 13, '\n');  // a run of empty lines
        if (i % 97 == 0)
            for (int j = 0; j < 4000; ++j) piece += "x" + std::to_string(j) + "\n";
        pane->write(stream, piece);
        written += piece;
    }
    pane->write(Stream::output, "end\n");
    written += "end\n";
    pane->endEvaluation();
    std::size_t keep = written.size();
    for (int newlines = 0; keep > 0; --keep)
        if (written[keep - 1] == '\n' && ++newlines > Console_pane::max_lines) break;
    std::string expected = written.substr(keep);
    // The document drops the first of those lines to stay within max_lines
    // blocks: an empty block follows the last newline.
    expected.erase(0, expected.find('\n') + 1);
    const std::string shown = pane->toPlainText().toStdString();
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);  // not printed: 10,000 lines
}

// Each write is a slice of five bytes, so that most cut a character in
// two, some where the pane begins a new piece of text; far past the bound,
// so that old lines go a whole piece at a time and from inside one.
TEST_F(Window, ConsolePaneJoinsCharactersCutBetweenWrites) {
    using Stream = semicalc::platform::Console_listener::Stream;
    Console_pane* pane = layout.ui().consolePane;
    std::string written;
    for (int line = 0; line < 3 * Console_pane::max_lines; ++line)
        written += std::string(line % 7, 'a') + "\xc3\xa9\xe2\x82\xac\n";  // é€
    pane->beginEvaluation();
    for (std::size_t at = 0; at < written.size(); at += 5)
        pane->write(Stream::output, std::string_view(written).substr(at, 5));
    pane->endEvaluation();
    const QString all = semicalc::qt::to_qstring(written);
    qsizetype cut = all.size();  // at the newline with max_lines - 1 after it
    for (int newlines = 0; newlines < Console_pane::max_lines; ++newlines)
        cut = all.lastIndexOf(u'\n', cut - 1);
    const QString expected = all.sliced(cut + 1);
    EXPECT_EQ(pane->document()->blockCount(), Console_pane::max_lines);
    EXPECT_TRUE(pane->toPlainText() == expected);  // not printed: 10,000 lines
}

// Every block and fragment of the pane, with its format's colour: its
// structure as a text to compare.
QString structure_of(const QTextDocument& document) {
    QString shown;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        shown += QString("[%1 %2]")
                     .arg(block.blockFormatIndex())
                     .arg(block.charFormat().foreground().color().name());
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            shown += QString(" %1+%2 %3 '%4'")
                         .arg(fragment.position())
                         .arg(fragment.length())
                         .arg(fragment.charFormat().foreground().color().name())
                         .arg(fragment.text());
        }
        shown += u'\n';
    }
    return shown;
}

// The pane puts a stream's lines in by blocks of its own: what it holds
// is what Qt's insertText of each run, in its stream's colour, makes of
// the same text, with lines empty, cut, ended by CR LF, CR or a paragraph
// separator, in UTF-8 of every width.
TEST_F(Window, ConsolePaneHoldsWhatInsertTextMakes) {
    using Stream = semicalc::platform::Console_listener::Stream;
    Console_pane* pane = layout.ui().consolePane;
    const std::pair<Stream, std::string_view> runs[] = {
        {Stream::output, "a = 1\nb = 2\n"},
        {Stream::output, "cut "},
        {Stream::error, "in two\n\n\nerror\nlines"},
        {Stream::output, " go on\n"},
        {Stream::output, "crlf\r\ncr\ronly\n"},
        {Stream::error, "para\xe2\x80\xa9graph\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\n"},
        {Stream::output, "\n"},
        {Stream::output, "last, no line feed"},
    };
    QPlainTextEdit expected;
    // What the document tells its layout and a screen reader: one change.
    std::vector<std::array<int, 3>> changes[2];
    for (int side = 0; side < 2; ++side)
        QObject::connect((side == 0 ? pane : &expected)->document(), &QTextDocument::contentsChange,
                         [&changes, side](int from, int removed, int added) {
                             changes[side].push_back({from, removed, added});
                         });
    QTextCursor cursor(expected.document());
    QTextCharFormat error;
    error.setForeground(pane->errorColour());
    pane->beginEvaluation();
    cursor.beginEditBlock();
    for (const auto& [stream, text] : runs) {
        pane->write(stream, text);
        cursor.insertText(semicalc::qt::to_qstring(text),
                          stream == Stream::error ? error : QTextCharFormat());
    }
    cursor.endEditBlock();
    pane->endEvaluation();
    EXPECT_EQ(pane->toPlainText(), expected.toPlainText());
    EXPECT_EQ(structure_of(*pane->document()).toStdString(),
              structure_of(*expected.document()).toStdString());
    EXPECT_EQ(changes[0], changes[1]);
    EXPECT_EQ(changes[0].size(), 1u);
}

// Evaluation stops at the first NUL byte and says where, in bytes, as
// semicalc-cli does: on standard error, so in the pane as an error line,
// and in the status bar until the next edit.
TEST_F(Window, ACutAtANulIsSaid) {
    Console_pane* pane = layout.ui().consolePane;
    using namespace std::string_view_literals;
    const std::string_view text = "\xc3\xa9 = 1; a = 2;\0b = 3;"sv;
    statements()->setPlainText(semicalc::qt::to_qstring(text));
    Console_capture console;
    click(layout.ui().evaluateButton);
    const QString notice = "the text is taken up to its first NUL byte, at offset 14";
    EXPECT_EQ(console.err(), "semicalc: " + notice.toStdString() + "\n");
    EXPECT_EQ(rows(), (std::set<QString>{"a=2.000000"}));
    EXPECT_EQ(layout.errorPlace().text(), notice);
    bool in_pane = false;
    for (QTextBlock line = pane->document()->firstBlock(); line.isValid(); line = line.next())
        if (line.text() == "semicalc: " + notice) {
            in_pane = true;
            EXPECT_EQ(line.begin().fragment().charFormat().foreground().color(),
                      pane->errorColour());
        }
    EXPECT_TRUE(in_pane) << pane->toPlainText().toStdString();
    statements()->moveCursor(QTextCursor::End);
    type(" ");
    EXPECT_EQ(layout.errorPlace().text(), "");
    statements()->setPlainText("c = 4;");
    click(layout.ui().evaluateButton);
    EXPECT_EQ(console.err(), "semicalc: " + notice.toStdString() + "\n");  // nothing more
    EXPECT_EQ(layout.errorPlace().text(), "");
}

}  // namespace
