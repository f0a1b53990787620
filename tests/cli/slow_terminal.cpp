// Preloaded into semicalc-cli by the session test: every change of the
// terminal's modes takes 50 ms longer, so that a key typed just as a
// prompt appears reliably arrives while the line editor still sets the
// terminal up.
#include <dlfcn.h>
#include <termios.h>

#include <ctime>

extern "C" int tcsetattr(int fd, int action, const termios* modes) {
    using Real = int (*)(int, int, const termios*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
    const timespec pause{0, 50'000'000};
    nanosleep(&pause, nullptr);
    return real(fd, action, modes);
}
