// The window fixture: the real main layout, shown, with helpers that type,
// click and answer modal panels as a user would.  Shared by every window
// test file.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"
#include "tests/support/console_capture.h"
#include "tests/support/engine_state.h"

// Failures show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace semicalc::test {

using semicalc::qt::Main_layout;

// Handles events until `condition` holds, for five seconds at most; true if
// it came to hold.  (QTRY_COMPARE and QTRY_VERIFY report to Qt's test log,
// which GoogleTest never reads: a timeout would pass unseen.)
template <typename Condition>
bool eventually(Condition condition) {
    return QTest::qWaitFor(condition, 5000);
}

struct Panel {
    QString title, message;
    QStringList buttons;
};

// Waits for the next modal panel, records it, runs `while_shown` inside its
// event loop, then presses its button as a user would.
class Panel_answerer {
public:
    // `press`: the button to press, the panel's first one unless given.
    void arm(std::function<void()> while_shown = {},
             QMessageBox::StandardButton press = QMessageBox::NoButton) {
        while_shown_ = std::move(while_shown);
        press_ = press;
        QTimer::singleShot(0, &alive_, [this] { poll(0); });
    }
    std::vector<Panel> seen;

private:
    void poll(int attempts) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (attempts < 500)
                QTimer::singleShot(10, &alive_, [this, attempts] { poll(attempts + 1); });
            return;
        }
        Panel panel{box->text(), box->informativeText(), {}};
        for (QAbstractButton* button : box->buttons()) panel.buttons << button->text();
        seen.push_back(panel);
        QAbstractButton* button =
            press_ != QMessageBox::NoButton ? box->button(press_) : box->buttons().front();
        if (while_shown_) while_shown_();
        QTest::mouseClick(button != nullptr ? button : box->buttons().front(), Qt::LeftButton);
    }
    std::function<void()> while_shown_;
    QMessageBox::StandardButton press_ = QMessageBox::NoButton;
    // The polls' context: a poll still waiting when its test ends dies
    // with the answerer rather than answer the next test's panels.
    QObject alive_;
};

// What the console saw of an evaluation.
struct Console_run {
    std::string out, err;
};

// A key of the window tests' key scripts that is not a character.
struct Script_key {
    QChar symbol;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const Script_key* scriptKey(QChar symbol) {
    static const Script_key keys[] = {
        {QChar(0x23CE), Qt::Key_Return, Qt::NoModifier},
        {QChar(0x21E5), Qt::Key_Tab, Qt::NoModifier},
        {QChar(0x2193), Qt::Key_Down, Qt::NoModifier},
        {QChar(0x2190), Qt::Key_Left, Qt::NoModifier},
        {QChar(0x232B), Qt::Key_Backspace, Qt::NoModifier},
        {QChar(0x238B), Qt::Key_Escape, Qt::NoModifier},
        {QChar(0x25B6), Qt::Key_Return, Qt::ControlModifier},
    };
    for (const Script_key& key : keys)
        if (key.symbol == symbol) return &key;
    return nullptr;
}

class Window : public testing::Test {
protected:
    // Shown and active, as a user has it: keys and the focus go to an
    // active window only, and on X the activation comes after the window
    // is exposed, later still on a busy machine.
    Window() {
        layout.window().show();
        layout.window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&layout.window()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&layout.window()));
    }

    QPlainTextEdit* statements() { return layout.ui().statementView; }
    QAbstractItemModel* table() { return layout.ui().variableTable->model(); }

    void type(const QString& text) {
        statements()->setFocus();
        QTest::keyClicks(statements(), text);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Whether evaluate() answers the modal panel an evaluation shows.
    enum class Answer { none, panel };

    // The text in the statement view, Evaluate clicked, the console
    // captured meanwhile.  With Answer::panel, `panels` presses the
    // panel's first button, running `while_shown` first.
    Console_run evaluate(const QString& text, Answer answer = Answer::none,
                         std::function<void()> while_shown = {}) {
        statements()->setPlainText(text);
        if (answer == Answer::panel) panels.arm(std::move(while_shown));
        Console_capture console;
        click(layout.ui().evaluateButton);
        return {console.out(), console.err()};
    }

    // Where the window system sends a key: a keyboard grab, else an open
    // popup window, else the focus widget.
    static QWidget* keyboardReceiver() {
        if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        return QApplication::focusWidget();
    }

    // Types the key script `keys` into the statement view key after key,
    // `pace` milliseconds a key (press and release; none for 0), each key
    // to where the window system sends it.  Besides characters: "⏎"
    // Return, "⇥" Tab, "↓" Down, "←" Left, "⌫" Backspace, "⎋" Escape, "▶"
    // Ctrl+Return (Evaluate); a line feed is a line break (Escape first
    // where the completion list shows, so that Return breaks the line);
    // "⏸" is a pause of a second where `pauses` is set.  A character
    // beyond ASCII comes as an input method sends it (a surrogate pair as
    // one).
    void typeKeys(const QString& keys, int pace = 0, bool pauses = false) {
        statements()->setFocus();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QChar c = keys[i];
            if (c == QChar(0x23F8)) {
                if (pauses) QTest::qWait(1000);
            } else if (c == u'\n') {
                if (completionShows()) QTest::keyClick(keyboardReceiver(), Qt::Key_Escape);
                QTest::keyClick(keyboardReceiver(), Qt::Key_Return, Qt::NoModifier, pace / 2);
            } else if (const Script_key* special = scriptKey(c)) {
                QTest::keyClick(keyboardReceiver(), special->key, special->modifiers, pace / 2);
            } else if (c.unicode() < 0x80) {
                QTest::keyClick(keyboardReceiver(), c.toLatin1(), Qt::NoModifier, pace / 2);
            } else {
                const QString typed = keys.mid(i, c.isHighSurrogate() ? 2 : 1);
                i += typed.size() - 1;
                QTest::sendKeyEvent(QTest::Press, keyboardReceiver(), Qt::Key_unknown, typed,
                                    Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, keyboardReceiver(), Qt::Key_unknown, typed,
                                    Qt::NoModifier);
            }
        }
        if (pace > 0) QTest::qWait(pace);
    }
    bool completionShows() { return layout.completer().completer().popup()->isVisible(); }

    // The table's rows as shown, "name=value" each, in any order.
    std::set<QString> rows() {
        std::set<QString> shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown.insert(table()->index(row, 0).data().toString() + u'=' +
                         table()->index(row, 1).data().toString());
        return shown;
    }

    // A column of the table as shown, top to bottom.
    QStringList column(int c) {
        QStringList shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown << table()->index(row, c).data().toString();
        return shown;
    }
    void clickHeader(int section) {
        QHeaderView* header = layout.ui().variableTable->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2));
    }

    Saved_engine_state engine_state;
    Main_layout layout;
    Panel_answerer panels;
};

}  // namespace semicalc::test
