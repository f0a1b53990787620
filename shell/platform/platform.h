// The platform operations that the controller and "print" rely on, as
// interfaces of our own.  The window implements them on Qt Widgets, the
// command-line front end on the console, the tests with recording fakes.
// Strings are UTF-8 bytes.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace semicalc::platform {

// A modal panel with one button: returns only once the user has dismissed
// it, running a nested event loop meanwhile.  Title and message are shown
// as literal plain text.
class Alert_panel {
public:
    virtual ~Alert_panel() = default;
    virtual void run(std::string_view title, std::string_view message, std::string_view button) = 0;
};

// A panel that shows nothing: where its message is already on the console,
// or where nobody looks.
class Silent_alert_panel : public Alert_panel {
public:
    void run(std::string_view, std::string_view, std::string_view) override {}
};

// The scroll view around the statement view; nothing reads it.
class Scroll_view {
public:
    virtual ~Scroll_view() = default;
};

// The statement view.
class Text_view {
public:
    virtual ~Text_view() = default;
    // The number of characters; 0 exactly for an empty text.
    virtual std::size_t length() const = 0;
    // The whole text as UTF-8 (a NUL character, if any, as a NUL byte).
    virtual std::string string() const = 0;
    // Replaces the whole text.
    virtual void setString(std::string_view text) = 0;
    // Selects `length` bytes of the UTF-8 text from `offset` and scrolls
    // them into view; where there is nothing to show, does nothing.
    virtual void selectRange(std::size_t offset, std::size_t length) {
        (void)offset;
        (void)length;
    }
};

// A second reader of what an action writes to standard output and error.
class Console_listener {
public:
    enum class Stream { output, error };
    virtual ~Console_listener() = default;
    virtual void beginEvaluation() = 0;
    // Every piece written, in the order written.
    virtual void write(Stream stream, std::string_view text) = 0;
    virtual void endEvaluation() = 0;
};

class Table_column {
public:
    virtual ~Table_column() = default;
    virtual std::string headerTitle() const = 0;
};

// A column that is its header title.
class Titled_column : public Table_column {
public:
    explicit Titled_column(std::string title) : title_(std::move(title)) {}
    std::string headerTitle() const override { return title_; }

private:
    std::string title_;
};

class Table_view;

// What a table asks to show its rows.
class Table_data_source {
public:
    virtual ~Table_data_source() = default;
    virtual long numberOfRowsInTableView(Table_view& table) = 0;
    virtual std::string tableView_objectValueForTableColumn_row(Table_view& table,
                                                                const Table_column& column,
                                                                long row) = 0;
    // The row's value as a number, for sorting by it; NaN where there is none.
    virtual double tableView_numericValueForRow(Table_view& table, long row) {
        (void)table;
        (void)row;
        return std::numeric_limits<double>::quiet_NaN();
    }
};

class Table_view {
public:
    virtual ~Table_view() = default;
    // The data source is not owned; null disconnects it.
    virtual void setDataSource(Table_data_source* source) = 0;
    // Asks the data source again for the row count and every visible cell.
    virtual void reloadData() = 0;
};

}  // namespace semicalc::platform
