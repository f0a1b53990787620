// The window controller's actions: one evaluation of the statement text
// (the check for a ";", the engine run, the listing, the rebuilt rows), the
// streaming form of it for semicalc-cli, and the two clear actions; and the
// table's data source, answering from the rows of the last rebuild.
#include "shell/controller/app_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#if defined(__GLIBC__)
#include <ctime>
#endif

#include "engine/alert.h"
#include "engine/functions.h"
#include "engine/numbers.h"
#include "engine/parser.h"
#include "shell/controller/console_tee.h"

namespace semicalc {

namespace {

// The statement text as Evaluate takes it: up to its first NUL byte.
// Returns where it was cut, npos where it holds none.
std::size_t cut_at_nul(std::string& text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return nul;
}

// Without a ";" the text is refused, not evaluated.
bool has_semicolon(std::string_view text) {
    return text.find(';') != std::string_view::npos;
}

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

// Keeps what each statement gives in an evaluation view, its offsets
// moved by `base`, where the scanner started in the text.
class Statement_log : public lex::Statement_observer {
public:
    Statement_log(Evaluation_view& view, std::uint64_t base) : view_(view), base_(base) {}

    void valued(std::uint64_t start, std::uint64_t end, double value) override {
        view_.results.push_back({Statement_result::Kind::value, base_ + start, base_ + end, value});
    }
    void unfinished(std::uint64_t start, std::uint64_t end) override {
        view_.results.push_back(
            {Statement_result::Kind::unfinished, base_ + start, base_ + end, 0});
    }
    void left(std::uint64_t start) override { left_at_ = base_ + start; }
    void hinted(lex::Hint_kind kind, std::uint64_t start, std::uint64_t length) override {
        view_.hints.push_back({kind, base_ + start, length});
        if (relay_ != nullptr) relay_->hinted(kind, base_ + start, length);
    }
    // Tells the hints on to `relay` as well.
    void relay_hints(Hint_relay* relay) noexcept { relay_ = relay; }

    // `parser` left the statement it was in with `error`.
    void failed(const lex::Parser& parser, const lex::Scanner_Error& error) {
        const lex::Parser::Error_span span = parser.error_span();
        view_.results.push_back(
            {Statement_result::Kind::error, left_at_, base_ + span.start.offset + span.length, 0});
        view_.error_at = base_ + span.start.offset;
        view_.message = error.message;
    }

private:
    Evaluation_view& view_;
    std::uint64_t base_;
    std::uint64_t left_at_ = 0;
    Hint_relay* relay_ = nullptr;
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

// Each line in one write to the stream's buffer, from a buffer of its own
// (one that grows for the rare long name).
void write_variable_listing(std::ostream& out, const lex::Variable_table& table) {
    std::string long_line;
    for (const auto& [name, value] : table) {
        const lex::Number_text number = lex::format_general(value);
        const std::size_t size = std::max(name.size(), field_width) + 1 +
                                 std::max(number.view().size(), field_width) + 1;
        char short_line[64];
        if (size > sizeof short_line) long_line.resize(size);
        char* const line = size > sizeof short_line ? long_line.data() : short_line;
        char* end = put_field(line, name);
        *end++ = ' ';
        end = put_field(end, number.view());
        *end++ = '\n';
        if (!out.good()) return;
        if (out.rdbuf()->sputn(line, end - line) != end - line) out.setstate(std::ios_base::badbit);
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
    const Console_tee tee(console);
    try {
        steps();
    } catch (const lex::Scanner_EOF&) {
        last_outcome_ = Outcome::unfinished;
    } catch (const lex::Scanner_Error& error) {
        last_outcome_ = Outcome::error;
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
        const lex::Text_position at = place(span.start.offset);
        error_place_ = {static_cast<std::size_t>(span.start.offset),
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

// The preview.  Between its steps the user goes on typing, and an action
// may run: every action that changes the variables cancels it, so the
// table it copies from stays as it was for as long as it lives.
namespace {

using Clock = std::chrono::steady_clock;

// Thrown to end a step: between two statements by the log, when the step's
// time is up; inside a statement by the source, when it is long past.
struct Step_end {};
struct Out_of_time {};

// The GNU C library's rand() draws from random()'s state: while it lives,
// that is a state of the preview's own, so the numbers an evaluation draws
// come in the same sequence, previews or not.  (Elsewhere rand() keeps a
// state of its own that the preview advances.)
class Own_random_state {
public:
#if defined(__GLIBC__)
    explicit Own_random_state(std::array<char, 128>& state, bool& seeded) {
        if (!seeded)
            saved_ =
                ::initstate(static_cast<unsigned>(std::time(nullptr)), state.data(), state.size());
        else
            saved_ = ::setstate(state.data());
        seeded = true;
    }
    ~Own_random_state() {
        ::setstate(saved_);
    }

private:
    char* saved_ = nullptr;
#else
    Own_random_state(std::array<char, 128>&, bool&) {}
#endif
};

// The text from `at` on, until `deadline`, after which a read throws
// Out_of_time (but at the end of the text, where nothing is left to do).
class Timed_text final : public lex::Byte_source {
public:
    Timed_text(const std::string& text, std::size_t at, Clock::time_point deadline)
        : text_(text), at_(at), deadline_(deadline) {}
    std::size_t read(char* to, std::size_t size) override {
        if (at_ < text_.size() && Clock::now() >= deadline_) throw Out_of_time{};
        const std::size_t taken = text_.copy(to, size, at_);
        at_ += taken;
        return taken;
    }

private:
    const std::string& text_;
    std::size_t at_;
    Clock::time_point deadline_;
};

}  // namespace

class Preview {
public:
    using State = AppController::Preview_state;

    explicit Preview(std::string text) : text_(std::move(text)), copied_to_(variables.cbegin()) {
        cut_at_nul(text_);
        if (!has_semicolon(text_)) state_ = State::done;  // refused: nothing to preview
    }

    State step(std::chrono::nanoseconds budget, std::chrono::nanoseconds limit) {
        const Clock::time_point start = Clock::now();
        if (state_ == State::running && copyTable(start + budget))
            evaluate(start + budget, start + limit);
        return state_;
    }
    State state() const noexcept { return state_; }
    const std::string& text() const noexcept { return text_; }
    const Evaluation_view& evaluation() const noexcept { return view_; }

private:
    // The log of a step, which ends it between two statements once its
    // time is up: there the table is as the statements so far left it.
    class Log final : public Statement_log {
    public:
        Log(Preview& preview, Clock::time_point deadline)
            : Statement_log(preview.view_, preview.resume_),
              preview_(preview),
              deadline_(deadline) {}
        void valued(std::uint64_t start, std::uint64_t end, double value) override {
            Statement_log::valued(start, end, value);
            preview_.resume_ = preview_.view_.results.back().end;
            preview_.notePrinted();
            // The clock is read every few statements: a statement takes less
            // than a microsecond.
            if (++count_ % 16 == 0 && Clock::now() >= deadline_) throw Step_end{};
        }
        void unfinished(std::uint64_t start, std::uint64_t end) override {
            Statement_log::unfinished(start, end);
            preview_.notePrinted();
        }

    private:
        Preview& preview_;
        Clock::time_point deadline_;
        unsigned count_ = 0;
    };

    // Copies the variables until `deadline`; true once all are copied.
    bool copyTable(Clock::time_point deadline) {
        for (unsigned n = 1; copied_to_ != variables.cend(); ++copied_to_, ++n) {
            table_.insert(*copied_to_);
            if (n % 256 == 0 && Clock::now() >= deadline) return false;
        }
        return true;
    }

    // Evaluates from the last statement's end on.  A scanner started there
    // reads the same tokens as one that read on: the statement ended with
    // an operator, after which it had looked at nothing.
    void evaluate(Clock::time_point deadline, Clock::time_point limit) {
        const Silenced_console silenced;
        const Own_random_state random(random_state_, random_seeded_);
        const lex::Scoped_print_hook print_hook([this](std::string_view, std::string_view message,
                                                       std::string_view) { printed_ += message; });
        Timed_text source(text_, static_cast<std::size_t>(resume_), limit);
        lex::Parser parser(source, chunk, table_, functions);
        Log log(*this, deadline);
        parser.observe(&log);
        try {
            parser.eval();
            state_ = State::done;
        } catch (const Step_end&) {
        } catch (const Out_of_time&) {
            state_ = State::stopped;  // the table holds part of a statement
        } catch (const lex::Scanner_Error& error) {
            log.failed(parser, error);
            notePrinted();
            state_ = State::done;
        } catch (const lex::Exit_Exception&) {
            state_ = State::done;
        }
    }

    // What print showed during the statement that has just ended.
    void notePrinted() {
        if (printed_.empty()) return;
        view_.printed.emplace_back(view_.results.size() - 1, std::move(printed_));
        printed_.clear();
    }

    static constexpr std::size_t chunk = std::size_t{1} << 14;
    std::string text_;
    lex::Variable_table table_;
    lex::Variable_table::const_iterator copied_to_;
    std::uint64_t resume_ = 0;  // where the next step starts
    Evaluation_view view_;
    std::string printed_;
    std::array<char, 128> random_state_{};
    bool random_seeded_ = false;
    State state_ = State::running;
};

void AppController::startPreview(std::string text) {
    preview_.reset();
    // While an action runs (a panel's event loop) the variables are its.
    if (!busy_) preview_ = std::make_unique<Preview>(std::move(text));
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
