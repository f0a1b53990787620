// The platform layer's Qt adapters: the modal alert panel, the statement
// view's text and selection in the engine's bytes, and the table view that
// hands the controller's rows to its model.
#include "shell/qt/qt_platform.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>

#include "shell/qt/modal_dialogs.h"
#include "shell/qt/text_edits.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/variable_table.h"

namespace semicalc::qt {

void Qt_alert_panel::run(std::string_view title, std::string_view message,
                         std::string_view button) {
    QMessageBox box(parent_);
    prepare_panel(box, to_qstring(title), to_qstring(message));
    box.setIcon(kind_ == Kind::information ? QMessageBox::Information : QMessageBox::Warning);
    QPushButton* ok = box.addButton(to_qstring(button), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    run_modal(box);
}

std::size_t Qt_text_view::length() const {
    return static_cast<std::size_t>(edit_->document()->characterCount() - 1);
}

std::string Qt_text_view::string() const {
    return engine_text(*edit_->document(), line_break_);
}

void Qt_text_view::setString(std::string_view text) {
    edit_->setTextCursor(replace_whole_text(*edit_->document(), to_qstring(text)));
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
        const auto returns =
            line_break_ == Line_break::crlf ? std::count(before.begin(), before.end(), '\r') : 0;
        return to_qstring(before).size() - returns;
    };
    const auto start = position(offset);
    const auto size = position(offset + length) - start;
    edit_->setTextCursor(
        selection_of(*edit_->document(), static_cast<int>(start), static_cast<int>(start + size)));
    edit_->ensureCursorVisible();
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
    : model_(new Variable_model(*this, columns_of(view), view)) {
    view->setModel(model_);
}

void Qt_table_view::setDataSource(platform::Table_data_source* source) {
    model_->setDataSource(source);
}

void Qt_table_view::reloadData() {
    model_->reload();
}

}  // namespace semicalc::qt
