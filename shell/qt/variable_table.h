// How the variable table shows its cells: a cell never shows a cut text.
// Text that does not fit the visible part of its cell is elided with "…"
// (values at the end, names in the middle), and the whole name is the
// cell's tooltip; a value cell's tooltip is always the value exactly.  The
// value column fits its widest text and the name column takes the rest of
// the width.
#pragma once

#include <QObject>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace semicalc::qt {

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
