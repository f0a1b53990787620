// The history file through libedit: its readline interface reads and
// rewrites the whole file, and a history of one entry writes a line in
// the file's encoding, appended with one write(2).
#include "cli/history.h"

// clang-format off: histedit.h needs the types of stdio.h first.
#include <histedit.h>

#include <cstdio>
// clang-format on
#include <editline/readline.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "cli/arguments.h"

namespace semicalc::cli {

namespace {

// Holds an exclusive lock on the file for as long as it lives.
class File_lock {
public:
    explicit File_lock(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~File_lock() { ::flock(fd_, LOCK_UN); }
    File_lock(const File_lock&) = delete;
    File_lock& operator=(const File_lock&) = delete;

private:
    int fd_;
};

// The missing folders above `path`, private to the user as state folders
// should be.
bool make_parents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// The lines of the file open at `fd`; -1 where it cannot be read.
long count_lines(int fd) {
    long lines = 0;
    char buffer[1 << 14];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) return lines;
        for (ssize_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
        at += got;
    }
}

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

History::History(std::optional<std::string> path) : path_(std::move(path)) {
    stifle_history(history_lines);
    if (path_) read_and_trim();
}

History::~History() {
    if (file_ != nullptr) std::fclose(file_);
    if (one_line_ != nullptr) history_end(one_line_);
}

// The file begins with a line of libedit's own; beyond it, more than
// history_lines lines are trimmed to the last ones, which the history in
// memory holds after the read.
void History::read_and_trim() {
    const int fd = ::open(path_->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) fail("cannot read");
        return;
    }
    {
        const File_lock lock(fd);
        const long lines = count_lines(fd);
        if (lines < 0 || read_history(path_->c_str()) != 0)
            fail("cannot read");
        else if (lines > history_lines + 1 && write_history(path_->c_str()) != 0)
            fail("cannot write");
    }
    ::close(fd);
}

// The file and libedit's history of one line that writes to it, made at
// the first line entered.
bool History::open_for_appending() {
    if (file_ != nullptr) return true;
    if (!make_parents(*path_)) return false;
    const int fd = ::open(path_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "a");
    if (file_ == nullptr) {
        ::close(fd);
        return false;
    }
    one_line_ = history_init();
    HistEvent event;
    return one_line_ != nullptr && ::history(one_line_, &event, H_SETSIZE, 1) == 0;
}

void History::add(const char* line) {
    add_history(line);
    if (!path_) return;
    if (!open_for_appending()) return fail("cannot write");
    const File_lock lock(::fileno(file_));
    if (!append(line)) fail("cannot write");
}

// The line in the file's encoding, through libedit, which writes its first
// line only where the stream stands at the file's start: so before the
// first line the stream is put at the file's end, where another session
// may have written meanwhile.  Then it stands past its own lines.
bool History::append(const char* line) {
    HistEvent event;
    if (!positioned_ && std::fseek(file_, 0, SEEK_END) != 0) return false;
    positioned_ = true;
    return ::history(one_line_, &event, H_ENTER, line) >= 0 &&
           ::history(one_line_, &event, H_SAVE_FP, file_) >= 0 && std::fflush(file_) == 0;
}

void History::fail(const char* what) {
    const int error = errno;
    std::cerr << program << ": " << what << " the history file " << *path_ << ": "
              << std::strerror(error) << '\n';
    path_.reset();
}

}  // namespace semicalc::cli
