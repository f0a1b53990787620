// The variable table: the model over the controller's rows, how it paints
// its cells and how it sizes its columns.  The adapter the controller
// drives is Qt_table_view (qt_platform.h); sorting, copying and the context
// menu are Table_actions (table_actions.h).
//
// A cell never shows a cut text.  Text that does not fit the visible part
// of its cell is elided with "…" (values at the end, names in the middle),
// and the whole name is the cell's tooltip; a value cell's tooltip is
// always the value exactly.  The value column fits its widest text and the
// name column takes the rest of the width.
#pragma once

#include <QAbstractTableModel>
#include <QObject>
#include <QStyledItemDelegate>
#include <vector>

#include "shell/platform/platform.h"

class QTableView;

namespace semicalc::qt {

// The rows as a Qt model: it asks the data source for everything it shows
// and holds no rows itself.
class Variable_model : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role a sorting view asks: the name, or the value as a number.
    // A value cell's tooltip is the shortest text that reads back to its
    // value.
    static constexpr int sort_role = Qt::UserRole;

    // `table` is the view the data source is asked about.
    Variable_model(platform::Table_view& table, std::vector<platform::Titled_column> columns,
                   QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setDataSource(platform::Table_data_source* source);
    void reload();

private:
    platform::Table_view& table_;
    std::vector<platform::Titled_column> columns_;
    platform::Table_data_source* source_ = nullptr;
};

class Cell_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text painted for `index` in `option`'s rect, cut to the part of
    // the rect inside the view's viewport: the model's text if it fits,
    // otherwise its elided form.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The width the text may take in that visible part.
    int textWidth(const QStyleOptionViewItem& option) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QStyleOptionViewItem visiblePart(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const;
};

// Sizes the table to its rows and its font: the two columns whenever the
// rows, the view's width or its font change (the user may still drag
// either column's edge until the next change), and every row one height,
// that of a line of the view's font.
class Table_fitter : public QObject {
    Q_OBJECT
public:
    explicit Table_fitter(QTableView* view);
    // The width that shows the widest value whole, and a value below a
    // million before any row has one.
    int valueWidth() const;
    // The height of every row.
    int rowHeight() const;
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After the rows changed: which of their values are the longest texts.
    void collectWidest();
    // After the rows or the font changed.
    void measure();

    QTableView* view_;
    QWidget* viewport_;
    std::vector<QString> widest_;  // the longest value texts of the rows as last loaded
    int value_width_ = 0;
};

}  // namespace semicalc::qt
