#include "shell/controller/app_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "engine/functions.h"
#include "engine/numbers.h"
#include "engine/parser.h"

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

// While it lives, what is written to std::cout and std::cerr also goes to
// a listener, in the order written; the console itself sees no difference.
class Console_tee {
public:
    explicit Console_tee(platform::Console_listener* listener)
        : listener_(listener),
          out_(std::cout.rdbuf(), listener, platform::Console_listener::Stream::output),
          err_(std::cerr.rdbuf(), listener, platform::Console_listener::Stream::error) {
        if (listener_ == nullptr) return;
        listener_->beginEvaluation();
        std::cout.rdbuf(&out_);
        std::cerr.rdbuf(&err_);
    }
    ~Console_tee() {
        if (listener_ == nullptr) return;
        std::cout.rdbuf(out_.target());
        std::cerr.rdbuf(err_.target());
        listener_->endEvaluation();
    }
    Console_tee(const Console_tee&) = delete;
    Console_tee& operator=(const Console_tee&) = delete;

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::streambuf* target, platform::Console_listener* listener,
               platform::Console_listener::Stream stream)
            : target_(target), listener_(listener), stream_(stream) {}
        std::streambuf* target() const noexcept { return target_; }

    protected:
        int overflow(int c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            const char ch = traits_type::to_char_type(c);
            listener_->write(stream_, {&ch, 1});
            return target_ != nullptr ? target_->sputc(ch) : c;
        }
        std::streamsize xsputn(const char* text, std::streamsize size) override {
            listener_->write(stream_, {text, static_cast<std::size_t>(size)});
            return target_ != nullptr ? target_->sputn(text, size) : size;
        }
        int sync() override { return target_ != nullptr ? target_->pubsync() : 0; }

    private:
        std::streambuf* target_;
        platform::Console_listener* listener_;
        platform::Console_listener::Stream stream_;
    };

    platform::Console_listener* listener_;
    Buffer out_;
    Buffer err_;
};

// `text` right-aligned in a field of 10, never cut.
void write_field(std::ostream& out, std::string_view text) {
    constexpr std::size_t width = 10;
    for (std::size_t pad = text.size(); pad < width; ++pad) out.put(' ');
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::string reusable_value_text(double value) {
    if (std::isnan(value)) {
        // log of a negative number is NaN; a minus in front flips its sign.
        const bool log_sign = std::signbit(val_log(-1));
        return log_sign == static_cast<bool>(std::signbit(value)) ? "log(-1)" : "-log(-1)";
    }
    if (std::isinf(value)) return value > 0 ? "-log(0)" : "log(0)";
    char shortest[32];  // [-]d[.ddd]e(+|-)dd[d]
    const char* const end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific)
            .ptr;
    const char* p = shortest;
    std::string text;
    if (*p == '-') text += *p++;
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(std::string(p + 1, end).c_str());
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent) + 1);
    }
    return text;
}

void write_variable_listing(std::ostream& out, const lex::Variable_table& table) {
    for (const auto& [name, value] : table) {
        write_field(out, name);
        out.put(' ');
        write_field(out, lex::format_general(value).view());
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
    const Console_tee tee(console);
    try {
        grabInput(nullptr);
        rebuildRows();
    } catch (const lex::Scanner_EOF&) {
        last_outcome_ = Outcome::unfinished;
    } catch (const lex::Scanner_Error& error) {
        last_outcome_ = Outcome::error;
        // Point at the place before the panel, so the user sees it meanwhile.
        actual_text->selectRange(error_place_.offset, error_place_.length);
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
    bool finished = false;
    try {
        finished = parser.eval();
    } catch (const lex::Scanner_Error&) {
        const lex::Parser::Error_span span = parser.error_span();
        error_place_ = {static_cast<std::size_t>(span.start.offset),
                        static_cast<std::size_t>(span.length), span.start.line, span.start.column};
        throw;
    }
    if (finished) {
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
        row.setValue(value);
    }
    listItems = std::move(rows);
    if (table_view != nullptr) table_view->reloadData();
}

const ListItems* AppController::row(long index) const noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= listItems.size()) return nullptr;
    return &listItems[static_cast<std::size_t>(index)];
}

double AppController::tableView_numericValueForRow(platform::Table_view&, long index) {
    const ListItems* item = row(index);
    return item != nullptr ? item->value() : std::numeric_limits<double>::quiet_NaN();
}

std::string AppController::statementsForRows(const std::vector<long>& rows) const {
    std::string text;
    for (const long index : rows)
        if (const ListItems* item = row(index))
            text += item->variable_name() + " = " + reusable_value_text(item->value()) + ";\n";
    return text;
}

long AppController::numberOfRowsInTableView(platform::Table_view&) {
    return static_cast<long>(listItems.size());
}

std::string AppController::tableView_objectValueForTableColumn_row(
    platform::Table_view&, const platform::Table_column& column, long index) {
    const ListItems* item = row(index);
    if (item == nullptr) return {};
    return column.headerTitle() == "Variable" ? item->variable_name() : item->variable_value();
}

}  // namespace semicalc
