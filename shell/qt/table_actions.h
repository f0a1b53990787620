// What the variable table offers beyond showing rows: sorting by a column
// in the view only, copying rows as statements, and a context menu to copy
// a name or a value or insert the name into the statements.
#pragma once

#include <QAction>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <vector>

#include "shell/controller/app_controller.h"

namespace semicalc::qt {

class Table_actions : public QObject {
    Q_OBJECT
public:
    Table_actions(QTableView* view, QAbstractItemModel* rows, AppController& controller,
                  QPlainTextEdit* statements);

    QSortFilterProxyModel& proxy() noexcept { return proxy_; }
    // The selected rows of the controller's list, in the list's order.
    std::vector<long> selectedRows() const;

    void copyStatements();
    void copyName();
    void copyValue();
    void insertName();

    QAction copy_statements{tr("&Copy as Statements")};
    QAction copy_name{tr("Copy &Name")};
    QAction copy_value{tr("Copy &Value")};
    QAction insert_name{tr("&Insert Name into Statements")};

private:
    void sortBy(int column);
    long currentRow() const;

    QTableView* view_;
    AppController& controller_;
    QPlainTextEdit* statements_;
    QSortFilterProxyModel proxy_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

}  // namespace semicalc::qt
