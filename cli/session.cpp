// semicalc-cli's interactive session: the prompt loop over lines read with
// libedit's readline interface on a terminal, with history and the
// completion of built-in and variable names, or read as they come from
// anything else.
#include "cli/session.h"

#include <editline/readline.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/history.h"
#include "cli/source_stream.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "engine/functions.h"
#include "semicalc/version.h"
#include "shell/controller/app_controller.h"

namespace semicalc::cli {

namespace {

constexpr std::string_view blanks = " \t\n\r\f\v";

// Characters that end a name, for completion.
char word_breaks[] = " \t\n\"\\'`@$><=;|&{(+-*/),?!%^~[]}#:.";

volatile std::sig_atomic_t interrupted = 0;

extern "C" void note_interrupt(int) {
    interrupted = 1;
}

// While it lives, SIGINT only sets `interrupted`: the wait for a line then
// returns and the session discards what was collected.  Outside it, SIGINT
// asks the run to stop, so it ends an evaluation that runs too long.
class Interrupt_catcher {
public:
    Interrupt_catcher() {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = note_interrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the read returns
        sigaction(SIGINT, &action, &previous_);
    }
    ~Interrupt_catcher() { sigaction(SIGINT, &previous_, nullptr); }
    Interrupt_catcher(const Interrupt_catcher&) = delete;
    Interrupt_catcher& operator=(const Interrupt_catcher&) = delete;

private:
    struct sigaction previous_ {};
};

// The names that complete `prefix`, in order, each once: the built-ins and
// the variables.
std::vector<std::string> completions(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& [name, function] : functions)
        if (name.starts_with(prefix)) names.push_back(name);
    for (const auto& [name, value] : variables)
        if (name.starts_with(prefix)) names.push_back(name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// readline's generator: one malloc'ed match per call, nullptr at the end.
extern "C" char* next_completion(const char* prefix, int state) {
    static std::vector<std::string> names;
    static std::size_t next = 0;
    if (state == 0) {
        names = completions(prefix);
        next = 0;
    }
    if (next == names.size()) return nullptr;
    return strdup(names[next++].c_str());
}

extern "C" char** complete(const char* prefix, int, int) {
    rl_attempted_completion_over = 1;  // names only, never file names
    return rl_completion_matches(prefix, next_completion);
}

bool ends_statement(std::string_view text) {
    const std::size_t last = text.find_last_not_of(blanks);
    return last != std::string_view::npos && text[last] == ';';
}

bool blank(std::string_view text) {
    return text.find_first_not_of(blanks) == std::string::npos;
}

// What waiting for a line gave.
struct Entered {
    enum class Kind { line, interrupted, refused, ended } kind;
    std::string line;
};

// The keys libedit reads, one character each, decoded in the terminal's
// encoding.  A byte that is not text there becomes U+FFFD on the screen and
// marks its line, which the session then refuses rather than let libedit
// drop the byte unseen.  The terminal is read a byte at a time, as libedit
// does, so that what is typed after the session ends stays for the shell.
struct Keys {
    int pushed_back = -1;   // a byte read but not yet decoded
    bool replaced = false;  // since the line began
} keys;

constexpr wchar_t replacement = 0xFFFD;

bool interrupted_or_stopped() {
    return interrupted != 0 || stop_signal() != 0;
}

// Waits until standard input has something to read (a byte, its end or an
// error, which the read then tells); false when Ctrl+C or a stop signal
// came first.  A signal may come before the wait begins: Ctrl+C pressed
// just as a prompt appears, while libedit still sets up the terminal.  So
// the signals are held from the check until ppoll takes them again, and
// one that came in between ends the wait at once instead of leaving it
// blocked until the next key, whose line would then be dropped.
bool wait_for_input() {
    sigset_t held;
    sigset_t before;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigprocmask(SIG_BLOCK, &held, &before);
    while (!interrupted_or_stopped()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::ppoll(&input, 1, nullptr, &before);
        if (ready > 0 || (ready < 0 && errno != EINTR)) break;
    }
    const bool ready = !interrupted_or_stopped();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return ready;
}

// The next byte; -1 at the end of input or when Ctrl+C or a stop signal
// interrupted the wait.
int next_byte() {
    if (keys.pushed_back >= 0) return std::exchange(keys.pushed_back, -1);
    for (;;) {
        if (!wait_for_input()) return -1;
        unsigned char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got == 0 || errno != EINTR || interrupted_or_stopped()) return -1;
    }
}

// readline's rl_getc_function: a character, or -1 for none.
extern "C" int read_key(FILE*) {
    char pending[MB_LEN_MAX];
    std::size_t held = 0;
    for (;;) {
        const int byte = next_byte();
        if (byte < 0) {
            if (held == 0) return -1;
            keys.replaced = true;  // a character cut short by the end
            return replacement;
        }
        pending[held++] = static_cast<char>(byte);
        wchar_t character = 0;
        std::mbstate_t state{};
        const std::size_t used = std::mbrtowc(&character, pending, held, &state);
        if (used == static_cast<std::size_t>(-2) && held < MB_LEN_MAX) continue;
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            // The bytes before this one are what was not text; this one
            // may begin a character.
            if (held > 1) keys.pushed_back = byte;
            keys.replaced = true;
            return replacement;
        }
        return static_cast<int>(character);
    }
}

// libedit's readline interface edits lines only where the terminal echoes
// as it starts (one without echo is taken to be reading a password), so
// the held terminal echoes while it starts; libedit then keeps to the
// terminal's settings between lines.
void start_with_echo() {
    struct termios now {};
    if (::tcgetattr(STDIN_FILENO, &now) != 0 || (now.c_lflag & ECHO) != 0) {
        rl_initialize();
        return;
    }
    struct termios echoing = now;
    echoing.c_lflag |= ECHO;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &echoing);
    rl_initialize();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &now);
}

// Lines read with libedit on the terminal: prompts, editing, history
// recall and completion.  The terminal's encoding decodes the keys; where
// that is plain ASCII ("C"), UTF-8 is taken instead, as terminals send it.
class Line_editor {
public:
    Line_editor() {
        std::setlocale(LC_CTYPE, "");
        if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968")
            std::setlocale(LC_CTYPE, "C.UTF-8");
        rl_readline_name = "semicalc";  // the section of ~/.editrc
        rl_outstream = stderr;          // standard output carries what the window's console does
        rl_attempted_completion_function = complete;
        rl_completer_word_break_characters = word_breaks;
        rl_basic_word_break_characters = word_breaks;
        rl_completion_append_character = '\0';
        rl_getc_function = read_key;
        start_with_echo();
    }

    Entered next(const char* prompt) {
        keys.replaced = false;
        std::unique_ptr<char, decltype(&std::free)> line(nullptr, &std::free);
        {
            const Interrupt_catcher catcher;
            line.reset(readline(prompt));
        }
        if (interrupted) return {Entered::Kind::interrupted, {}};
        stop_if_asked();
        if (line == nullptr) return {Entered::Kind::ended, {}};
        if (keys.replaced) return {Entered::Kind::refused, {}};
        return {Entered::Kind::line, line.get()};
    }
};

// Lines of standard input when it is no terminal to edit on, answered as
// each arrives.  As libedit reads them: a line ends at a line feed, which
// is dropped, or at a carriage return, which is kept, and a NUL byte ends
// its line's text (a line on standard error says so).  Every other byte
// is passed on as it is.
class Plain_lines {
public:
    // Standard input write-only (closed at the start, and held so) fails
    // as reading it as - does, before the session greets.
    Plain_lines() {
        const int mode = ::fcntl(STDIN_FILENO, F_GETFL);
        if (mode >= 0 && (mode & O_ACCMODE) == O_WRONLY)
            throw read_failure("standard input", EBADF);
    }

    Entered next() {
        std::string line;
        for (;;) {
            if (at_ == end_ && !fill()) {
                if (interrupted) return {Entered::Kind::interrupted, {}};
                if (line.empty()) return {Entered::Kind::ended, {}};
                break;
            }
            const char* const start = buffer_.data() + at_;
            const char* const end = buffer_.data() + end_;
            const char* const stop =
                std::find_if(start, end, [](char c) { return c == '\n' || c == '\r'; });
            const bool whole = stop != end;
            line.append(start, stop + (whole && *stop == '\r'));
            at_ = static_cast<std::size_t>(stop - buffer_.data()) + (whole ? 1 : 0);
            if (whole) break;
        }
        cut_at_nul(line);
        return {Entered::Kind::line, std::move(line)};
    }

private:
    // False at the end of input, or when Ctrl+C interrupted the wait.
    bool fill() {
        const Interrupt_catcher catcher;
        for (;;) {
            if (!wait_for_input()) {
                if (interrupted) return false;
                stop_if_asked();
            }
            const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
            if (got >= 0) {
                at_ = 0;
                end_ = static_cast<std::size_t>(got);
                return got > 0;
            }
            if (errno != EINTR) throw read_failure("standard input", errno);
            if (interrupted) return false;
            stop_if_asked();
        }
    }

    void cut_at_nul(std::string& line) {
        ++number_;
        const std::size_t nul = line.find('\0');
        if (nul == std::string::npos) return;
        line.resize(nul);
        std::cerr << program << ": session: line " << number_ << ": " << nul_cut_notice(nul)
                  << '\n';
    }

    std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::uint64_t number_ = 0;  // lines read
};

}  // namespace

void run_session(const std::function<void(std::string text)>& evaluate,
                 const std::optional<std::string>& history_path) {
    std::optional<Line_editor> editor;
    std::optional<Plain_lines> plain;
    if (line_editing_possible())
        editor.emplace();
    else
        plain.emplace();
    History history(history_path);

    std::cerr << program << ' ' << semicalc::version << ": statements end with ';'; Ctrl+D quits\n";
    std::string collected;
    for (;;) {
        stop_if_asked();  // asked for during the last evaluation
        Entered entered = editor ? editor->next(collected.empty() ? "> " : ". ") : plain->next();
        switch (entered.kind) {
            case Entered::Kind::interrupted:
                collected.clear();
                std::cerr << '\n';
                continue;
            case Entered::Kind::refused:
                std::cerr << program << ": session: the line is left out: it holds bytes that "
                          << "are not text in the terminal's encoding\n";
                continue;
            case Entered::Kind::ended:  // Ctrl+D: what was collected is the last text
                std::cerr << '\n';
                if (!collected.empty()) evaluate(std::move(collected));
                return;
            case Entered::Kind::line:
                break;
        }
        if (!blank(entered.line)) history.add(entered.line.c_str());
        if (!collected.empty()) collected += '\n';
        collected += entered.line;
        if (blank(collected))
            collected.clear();
        else if (ends_statement(collected))
            evaluate(std::exchange(collected, {}));
    }
}

}  // namespace semicalc::cli
