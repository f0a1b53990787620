// The terminal of an interactive session, held apart from canonical mode.
#pragma once

#include <termios.h>

namespace semicalc::cli {

// True when a session on standard input edits its lines: standard input
// and standard error (where the line editor writes) are both terminals.
bool line_editing_possible() noexcept;

// While taken, the terminal on standard input reads without canonical
// mode and without echo, from before the first prompt, between lines and
// during evaluations.  Canonical mode cuts a line longer than the kernel's
// line buffer (4,095 bytes) and drops the rest of it; without it, every
// byte typed or pasted ahead waits, however long its line, until the line
// editor reads it, and shows then.  Signal keys (Ctrl+C) and the output
// stay as they were.  Released, or destroyed, it is back as found.
class Terminal {
public:
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() { release(); }

    // Does nothing when taken already or when there is no terminal to edit
    // lines on.
    void take() noexcept;
    void release() noexcept;

private:
    bool taken_ = false;
    struct termios found_ {};
};

}  // namespace semicalc::cli
