// A seeded generator of statement texts, valid and hostile: statements and
// fragments of each kind of input the engine treats specially, joined by
// blanks, line breaks and carriage returns.  The differential tests run
// the same texts through the paths they compare.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace semicalc::test {

// The pieces that the texts are made of.
inline const std::vector<std::string>& text_pieces() {
    static const std::vector<std::string> all = {
        "a = 1;",
        "b += a * 2;",
        "c = (a + 2.5) / 3 - b;",
        "d -= 4; d *= 2;",
        "e /= 3;",
        "sqrt(16);",
        "floor(2.7) + abs(-3);",
        "x = print(1.5);",
        "a / 0;",
        "a /= 0;",
        "nosuch(1);",
        "(1 + 2;",
        ")",
        "++",
        "--",
        "1.5.7;",
        "12..5",
        "2x;",
        "a?b;",
        "\r",
        "\xc3\xa9",
        "\xe2\x82\xac;",
        "+\n=",
        "ab\ncd",
        std::string(1, '\0'),
        "a = 1 +",
        ";",
        ";;",
        "-1;",
        "1.",
        ".5",
        "(((((((1)))))));",
        "[[",
        "{(",
        "=>",
        std::string(300, 'n') + " = 2;",
        std::string(1005, '(') + "1",
        "99999999999999999999999;",
        "0.000001;",
        "1e5;",
    };
    return all;
}

// Up to 24 pieces with separators, drawn from `random`.
inline std::string random_text(std::mt19937& random) {
    static const char* const separators[] = {"", " ", "\n", "\t", "  ", "\n\n", " \r "};
    std::uniform_int_distribution<std::size_t> count(0, 24), piece(0, text_pieces().size() - 1),
        separator(0, std::size(separators) - 1);
    std::string text;
    for (std::size_t n = count(random); n > 0; --n)
        text += text_pieces()[piece(random)] + separators[separator(random)];
    return text;
}

}  // namespace semicalc::test
