// SIGINT and SIGTERM during a run: semicalc-cli stops at the next point
// where it can do so cleanly, writes the complete lines it has computed and
// ends by the same signal, so that the shell sees what ended it.
#pragma once

namespace semicalc::cli {

// Thrown where a stop was asked for; not a std::exception, so that no
// handler for those takes it for a failure.
struct Stopped {
    int signal;
};

// From now on SIGINT and SIGTERM ask for a stop, each the first time only
// (a second one ends the program at once); a signal the program started
// with ignored stays ignored.
void catch_stop_signals() noexcept;

// The signal that asked for a stop; 0 while none did.
int stop_signal() noexcept;

// Throws Stopped when a stop has been asked for.
void stop_if_asked();

// Ends the program by `signal` at its default action.
[[noreturn]] void end_by(int signal) noexcept;

}  // namespace semicalc::cli
