#include "shell/qt/table_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

#include "shell/qt/qt_platform.h"

namespace semicalc::qt {

Table_actions::Table_actions(QTableView* view, QAbstractItemModel* rows, AppController& controller,
                             QPlainTextEdit* statements)
    : QObject(view), view_(view), controller_(controller), statements_(statements) {
    proxy_.setSourceModel(rows);
    proxy_.setSortRole(Variable_model::sort_role);
    view_->setModel(&proxy_);

    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &Table_actions::sortBy);

    copy_statements.setShortcut(QKeySequence::Copy);
    copy_statements.setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(&copy_statements, &QAction::triggered, this, &Table_actions::copyStatements);
    connect(&copy_name, &QAction::triggered, this, &Table_actions::copyName);
    connect(&copy_value, &QAction::triggered, this, &Table_actions::copyValue);
    connect(&insert_name, &QAction::triggered, this, &Table_actions::insertName);
    for (QAction* action : {&copy_statements, &copy_name, &copy_value, &insert_name})
        view_->addAction(action);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Ascending, then descending, then the list's own order again.
void Table_actions::sortBy(int column) {
    QHeaderView* header = view_->horizontalHeader();
    if (column != sort_column_) {
        sort_column_ = column;
        sort_order_ = Qt::AscendingOrder;
    } else if (sort_order_ == Qt::AscendingOrder) {
        sort_order_ = Qt::DescendingOrder;
    } else {
        sort_column_ = -1;
    }
    proxy_.sort(sort_column_, sort_order_);
    header->setSortIndicatorShown(sort_column_ >= 0);
    if (sort_column_ >= 0) header->setSortIndicator(sort_column_, sort_order_);
}

std::vector<long> Table_actions::selectedRows() const {
    std::vector<long> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(proxy_.mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

long Table_actions::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? proxy_.mapToSource(current).row() : -1;
}

void Table_actions::copyStatements() {
    const std::vector<long> rows = selectedRows();
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(controller_.statementsForRows(rows)));
}

void Table_actions::copyName() {
    const long row = currentRow();
    if (row < 0 || row >= static_cast<long>(controller_.rows().size())) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(controller_.rows()[static_cast<std::size_t>(row)].variable_name()));
}

void Table_actions::copyValue() {
    const long row = currentRow();
    if (row < 0 || row >= static_cast<long>(controller_.rows().size())) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        reusable_value_text(controller_.rows()[static_cast<std::size_t>(row)].value())));
}

void Table_actions::insertName() {
    const long row = currentRow();
    if (row < 0 || row >= static_cast<long>(controller_.rows().size())) return;
    statements_->insertPlainText(
        QString::fromStdString(controller_.rows()[static_cast<std::size_t>(row)].variable_name()));
    statements_->setFocus();
}

}  // namespace semicalc::qt
