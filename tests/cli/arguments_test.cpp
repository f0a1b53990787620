// semicalc-cli's command line: what each form asks for, and the man page's
// list of options against the one table the parser and --help are made
// from.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/controller/stream_text.h"

namespace {

using semicalc::cli::Arguments;
using semicalc::cli::Source;

// The sources as "text:a; file:f stdin session".
std::string asked(const std::vector<const char*>& arguments, bool terminal = false) {
    const Arguments parsed = semicalc::cli::parse_arguments(arguments, terminal);
    switch (parsed.action) {
        case Arguments::Action::help:
            return "help";
        case Arguments::Action::version:
            return "version";
        case Arguments::Action::evaluate:
            break;
    }
    std::string text;
    for (const Source& source : parsed.sources) {
        if (!text.empty()) text += ' ';
        switch (source.kind) {
            case Source::Kind::text:
                text += "text:" + source.value;
                break;
            case Source::Kind::file:
                text += "file:" + source.value;
                break;
            case Source::Kind::standard_input:
                text += "stdin";
                break;
            case Source::Kind::session:
                text += "session";
                break;
        }
    }
    return text;
}

TEST(Arguments, EachFormAsksForItsSourcesInOrder) {
    struct Case {
        std::vector<const char*> arguments;
        const char* sources;
    };
    const Case cases[] = {
        {{"-e", "a;", "f", "-", "-i", "g"}, "text:a; file:f stdin session file:g"},
        {{"-ea;", "--expression=b;", "--expression", "c;", "-e-d;"},
         "text:a; text:b; text:c; text:-d;"},
        {{"-ie", "a;"}, "session text:a;"},  // bundled, the last one taking the argument
        {{"-iea;"}, "session text:a;"},
        {{"--expr=a;", "--ex", "b;", "--inter"}, "text:a; text:b; session"},  // abbreviated
        {{"-e", "--", "-e", "-"}, "text:-- text:-"},  // an argument is taken as it is
        {{"f", "--", "-i", "-", "--version"}, "file:f file:-i stdin file:--version"},
        {{"-e", ""}, "text:"},
        {{"--vers"}, "version"},
        {{"-v"}, "version"},          // as the window's -v
        {{"-ive", "a;"}, "version"},  // bundled, -v ends the reading
        {{"--he"}, "help"},
        {{"-e", "a;", "-h", "--bogus"}, "help"},  // help ends the reading
        {{"-e", "a;", "--version", "-x"}, "version"},
    };
    for (const Case& c : cases) EXPECT_EQ(asked(c.arguments), c.sources) << c.sources;
}

TEST(Arguments, WithoutASourceASessionOnATerminalElseStandardInput) {
    EXPECT_EQ(asked({}, true), "session");
    EXPECT_EQ(asked({}, false), "stdin");
    EXPECT_EQ(asked({"--"}, false), "stdin");
}

// The option forms a line of roff names: "\-e" is -e, "\-\-expression"
// --expression (a letter or a word of letters and "-" after the dashes).
// Plain string work: GCC 12's sanitizer builds warn falsely inside
// <regex>.
void add_option_forms(const std::string& line, std::set<std::string>& forms) {
    const auto is_letter = [](char c) { return c >= 'a' && c <= 'z'; };
    for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-", at)) {
        std::size_t from = at + 2;
        const bool long_form = line.compare(from, 2, "\\-") == 0;
        if (long_form) from += 2;
        std::size_t end = from;
        while (end < line.size() && (is_letter(line[end]) || (long_form && line[end] == '-')))
            ++end;
        const bool whole = end > from && (long_form || end == from + 1) &&
                           (end == line.size() || !is_letter(line[end]));
        if (whole) forms.insert((long_form ? "--" : "-") + line.substr(from, end - from));
        at = end > at + 2 ? end : at + 2;
    }
}

// The option forms the man page's OPTIONS section names in its entries'
// headings: "-e", "--expression", ...
std::set<std::string> man_page_options() {
    std::ifstream page(SEMICALC_CLI_MAN_PAGE);
    std::set<std::string> forms;
    bool in_options = false, heading = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
        if (!in_options) continue;
        if (heading) add_option_forms(line, forms);
        heading = line == ".TP";
    }
    return forms;
}

TEST(Arguments, TheManPageListsEveryOptionAndNoOther) {
    std::set<std::string> declared;
    for (const semicalc::cli::Option& option : semicalc::cli::options()) {
        declared.insert("--" + std::string(option.long_name));
        if (option.short_name != '\0') declared.insert(std::string{'-', option.short_name});
    }
    EXPECT_EQ(man_page_options(), declared);
}

// The man page's SYNOPSIS as text: a line for each form of the command,
// the roff fonts and escapes taken out.
std::vector<std::string> man_page_synopsis() {
    std::ifstream page(SEMICALC_CLI_MAN_PAGE);
    std::vector<std::string> lines{""};
    bool in_synopsis = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) in_synopsis = line == ".SH SYNOPSIS";
        if (!in_synopsis || line.starts_with(".SH")) continue;
        if (line == ".br") {
            lines.emplace_back();
            continue;
        }
        if (line.starts_with(".B ")) line.erase(0, 3);
        for (const std::string_view font : {"\\fB", "\\fR", "\\fI"})
            for (std::size_t at; (at = line.find(font)) != std::string::npos;)
                line.erase(at, font.size());
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
        lines.back() += (lines.back().empty() ? "" : " ") + line;
    }
    return lines;
}

// One synopsis, made from the options, for --help and the man page.
TEST(Arguments, TheManPageAndTheHelpShowTheSynopsis) {
    const std::vector<std::string> synopsis = semicalc::cli::synopsis();
    EXPECT_EQ(man_page_synopsis(), synopsis);
    EXPECT_TRUE(semicalc::cli::usage_text().starts_with("Usage: " + synopsis.front() + "\n"));
}

// The bound on a head kept in memory, as the man page states it.
TEST(Arguments, TheManPageStatesTheBoundOfAHeadInMemory) {
    std::ifstream page(SEMICALC_CLI_MAN_PAGE);
    const std::string text{std::istreambuf_iterator<char>(page), {}};
    // "at most N MB", then "of them in memory" after blanks or a line break.
    std::string words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words += word + ' ';
    const std::size_t at = words.find(" MB of them in memory");
    ASSERT_NE(at, std::string::npos);
    const std::size_t number = words.rfind("at most ", at);
    ASSERT_NE(number, std::string::npos);
    EXPECT_EQ(std::stoul(words.substr(number + 8, at - number - 8)) << 20,
              semicalc::default_head_memory);
}

TEST(Arguments, TheUsageTextDescribesEveryOption) {
    const std::string& usage = semicalc::cli::usage_text();
    for (const semicalc::cli::Option& option : semicalc::cli::options()) {
        EXPECT_NE(usage.find("--" + std::string(option.long_name)), std::string::npos);
        std::istringstream lines(usage);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
}

}  // namespace
