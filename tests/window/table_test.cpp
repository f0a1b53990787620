// The variable table in the real window: what each visible cell paints at
// several window sizes, the sort orders, the copy order and the keyboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QToolTip>
#include <cmath>
#include <map>

#include "engine/functions.h"
#include "engine/numbers.h"
#include "shell/qt/variable_table.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::test::Console_capture;
using semicalc::test::Window;

class Table : public Window {
protected:
    QTableView* view() { return layout.ui().variableTable; }

    // The tooltip at `at` in the viewport, as hovering shows it.
    QString toolTip(QPoint at) {
        // QToolTip::hideText lets the last tip fade out; gone, it is gone.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel")) widget->hide();
        QHelpEvent help(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    }
    // The shortest text that reads back to the value of `index`'s row.
    static QString exact(const QModelIndex& index) {
        const double value =
            index.siblingAtColumn(1).data(semicalc::qt::Variable_model::sort_role).toDouble();
        return QString::fromUtf8(lex::format_shortest(value).view());
    }

    // Every cell with a visible part: its painted text is the model's text
    // or visibly elided, and it fits inside the visible part.  Returns the
    // number of cells whose text was elided.
    int checkVisibleCells(const std::string& where) {
        auto* delegate = qobject_cast<semicalc::qt::Cell_delegate*>(view()->itemDelegate());
        EXPECT_NE(delegate, nullptr);
        if (delegate == nullptr) return 0;
        const QRect viewport = view()->viewport()->rect();
        int elided = 0;
        for (int row = 0; row < table()->rowCount(); ++row)
            for (int c = 0; c < 2; ++c) {
                const QModelIndex index = table()->index(row, c);
                const QRect rect = view()->visualRect(index);
                if (!rect.intersects(viewport)) continue;
                QStyleOptionViewItem option;
                option.initFrom(view());
                option.widget = view();
                option.font = view()->font();
                option.rect = rect;
                const QString whole = index.data().toString();
                const QString shown = delegate->shownText(option, index);
                const std::string context =
                    where + " cell " + whole.toStdString() + " shown " + shown.toStdString();
                EXPECT_LE(view()->fontMetrics().horizontalAdvance(shown), (rect & viewport).width())
                    << context;
                if (shown == whole) continue;
                ++elided;
                // Too narrow even for "…": nothing at all is shown.
                EXPECT_TRUE(shown.isEmpty() || shown.contains(QChar(0x2026))) << context;
                const QPoint at = (rect & viewport).center();
                // A name's whole text; a value's exact one.
                EXPECT_EQ(toolTip(at), c == 0 ? whole : exact(index)) << context;
            }
        return elided;
    }
};

TEST_F(Table, NoVisibleCellShowsACutText) {
    // Empty, both headers show.
    QHeaderView* header = view()->horizontalHeader();
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view()->viewport()->width());
    evaluate(
        "a = 1 / 3; beta_long_variable_name = 33000000000000000000000 * 1; "
        "c = 0 - 1234567.891; d = 12;");
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{300, 200}, Size{500, 350}, Size{1280, 900}}) {
        layout.window().resize(size.width, size.height);
        QTest::qWait(50);
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        const int elided = checkVisibleCells(where);
        if (size.width == 1280) {
            EXPECT_EQ(elided, 0) << "everything fits at " << where;
        }
        // The user widens the name column: the values move partly out of
        // view, and the cut ones elide.
        header->resizeSection(0, header->sectionSize(0) + header->sectionSize(1) / 2);
        QTest::qWait(20);
        checkVisibleCells(where + " widened");
        // Back to fitted columns at the next width change.
    }
    // At full width the value column fits its widest text and the name
    // column takes the rest.
    layout.window().resize(1280, 900);
    layout.window().resize(1281, 900);
    QTest::qWait(50);
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view()->viewport()->width());
    EXPECT_GT(header->sectionSize(0), header->sectionSize(1));
}

// Hovering a value shows it exactly, also where its six decimals fit; a
// name that fits has no tooltip.
TEST_F(Table, ValuesShowExactlyOnHover) {
    evaluate(
        "tiny = 0.0000001; zero = -0; big = -log(0); tenth = 0.1; third = 1 / 3; "
        "long = 1234567.891; bad = log(-1);");
    const QString nan = std::signbit(val_log(-1)) ? "-nan" : "nan";
    struct Shown {
        QString cell, tip;
    };
    const std::map<QString, Shown> shown = {
        {"tiny", {"0.000000", "1e-07"}},
        {"zero", {"-0.000000", "-0"}},
        {"big", {"inf", "inf"}},
        {"tenth", {"0.100000", "0.1"}},
        {"third", {"0.333333", "0.3333333333333333"}},
        {"long", {"1234567.891000", "1234567.891"}},
        {"bad", {nan, nan}},
    };
    ASSERT_EQ(table()->rowCount(), 7);
    for (int row = 0; row < table()->rowCount(); ++row) {
        const QString name = table()->index(row, 0).data().toString();
        const QModelIndex value = table()->index(row, 1);
        const QRect cell = view()->visualRect(value);
        ASSERT_TRUE(view()->viewport()->rect().contains(cell)) << name.toStdString();
        EXPECT_EQ(value.data().toString(), shown.at(name).cell);
        EXPECT_EQ(toolTip(cell.center()), shown.at(name).tip);
        EXPECT_EQ(toolTip(view()->visualRect(table()->index(row, 0)).center()), "");
    }
}

TEST_F(Table, SortsAsPeopleRead) {
    evaluate("a10 = 1; a2 = -log(0); a1 = log(-1); a01 = 3; b = -0; c = 0; d = log(0); e = 0 - 1;");
    clickHeader(1);
    EXPECT_EQ(column(0), (QStringList{"d", "e", "b", "c", "a10", "a01", "a2", "a1"}));
    clickHeader(1);
    EXPECT_EQ(column(0), (QStringList{"a2", "a01", "a10", "c", "b", "e", "d", "a1"}));
    clickHeader(1);
    clickHeader(0);
    const QStringList by_name{"a01", "a1", "a2", "a10", "b", "c", "d", "e"};
    EXPECT_EQ(column(0), by_name);
    clickHeader(0);
    QStringList reversed(by_name.rbegin(), by_name.rend());
    EXPECT_EQ(column(0), reversed);

    // Copy as Statements keeps the order shown.
    view()->setFocus();
    view()->selectAll();
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    QStringList copied_names;
    for (const QString& line : QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts))
        copied_names << line.section(' ', 0, 0);
    EXPECT_EQ(copied_names, reversed);
}

// Zoom and resizing keep the table as it was: one compact row height at
// every zoom step, columns refitted to the font, and nothing shifted
// sideways; before the first evaluation the value column has room for a
// value.
TEST_F(Table, StaysSteadyThroughZoomAndResizing) {
    QHeaderView* header = view()->horizontalHeader();
    EXPECT_GE(header->sectionSize(1), view()->fontMetrics().horizontalAdvance("-999999.000000"));
    QString text;
    for (int i = 1; i <= 20; ++i) text += QString("v%1 = %2.0701; ").arg(i).arg(i * 12345);
    evaluate(text);
    auto rows_shown = [&] {
        int whole = 0;
        for (int row = 0; row < table()->rowCount(); ++row)
            whole +=
                view()->viewport()->rect().contains(view()->visualRect(table()->index(row, 0)));
        return whole;
    };
    EXPECT_GE(rows_shown(), 12);
    const int height = view()->rowHeight(0);
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("zoom step " + std::to_string(step));
        QAction* zoom =
            step < 5 ? layout.action(Action::zoom_in) : layout.action(Action::zoom_reset);
        zoom->trigger();
        QTest::qWait(20);
        const int line = view()->fontMetrics().height();
        for (int row : {0, table()->rowCount() - 1}) {
            EXPECT_GE(view()->rowHeight(row), line);
            EXPECT_LE(view()->rowHeight(row), line + 8);
        }
        // The values have the room the name column can give.
        EXPECT_EQ(checkVisibleCells("zoomed"), 0);
        EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view()->viewport()->width());
    }
    EXPECT_EQ(view()->rowHeight(0), height);

    const QSize normal = layout.window().size();
    layout.window().resize(1280, normal.height());
    QTest::qWait(20);
    clickHeader(0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      view()->visualRect(table()->index(2, 1)).center());
    layout.window().resize(normal);
    QTest::qWait(20);
    EXPECT_EQ(header->offset(), 0);
    EXPECT_EQ(view()->visualRect(table()->index(0, 0)).left(), 0);
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view()->viewport()->width());
}

// Tab and Shift+Tab leave the table; arrows move inside it.
TEST_F(Table, TabLeavesTheTable) {
    evaluate("a = 1; b = 2; c = 3;");
    view()->setFocus();
    view()->setCurrentIndex(table()->index(0, 0));
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(view()->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), view());
    QTest::keyClick(view(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), layout.ui().consolePane);
    QTest::keyClick(layout.ui().consolePane, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), layout.ui().evaluateButton);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), statements());
}

// An evaluation that stops at an error leaves the table as the last one
// that finished made it, and a line above the table says so until the
// next evaluation that finishes or Clear Table; the rows stay as they were.
TEST_F(Table, SaysWhenItIsOlderThanTheMargin) {
    QLabel& notice = layout.tableNotice();
    evaluate("a = 1;");
    EXPECT_FALSE(notice.isVisible());
    panels.arm();
    evaluate("a = 10;\nb = a / (a - 10);");
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000"}));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(),
              "As of the last evaluation that finished \u2014 the one at Line 2 stopped at an "
              "error");
    evaluate("c = 2;");
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(rows(), (std::set<QString>{"a=10.000000", "b=0.000000", "c=2.000000"}));

    panels.arm();
    evaluate("d = 1 / 0;");
    EXPECT_EQ(notice.text(),
              "As of the last evaluation that finished \u2014 the one at Line 1 stopped at an "
              "error");
    EXPECT_TRUE(notice.isVisible());
    layout.action(Action::clear_table)->trigger();
    EXPECT_FALSE(notice.isVisible());
}

}  // namespace
