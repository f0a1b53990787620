// What the window tells about itself: the panels' icons, the placeholder
// hint and the Help ▸ Language page.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "engine/functions.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::test::Window;

TEST_F(Window, PanelsCarryTheirIcon) {
    struct Case {
        QString text;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"print(1);", QMessageBox::Information},
        {"1 / 0;", QMessageBox::Warning},
        {"no semicolon", QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        statements()->setPlainText(c.text);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        panels.arm([&] {
            icon = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->icon();
        });
        semicalc::test::Console_capture console;
        click(layout.ui().evaluateButton);
        EXPECT_EQ(icon, c.icon) << c.text.toStdString();
    }
}

TEST_F(Window, PlaceholderIsAHint) {
    const QString hint = statements()->placeholderText();
    EXPECT_TRUE(hint.endsWith(
        "then press " + layout.ui().actionEvaluate->shortcut().toString(QKeySequence::NativeText)))
        << hint.toStdString();
}

TEST_F(Window, LanguagePageListsTheBuiltins) {
    panels.arm();
    layout.ui().actionLanguage->trigger();
    ASSERT_EQ(panels.seen.size(), 1u);
    const QString page = panels.seen[0].message;
    EXPECT_EQ(functions.size(), 12u);
    for (const auto& [name, func] : functions)
        EXPECT_TRUE(page.contains(QString::fromStdString(name) + "(x)")) << name;
    EXPECT_TRUE(page.contains("The 12 built-ins")) << page.toStdString();
}

}  // namespace
