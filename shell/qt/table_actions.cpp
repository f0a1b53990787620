// The variable table's actions: the sorting proxy between the model and
// the view, the clipboard and insert actions of its context menu, and the
// header clicks that cycle a column's sort.
#include "shell/qt/table_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/qt/utf8_text.h"
#include "shell/qt/value_text.h"
#include "shell/qt/variable_table.h"

namespace semicalc::qt {

namespace {

// Only ASCII digits count. Digits of other scripts compare as ordinary characters in compareNames.
bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The run of digits at `at`, compared by value: without leading zeros the
// longer run is the larger, equal lengths compare digit by digit.
int compare_numbers(const QString& a, qsizetype& i, const QString& b, qsizetype& j) {
    // Moves the caller's index past the whole run, so comparison can go on after the number. The
    // last zero is kept, so "000" yields "0" and "007" yields "7", and a run never comes out
    // empty.
    auto run = [](const QString& s, qsizetype& at) {
        while (at < s.size() && s[at] == u'0' && at + 1 < s.size() && is_digit(s[at + 1])) ++at;
        const qsizetype start = at;
        while (at < s.size() && is_digit(s[at])) ++at;
        return QStringView(s).mid(start, at - start);
    };
    const QStringView x = run(a, i);
    const QStringView y = run(b, j);
    // No conversion to an integer takes place, so runs of any length compare without overflow:
    // "10" beats "9" by having two digits against one.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// Natural order: digit runs compare by value and other characters by code unit, so "x2" comes
// before "x10". The result is -1, 0 or 1, and 0 only for identical strings.
int Variable_sort::compareNames(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            // On equal runs both indices already stand behind their digits, so the loop goes on
            // there: "a01b" and "a1c" are decided by "b" and "c".
            if (const int order = compare_numbers(a, i, b, j)) return sign(order);
        } else {
            if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // One name is used up while the other goes on, and the shorter comes first: "x" before "x1".
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return sign(a.compare(b));  // equal but for leading zeros: by the characters
}

// A total order over doubles, which plain < does not give: NaN comes after every number and two
// NaNs are equal.
int Variable_sort::compareValues(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) - std::isnan(b);
    if (a != b) return a < b ? -1 : 1;
    // For a = -0 and b = +0 this is 0 - 1 = -1.
    return std::signbit(b) - std::signbit(a);  // -0 before +0
}

// A descending sort asks lessThan(right, left): NaN is then the smaller
// value, so that it stays last.
void Variable_sort::sort(int column, Qt::SortOrder order) {
    // The keys are read once up front, indexed by source row, so that lessThan need not fetch a
    // QVariant at each comparison. Column 0 sorts by name, the others by number. Column -1
    // restores the source order and needs no keys.
    if (column >= 0 && sourceModel() != nullptr) {
        const int rows = sourceModel()->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QVariant key = sourceModel()->index(row, column).data(sortRole());
            if (column == 0)
                names_.push_back(key.toString());
            else
                values_.push_back(key.toDouble());
        }
    }
    QSortFilterProxyModel::sort(column, order);
    // The keys hold for this one sort only. If they stayed, a later comparison after a change of
    // the rows would use old values; with them gone, lessThan reads the model.
    names_.clear();
    names_.shrink_to_fit();
    values_.clear();
    values_.shrink_to_fit();
}

// Both indexes belong to the source model, so their rows match the positions of the keys gathered
// in sort().
bool Variable_sort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto l = static_cast<std::size_t>(left.row());
    const auto r = static_cast<std::size_t>(right.row());
    if (left.column() == 0) {
        if (l < names_.size() && r < names_.size()) return compareNames(names_[l], names_[r]) < 0;
        return compareNames(left.data(sortRole()).toString(), right.data(sortRole()).toString()) <
               0;
    }
    const bool cached = l < values_.size() && r < values_.size();
    const double x = cached ? values_[l] : left.data(sortRole()).toDouble();
    const double y = cached ? values_[r] : right.data(sortRole()).toDouble();
    // With 1, NaN and 3, ascending gives 1, 3, NaN and descending 3, 1, NaN. Two NaNs pass on to
    // compareValues, which calls them equal, as a strict ordering requires.
    if (std::isnan(x) != std::isnan(y))
        return std::isnan(x) == (sortOrder() == Qt::DescendingOrder);
    return compareValues(x, y) < 0;
}

Table_actions::Table_actions(QTableView* view, QAbstractItemModel* rows, AppController& controller,
                             QPlainTextEdit* statements)
    : QObject(view), view_(view), controller_(controller), statements_(statements) {
    proxy_.setSourceModel(rows);
    proxy_.setSortRole(Variable_model::sort_role);
    // Setting the model gives the view a new selection model, so this must come before the
    // connection to selectionModel() below.
    view_->setModel(&proxy_);
    view_->setItemDelegate(new Cell_delegate(view_));
    new Table_fitter(view_);  // after the proxy: it follows the view's model
    // Tab and Shift+Tab move on to the next view; arrows move inside.
    view_->setTabKeyNavigation(false);

    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &Table_actions::sortBy);

    // Its context menu: the actions the window puts in it (window_actions.cpp).
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A reload of the rows drops the selection without a word.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Table_actions::selectionChanged);
    connect(&proxy_, &QAbstractItemModel::modelReset, this, &Table_actions::selectionChanged);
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
        // The order may stay descending here: the next click on any column differs from -1 and
        // starts again at ascending.
        sort_column_ = -1;
    }
    proxy_.sort(sort_column_, sort_order_);
    header->setSortIndicatorShown(sort_column_ >= 0);
    if (sort_column_ >= 0) header->setSortIndicator(sort_column_, sort_order_);
}

// Sorts by the row in the view before mapping, so the result holds source rows in the order the
// user sees. If the view shows source rows 5 and then 2, it is {5, 2}.
std::vector<long> Table_actions::selectedRows() const {
    QModelIndexList selected = view_->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<long> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected) rows.push_back(proxy_.mapToSource(index).row());
    return rows;
}

// Null when the view has no current cell, so callers check before use. The current row need not be
// among the selected ones.
const ListItems* Table_actions::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? controller_.row(proxy_.mapToSource(current).row()) : nullptr;
}

void Table_actions::copyStatements() {
    const std::vector<long> rows = selectedRows();
    // With nothing selected the clipboard keeps its contents.
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(controller_.statementsForRows(rows)));
}

void Table_actions::copyTable() {
    const std::vector<long> rows = selectedRows();
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(controller_.tableTextForRows(rows)));
}

// Returns early for no values, which keeps front() and the division for the mean valid.
Table_actions::Sums Table_actions::sumsOf(const std::vector<double>& values) {
    Sums sums;
    sums.count = values.size();
    if (values.empty()) return sums;
    // If the first value is NaN, the comparisons below are all false and it would stay; if a later
    // one is, they would pass over it. The flag makes the result NaN either way, whatever the
    // order, in line with the sum.
    sums.min = sums.max = values.front();
    bool nan = false;
    for (const double value : values) {
        sums.sum += value;
        nan = nan || std::isnan(value);
        // -0 is the lesser zero.
        if (value < sums.min || (value == sums.min && std::signbit(value))) sums.min = value;
        if (value > sums.max || (value == sums.max && !std::signbit(value))) sums.max = value;
    }
    sums.mean = sums.sum / static_cast<double>(sums.count);
    if (nan) sums.min = sums.max = std::numeric_limits<double>::quiet_NaN();
    return sums;
}

// Fewer than two rows give an empty text, since a sum of one value tells nothing new.
QString Table_actions::sumsText(const Sums& sums) {
    if (sums.count < 2) return {};
    return tr("%1 rows: sum %2, mean %3, min %4, max %5")
        .arg(sums.count)
        .arg(value_text(sums.sum), value_text(sums.mean), value_text(sums.min),
             value_text(sums.max));
}

// Runs on a change of selection and on a model reset. Rows for which the controller has no entry
// are left out of the count too, and an empty text is emitted as well, so a receiver learns that
// the earlier sums no longer hold.
void Table_actions::selectionChanged() {
    std::vector<double> values;
    for (const long index : selectedRows())
        if (const ListItems* row = controller_.row(index)) values.push_back(row->value());
    emit selectionSumsChanged(sumsText(sumsOf(values)));
}

void Table_actions::copyName() {
    if (const ListItems* row = currentRow())
        QGuiApplication::clipboard()->setText(QString::fromStdString(row->variable_name()));
}

void Table_actions::copyValue() {
    if (const ListItems* row = currentRow())
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(reusable_value_text(row->value())));
}

void Table_actions::insertName() {
    if (const ListItems* row = currentRow()) {
        // Goes in at the text cursor, replacing any selected text; the focus then follows so that
        // typing can go on there.
        statements_->insertPlainText(QString::fromStdString(row->variable_name()));
        statements_->setFocus();
    }
}

}  // namespace semicalc::qt
