// The window's actions as their table declares them: each with its slot
// and the platform's standard key, every Alt key unique where it works and
// none missing, and the man page naming every action and key.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QMetaEnum>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "shell/qt/window_actions.h"
#include "shell/qt/window_language.h"
#include "tests/support/console_capture.h"
#include "tests/window/mnemonics.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::Action_row;
using semicalc::qt::action_rows;
using semicalc::qt::Main_layout;
using semicalc::qt::Place;
using semicalc::test::Window;

QString name_of(const Action_row& row) {
    return semicalc::qt::action_text(row).remove(u' ');
}

// Every action in the menus, the views and on the buttons is a row's,
// connected to the row's slot.
TEST_F(Window, EveryActionIsARowWithASlot) {
    std::set<const QAction*> declared;
    std::set<const QPushButton*> buttons;
    for (const Action_row& row : action_rows()) {
        EXPECT_NE(row.slot, nullptr) << name_of(row).toStdString();
        EXPECT_TRUE(declared.insert(layout.action(row.id)).second) << name_of(row).toStdString();
        if (row.button != nullptr) buttons.insert(layout.ui().*row.button);
    }
    QList<QAction*> shown = layout.ui().statementView->actions();
    shown << layout.ui().variableTable->actions() << layout.ui().consolePane->actions();
    for (const QAction* menu : layout.window().menuBar()->actions()) {
        ASSERT_NE(menu->menu(), nullptr) << menu->text().toStdString();
        shown << menu->menu()->actions();
    }
    for (const QAction* action : shown) {
        if (action->isSeparator()) continue;
        EXPECT_TRUE(declared.count(action)) << action->text().toStdString();
    }
    for (const QPushButton* button : layout.window().findChildren<QPushButton*>())
        EXPECT_TRUE(buttons.count(button)) << button->objectName().toStdString();
}

// An action named as a standard key has it, where the platform has one;
// elsewhere the key that stands in for it.  On X11 the stand-in is the
// platform's first key, so that the man page, which names the stand-ins,
// is true there.
TEST_F(Window, ActionsTakeThePlatformsStandardKeys) {
    const QMetaEnum standard_keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (const Action_row& row : action_rows()) {
        SCOPED_TRACE(name_of(row).toStdString());
        // Actions that do what a standard key means under another name.
        const std::map<QString, QKeySequence::StandardKey> also = {
            {"KeyboardShortcuts", QKeySequence::HelpContents},
            {"CopyasStatements", QKeySequence::Copy},
        };
        bool named_as_one = also.count(name_of(row)) != 0;
        const int named = named_as_one
                              ? also.at(name_of(row))
                              : standard_keys.keyToValue(name_of(row).toLatin1(), &named_as_one);
        if (named_as_one) {
            EXPECT_EQ(row.standard, named);
        }
        const QList<QKeySequence> keys = layout.action(row.id)->shortcuts();
        if (row.standard == QKeySequence::UnknownKey) {
            EXPECT_EQ(keys, row.keys);
            continue;
        }
        const QList<QKeySequence> platform = QKeySequence::keyBindings(row.standard);
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_EQ(keys.mid(0, std::max<qsizetype>(platform.size(), 1)),
                  platform.isEmpty() ? row.keys.mid(0, 1) : platform);
        if (QGuiApplication::platformName() == QStringLiteral("xcb") && !platform.isEmpty()) {
            EXPECT_EQ(platform.front(), row.keys.value(0));
        }
    }
}

// The window's own Alt keys: in the menu bar with the window's buttons and
// fields, in each menu and in each view's context menu.
QStringList alt_key_faults(Main_layout& layout) {
    using semicalc::test::menu_texts;
    using semicalc::test::mnemonic_faults;
    QStringList faults = mnemonic_faults(semicalc::test::window_texts(layout.window()));
    for (const QAction* menu : layout.window().menuBar()->actions())
        faults << mnemonic_faults(menu_texts(menu->menu()->actions()));
    for (const QWidget* view : {static_cast<QWidget*>(layout.ui().variableTable),
                                static_cast<QWidget*>(layout.ui().consolePane)})
        faults << mnemonic_faults(menu_texts(view->actions()));
    return faults;
}

// Unique Alt keys in the menu bar with the window's buttons and fields,
// in each menu, in the table's context menu and in each dialog the window
// opens; every text of ours has one.
TEST_F(Window, AltKeysAreUniqueAndNoneMissing) {
    using semicalc::test::mnemonic_faults;
    using semicalc::test::window_texts;
    layout.action(Action::find)->trigger();  // its bar is part of the window
    EXPECT_EQ(alt_key_faults(layout), QStringList());

    const std::function<void()> dialogs[] = {
        [&] { layout.action(Action::shortcuts)->trigger(); },
        [&] { layout.action(Action::language)->trigger(); },
        [&] { layout.action(Action::about)->trigger(); },
        [&] { evaluate("print(1);"); },
        [&] { evaluate("1 / 0;"); },
    };
    for (const auto& open : dialogs) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(mnemonic_faults(window_texts(*dialog)), QStringList())
                << dialog->windowTitle().toStdString();
            dialog->reject();
        });
        semicalc::test::Console_capture console;
        open();
        EXPECT_TRUE(seen);
    }
}

// The same in every language the window speaks.
TEST(WindowLanguages, AltKeysAreUniqueAndNoneMissing) {
    for (const char* code : {"de", "fr"}) {
        const semicalc::qt::Window_language language{QLocale(QString::fromLatin1(code))};
        ASSERT_EQ(language.name(), code);
        Main_layout layout;
        EXPECT_EQ(alt_key_faults(layout), QStringList()) << code;
    }
}

// The console pane's context menu is Qt's for read-only text with the
// pane's own actions after it.
TEST_F(Window, ConsoleMenuClearsThePane) {
    layout.ui().consolePane->appendPlainText("a line");
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* item : menu->actions()) items << item->text();
        menu->actions().back()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            layout.ui().consolePane->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(layout.ui().consolePane->viewport(), &event);
    EXPECT_EQ(items.back(), layout.action(Action::clear_console)->text())
        << items.join('|').toStdString();
    EXPECT_EQ(layout.ui().consolePane->toPlainText(), "");
}

// The window's man page has its menus and keys from the action table: each
// action in MENUS under its menu's title, each key in SHORTCUTS.
TEST(WindowManPage, NamesEveryActionAndKey) {
    QFile page(SEMICALC_WINDOW_MAN_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype menus = text.indexOf(".SH MENUS");
    const qsizetype shortcuts = text.indexOf(".SH SHORTCUTS");
    const qsizetype end = text.indexOf(".SH", shortcuts + 1);
    ASSERT_TRUE(menus >= 0 && shortcuts > menus && end > shortcuts);
    const QString menu_part = text.mid(menus, shortcuts - menus);
    const QString key_part = text.mid(shortcuts, end - shortcuts);
    for (const Action_row& row : action_rows()) {
        const QString name = semicalc::qt::action_text(row);
        EXPECT_TRUE(menu_part.contains(".B " + name + "\n") ||
                    menu_part.contains(".BR \"" + name + "\""))
            << name.toStdString();
        for (const QKeySequence& key : row.keys)
            EXPECT_TRUE(key_part.contains(
                key.toString(QKeySequence::PortableText).replace(u'-', QStringLiteral("\\-"))))
                << name.toStdString() << ' ' << key.toString().toStdString();
    }
    for (Place place : {Place::file, Place::edit, Place::view, Place::calculator, Place::help})
        EXPECT_TRUE(menu_part.contains(".SS " + semicalc::qt::place_title(place).remove(u'&')));
}

}  // namespace
