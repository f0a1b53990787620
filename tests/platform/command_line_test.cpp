// The GNU command line: abbreviations, bundles, arguments in their order,
// "--", and usage errors in getopt_long's own words.
#include "shell/platform/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using semicalc::platform::Option;

constexpr Option options[] = {
    {"help", 'h', "", "show this help and exit"},
    {"version", 'v', "", "show the version and exit"},
    {"verbose", 0, "", "say more"},
    {"expression", 'e', "TEXT", "evaluate TEXT"},
    {"interactive", 'i', "", "an interactive session"},
};

// The arguments as read, "name=value" for an option and the word itself
// for an operand; "error" for a usage error.
std::string read(const std::vector<std::string>& words) {
    const auto parsed = semicalc::platform::parse_command_line("prog", words, options);
    if (parsed.usage_error) return "error";
    std::string text;
    for (const auto& argument : parsed.arguments) {
        if (!text.empty()) text += ' ';
        text += argument.option == nullptr
                    ? argument.value
                    : std::string(argument.option->long_name) + '=' + argument.value;
    }
    return text;
}

TEST(Command_line, ReadsTheGnuConventions) {
    struct Case {
        std::vector<std::string> words;
        std::string read;
    };
    const Case cases[] = {
        {{"--vers"}, "version="},                        // unambiguous abbreviation
        {{"--ver"}, "error"},                            // version or verbose
        {{"--expr=a;"}, "expression=a;"},
        {{"--expression", "a;"}, "expression=a;"},
        {{"-ie", "a;"}, "interactive= expression=a;"},   // a bundle
        {{"-ea;"}, "expression=a;"},                     // the argument joined
        {{"one", "-i", "two", "-e", "3;"}, "one interactive= two expression=3;"},  // in order
        {{"--", "-i", "--help"}, "-i --help"},            // operands after "--"
        {{"-"}, "-"},
        {{"--bogus"}, "error"},
        {{"-x"}, "error"},
        {{"-e"}, "error"},                               // its argument missing
        {{"--help=x"}, "error"},                         // none taken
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

TEST(Command_line, HelpLinesLineUp) {
    EXPECT_EQ(semicalc::platform::option_lines(options),
              "  -h, --help             show this help and exit\n"
              "  -v, --version          show the version and exit\n"
              "      --verbose          say more\n"
              "  -e, --expression=TEXT  evaluate TEXT\n"
              "  -i, --interactive      an interactive session\n");
}

}  // namespace
