// The line that tells editors and terminals where an engine error is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace semicalc::cli {

// "semicalc-cli: SOURCE:LINE:COLUMN: MESSAGE" and a line feed, with the
// line feeds of the engine's message left out so that it stays one line.
std::string error_location_line(std::string_view source, std::uint64_t line, std::uint64_t column,
                                std::string_view message);

// The message of the line at the first token of a statement that the
// text ended in.
inline constexpr std::string_view unfinished_message =
    "the last statement has no ';' and was not evaluated";

// What comes before a hint's message in its line.
inline constexpr std::string_view hint_prefix = "hint: ";

}  // namespace semicalc::cli
