// A scanner's observer that writes down what it is told, in order: "?" and
// the offset of an unrecognised byte, "x" and that of a dropped letter,
// "." with offset "+" length for a truncated number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace semicalc::test {

// `Observer` is the scanner's observer class (lex::Scan_observer, or that of
// another scanner with the same members).
template <typename Observer>
struct Recording_scan_observer final : Observer {
    void unrecognized(std::uint64_t offset) override {
        events.push_back("?" + std::to_string(offset));
    }
    void dropped_letter(std::uint64_t offset) override {
        events.push_back("x" + std::to_string(offset));
    }
    void truncated(std::uint64_t offset, std::uint64_t length) override {
        events.push_back("." + std::to_string(offset) + "+" + std::to_string(length));
    }
    std::vector<std::string> events;
};

}  // namespace semicalc::test
