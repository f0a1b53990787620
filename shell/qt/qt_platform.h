// The platform layer on Qt 6 Widgets: alert panels, the statement view and
// the variable table, each a thin adapter over one Qt class.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "shell/platform/platform.h"
#include "shell/qt/statement_file.h"

class QPlainTextEdit;
class QTextDocument;
class QTableView;
class QWidget;

namespace semicalc::qt {

QString to_qstring(std::string_view utf8);

// Hands what was written to standard output on to whoever reads it: at the
// end of every evaluation and before every panel.
void flush_standard_output();

// A document's text as UTF-8, as the engine gets it: the raw text keeps
// every character as typed (toPlainText would turn non-breaking spaces
// into spaces); paragraph and line separators become line feeds.
std::string utf8_text(const QTextDocument& document);

// A modal QMessageBox: the title as its text, the message as its
// informative text, both plain text, and one button.  Standard output is
// flushed first, so that whoever reads it sees what led to the panel.
class Qt_alert_panel : public platform::Alert_panel {
public:
    // What the panel's icon says: the controller's panels report errors,
    // print's panel informs.
    enum class Kind { warning, information };

    explicit Qt_alert_panel(QWidget* parent, Kind kind = Kind::warning)
        : parent_(parent), kind_(kind) {}
    void run(std::string_view title, std::string_view message, std::string_view button) override;

private:
    QWidget* parent_;
    Kind kind_;
};

// The statement view: a QPlainTextEdit, which scrolls by itself and so is
// its own scroll view.  Its text ends its lines as the file it came from
// does: the document holds line feeds, the text has CR LF where the file
// had them.
class Qt_text_view : public platform::Text_view, public platform::Scroll_view {
public:
    explicit Qt_text_view(QPlainTextEdit* edit) : edit_(edit) {}
    std::size_t length() const override;
    std::string string() const override;
    // One edit on the document's undo stack, so that undo brings the old
    // text back.
    void setString(std::string_view text) override;
    void selectRange(std::size_t offset, std::size_t length) override;

    Line_break lineBreak() const noexcept { return line_break_; }
    void setLineBreak(Line_break line_break) noexcept { line_break_ = line_break; }

private:
    QPlainTextEdit* edit_;
    Line_break line_break_ = Line_break::lf;
};

class Qt_table_view;

// Asks the data source for everything it shows; it holds no rows itself.
class Variable_model : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role a sorting view asks: the name, or the value as a number.
    // A value cell's tooltip is the shortest text that reads back to its
    // value.
    static constexpr int sort_role = Qt::UserRole;

    Variable_model(Qt_table_view& table, std::vector<platform::Titled_column> columns,
                   QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setDataSource(platform::Table_data_source* source);
    void reload();

private:
    Qt_table_view& table_;
    std::vector<platform::Titled_column> columns_;
    platform::Table_data_source* source_ = nullptr;
};

// The variable table: a QTableView over a Variable_model whose columns are
// the header titles that the layout gives the view (its "columnTitles"
// property).
class Qt_table_view : public platform::Table_view {
public:
    explicit Qt_table_view(QTableView* view);
    void setDataSource(platform::Table_data_source* source) override;
    void reloadData() override;
    Variable_model& model() noexcept { return *model_; }

private:
    QTableView* view_;
    Variable_model* model_;  // owned by the view, as a Qt child
};

}  // namespace semicalc::qt
