// The window at every size and zoom and with any text: resized from
// narrow to wide and zoomed out and in over short, long and many-valued
// lines, with the find bar open and closed, it keeps answering, and the
// statement view's text, gutter and margin each keep their own room; its
// standard error carries no notes of Qt's font matching.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::test::Window;

// What is written to file descriptor 2 while it lives, Qt's messages
// included.
class Standard_error_capture {
public:
    Standard_error_capture() : file_(std::tmpfile()), saved_(::dup(2)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), 2);
    }
    ~Standard_error_capture() {
        restore();
        std::fclose(file_);
    }
    Standard_error_capture(const Standard_error_capture&) = delete;
    Standard_error_capture& operator=(const Standard_error_capture&) = delete;

    std::string text() {
        restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

struct Sized_text {
    const char* name;
    QString text;
};

std::vector<Sized_text> sized_texts() {
    QString many;
    for (int i = 0; i < 40; ++i) many += QString::number(i * 1000) + u';';
    return {
        {"short", QStringLiteral("a = 1;\nb = a + 1;\n").repeated(8)},
        // One line of 152 characters: where a scroll bar comes and goes as
        // it rewraps.
        {"long", QStringLiteral("a = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9; ").repeated(4)},
        {"many", many + u'\n' + many},
    };
}

// Posts an event and waits up to a second for the window to handle it.
bool answers() {
    bool answered = false;
    QObject context;
    QTimer::singleShot(0, &context, [&answered] { answered = true; });
    QCoreApplication::processEvents();
    return answered || QTest::qWaitFor([&answered] { return answered; }, 1000);
}

class Sizes : public Window {
protected:
    void zoomTo(int steps) {
        layout.action(Action::zoom_reset)->trigger();
        QAction* zoom =
            steps < 0 ? layout.action(Action::zoom_out) : layout.action(Action::zoom_in);
        for (int i = 0; i < std::abs(steps); ++i) zoom->trigger();
    }

    // The text column never narrower than the margin once the margin has
    // given what it can; neither overlaps the other or the gutter.
    void expectOwnRooms() {
        auto* view = layout.ui().statementView;
        const QRect text = view->viewport()->geometry();
        const QRect gutter = view->gutter()->geometry();
        const QRect strip = view->resultsStrip()->geometry();
        EXPECT_GT(text.width(), 0);
        EXPECT_FALSE(text.intersects(gutter));
        if (view->resultsStrip()->isVisible()) {
            EXPECT_FALSE(text.intersects(strip));
            EXPECT_GE(text.width(), strip.width());
        }
    }
};

TEST_F(Sizes, EveryWidthAndZoomAnswers) {
    const int height = layout.window().height();
    for (const Sized_text& sized : sized_texts()) {
        for (const bool find : {false, true}) {
            SCOPED_TRACE(std::string(sized.name) + (find ? " with Find" : ""));
            statements()->setPlainText(sized.text);
            QTest::keyClick(statements(), Qt::Key_Return, Qt::ControlModifier);
            if (find) {
                layout.action(Action::find)->trigger();
                layout.findBar().field()->setText(QStringLiteral("1"));
            }
            for (int zoom = -3; zoom <= 6; ++zoom) {
                zoomTo(zoom);
                for (int width = 150; width <= 1280; width += 23) {
                    layout.window().resize(width, height);
                    ASSERT_TRUE(answers()) << "zoom " << zoom << ", width " << width;
                    if (width == layout.window().width()) expectOwnRooms();
                }
            }
            layout.window().resize(780, height);
            if (find) QTest::keyClick(layout.findBar().field(), Qt::Key_Escape);
        }
    }
}

// A Syriac and a Thaana letter, which no font of the usual ones has
// OpenType tables for: Qt notes each font it tries, a hundred lines.
TEST_F(Window, StandardErrorCarriesNoFontNotes) {
    Standard_error_capture err;
    statements()->setPlainText(QStringLiteral("a = 1; \u0710 \u0780;"));
    statements()->viewport()->repaint();
    QCoreApplication::processEvents();
    qWarning("a line of the window's own");
    const std::string text = err.text();
    EXPECT_EQ(text.find("OpenType"), std::string::npos) << text;
    EXPECT_NE(text.find("a line of the window's own"), std::string::npos) << text;
}

}  // namespace
