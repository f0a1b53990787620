// The variable table's model, painting and column widths.  The view may
// scroll sideways or be narrower than its columns; a right-aligned value
// clipped at the viewport's edge would then read as a different number, so
// every cell is painted, and elided, within the part of it that is visible.
#include "shell/qt/variable_table.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

#include "engine/numbers.h"
#include "shell/qt/text_width.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/value_text.h"

namespace semicalc::qt {

Variable_model::Variable_model(platform::Table_view& table,
                               std::vector<platform::Titled_column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {}

int Variable_model::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || source_ == nullptr) return 0;
    return static_cast<int>(source_->numberOfRowsInTableView(table_));
}

int Variable_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant Variable_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || source_ == nullptr) return {};
    if (role == Qt::DisplayRole) {
        const auto& column = columns_[static_cast<std::size_t>(index.column())];
        return to_qstring(
            source_->tableView_objectValueForTableColumn_row(table_, column, index.row()));
    }
    if (role == sort_role) {
        if (index.column() == 0) return data(index, Qt::DisplayRole);
        return source_->tableView_numericValueForRow(table_, index.row());
    }
    // A value exactly: the six decimals of the cell can hide most of it.
    if (role == Qt::ToolTipRole && index.column() != 0)
        return value_text(source_->tableView_numericValueForRow(table_, index.row()), true);
    // Names read from the left, values line up on their last digit.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}

QVariant Variable_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return to_qstring(columns_[static_cast<std::size_t>(section)].headerTitle());
}

void Variable_model::setDataSource(platform::Table_data_source* source) {
    beginResetModel();
    source_ = source;
    endResetModel();
}

void Variable_model::reload() {
    beginResetModel();
    endResetModel();
}

namespace {

const QStyle* style_of(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// The room between an item's text and the edge of its cell, on either
// side, as Qt's styles keep it.
int text_margin(const QStyle* style, const QWidget* widget,
                QStyle::PixelMetric metric = QStyle::PM_FocusFrameHMargin) {
    return style->pixelMetric(metric, nullptr, widget) + 1;
}

}  // namespace

QStyleOptionViewItem Cell_delegate::visiblePart(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    QStyleOptionViewItem visible = option;
    initStyleOption(&visible, index);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        visible.rect = option.rect & view->viewport()->rect();
    return visible;
}

int Cell_delegate::textWidth(const QStyleOptionViewItem& option) const {
    const QStyle* style = style_of(option);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    return std::max(0, text.width() - 2 * text_margin(style, option.widget));
}

QString Cell_delegate::shownText(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QStyleOptionViewItem visible = visiblePart(option, index);
    // Values keep their leading digits, names their first and last letters.
    const Qt::TextElideMode mode = index.column() == 0 ? Qt::ElideMiddle : Qt::ElideRight;
    return visible.fontMetrics.elidedText(visible.text, mode, textWidth(visible));
}

void Cell_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem visible = visiblePart(option, index);
    if (visible.rect.isEmpty()) return;
    visible.text = shownText(option, index);
    style_of(option)->drawControl(QStyle::CE_ItemViewItem, &visible, painter, option.widget);
}

bool Cell_delegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A value's exact text always; a name's whole text where it is elided.
    QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty() && shownText(option, index) != index.data().toString())
        tip = index.data().toString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), tip, view);
    }
    return true;
}

Table_fitter::Table_fitter(QTableView* view) : QObject(view), view_(view) {
    QHeaderView* header = view->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setTextElideMode(Qt::ElideRight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewport_ = view->viewport();
    viewport_->installEventFilter(this);
    view->installEventFilter(this);
    // A sort only reorders the rows: their widest value stays.
    connect(view->model(), &QAbstractItemModel::modelReset, this, [this] {
        collectWidest();
        measure();
    });
    collectWidest();
    measure();
}

// Digits, the point and the sign are about equally wide, so the widest
// value is among the longest texts; of these, the one whose characters'
// advances sum widest is measured.
void Table_fitter::collectWidest() {
    // The rows themselves, past any sorting proxy: their order does not
    // matter here, and mapping 100,000 of them costs.
    const QAbstractItemModel* model = view_->model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    const int rows = model->rowCount();
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(rows));
    qsizetype longest = 0;
    for (int row = 0; row < rows; ++row) {
        texts.push_back(model->index(row, 1).data().toString());
        longest = std::max(longest, texts.back().size());
    }
    widest_.clear();
    for (QString& text : texts)
        if (text.size() + 2 >= longest) widest_.push_back(std::move(text));
}

int Table_fitter::valueWidth() const {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    option.font = view_->font();
    option.fontMetrics = view_->fontMetrics();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QStyle* style = view_->style();
    const int margin = text_margin(style, view_);
    int widest = view_->horizontalHeader()->sectionSizeHint(1);
    auto measure_text = [&](const QString& text) {
        option.text = text;
        const QSize size =
            style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view_);
        widest = std::max(
            {widest, size.width(), option.fontMetrics.horizontalAdvance(text) + 2 * margin + 2});
    };
    // Values below a million, which the console writes without an exponent.
    measure_text(QString::fromStdString(lex::format_fixed(-999999.0)));
    const QString* widest_text = Advance_sum(option.fontMetrics).widest(widest_).first;
    if (widest_text != nullptr) measure_text(*widest_text);
    return widest;
}

// A line of the font and the item's margins: compact, and the same at
// every zoom step.
int Table_fitter::rowHeight() const {
    return view_->fontMetrics().height() +
           2 * text_margin(view_->style(), view_, QStyle::PM_FocusFrameVMargin);
}

void Table_fitter::measure() {
    QHeaderView* rows = view_->verticalHeader();
    const int height = rowHeight();
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
    value_width_ = valueWidth();
    fit();
}

// The name column takes what the values leave, but keeps room for a few
// letters; where even that does not fit, the values elide.  Columns that
// fit the view are shown from their left edge.
void Table_fitter::fit() {
    QHeaderView* header = view_->horizontalHeader();
    if (header->count() < 2) return;
    const int total = view_->viewport()->width();
    const int least_name = view_->fontMetrics().horizontalAdvance(QStringLiteral("Variable")) + 16;
    const int value = std::max(0, std::min(value_width_, total - least_name));
    header->resizeSection(1, value);
    header->resizeSection(0, std::max(total - value, 0));
    if (header->length() <= total) {
        view_->horizontalScrollBar()->setValue(0);
        header->setOffset(0);
    }
}

bool Table_fitter::eventFilter(QObject* watched, QEvent* event) {
    // Only a change of width refits: a scroll bar that comes or goes after
    // the user dragged a column changes the height alone.  Only the stored
    // pointers are compared: events also come while the view is destroyed.
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) fit();
    }
    // Zoom sets the view's font; a style can change the margins.
    const bool restyled =
        event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    if (watched == view_ && restyled) measure();
    return QObject::eventFilter(watched, event);
}

}  // namespace semicalc::qt
