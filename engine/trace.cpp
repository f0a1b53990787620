// The trace lines on standard output, laid out in its buffer where they
// fit, the label delayed until something else is written or the value is
// known.
#include "engine/trace.h"

#include <cstddef>
#include <iostream>
#include <string_view>

#include "engine/numbers.h"
#include "engine/numbers_in_line.h"
#include "engine/output_buffer.h"

namespace lex {

namespace {

constexpr std::string_view label = "Expression  Value: ";
constexpr std::size_t longest_line = label.size() + general_room + 1;
bool label_owed = false;

// The owed label at `out`, if any; returns its end.
char* write_label(char* out) noexcept {
    if (label_owed) out += label.copy(out, label.size());
    label_owed = false;
    return out;
}

// The value and the line feed at `out`; returns their end.
char* write_value(char* out, double value) noexcept {
    out = write_general(value, out);
    *out++ = '\n';
    return out;
}

// The line where it does not fit in place: in a line of its own, by put.
[[gnu::noinline]] void put_line(double value) {
    char line[longest_line];
    const char* const end = write_value(write_label(line), value);
    put(std::cout, line, static_cast<std::size_t>(end - line));
}

// The rest of a line in place, from the value on, for a value that is not
// an everyday one.
[[gnu::noinline]] void finish_in_place(Output_buffer& buffer, char* out, double value) noexcept {
    buffer.advance_to(write_value(out, value));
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

// In place where the line fits.  The everyday value's path calls nothing,
// and the others are calls at its end, so that it needs no stack frame.
void write_trace_value(double value) {
    Output_buffer* const buffer = room_in(std::cout, longest_line);
    if (buffer == nullptr) return put_line(value);
    char* const out = write_label(buffer->cursor());
    char* const end = in_line::write_everyday(value, out);
    if (end == nullptr) return finish_in_place(*buffer, out, value);
    *end = '\n';
    buffer->advance_to(end + 1);
}

}  // namespace lex
