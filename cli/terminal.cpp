#include "cli/terminal.h"

#include <unistd.h>

namespace semicalc::cli {

bool line_editing_possible() noexcept {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

void Terminal::take() noexcept {
    if (taken_ || !line_editing_possible() || ::tcgetattr(STDIN_FILENO, &found_) != 0) return;
    struct termios held = found_;
    held.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    held.c_cc[VMIN] = 1;
    held.c_cc[VTIME] = 0;
    // TCSANOW: what is typed meanwhile stays, as a flush would drop it.
    taken_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &held) == 0;
}

void Terminal::release() noexcept {
    if (!taken_) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found_);
    taken_ = false;
}

}  // namespace semicalc::cli
