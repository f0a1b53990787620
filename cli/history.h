// The session history file, in libedit's format.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// libedit's own history (histedit.h), which writes the file's lines.
typedef struct history History;

namespace semicalc::cli {

// The history file: $SEMICALC_HISTORY when set (none when it is empty),
// otherwise $XDG_STATE_HOME/semicalc/history, with ~/.local/state when
// XDG_STATE_HOME is unset, empty or relative.  nullopt: no history file.
std::optional<std::string> history_file();

// How many lines the history keeps, in memory and, from one session's
// start to the next, in the file.
inline constexpr int history_lines = 1000;

// The line editor's history, with the file behind it: read at the start
// and trimmed there to its last history_lines lines, then each entered
// line appended at once, at the cost of that line.  Sessions running side
// by side share a lock on the file, so that neither loses the other's
// lines.  The file is its owner's only (mode 0600, its missing folders
// 0700).  The first failure is reported on standard error and ends the
// use of the file; the session goes on without it.
class History {
public:
    explicit History(std::optional<std::string> path);
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    ~History();

    void add(const char* line);

private:
    bool open_for_appending();
    void read_and_trim();
    bool append(const char* line);
    void fail(const char* what);

    std::optional<std::string> path_;
    std::FILE* file_ = nullptr;      // open for appending, and for the lock
    ::History* one_line_ = nullptr;  // libedit's history of the line to append
    bool positioned_ = false;        // file_ stands at the file's end
};

}  // namespace semicalc::cli
