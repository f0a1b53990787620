// A preview: the statement text evaluated as Evaluate would evaluate it
// now, but on a copy of the variables and of the random generator, with
// nothing written to the console and no panel shown, so that nothing the
// actions show changes, and the random numbers it draws are those that
// Evaluate then draws.  It runs in steps of bounded time, for a caller that
// has other work to do in between.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/functions.h"
#include "engine/random.h"
#include "shell/controller/evaluation_view.h"

namespace semicalc {

class Preview {
public:
    enum class State {
        none,     // no preview, or it was cancelled
        running,  // steps are due
        done,     // every statement reached has its result
        stopped,  // a statement took longer than a step may: no results
    };

    // A preview of `text` (as the statement view gives it), on `table` as
    // it is now and the evaluations' random generator as it is now.  The
    // table is copied step by step: it must outlive the preview, unchanged.
    Preview(std::string text, const lex::Variable_table& table);
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Runs until, between two statements, `budget` has passed (a few
    // statements at least); a statement still running at `limit` stops it.
    State step(std::chrono::nanoseconds budget, std::chrono::nanoseconds limit);
    State state() const noexcept { return state_; }
    // The text previewed and what its statements gave, as far as it got.
    const std::string& text() const noexcept { return text_; }
    const Evaluation_view& evaluation() const noexcept { return view_; }

private:
    class Log;
    using Clock = std::chrono::steady_clock;

    bool makeRoom(Clock::time_point deadline);
    bool copyTable(Clock::time_point deadline);
    void evaluate(Clock::time_point deadline, Clock::time_point limit);
    void notePrinted();

    static constexpr std::size_t chunk = std::size_t{1} << 14;
    std::string text_;
    const lex::Variable_table& source_;
    lex::Variable_table table_;
    lex::Variable_table::const_iterator copied_to_;
    lex::Random_generator random_;
    std::size_t counted_to_ = 0;  // of the text, its ";" counted
    std::size_t semicolons_ = 0;
    std::uint64_t resume_ = 0;  // where the next step starts
    Evaluation_view view_;
    std::string printed_;
    State state_ = State::running;
};

}  // namespace semicalc
