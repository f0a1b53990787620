// Formats the location of an engine error in the form compilers use, which
// editors and terminals turn into a link to the place.
#include "cli/location.h"

#include "cli/arguments.h"

namespace semicalc::cli {

std::string error_location_line(std::string_view source, std::uint64_t line, std::uint64_t column,
                                std::string_view message) {
    std::string text;
    text.append(program).append(": ").append(source);
    text.append(":").append(std::to_string(line)).append(":").append(std::to_string(column));
    text.append(": ");
    for (const char c : message)
        if (c != '\n') text += c;
    text += '\n';
    return text;
}

}  // namespace semicalc::cli
