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

}  // namespace semicalc::cli
