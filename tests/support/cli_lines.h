// semicalc-cli's console less the lines it adds of its own, which the
// window's console does not have.
#pragma once

#include <sstream>
#include <string>

namespace semicalc::test {

// `text` without its lines that begin "semicalc-cli: "; a last line
// without a line feed stays without one.
inline std::string without_cli_lines(const std::string& text) {
    std::istringstream lines(text);
    std::string kept, line;
    while (std::getline(lines, line))
        if (!line.starts_with("semicalc-cli: ")) kept += line + '\n';
    if (!text.empty() && text.back() != '\n' && !kept.empty()) kept.pop_back();
    return kept;
}

}  // namespace semicalc::test
