// The real window, driven as a user would: typing, clicking, shortcuts and
// dismissing real modal panels.  Runs on Qt's offscreen platform by
// default, and under X11 when QT_QPA_PLATFORM=xcb and a display is set.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <functional>
#include <memory>
#include <set>

#include "console_capture.h"
#include "functions.h"
#include "main_layout.h"

namespace {

using semicalc::qt::Main_layout;
using semicalc::test::Console_capture;

struct Panel {
    QString title, message;
    QStringList buttons;
};

// Waits for the next modal panel, records it, runs `while_shown` inside its
// event loop, then presses its button as a user would.
class Panel_answerer {
public:
    void arm(std::function<void()> while_shown = {}) {
        while_shown_ = std::move(while_shown);
        QTimer::singleShot(0, [this] { poll(0); });
    }
    std::vector<Panel> seen;

private:
    void poll(int attempts) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (attempts < 500) QTimer::singleShot(10, [this, attempts] { poll(attempts + 1); });
            return;
        }
        Panel panel{box->text(), box->informativeText(), {}};
        for (QAbstractButton* button : box->buttons()) panel.buttons << button->text();
        seen.push_back(panel);
        if (while_shown_) while_shown_();
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    }
    std::function<void()> while_shown_;
};

class Window : public testing::Test {
protected:
    Window() {
        variables.clear();
        layout.window().show();
        layout.window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&layout.window()));
    }

    QPlainTextEdit* statements() { return layout.ui().statementView; }
    QAbstractItemModel* table() { return layout.ui().variableTable->model(); }

    void type(const QString& text) {
        statements()->setFocus();
        QTest::keyClicks(statements(), text);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The table's rows as shown, "name=value" each, in any order.
    std::set<QString> rows() {
        std::set<QString> shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown.insert(table()->index(row, 0).data().toString() + u'=' +
                         table()->index(row, 1).data().toString());
        return shown;
    }

    Main_layout layout;
    Panel_answerer panels;
};

TEST_F(Window, ShowsTheLayout) {
    EXPECT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
    EXPECT_EQ(layout.window().windowTitle(), "semicalc");
    EXPECT_EQ(table()->columnCount(), 2);
    EXPECT_EQ(table()->headerData(0, Qt::Horizontal).toString(), "Variable");
    EXPECT_EQ(table()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(layout.ui().evaluateButton->text().remove('&'), "Evaluate");
    EXPECT_EQ(layout.ui().clearTableButton->text().remove('&'), "Clear Table");
    EXPECT_EQ(layout.ui().clearTextButton->text().remove('&'), "Clear Text");
    EXPECT_TRUE(layout.ui().evaluateButton->toolTip().contains("Ctrl+Return"))
        << layout.ui().evaluateButton->toolTip().toStdString();
    EXPECT_TRUE(QFontInfo(statements()->font()).fixedPitch());
    EXPECT_EQ(QApplication::focusWidget(), statements());
    EXPECT_EQ(layout.delegate().window(), &layout.window());
    EXPECT_GE(layout.window().width(), 600);

    if (const QByteArray folder = qgetenv("SEMICALC_SCREENSHOT_DIR"); !folder.isEmpty()) {
        statements()->setPlainText("a = 2; b = a * 3 + 1;\nr = sqrt(b) / 2;\nprint_me = r * 10;");
        click(layout.ui().evaluateButton);
        layout.window().grab().save(QString::fromLocal8Bit(folder) + "/window.png");
    }
}

TEST_F(Window, EvaluatesTypedStatements) {
    type("a = 2; b = a * 3 + 1;");
    Console_capture console;
    click(layout.ui().evaluateButton);
    EXPECT_EQ(rows(), (std::set<QString>{"a=2.000000", "b=7.000000"}));
    EXPECT_EQ(console.out().substr(0, 42), "Expression  Value: 2\nExpression  Value: 7\n");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(
        table()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
        Qt::AlignRight);
}

TEST_F(Window, ShortcutEvaluates) {
    type("x = 1.5;");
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
    panels.arm([&] { rows_meanwhile = rows(); });
    click(layout.ui().evaluateButton);
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(panels.seen[0].title, "Print function");
    EXPECT_EQ(panels.seen[0].message, "Print Message: 2.5\n");
    EXPECT_EQ(panels.seen[0].buttons, QStringList{"Ok"});
    EXPECT_EQ(rows_meanwhile, (std::set<QString>{"x=1.000000"}));  // the previous rebuild
    EXPECT_EQ(rows(), (std::set<QString>{"x=1.000000", "y=3.500000"}));
}

TEST_F(Window, FailuresShowPanels) {
    struct Case {
        QString text, title, message;
    };
    const Case cases[] = {
        {"a = 1; a / 0;", "Divide by Zero", "Error has occoured.\n"},
        {"sqrt(4;", "missing closing ).", "Error has occoured.\n"},
        {"a++;", "No ++ right now\n", "Error has occoured.\n"},
        {"a = 1", "Error Expression missing semi-colon.", "To fix add a semi-colon"},
    };
    for (const Case& c : cases) {
        panels.seen.clear();
        statements()->setPlainText(c.text);
        panels.arm();
        Console_capture console;
        click(layout.ui().evaluateButton);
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
    EXPECT_TRUE(variables.empty());
    EXPECT_EQ(statements()->toPlainText(), "a = 1;");
    click(layout.ui().evaluateButton);
    click(layout.ui().clearTextButton);
    EXPECT_EQ(statements()->toPlainText(), "");
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000"}));
    Console_capture console;
    click(layout.ui().evaluateButton);  // the empty text does nothing
    EXPECT_EQ(console.out(), "");
}

TEST_F(Window, ActionsWaitWhileAPanelIsUp) {
    type("a = 1; b = print(a) + 1;");
    panels.arm([&] {
        layout.ui().actionClearTable->trigger();
        layout.ui().actionClearText->trigger();
        layout.ui().actionEvaluate->trigger();
    });
    click(layout.ui().evaluateButton);
    EXPECT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000", "b=2.000000"}));
    EXPECT_EQ(statements()->toPlainText(), "a = 1; b = print(a) + 1;");
}

TEST_F(Window, PanelTextIsLiteral) {
    panels.arm();
    semicalc::qt::Qt_alert_panel panel(&layout.window());
    QString shown;
    panels.arm([&] {
        for (QLabel* label : QApplication::activeModalWidget()->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            shown += label->text();
        }
    });
    panel.run("<b>bold</b> %s", "<i>x</i> %n", "Ok");
    EXPECT_TRUE(shown.contains("<b>bold</b> %s")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<i>x</i> %n")) << shown.toStdString();
}

TEST_F(Window, ValueTextIgnoresTheLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8";
    type("v = 2.5;");
    click(layout.ui().evaluateButton);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(rows(), (std::set<QString>{"v=2.500000"}));
}

TEST_F(Window, ModelStaysConsistent) {
    QAbstractItemModelTester tester(table(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    type("a = 1; b = 2; c = 3;");
    click(layout.ui().evaluateButton);
    EXPECT_EQ(table()->rowCount(), 3);
    click(layout.ui().clearTableButton);
    EXPECT_EQ(table()->rowCount(), 0);
    click(layout.ui().evaluateButton);
    EXPECT_EQ(table()->rowCount(), 3);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
