// The line-by-line highlighter against one scan of the whole text: after a
// load, after edits as a user types them, and once idle slices have done
// the rest, the spans are those of the whole-text scan; the view shows the
// formats those spans give, and only the lines near it carry them; a NUL
// byte shows.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <random>
#include <sstream>
#include <string_view>

#include "engine/functions.h"
#include "engine/lexer.h"
#include "shell/qt/utf8_text.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Statement_highlighter;
using semicalc::qt::to_qstring;
using semicalc::test::Window;
using Kind = Statement_highlighter::Kind;
using namespace std::string_view_literals;

// "kind@start+length" per span, as comparable text.
using Spans = std::vector<std::string>;

Spans describe(const std::vector<Statement_highlighter::Span>& spans) {
    Spans out;
    for (const auto& span : spans)
        out.push_back(std::to_string(static_cast<int>(span.kind)) + "@" +
                      std::to_string(span.start) + "+" + std::to_string(span.length));
    return out;
}

// One scan of the whole text, as the engine gets it: tokens, with a name
// before "(" a call, and the bytes the scanner drops, each character marked
// once, and the first NUL byte, where the scanner stops.  Line feeds the
// scanner skipped after a token are not part of it.
struct Whole_scan : lex::Scan_observer {
    explicit Whole_scan(const std::string& bytes) {
        // The UTF-16 position of each byte's character.
        std::vector<int> at(bytes.size() + 1);
        int next = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if ((byte & 0xC0) != 0x80) {
                at[i] = next;
                next += byte >= 0xF0 ? 2 : 1;
            } else {
                at[i] = at[i - 1];
            }
        }
        at[bytes.size()] = next;
        auto span = [&](std::uint64_t from, std::uint64_t to, Kind kind) {
            while (to > from + 1 && bytes[to - 1] == '\n') --to;
            const int start = at[from];
            const int stop = std::max(at[to], start + 1);
            return Statement_highlighter::Span{start, stop - start, kind};
        };
        std::istringstream stream(bytes);
        lex::LexInput scanner(stream);
        scanner.watch(this, true);
        std::string previous;
        for (;;) {
            const lex::Token& token = scanner.next();
            if (token.type == lex::Token_type::End) break;
            if (token.text == "(" && !spans.empty() && spans.back().kind == Kind::name)
                spans.back().kind = functions.count(previous) ? Kind::call : Kind::unknown_call;
            previous = token.type == lex::Token_type::Name ? token.text : "";
            const Kind kind = token.type == lex::Token_type::Name    ? Kind::name
                              : token.type == lex::Token_type::Digit ? Kind::number
                                                                     : Kind::op;
            spans.push_back(span(scanner.token_offset(), scanner.offset(), kind));
        }
        for (const auto& [from, to, kind] : drops) {
            const auto mark = span(from, to, kind);
            if (marks.empty() || marks.back().start + marks.back().length <= mark.start)
                marks.push_back(mark);
        }
        if (const auto nul = bytes.find('\0'); nul != std::string::npos)
            marks.push_back({at[nul], 1, Kind::nul});
    }
    void unrecognized(std::uint64_t offset) override {
        drops.push_back({offset, offset + 1, Kind::unrecognized});
    }
    void dropped_letter(std::uint64_t offset) override {
        drops.push_back({offset, offset + 1, Kind::dropped});
    }
    void truncated(std::uint64_t offset, std::uint64_t length) override {
        if (length > 0) drops.push_back({offset, offset + length, Kind::truncated});
    }
    struct Drop {
        std::uint64_t from, to;
        Kind kind;
    };
    std::vector<Drop> drops;
    std::vector<Statement_highlighter::Span> spans, marks;
};

class Highlight : public Window {
protected:
    void expectWholeScan(const std::string& context) {
        auto& highlighter = layout.highlighter();
        for (int i = 0; i < 1000 && highlighter.pending(); ++i) QTest::qWait(5);
        ASSERT_FALSE(highlighter.pending()) << context;
        const Whole_scan whole(semicalc::qt::utf8_text(*statements()->document()));
        EXPECT_EQ(describe(highlighter.tokens()), describe(whole.spans)) << context;
        EXPECT_EQ(describe(highlighter.marks()), describe(whole.marks)) << context;
    }
    // The view's first and last character.
    std::pair<int, int> inView() {
        QPlainTextEdit* view = statements();
        const QWidget* port = view->viewport();
        return {view->cursorForPosition(QPoint(0, 0)).position(),
                view->cursorForPosition(QPoint(port->width(), port->height())).position()};
    }

    void expectTheViewRight(const std::string& context) {
        statements()->viewport()->repaint();
        expectWholeScan(context);
        const auto [top, bottom] = inView();
        const auto& highlighter = layout.highlighter();
        const QTextDocument& document = *statements()->document();
        std::vector<QTextCharFormat> want(static_cast<std::size_t>(bottom - top + 1));
        for (const auto* spans : {&highlighter.tokens(), &highlighter.marks()})
            for (const auto& span : *spans)
                for (int c = std::max(span.start, top); c < span.start + span.length && c <= bottom;
                     ++c)
                    want[static_cast<std::size_t>(c - top)].merge(highlighter.format(span.kind));
        for (QTextBlock block = document.findBlock(top);
             block.isValid() && block.position() <= bottom; block = block.next()) {
            const int start = block.position();
            const int end = start + block.length() - 1;
            std::vector<QTextCharFormat> got(static_cast<std::size_t>(block.length()));
            const auto ranges = block.layout()->formats();
            for (const auto& range : ranges)
                for (int c = range.start; c < range.start + range.length; ++c)
                    got[static_cast<std::size_t>(c)].merge(range.format);
            for (int c = std::max(start, top); c < end && c <= bottom; ++c)
                ASSERT_TRUE(got[static_cast<std::size_t>(c - start)] ==
                            want[static_cast<std::size_t>(c - top)])
                    << context << ": the format at " << c;
            int tokens = 0;
            for (const auto& token : highlighter.tokens())
                tokens += token.start >= start && token.start < end;
            if (tokens <= Statement_highlighter::max_tokens_per_line) continue;
            const int room = 3 * (bottom - top + 1);
            for (const auto& range : ranges) {
                if (range.format == highlighter.format(Kind::nul)) continue;
                EXPECT_GE(start + range.start, top - room) << context;
                EXPECT_LE(start + range.start + range.length, bottom + room) << context;
            }
        }
    }
};

TEST_F(Highlight, LinesAgreeWithTheWholeText) {
    const QString texts[] = {
        "a = 2; b = a * 3 + 1;\nr = sqrt(b) / 2; 2x;\nrate = 1.5.7 * r;  \u00e9\nfoo(r);",
        "sqrt\n(4) + foo\n\n  (1) + x\n;",  // calls across lines
        "\t\u00a0a?b; 1..2.3_;\n\U0001F600 = 1;\nprint(\n1);",
        to_qstring("a = 1;\0b = 2;\0c;"sv),  // the scan stops at the first NUL
        to_qstring("\xc3\xa9 1.2.\0\n2x"sv),
        to_qstring("sqrt\0(2)"sv),
        to_qstring("\0"sv),
    };
    for (const QString& text : texts) {
        statements()->setPlainText(text);
        expectWholeScan("loaded: " + text.toStdString());
        layout.highlighter().rescan();
        expectWholeScan("rescanned: " + text.toStdString());
    }
}

// Edits as typed: inserting, splitting and joining lines, a paste.
TEST_F(Highlight, EditsKeepTheLinesRight) {
    statements()->setPlainText("a = 1;\nb = sqrt\nc = 2x;");
    struct Edit {
        int position;
        QString keys;  // typed at `position`; "\b" is Backspace
    };
    const Edit edits[] = {
        {15, "\n"},                  // "sqrt" ends a line ...
        {16, "(4);"},                // ... and the next one opens its call
        {0, "q\b"},      {6, "\b"},  // two lines become one
        {3, "1.5.9 + "},
    };
    for (const Edit& edit : edits) {
        QTextCursor cursor = statements()->textCursor();
        cursor.setPosition(edit.position);
        statements()->setTextCursor(cursor);
        for (const QChar c : edit.keys) {
            if (c == u'\b')
                QTest::keyClick(statements(), Qt::Key_Backspace);
            else if (c == u'\n')
                QTest::keyClick(statements(), Qt::Key_Return);
            else
                QTest::keyClicks(statements(), QString(c));
        }
        expectWholeScan("after typing at " + std::to_string(edit.position) + ": " +
                        statements()->toPlainText().toStdString());
    }
    QString big;
    for (int i = 0; i < 100000; ++i)
        big += "v" + QString::number(i) + " = foo(" + QString::number(i) + ");\n";
    statements()->moveCursor(QTextCursor::End);
    statements()->insertPlainText(big);
    auto& highlighter = layout.highlighter();
    EXPECT_TRUE(highlighter.pending());  // not all in one go
    // The view shows the paste's end; the first idle slice paints it.
    statements()->ensureCursorVisible();
    QCoreApplication::processEvents();
    const int top = statements()->cursorForPosition(QPoint(0, 0)).position();
    const int bottom = statements()
                           ->cursorForPosition(QPoint(0, statements()->viewport()->height() - 1))
                           .position();
    ASSERT_GT(top, 100000);
    EXPECT_TRUE(highlighter.pending());
    const auto& tokens = highlighter.tokens();
    EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [&](const auto& token) {
        return token.start >= top && token.start < bottom;
    }));
    expectWholeScan("after a paste");
}

// A NUL byte is marked, explained, and takes a character's room (Qt gives
// it none), also after a zoom.
TEST_F(Highlight, NulShows) {
    statements()->setPlainText(to_qstring("a = 1;\0b = 2;"sv));
    auto& highlighter = layout.highlighter();
    highlighter.rescan();
    ASSERT_EQ(describe(highlighter.marks()), Spans{"8@6+1"});
    EXPECT_LE(highlighter.tokens().back().start, 5);  // nothing coloured after it
    EXPECT_TRUE(highlighter.explanationAt(6).contains("evaluation stops here"))
        << highlighter.explanationAt(6).toStdString();
    const QTextBlock block = statements()->document()->firstBlock();
    QTextCharFormat shown;
    for (const auto& range : block.layout()->formats())
        if (range.start <= 6 && 6 < range.start + range.length) shown.merge(range.format);
    EXPECT_EQ(shown.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_NE(shown.background().style(), Qt::NoBrush);
    for (int zoom = 0; zoom < 2; ++zoom) {
        auto x = [&](int position) {
            QTextCursor cursor(statements()->document());
            cursor.setPosition(position);
            return statements()->cursorRect(cursor).left();
        };
        const int letter = x(8) - x(7);  // "b", within a pixel of rounding
        EXPECT_GT(letter, 2) << "zoom " << zoom;
        EXPECT_GE(x(7) - x(6), letter - 1) << "zoom " << zoom;
        layout.action(Action::zoom_in)->trigger();
        layout.action(Action::zoom_in)->trigger();
    }
}

// Only the lines near the view carry ranges, and the view shows its colours
// wherever it goes: scrolled down a long text, and after edits far above it
// that change what the scanner reads below (a NUL byte ends the reading, a
// "(" at a line's start makes the name ending the line before a call).
TEST_F(Highlight, OnlyLinesNearTheViewCarryRanges) {
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += "v" + QString::number(i) + " = sqrt(" + QString::number(i) + ") + 1.5;\n";
    statements()->setPlainText("a = sqrt\n" + text);
    QScrollBar* scroll = statements()->verticalScrollBar();
    QTextDocument& document = *statements()->document();
    auto coloured_lines = [&] {
        int lines = 0;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
            lines += !block.layout()->formats().isEmpty();
        return lines;
    };
    auto edit_at = [&](int position, int removed, const QString& inserted) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
    };
    const int page = statements()->viewport()->height() / statements()->fontMetrics().height();
    auto page_down = [&] {  // the coloured lines overlap those before
        for (int i = 0; i < 12; ++i) {
            scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
            statements()->viewport()->repaint();
        }
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"loaded", [] {}},
        {"scrolled to the middle", [&] { scroll->setValue(scroll->maximum() / 2); }},
        {"a page down, twelve times", [&] { page_down(); }},
        {"scrolled to the end", [&] { scroll->setValue(scroll->maximum()); }},
        {"a NUL at the top", [&] { edit_at(0, 0, QString(QChar(0))); }},
        {"the NUL taken out", [&] { edit_at(0, 1, {}); }},
        {"scrolled to a third", [&] { scroll->setValue(scroll->maximum() / 3); }},
        {"a call's ( at the top",
         [&] { edit_at(document.firstBlock().next().position(), 0, "(2) + "); }},
        {"lines put in at the top", [&] { edit_at(0, 0, "b = 1;\n\n\n"); }},
        {"scrolled to the top", [&] { scroll->setValue(0); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        const std::string context = step;
        expectTheViewRight(context);
        if (HasFatalFailure()) return;
        // Nothing after the NUL is read, so nothing in view has colours.
        if (context == "a NUL at the top")
            EXPECT_EQ(coloured_lines(), 0) << context;
        else
            EXPECT_GT(coloured_lines(), 0) << context;
        EXPECT_LE(coloured_lines(), 6 * page) << context;
    }
    // "sqrt" before the "(" that the next line begins with.
    const int sqrt_at = document.find("sqrt").selectionStart();
    const auto& tokens = layout.highlighter().tokens();
    EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [&](const auto& token) {
        return token.start == sqrt_at && token.kind == Kind::call;
    }));
}

// Lines of thousands of tokens, edited and scrolled at random in a wide and
// then a narrow window (one of them also a NUL): the spans are those of the
// whole-text scan, every character in view shows the format its spans give
// it, and a long line carries ranges only near the view, so that a key on
// it does not lay out the colours of the whole line again.
class Long_lines : public Highlight {};

TEST_F(Long_lines, ShowTheirColoursInView) {
    QString line = "z = ";
    for (int i = 0; line.size() < 12000; ++i) line += QString::number(100 + i % 900) + u'+';
    line += "1;";
    statements()->setPlainText("a = 1;\n" + line + "\nb = sqrt(2);\n" + line + "\nc?d;\n");
    QScrollBar* scroll = statements()->verticalScrollBar();
    std::mt19937 random(19);
    auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    const QString keys[] = {"+", "7", "x", " ", "(", "?", "\n", "\b"};
    for (int step = 0; step < 80; ++step) {
        if (step == 40) layout.window().resize(360, layout.window().height());
        std::string what;
        if (step % 5 == 4) {
            scroll->setValue(pick(scroll->maximum() + 1));
            what = "a scroll";
        } else {
            const auto [top, bottom] = inView();
            QTextCursor cursor = statements()->textCursor();
            cursor.setPosition(top + pick(bottom - top + 1));
            statements()->setTextCursor(cursor);
            const QString key = step == 12 || step == 61 ? QString(QChar(0)) : keys[pick(8)];
            if (key == "\b")
                QTest::keyClick(statements(), Qt::Key_Backspace);
            else if (key == "\n")
                QTest::keyClick(statements(), Qt::Key_Return);
            else if (key == QChar(0))
                statements()->insertPlainText(key);  // pasted: no key types it
            else
                QTest::keyClicks(statements(), key);
            what =
                "typing " + QString(key).toStdString() + " at " + std::to_string(cursor.position());
        }
        if (step == 30 || step == 70) {  // the NUL goes again
            QTextCursor cursor = statements()->document()->find(QString(QChar(0)));
            ASSERT_FALSE(cursor.isNull());
            cursor.removeSelectedText();
            what += ", the NUL taken out";
        }
        expectTheViewRight("step " + std::to_string(step) + ", " + what);
        if (HasFatalFailure()) return;
    }
    // The top of a long line, narrow: the rest of the line has no colours.
    scroll->setValue(1);
    expectTheViewRight("at the top of the first long line");
}

}  // namespace
