// The trace lines on standard output, written through the stream's buffer
// without a sentry, the label delayed until something else is written or
// the value is known.
#include "engine/trace.h"

#include <cstddef>
#include <iostream>
#include <string_view>

#include "engine/numbers.h"

namespace lex {

namespace {

constexpr std::string_view label = "Expression  Value: ";
bool label_owed = false;

// A short write sets the bad bit, and a stream that is not good gets
// nothing, as with ostream::write.
void put(std::ostream& out, const char* text, std::size_t size) {
    if (!out.good()) return;
    std::streambuf* const buffer = out.rdbuf();
    if (buffer == nullptr || buffer->sputn(text, static_cast<std::streamsize>(size)) !=
                                 static_cast<std::streamsize>(size))
        out.setstate(std::ios_base::badbit);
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
    char line[label.size() + general_room + 1];
    char* end = line;
    if (label_owed) end += label.copy(line, label.size());
    label_owed = false;
    end = write_general(value, end);
    *end++ = '\n';
    put(std::cout, line, static_cast<std::size_t>(end - line));
}

}  // namespace lex
