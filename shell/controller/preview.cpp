// The preview's steps.  Between them the user goes on typing, and an
// action may run: every action that changes the variables cancels the
// preview, so the table it copies from stays as it was for as long as it
// lives.
#include "shell/controller/preview.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/alert.h"
#include "engine/byte_source.h"
#include "engine/parser.h"
#include "shell/controller/console_tee.h"
#include "shell/controller/statement_log.h"

namespace semicalc {

namespace {

using Clock = std::chrono::steady_clock;

// Thrown to end a step: between two statements by the log, when the step's
// time is up; inside a statement by the source, when it is long past.
struct Step_end {};
struct Out_of_time {};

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

// The log of a step, which ends it between two statements once its time
// is up: there the table is as the statements so far left it.
class Preview::Log final : public Statement_log {
public:
    Log(Preview& preview, Clock::time_point deadline)
        : Statement_log(preview.view_, preview.resume_), preview_(preview), deadline_(deadline) {}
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

Preview::Preview(std::string text, const lex::Variable_table& table)
    : text_(std::move(text)),
      source_(table),
      copied_to_(table.cbegin()),
      random_(lex::random_generator()) {
    cut_at_nul(text_);
    if (!has_semicolon(text_)) state_ = State::done;  // refused: nothing to preview
}

Preview::State Preview::step(std::chrono::nanoseconds budget, std::chrono::nanoseconds limit) {
    const Clock::time_point start = Clock::now();
    if (state_ == State::running && makeRoom(start + budget) && copyTable(start + budget))
        evaluate(start + budget, start + limit);
    return state_;
}

// Every statement but an unfinished last one ends in a ";": the results
// get room for all at once, once the ";" are counted, a slice of the text
// at a time until `deadline`, so that no step of a large text copies the
// results so far to a larger list.  True once they have it.
bool Preview::makeRoom(Clock::time_point deadline) {
    constexpr std::size_t slice = std::size_t{1} << 20;
    while (counted_to_ < text_.size()) {
        const std::size_t end = std::min(text_.size(), counted_to_ + slice);
        semicolons_ += static_cast<std::size_t>(
            std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_to_),
                       text_.begin() + static_cast<std::ptrdiff_t>(end), ';'));
        counted_to_ = end;
        if (counted_to_ < text_.size() && Clock::now() >= deadline) return false;
    }
    if (view_.results.empty()) view_.results.reserve(semicolons_ + 1);
    return true;
}

// Copies the variables until `deadline`; true once all are copied.
bool Preview::copyTable(Clock::time_point deadline) {
    for (unsigned n = 1; copied_to_ != source_.cend(); ++copied_to_, ++n) {
        table_.insert(*copied_to_);
        if (n % 256 == 0 && Clock::now() >= deadline) return false;
    }
    return true;
}

// Evaluates from the last statement's end on.  A scanner started there
// reads the same tokens as one that read on: the statement ended with an
// operator, after which it had looked at nothing.
void Preview::evaluate(Clock::time_point deadline, Clock::time_point limit) {
    const Silenced_console silenced;
    const lex::Scoped_random_generator random(random_);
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
void Preview::notePrinted() {
    if (printed_.empty()) return;
    view_.printed.emplace_back(view_.results.size() - 1, std::move(printed_));
    printed_.clear();
}

}  // namespace semicalc
