// The platform layer's Qt adapters: the modal alert panel, the statement
// view's text as UTF-8, and the table model the variable view shows.
#include "shell/qt/qt_platform.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/numbers.h"

namespace semicalc::qt {

QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void flush_standard_output() {
    std::cout.flush();
    std::fflush(stdout);
}

void Qt_alert_panel::run(std::string_view title, std::string_view message,
                         std::string_view button) {
    flush_standard_output();
    QMessageBox box(parent_);
    box.setWindowTitle(QStringLiteral("semicalc"));
    box.setTextFormat(Qt::PlainText);
    box.setText(to_qstring(title));
    box.setInformativeText(to_qstring(message));
    box.setIcon(kind_ == Kind::information ? QMessageBox::Information : QMessageBox::Warning);
    // Every label of the panel shows its text literally, never as markup.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(to_qstring(button), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

std::size_t Qt_text_view::length() const {
    return static_cast<std::size_t>(edit_->document()->characterCount() - 1);
}

namespace {

// What QString::toStdString gives, without the whole text once more as a
// QByteArray of three bytes a character, which for a large text costs more
// than the encoding: Qt's encoder a slice at a time, each slice's bytes
// appended.  toUtf8 encodes every character on its own but a surrogate
// pair, and no slice ends between the two halves of one.
std::string to_std_string(QStringView text) {
    constexpr qsizetype slice = qsizetype{1} << 14;
    std::string utf8;
    utf8.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(slice, text.size() - at);
        if (at + size < text.size() && text[at + size - 1].isHighSurrogate()) --size;
        const QByteArray bytes = text.sliced(at, size).toUtf8();
        utf8.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        at += size;
    }
    return utf8;
}

}  // namespace

std::string utf8_text(const QTextDocument& document) {
    QString text = document.toRawText();
    // The document's two separators are line feeds, in one pass over the
    // text that the compiler can vectorise.
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    for (char16_t* c = first; c != first + text.size(); ++c) {
        const char16_t ch = *c;
        *c = ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator ? u'\n' : ch;
    }
    return to_std_string(text);
}

std::string Qt_text_view::string() const {
    std::string text = utf8_text(*edit_->document());
    if (line_break_ == Line_break::lf) return text;
    return encode_statement_text(text, line_break_);
}

void Qt_text_view::setString(std::string_view text) {
    QTextCursor cursor(edit_->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(to_qstring(text));
    cursor.endEditBlock();
    edit_->setTextCursor(cursor);
}

// Byte offsets of the UTF-8 text become character positions: the UTF-16
// length of the bytes before them, less the carriage returns of CR LF
// endings, which the document does not hold.
void Qt_text_view::selectRange(std::size_t offset, std::size_t length) {
    const std::string text = string();
    offset = std::min(offset, text.size());
    length = std::min(length, text.size() - offset);
    auto position = [&](std::size_t bytes) {
        const std::string_view before = std::string_view(text).substr(0, bytes);
        const auto returns = line_break_ == Line_break::crlf
                                 ? std::count(before.begin(), before.end(), '\r')
                                 : 0;
        return to_qstring(before).size() - returns;
    };
    const auto start = position(offset);
    const auto size = position(offset + length) - start;
    QTextCursor cursor(edit_->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + size), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

Variable_model::Variable_model(Qt_table_view& table, std::vector<platform::Titled_column> columns,
                               QObject* parent)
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
        return to_qstring(
            lex::format_shortest(source_->tableView_numericValueForRow(table_, index.row()))
                .view());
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

std::vector<platform::Titled_column> columns_of(const QTableView* view) {
    std::vector<platform::Titled_column> columns;
    for (const QString& title : view->property("columnTitles").toStringList())
        columns.emplace_back(title.toStdString());
    return columns;
}

}  // namespace

Qt_table_view::Qt_table_view(QTableView* view)
    : view_(view), model_(new Variable_model(*this, columns_of(view), view)) {
    view_->setModel(model_);
}

void Qt_table_view::setDataSource(platform::Table_data_source* source) {
    model_->setDataSource(source);
}

void Qt_table_view::reloadData() {
    model_->reload();
}

}  // namespace semicalc::qt
