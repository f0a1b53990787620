// What a screen reader finds in the window, through Qt's accessibility
// interfaces (what the AT-SPI bridge hands on): the results margin as a
// list of named lines, the answer on the cursor's line and Evaluate's
// outcome in the statements' description, the completion list that never
// takes the focus, the focus said again after a panel, and names for what
// a user can reach.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <vector>

#include "shell/qt/palette.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Results_margin;
using semicalc::test::eventually;

struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
};

// Every accessibility event the window sends while it lives.
std::vector<Event>* recording = nullptr;
void record(QAccessibleEvent* event) {
    if (recording != nullptr)
        recording->push_back({event->type(), event->object(), event->child()});
}

class Accessibility : public semicalc::test::Window {
protected:
    Accessibility() {
        recording = &events;
        previous_ = QAccessible::installUpdateHandler(record);
    }
    ~Accessibility() override {
        QAccessible::installUpdateHandler(previous_);
        recording = nullptr;
    }

    QAccessibleInterface* margin() {
        return QAccessible::queryAccessibleInterface(layout.ui().statementView->resultsStrip());
    }
    QStringList marginItems() {
        QStringList names;
        QAccessibleInterface* list = margin();
        for (int i = 0; i < list->childCount(); ++i)
            names << list->child(i)->text(QAccessible::Name);
        return names;
    }
    QString description() {
        return QAccessible::queryAccessibleInterface(statements())->text(QAccessible::Description);
    }
    // Whether an event went out; true without a platform bridge to send
    // events to (Qt's offscreen platform has none; make test-x11's
    // AT-SPI case hears them).
    bool sent(QAccessible::Event type, QObject* object, std::size_t from = 0) {
        if (!QAccessible::isActive()) return true;
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].type == type && events[i].object == object) return true;
        return false;
    }
    void evaluate() { layout.action(Action::evaluate)->trigger(); }

    std::vector<Event> events;

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Each line with an answer is an item named so that it reads on its own;
// a preview's values are said to be one.
TEST_F(Accessibility, TheMarginIsAListOfNamedLines) {
    layout.action(Action::live_results)->setChecked(false);
    statements()->setPlainText(QStringLiteral("a = 1250;\nb = a * 0.315; b;\n\nc = a / 0;\n"));
    panels.arm();
    evaluate();
    ASSERT_TRUE(eventually([&] { return !panels.seen.empty(); }));
    EXPECT_EQ(margin()->role(), QAccessible::List);
    EXPECT_FALSE(margin()->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(marginItems(),
              (QStringList{"Line 1: 1250", "Line 2: 393.75, 393.75", "Line 4: Divide by Zero"}));
    EXPECT_EQ(margin()->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(margin()->indexOfChild(margin()->child(2)), 2);
    EXPECT_EQ(margin()->child(2)->parent(), margin());

    layout.action(Action::live_results)->setChecked(true);
    statements()->setPlainText(QStringLiteral("x = 2;\ny = x * 3;"));
    ASSERT_TRUE(eventually([&] {
        return !layout.livePreview().pending() &&
               layout.results().source() == Results_margin::Source::preview &&
               margin()->childCount() == 2;
    }));
    EXPECT_EQ(marginItems(), (QStringList{"Line 1: preview 2", "Line 2: preview 6"}));

    // A hint reads on its line after the answers.
    layout.action(Action::live_results)->setChecked(false);
    statements()->setPlainText(QStringLiteral("p = 2 ^ 3;\nq = 1;\n"));
    evaluate();
    EXPECT_EQ(marginItems(),
              (QStringList{"Line 1: 2, 3, hint: the statement ends at '^'; what follows is "
                           "another statement",
                           "Line 2: 1"}));
}

// The statements' description is the answer on the cursor's line, and
// what to type while there is no text; Evaluate's outcome is announced
// by a notification that shows anew.
TEST_F(Accessibility, TheDescriptionSaysTheCurrentLinesAnswerAndEvaluateIsAnnounced) {
    EXPECT_EQ(description(), statements()->placeholderText());
    layout.action(Action::live_results)->setChecked(false);
    statements()->setPlainText(QStringLiteral("a = 1250;\nb = a * 0.315;\n"));
    QWidget* announcer = layout.announcer().widget();
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    const std::size_t before = events.size();
    evaluate();
    EXPECT_EQ(notification->text(QAccessible::Name),
              QStringLiteral("Evaluated: 2 statements, the last value 393.75"));
    EXPECT_FALSE(notification->state().invisible);
    EXPECT_TRUE(sent(QAccessible::ObjectShow, announcer, before));
    QTextCursor cursor = statements()->textCursor();
    cursor.setPosition(1);
    statements()->setTextCursor(cursor);
    EXPECT_EQ(description(), QStringLiteral("Line 1: 1250"));
    EXPECT_TRUE(sent(QAccessible::DescriptionChanged, statements(), before));
    cursor.movePosition(QTextCursor::End);
    statements()->setTextCursor(cursor);
    EXPECT_EQ(description(), QString());

    statements()->setPlainText(QStringLiteral("a = 1;\nb = 2 / 0;\n"));
    panels.arm();
    evaluate();
    ASSERT_TRUE(eventually([&] { return !panels.seen.empty(); }));
    EXPECT_EQ(notification->text(QAccessible::Name), layout.errorPlace().text());
    EXPECT_TRUE(layout.errorPlace().text().endsWith(QStringLiteral(": Divide by Zero")))
        << layout.errorPlace().text().toStdString();
}

// The completion list reports its current entry as its selection; the
// focus stays with the statements and is said again when the list goes.
TEST_F(Accessibility, TheCompletionListNeverTakesTheFocus) {
    QAbstractItemView* list = layout.completer().completer().popup();
    const std::size_t before = events.size();
    type(QStringLiteral("ab"));
    ASSERT_TRUE(eventually([&] { return list->isVisible(); }));
    for (std::size_t i = before; i < events.size(); ++i)
        EXPECT_FALSE(events[i].type == QAccessible::Focus && events[i].object == list);
    EXPECT_TRUE(sent(QAccessible::SelectionAdd, list, before));
    QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(list);
    EXPECT_FALSE(entries->state().focused);
    const int current = list->currentIndex().row();
    ASSERT_GE(current, 0);
    ASSERT_NE(entries->tableInterface(), nullptr);
    EXPECT_TRUE(entries->tableInterface()->isRowSelected(current));
    for (int i = 0; i < entries->childCount(); ++i)
        EXPECT_FALSE(entries->child(i)->state().focused);
    const std::size_t shown = events.size();
    QTest::keyClick(statements(), Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return !list->isVisible(); }));
    EXPECT_TRUE(sent(QAccessible::Focus, statements(), shown));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(statements())->state().focused);
}

// A panel is named by what it says, and the focus is said again where it
// comes back.
TEST_F(Accessibility, APanelIsNamedByItsMessageAndTheFocusComesBack) {
    statements()->setPlainText(QStringLiteral("a = 1 / 0;"));
    QString name;
    panels.arm([&] {
        name = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget())
                   ->text(QAccessible::Name);
    });
    evaluate();
    ASSERT_TRUE(eventually([&] { return !panels.seen.empty(); }));
    EXPECT_EQ(name, panels.seen.front().title);
    const std::size_t closed = events.size();
    ASSERT_TRUE(eventually([&] { return sent(QAccessible::Focus, statements(), closed); }));
}

// Everything a user can reach has a name.
TEST_F(Accessibility, WhatAUserCanReachHasAName) {
    auto name_of = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    const auto* field = layout.findBar().findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    const auto buttons = field->findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* clear : buttons) EXPECT_FALSE(name_of(clear).isEmpty());
    EXPECT_FALSE(name_of(layout.ui().statusBar).isEmpty());
    for (QSplitter* splitter : {layout.ui().splitter, layout.ui().consoleSplitter})
        for (int i = 1; i < splitter->count(); ++i)
            EXPECT_FALSE(name_of(splitter->handle(i)).isEmpty()) << i;
    EXPECT_FALSE(name_of(layout.ui().statementView->gutter()).isEmpty());
}

}  // namespace

namespace {

// Every text of the margin reads against its background at 4.5:1 or more,
// in a light, a dark and a high-contrast palette, and where a dark style
// leaves the alternate base light.
TEST_F(Accessibility, TheMarginsTextsReadInEveryPalette) {
    auto palette = [](QColor base, QColor alternate, QColor text, QColor placeholder) {
        QPalette colours = QApplication::palette();
        colours.setColor(QPalette::Base, base);
        colours.setColor(QPalette::AlternateBase, alternate);
        colours.setColor(QPalette::Text, text);
        colours.setColor(QPalette::PlaceholderText, placeholder);
        return colours;
    };
    const struct {
        const char* name;
        QPalette colours;
    } palettes[] = {
        {"light",
         palette(Qt::white, QColor(0xf7, 0xf7, 0xf7), Qt::black, QColor(0xa0, 0xa0, 0xa0))},
        {"dark", palette(QColor(0x1e, 0x1e, 0x1e), QColor(0x2a, 0x2a, 0x2a),
                         QColor(0xdd, 0xdd, 0xdd), QColor(0x70, 0x70, 0x70))},
        {"high contrast", palette(Qt::black, Qt::black, Qt::white, QColor(0x60, 0x60, 0x60))},
        {"dark style, light alternate",
         palette(QColor(0x20, 0x20, 0x20), QColor(0xf7, 0xf7, 0xf7), QColor(0xd0, 0xd0, 0xd0),
                 QColor(0x90, 0x90, 0x90))},
    };
    layout.action(Action::live_results)->setChecked(false);
    statements()->setPlainText(QStringLiteral("a = 1250;\nb = a * 2;\nc = 1 / 0;\n"));
    panels.arm();
    evaluate();
    ASSERT_TRUE(eventually([&] { return !panels.seen.empty(); }));
    // A stale value, then a preview and an unfinished statement.
    QTextCursor cursor = statements()->textCursor();
    cursor.setPosition(5);
    cursor.insertText(QStringLiteral("0"));
    for (const auto& [name, colours] : palettes) {
        SCOPED_TRACE(name);
        statements()->setPalette(colours);
        const QColor background = semicalc::qt::margin_background(colours);
        const auto placed = layout.ui().statementView->placedResults();
        ASSERT_FALSE(placed.empty());
        for (const auto& part : placed)
            EXPECT_GE(semicalc::qt::contrast(part.colour, background), 4.5)
                << part.text.toStdString() << " in " << part.colour.name().toStdString() << " on "
                << background.name().toStdString();
    }
}

}  // namespace
