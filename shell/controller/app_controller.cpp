// The window controller's actions: one evaluation of the statement text
// (the check for a ";", the engine run, the listing, the rebuilt rows), the
// streaming form of it for semicalc-cli, and the two clear actions; and the
// table's data source, answering from the rows of the last rebuild.
#include "shell/controller/app_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include "engine/alert.h"
#include "engine/functions.h"
#include "engine/numbers.h"
#include "engine/output_buffer.h"
#include "engine/parser.h"
#include "shell/controller/console_tee.h"
#include "shell/controller/statement_log.h"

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

// The listing's fields: a name or a value right-aligned in 10 characters,
// never cut.
constexpr std::size_t field_width = 10;
constexpr auto blank_field = [] {
    std::array<char, field_width> field{};
    field.fill(' ');
    return field;
}();

// `text` in its field, put at `out`.  A short text goes over a field of
// spaces written whole, which costs less than a fill of its varying length.
char* put_field(char* out, std::string_view text) {
    if (text.size() < field_width) {
        std::memcpy(out, blank_field.data(), field_width);
        out += field_width - text.size();
    }
    return std::copy(text.begin(), text.end(), out);
}

// `name` and `number` as a listing line at `out`, which has room for it;
// returns its end.
char* put_listing_line(char* out, std::string_view name, std::string_view number) {
    out = put_field(out, name);
    *out++ = ' ';
    out = put_field(out, number);
    *out++ = '\n';
    return out;
}

// Tells `listener` of each hint, with its place.
class Hint_relay : public lex::Statement_observer {
public:
    using Place_of = std::function<lex::Text_position(std::uint64_t)>;
    Hint_relay(Hint_listener* listener, const Place_of& place)
        : listener_(listener), place_(place) {}
    void valued(std::uint64_t, std::uint64_t, double) override {}
    void unfinished(std::uint64_t, std::uint64_t) override {}
    void left(std::uint64_t) override {}
    void hinted(lex::Hint_kind kind, std::uint64_t start, std::uint64_t length) override {
        if (listener_ != nullptr) listener_->hinted({kind, start, length}, place_(start));
    }

private:
    Hint_listener* listener_;
    const Place_of& place_;
};

// The places of a text's bytes, asked for mostly in the order of the text.
class Text_places {
public:
    explicit Text_places(std::string_view text) : text_(text) {}
    lex::Text_position operator()(std::uint64_t offset) {
        if (offset < counter_.here().offset) counter_ = {};
        const std::uint64_t from = counter_.here().offset;
        const std::uint64_t to = std::min<std::uint64_t>(offset, text_.size());
        if (to > from)
            counter_.pass(
                text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
        return counter_.here();
    }

private:
    std::string_view text_;
    lex::Place_counter counter_;
};

}  // namespace

std::string reusable_value_text(double value) {
    if (std::isnan(value)) {
        // log of a negative number is NaN; a minus in front flips its sign.
        const bool log_sign = std::signbit(val_log(-1));
        return log_sign == static_cast<bool>(std::signbit(value)) ? "log(-1)" : "-log(-1)";
    }
    if (std::isinf(value)) return value > 0 ? "-log(0)" : "log(0)";
    std::string text = std::signbit(value) ? "-" : "";
    const lex::Shortest_digits shortest = lex::shortest_digits(std::fabs(value));
    const std::string_view digits = shortest.view();
    const int exponent = shortest.exponent;
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        text.append(digits.substr(0, static_cast<std::size_t>(exponent) + 1));
        text += '.';
        text.append(digits.substr(static_cast<std::size_t>(exponent) + 1));
    }
    return text;
}

std::string nul_cut_notice(std::uint64_t offset) {
    return "the text is taken up to its first NUL byte, at offset " + std::to_string(offset);
}

// Each line in one write: laid out in the stream's buffer where it fits,
// else in a buffer of its own (one that grows for the rare long name).
void write_variable_listing(std::ostream& out, const lex::Variable_table& table) {
    std::string long_line;
    for (const auto& [name, value] : table) {
        const lex::Number_text number = lex::format_general(value);
        const std::size_t size = std::max(name.size(), field_width) + 1 +
                                 std::max(number.view().size(), field_width) + 1;
        if (lex::Output_buffer* const buffer = lex::room_in(out, size)) {
            buffer->advance_to(put_listing_line(buffer->cursor(), name, number.view()));
            continue;
        }
        char short_line[64];
        if (size > sizeof short_line) long_line.resize(size);
        char* const line = size > sizeof short_line ? long_line.data() : short_line;
        const char* const end = put_listing_line(line, name, number.view());
        lex::put(out, line, static_cast<std::size_t>(end - line));
        if (!out.good()) return;
    }
}

AppController::AppController(platform::Alert_panel& panels) : panels_(panels) {
    initalize_functions();
}

AppController::~AppController() {
    if (table_view != nullptr) table_view->setDataSource(nullptr);
}

// Runs `action` as one of the actions, unless one already runs: an alert
// panel's nested event loop could otherwise start a second.
template <typename Action>
void AppController::act(Action action) {
    if (busy_) return;
    const Busy busy(busy_);
    action();
}

void AppController::parseExpression(Sender) {
    act([this] {
        cancelPreview();
        last_outcome_ = Outcome::none;
        if (actual_text == nullptr || actual_text->length() == 0) return;
        evaluate([this] {
            grabInput(nullptr);
            // Rows are for a table to show; a front end without one
            // (semicalc-cli) has nobody to show them to, so none are built.
            if (table_view != nullptr) rebuildRows();
        });
    });
}

void AppController::parseStream(Text_stream& source, const Nul_notice& at_nul, std::size_t chunk,
                                std::size_t head_memory) {
    act([&] {
        cancelPreview();
        last_outcome_ = Outcome::none;
        Semicolon_lookahead text(source, at_nul, chunk, head_memory);
        if (text.empty()) return;
        evaluate([&] {
            if (!text.has_semicolon()) return refuse();
            Placed_text placed(text);
            lex::Parser parser(placed, chunk, variables, functions);
            const Place_of place = [&placed](std::uint64_t offset) { return placed.place(offset); };
            if (hints == nullptr) return run(parser, place);
            Hint_relay relay(hints, place);
            parser.observe(&relay);
            run(parser, place);
        });
        text.find_nul(chunk);
    });
}

void AppController::evaluate(const std::function<void()>& steps) {
    Console_tee tee(console);
    try {
        steps();
    } catch (const lex::Scanner_EOF&) {
        last_outcome_ = Outcome::unfinished;
    } catch (const lex::Scanner_Error& error) {
        last_outcome_ = Outcome::error;
        tee.pass_on();
        // Point at the place before the panel, so the user sees it meanwhile.
        if (actual_text != nullptr)
            actual_text->selectRange(error_place_.offset, error_place_.length);
        // "occoured": the system's own words, kept as they are.
        panels_.run(error.message, "Error has occoured.\n", "Ok");
    } catch (const lex::Exit_Exception&) {
        last_outcome_ = Outcome::exited;
    }
}

void AppController::grabInput(Sender) {
    std::string text = actual_text->string();
    if (const std::size_t nul = cut_at_nul(text); nul != std::string::npos && text_cut_at_nul)
        text_cut_at_nul(nul);
    if (!has_semicolon(text)) return refuse();
    lex::Parser parser(text, variables, functions);  // scans the text where it is
    runShowingStatements(parser, text);
}

void AppController::refuse() {
    evaluation_.clear();
    tellStatements({});
    last_outcome_ = Outcome::refused;
    std::cerr << "Error missing semi-colon\n";
    panels_.run("Error Expression missing semi-colon.", "To fix add a semi-colon", "Ok");
}

// Lines and columns are worked out only for the places shown: an error's,
// an unfinished statement's and the hints'.
void AppController::run(lex::Parser& parser, const Place_of& place) {
    bool finished = false;
    try {
        finished = parser.eval();
    } catch (const lex::Scanner_Error& error) {
        const lex::Parser::Error_span span = parser.error_span();
        const lex::Text_position at = place(span.offset);
        error_place_ = {static_cast<std::size_t>(span.offset),
                        static_cast<std::size_t>(span.length), at.line, at.column, error.message};
        throw;
    }
    if (finished) {
        last_outcome_ = Outcome::finished;
        write_variable_listing(std::cout, variables);
    } else {
        last_outcome_ = Outcome::unfinished;
        unfinished_place_ = place(parser.statement_start());
    }
}

void AppController::runShowingStatements(lex::Parser& parser, std::string_view text) {
    evaluation_.clear();
    Text_places places(text);
    const Place_of place = [&places](std::uint64_t offset) { return places(offset); };
    Hint_relay relay(hints, place);
    if (statements == nullptr) {  // nobody to tell: semicalc-cli's -e and session lines
        if (hints != nullptr) parser.observe(&relay);
        run(parser, place);
        return;
    }
    Statement_log log(evaluation_, 0);
    log.relay_hints(&relay);
    parser.observe(&log);
    try {
        run(parser, place);
    } catch (const lex::Scanner_Error& error) {
        log.failed(parser, error);
        tellStatements(text);
        throw;
    } catch (...) {
        tellStatements(text);
        throw;
    }
    tellStatements(text);
}

void AppController::tellStatements(std::string_view text) {
    if (statements != nullptr) statements->statementsEvaluated(text, evaluation_);
}

void AppController::clearTableView(Sender) {
    act([this] {
        cancelPreview();
        while (!variables.empty()) variables.erase(variables.begin());
        listItems.clear();
        if (table_view != nullptr) table_view->reloadData();
    });
}

void AppController::clearText(Sender) {
    act([this] {
        if (actual_text != nullptr) actual_text->setString("");
    });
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

std::string AppController::tableTextForRows(const std::vector<long>& rows) const {
    std::string text;
    for (const long index : rows)
        if (const ListItems* item = row(index))
            text += item->variable_name() + '\t' +
                    std::string(lex::format_shortest(item->value()).view()) + '\n';
    return text;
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

void AppController::startPreview(std::string text) {
    preview_.reset();
    // While an action runs (a panel's event loop) the variables are its.
    if (!busy_) preview_ = std::make_unique<Preview>(std::move(text), variables);
}

void AppController::cancelPreview() noexcept {
    preview_.reset();
}

AppController::Preview_state AppController::previewStep(std::chrono::nanoseconds budget,
                                                        std::chrono::nanoseconds limit) {
    if (preview_ == nullptr) return Preview_state::none;
    return preview_->step(budget, limit);
}

AppController::Preview_state AppController::previewState() const noexcept {
    return preview_ != nullptr ? preview_->state() : Preview_state::none;
}

const std::string& AppController::previewText() const noexcept {
    static const std::string none;
    return preview_ != nullptr ? preview_->text() : none;
}

const Evaluation_view& AppController::previewEvaluation() const noexcept {
    static const Evaluation_view none;
    return preview_ != nullptr ? preview_->evaluation() : none;
}

}  // namespace semicalc
