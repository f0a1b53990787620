// semicalc-cli's interactive session on libedit's readline interface: the
// prompt loop, the history file and the completion of built-in and
// variable names.
#include "cli/session.h"

#include <editline/readline.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "engine/functions.h"
#include "semicalc/version.h"

namespace semicalc::cli {

namespace {

constexpr std::string_view blanks = " \t\n\r\f\v";
constexpr int history_entries = 1000;

// Characters that end a name, for completion.
char word_breaks[] = " \t\n\"\\'`@$><=;|&{(+-*/),?!%^~[]}#:.";

volatile std::sig_atomic_t interrupted = 0;

extern "C" void note_interrupt(int) { interrupted = 1; }

// While it lives, SIGINT only sets `interrupted`: readline() then returns
// and the session discards what was collected.  Outside it, SIGINT keeps
// its default action, so it ends an evaluation that runs too long.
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

bool blank(std::string_view text) { return text.find_first_not_of(blanks) == std::string::npos; }

// The history file on disk; it reports its first failure and then stays
// quiet, since the session works without it.
class History {
public:
    explicit History(std::optional<std::string> path) : path_(std::move(path)) {
        stifle_history(history_entries);
        if (path_ && ::access(path_->c_str(), F_OK) == 0 && read_history(path_->c_str()) != 0)
            fail("cannot read");
    }

    void add(const char* line) {
        add_history(line);
        if (!path_) return;
        if (!make_parents() || !create()) {
            fail("cannot write");
            return;
        }
        if (write_history(path_->c_str()) != 0) fail("cannot write");
    }

private:
    // The missing directories above the file, private to the user as the
    // state directories should be.
    bool make_parents() const {
        for (std::size_t slash = path_->find('/', 1); slash != std::string::npos;
             slash = path_->find('/', slash + 1)) {
            const std::string folder = path_->substr(0, slash);
            if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
        return true;
    }

    // A new file is readable by its owner only.
    bool create() const {
        const int fd = ::open(path_->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    void fail(std::string_view what) {
        const int error = errno;
        std::cerr << program << ": " << what << " the history file " << *path_ << ": "
                  << std::strerror(error) << '\n';
        path_.reset();
    }

    std::optional<std::string> path_;
};

}  // namespace

std::optional<std::string> history_file() {
    if (const char* chosen = std::getenv("SEMICALC_HISTORY")) {
        if (*chosen == '\0') return std::nullopt;
        return chosen;
    }
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/semicalc/history";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + "/.local/state/semicalc/history";
}

void run_session(const std::function<void(std::string text)>& evaluate,
                 const std::optional<std::string>& history_path) {
    // Line editing counts characters by the terminal's encoding; the engine
    // consults no locale, so this changes nothing in what it reads.
    std::setlocale(LC_CTYPE, "");
    rl_readline_name = "semicalc";  // the section of ~/.editrc
    rl_outstream = stderr;          // standard output carries what the window's console does
    rl_attempted_completion_function = complete;
    rl_completer_word_break_characters = word_breaks;
    rl_basic_word_break_characters = word_breaks;
    rl_completion_append_character = '\0';
    History history(history_path);

    std::cerr << program << ' ' << semicalc::version
              << ": statements end with ';'; Ctrl+D quits\n";
    std::string collected;
    for (;;) {
        std::unique_ptr<char, decltype(&std::free)> line(nullptr, &std::free);
        {
            const Interrupt_catcher catcher;
            line.reset(readline(collected.empty() ? "> " : ". "));
            if (interrupted) {
                collected.clear();
                std::cerr << '\n';
                continue;
            }
        }
        if (line == nullptr) {  // Ctrl+D: what was collected is the last text
            std::cerr << '\n';
            if (!collected.empty()) evaluate(std::move(collected));
            return;
        }
        if (!blank(line.get())) history.add(line.get());
        if (!collected.empty()) collected += '\n';
        collected += line.get();
        if (blank(collected))
            collected.clear();
        else if (ends_statement(collected))
            evaluate(std::exchange(collected, {}));
    }
}

}  // namespace semicalc::cli
