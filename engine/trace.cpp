// The trace lines on standard output, laid out in its buffer where they
// fit, the label delayed until something else is written or the value is
// known.
#include "engine/trace.h"

#include <cstddef>
#include <iostream>
#include <string_view>

#include "engine/numbers.h"
#include "engine/output_buffer.h"

namespace lex {

namespace {

constexpr std::string_view label = "Expression  Value: ";
constexpr std::size_t longest_line = label.size() + general_room + 1;
bool label_owed = false;

// The rest of the trace line at `out`, which has room for longest_line
// bytes; returns its end.
char* write_line(char* out, double value) noexcept {
    if (label_owed) out += label.copy(out, label.size());
    label_owed = false;
    out = write_general(value, out);
    *out++ = '\n';
    return out;
}

}  // namespace

void owe_trace_label() noexcept {
    label_owed = true;
}

bool trace_label_owed() noexcept {
    return label_owed;
}

void set_trace_label_owed(bool owed) noexcept {
    label_owed = owed;
}

void pay_trace_label() {
    if (!label_owed) return;
    label_owed = false;
    put(std::cout, label.data(), label.size());
}

void write_trace_value(double value) {
    if (Output_buffer* const buffer = room_in(std::cout, longest_line)) {
        buffer->advance_to(write_line(buffer->cursor(), value));
        return;
    }
    char line[longest_line];
    put(std::cout, line, static_cast<std::size_t>(write_line(line, value) - line));
}

}  // namespace lex
