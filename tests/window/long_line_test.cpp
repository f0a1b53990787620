// The statement view wraps anywhere exactly while its text holds a very
// long line, where word wrapping would cost Qt time in the square of the
// line's rows on every key.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextOption>

#include "shell/qt/long_line_wrapping.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Long_line_wrapping;
using semicalc::test::Window;

QTextOption::WrapMode wrap_mode(const QPlainTextEdit* view) {
    return view->document()->defaultTextOption().wrapMode();
}

QString long_line() {
    QString line = QStringLiteral("z = ");
    for (int i = 0; line.size() <= Long_line_wrapping::long_line; ++i)
        line += QString::number(i % 10) + u'+';
    return line + QStringLiteral("0;");
}

TEST_F(Window, WrapsAnywhereWhileAVeryLongLineIsThere) {
    const auto word = QTextOption::WrapAtWordBoundaryOrAnywhere;
    type("a = 1; b = 2;");
    EXPECT_EQ(wrap_mode(statements()), word);

    statements()->setPlainText("a = 1;\n" + long_line() + "\nb = 2;");
    EXPECT_EQ(wrap_mode(statements()), QTextOption::WrapAnywhere);

    // Typing elsewhere changes nothing; the long line gone, words again.
    statements()->moveCursor(QTextCursor::End);
    QTest::keyClick(statements(), Qt::Key_Return);
    type("c = 3;");
    EXPECT_EQ(wrap_mode(statements()), QTextOption::WrapAnywhere);
    QTextCursor line(statements()->document()->findBlockByNumber(1));
    line.select(QTextCursor::BlockUnderCursor);
    line.removeSelectedText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wrap_mode(statements()) == word; }));
    EXPECT_EQ(statements()->toPlainText(), "a = 1;\nb = 2;\nc = 3;");

    // Typed into, a line grows long as well.
    statements()->setPlainText(QString(Long_line_wrapping::long_line - 4, u'1'));
    EXPECT_EQ(wrap_mode(statements()), word);
    statements()->moveCursor(QTextCursor::End);
    QTest::keyClicks(statements(), "1111");
    EXPECT_EQ(wrap_mode(statements()), QTextOption::WrapAnywhere);
}

}  // namespace
