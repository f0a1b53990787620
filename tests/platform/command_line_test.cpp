// The GNU command line: abbreviations, bundles, arguments in their order,
// "--", and usage errors in getopt_long's own words.
#include "shell/platform/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using semicalc::platform::Option;

constexpr Option options[] = {
    {0, 'h', "help", "", "show this help and exit"},
    {1, 'v', "version", "", "show the version and exit"},
    {2, '\0', "verbose", "", "say more"},
    {3, 'e', "expression", "TEXT", "evaluate TEXT\nwhich may span lines"},
    {4, 'i', "interactive", "", "an interactive session"},
};

// The arguments as read, "name=value" for an option and the word itself
// for an operand; "error" for a usage error.
std::string read(const std::vector<std::string>& words) {
    semicalc::platform::Command_line_reader reader("prog", words, options);
    std::string text;
    while (const auto argument = reader.next()) {
        if (!text.empty()) text += ' ';
        text += argument->option == nullptr
                    ? argument->value
                    : std::string(argument->option->long_name) + '=' + argument->value;
    }
    return reader.failed() ? "error" : text;
}

TEST(Command_line, ReadsTheGnuConventions) {
    struct Case {
        std::vector<std::string> words;
        std::string read;
    };
    const Case cases[] = {
        {{"--vers"}, "version="},  // unambiguous abbreviation
        {{"--ver"}, "error"},      // version or verbose
        {{"--expr=a;"}, "expression=a;"},
        {{"--expression", "a;"}, "expression=a;"},
        {{"-ie", "a;"}, "interactive= expression=a;"},  // a bundle
        {{"-ea;"}, "expression=a;"},                    // the argument joined
        {{"one", "-i", "two", "-e", "3;"}, "one interactive= two expression=3;"},  // in order
        {{"--", "-i", "--help"}, "-i --help"},  // operands after "--"
        {{"-"}, "-"},
        {{"--bogus"}, "error"},
        {{"-x"}, "error"},
        {{"-e"}, "error"},        // its argument missing
        {{"--help=x"}, "error"},  // none taken
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.words), c.read) << c.words.front();
}

TEST(Command_line, AUsageErrorNamesTheProgramAndTheOption) {
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(captured), STDERR_FILENO);
    EXPECT_EQ(read({"--bogus"}), "error");
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(captured);
    char text[256] = {};
    const std::size_t size = std::fread(text, 1, sizeof text - 1, captured);
    std::fclose(captured);
    EXPECT_EQ(std::string(text, size), "prog: unrecognized option '--bogus'\n");
}

// A reader stops where the program stops reading, and reads from the start
// again when made anew.
TEST(Command_line, ReadsOneArgumentAtATime) {
    const std::vector<std::string> words = {"one", "--bogus"};
    semicalc::platform::Command_line_reader first("prog", words, options);
    EXPECT_EQ(first.next()->value, "one");
    semicalc::platform::Command_line_reader again("prog", words, options);
    EXPECT_EQ(again.next()->value, "one");
    EXPECT_FALSE(again.failed());
}

TEST(Command_line, HelpLinesLineUp) {
    const semicalc::platform::Operand operands[] = {{"FILE", "a file"}};
    EXPECT_EQ(semicalc::platform::help_lines(options, operands),
              "  -h, --help             show this help and exit\n"
              "  -v, --version          show the version and exit\n"
              "      --verbose          say more\n"
              "  -e, --expression=TEXT  evaluate TEXT\n"
              "                           which may span lines\n"
              "  -i, --interactive      an interactive session\n"
              "\n"
              "  FILE                   a file\n");
}

// A line for each form: the options that are one, the group of
// alternatives and operands, and a last line for the options that stand
// alone where there are any.
TEST(Command_line, SynopsisFromTheTable) {
    using semicalc::platform::Synopsis;
    using semicalc::platform::synopsis_lines;
    constexpr Option placed[] = {
        {0, 'h', "help", "", "", Synopsis::alone},
        {1, 'v', "version", "", "", Synopsis::alone},
        {2, '\0', "verbose", "", ""},
        {3, 'e', "expression", "TEXT", "", Synopsis::alternative},
        {4, '\0', "session", "", "", Synopsis::alternative},
    };
    const semicalc::platform::Operand operands[] = {{"FILE", ""}, {"--", "", false}};
    using Lines = std::vector<std::string>;
    EXPECT_EQ(
        synopsis_lines("prog", placed, operands),
        (Lines{"prog [OPTION]... [-e TEXT | --session | FILE]...", "prog --help | --version"}));
    EXPECT_EQ(synopsis_lines("prog", std::span(placed).first(2), {}),
              (Lines{"prog", "prog --help | --version"}));
    EXPECT_EQ(synopsis_lines("prog", std::span(placed).subspan(2, 1), {}),
              (Lines{"prog [OPTION]..."}));
}

}  // namespace
