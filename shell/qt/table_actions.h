// What the variable table offers beyond showing rows: sorting by a column
// in the view only, copying rows as statements, and a context menu to copy
// a name or a value or insert the name into the statements.
#pragma once

#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <vector>

#include "shell/controller/app_controller.h"

namespace semicalc::qt {

// Orders the rows as people read them.  Names: natural order (a2 before
// a10), ties broken by the bytes.  Values: a total order, infinities at
// the ends, -0 right before +0, and NaN last whichever the direction.
class Variable_sort : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Negative, zero or positive as `a` sorts before, with or after `b`.
    static int compareNames(const QString& a, const QString& b);
    static int compareValues(double a, double b);

    // Reads every row's key once, not once per comparison.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Set only while sort() runs; a re-sort after the rows change asks the
    // model.
    std::vector<QString> names_;
    std::vector<double> values_;
};

class Table_actions : public QObject {
    Q_OBJECT
public:
    // Count, sum, mean, least and greatest of values, as arithmetic gives
    // them: a NaN makes every one but the count NaN, infinities add up as
    // they do.
    struct Sums {
        std::size_t count = 0;
        double sum = 0, mean = 0, min = 0, max = 0;
    };
    static Sums sumsOf(const std::vector<double>& values);
    // The status bar's line for two rows or more, in the console's number
    // format; empty for fewer.
    static QString sumsText(const Sums& sums);

    Table_actions(QTableView* view, QAbstractItemModel* rows, AppController& controller,
                  QPlainTextEdit* statements);

    // The selected rows of the controller's list, in the order shown.
    std::vector<long> selectedRows() const;

    void copyStatements();
    void copyTable();
    void copyName();
    void copyValue();
    void insertName();

signals:
    // The sums of the selected rows changed: sumsText of them.
    void selectionSumsChanged(const QString& text);

private:
    void sortBy(int column);
    void selectionChanged();
    const ListItems* currentRow() const;

    QTableView* view_;
    AppController& controller_;
    QPlainTextEdit* statements_;
    Variable_sort proxy_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

}  // namespace semicalc::qt
