// The interactive session: statements typed at a prompt, with line
// editing, history and completion.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace semicalc::cli {

// The history file: $SEMICALC_HISTORY when set (none when it is empty),
// otherwise $XDG_STATE_HOME/semicalc/history, with ~/.local/state when
// XDG_STATE_HOME is unset, empty or relative.  nullopt: no history file.
std::optional<std::string> history_file();

// Reads lines at the prompt "> " (". " while the text collected so far
// does not end, after blanks, with ";") and hands each collected text to
// `evaluate`, until Ctrl+D on an empty prompt; Ctrl+C discards the
// collected lines.  Prompts, echo and the greeting go to standard error.
// Every entered line joins the history in `history`, when there is one.
void run_session(const std::function<void(std::string text)>& evaluate,
                 const std::optional<std::string>& history);

}  // namespace semicalc::cli
