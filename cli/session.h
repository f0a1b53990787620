// The interactive session: statements typed at a prompt, with line
// editing, history and completion on a terminal.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace semicalc::cli {

// Reads lines at the prompt "> " (". " while the text collected so far
// does not end, after blanks, with ";") and hands each collected text to
// `evaluate`, until Ctrl+D on an empty prompt; Ctrl+C discards the
// collected lines.  Prompts, echo and the greeting go to standard error.
// Without a terminal to edit on, the lines are read as they arrive,
// without prompts.  Every entered line joins the history in `history`,
// when there is one.  Throws Read_error when standard input cannot be
// read, Stopped where a stop was asked for.
void run_session(const std::function<void(std::string text)>& evaluate,
                 const std::optional<std::string>& history);

}  // namespace semicalc::cli
