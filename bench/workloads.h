// The benchmark workloads as statement texts, from a fixed seed.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace semicalc::bench {

inline void append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) text.append(piece);
}

// W1: "v<k> = (v<k> * 0.5 + <a>.25) / 1.5 - <b>;" with k = i mod 1000.
inline std::string w1(std::size_t lines = 200000) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> a(1, 999), b(1, 99);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string k = std::to_string(i % 1000);
        append(text, {"v", k, " = (v", k, " * 0.5 + ", std::to_string(a(random)), ".25) / 1.5 - ",
                      std::to_string(b(random)), ";\n"});
    }
    return text;
}

// W2: expression statements with calls and nesting.
inline std::string w2(std::size_t lines = 200000) {
    std::mt19937 random(2);
    std::uniform_int_distribution<int> n(1, 999);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        append(text, {"sqrt(", std::to_string(n(random)), ") * (floor(", std::to_string(n(random)),
                      ".5) - abs(-", std::to_string(n(random)), ")) / (", std::to_string(n(random)),
                      " + 1);\n"});
    return text;
}

// W3: distinct variables, "x<i> = <i> * 2;".
inline std::string w3(std::size_t lines = 100000) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        append(text, {"x", n, " = ", n, " * 2;\n"});
    }
    return text;
}

}  // namespace semicalc::bench
