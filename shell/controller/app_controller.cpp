#include "app_controller.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "functions.h"
#include "numbers.h"
#include "parser.h"

namespace semicalc {

namespace {

// Holds `flag` set for as long as it lives.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

// `text` right-aligned in a field of 10, never cut.
void write_field(std::ostream& out, std::string_view text) {
    constexpr std::size_t width = 10;
    for (std::size_t pad = text.size(); pad < width; ++pad) out.put(' ');
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void write_variable_listing(std::ostream& out, const lex::Variable_table& table) {
    for (const auto& [name, value] : table) {
        write_field(out, name);
        out.put(' ');
        write_field(out, lex::format_general(value));
        out.put('\n');
    }
}

AppController::AppController(platform::Alert_panel& panels) : panels_(panels) {
    initalize_functions();
}

AppController::~AppController() {
    if (table_view != nullptr) table_view->setDataSource(nullptr);
}

void AppController::parseExpression(Sender) {
    if (busy_) return;
    const Busy busy(busy_);
    last_outcome_ = Outcome::none;
    if (actual_text == nullptr || actual_text->length() == 0) return;
    try {
        grabInput(nullptr);
        rebuildRows();
    } catch (const lex::Scanner_EOF&) {
        last_outcome_ = Outcome::unfinished;
    } catch (const lex::Scanner_Error& error) {
        last_outcome_ = Outcome::error;
        panels_.run(error.message, "Error has occoured.\n", "Ok");
    } catch (const lex::Exit_Exception&) {
        last_outcome_ = Outcome::exited;
    }
}

void AppController::grabInput(Sender) {
    std::string text = actual_text->string();
    text.resize(std::min(text.find('\0'), text.size()));  // up to the first NUL byte
    if (text.find(';') == std::string::npos) {
        last_outcome_ = Outcome::refused;
        std::cerr << "Error missing semi-colon\n";
        panels_.run("Error Expression missing semi-colon.", "To fix add a semi-colon", "Ok");
        return;
    }
    // The stream takes the text over rather than copying it: no one reads
    // it afterwards, and large texts then cost one copy less.
    std::istringstream stream(std::move(text));
    lex::Parser parser(stream, variables, functions);
    if (parser.eval()) {
        last_outcome_ = Outcome::finished;
        write_variable_listing(std::cout, variables);
    } else {
        last_outcome_ = Outcome::unfinished;
    }
}

void AppController::clearTableView(Sender) {
    if (busy_) return;
    const Busy busy(busy_);
    while (!variables.empty()) variables.erase(variables.begin());
    listItems.clear();
    if (table_view != nullptr) table_view->reloadData();
}

void AppController::clearText(Sender) {
    if (busy_) return;
    const Busy busy(busy_);
    if (actual_text != nullptr) actual_text->setString("");
}

// The rows are replaced whole, in the table's own order: the same order as
// the listing on standard output.
void AppController::rebuildRows() {
    std::vector<ListItems> rows;
    rows.reserve(variables.size());
    for (const auto& [name, value] : variables) {
        ListItems& row = rows.emplace_back();
        row.setVariable_name(name);
        row.setVariable_value(lex::format_fixed(value));
    }
    listItems = std::move(rows);
    if (table_view != nullptr) table_view->reloadData();
}

long AppController::numberOfRowsInTableView(platform::Table_view&) {
    return static_cast<long>(listItems.size());
}

std::string AppController::tableView_objectValueForTableColumn_row(
    platform::Table_view&, const platform::Table_column& column, long row) {
    if (row < 0 || static_cast<std::size_t>(row) >= listItems.size()) return {};
    const ListItems& item = listItems[static_cast<std::size_t>(row)];
    return column.headerTitle() == "Variable" ? item.variable_name() : item.variable_value();
}

}  // namespace semicalc
