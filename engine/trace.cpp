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
    if (buffer == nullptr ||
        buffer->sputn(text, static_cast<std::streamsize>(size)) != static_cast<std::streamsize>(size))
        out.setstate(std::ios_base::badbit);
}

}  // namespace

void owe_trace_label() noexcept {
    label_owed = true;
}

void pay_trace_label() {
    if (!label_owed) return;
    label_owed = false;
    put(std::cout, label.data(), label.size());
}

void write_trace_value(double value) {
    const Number_text text = format_general(value);
    const std::string_view number = text.view();
    char line[label.size() + 40];
    std::size_t size = 0;
    if (label_owed) size += label.copy(line, label.size());
    label_owed = false;
    size += number.copy(line + size, number.size());
    line[size++] = '\n';
    put(std::cout, line, size);
}

}  // namespace lex
