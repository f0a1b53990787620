// The handlers only note the signal; the reading and writing code asks
// for it where a stop leaves nothing half done.
#include "cli/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace semicalc::cli {

namespace {

volatile std::sig_atomic_t asked = 0;

extern "C" void note_stop(int signal) {
    asked = signal;
}

}  // namespace

void catch_stop_signals() noexcept {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = note_stop;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a read or write that waits returns, and the
        // stop is seen there.
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

int stop_signal() noexcept {
    return asked;
}

void stop_if_asked() {
    if (asked != 0) throw Stopped{asked};
}

void end_by(int signal) noexcept {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);  // only if the signal did not end it
}

}  // namespace semicalc::cli
