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
#include <vector>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"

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

    Main_layout layout;
    Panel_answerer panels;
};

}  // namespace semicalc::test
