// The console pane in the real window: live during an evaluation (what was
// written before a panel shows behind it) and bounded whatever is written.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Console_pane;
using semicalc::test::Console_capture;
using semicalc::test::Window;

TEST_F(Window, ConsolePaneIsLiveBehindAPanel) {
    Console_pane* pane = layout.ui().consolePane;
    statements()->setPlainText("z = 9;");
    Console_capture console;
    click(layout.ui().evaluateButton);
    const QString before = pane->toPlainText();

    statements()->setPlainText("a = 1; b = 2; c = print(b) + 1; d = 4;");
    QString shown_meanwhile;
    panels.arm([&] { shown_meanwhile = pane->toPlainText(); });
    click(layout.ui().evaluateButton);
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
    statements()->setPlainText(text + "a;");
    Console_capture console;
    click(layout.ui().evaluateButton);
    EXPECT_GT(console.out().size(), std::size_t{30} << 20);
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
        piece += i % 3 == 0 ? "\n" : " ";            // a line, or part of one
        if (i % 11 == 0) piece += std::string(i % 13, '\n');  // a run of empty lines
        if (i % 97 == 0) for (int j = 0; j < 4000; ++j) piece += "x" + std::to_string(j) + "\n";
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

}  // namespace
