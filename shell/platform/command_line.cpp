// The GNU command line through glibc's getopt_long, and --help's lines,
// both from one table of options.
#include "shell/platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>

namespace semicalc::platform {

namespace {

// getopt_long's value for an option without a letter: its index past
// every byte, so that it never meets a letter.
constexpr int long_only = 256;

const Option* option_of(int value, std::span<const Option> options) {
    if (value >= long_only) return &options[static_cast<std::size_t>(value - long_only)];
    const auto found = std::find_if(options.begin(), options.end(), [value](const Option& option) {
        return option.short_name != '\0' && option.short_name == value;
    });
    return found != options.end() ? &*found : nullptr;
}

// "-e, --expression=TEXT" or "    --version": an option as --help names it.
std::string spelled(const Option& option) {
    std::string text = option.short_name != '\0' ? std::string{'-', option.short_name} + ", "
                                                 : std::string(4, ' ');
    text.append("--").append(option.long_name);
    if (!option.argument.empty()) text.append("=").append(option.argument);
    return text;
}

// One entry: the name, then the description from `column` on, its later
// lines two further in.
void append_entry(std::string& text, std::string_view name, std::string_view help,
                  std::size_t column) {
    std::string line = "  " + std::string(name);
    line.resize(std::max(column, line.size() + 2), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(help.find('\n', start), help.size());
        text += line;
        text.append(help.substr(start, end - start)).append("\n");
        if (end == help.size()) break;
        start = end + 1;
        line.assign(column + 2, ' ');
    }
}

}  // namespace

Command_line_reader::Command_line_reader(std::string_view program,
                                         std::span<const std::string> arguments,
                                         std::span<const Option> options)
    : options_(options), short_options_("-") {  // "-": operands come back in their place
    names_.reserve(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        const int has_argument = option.argument.empty() ? no_argument : required_argument;
        names_.emplace_back(option.long_name);
        if (option.short_name != '\0') {
            short_options_ += option.short_name;
            if (has_argument == required_argument) short_options_ += ':';
        }
        const int value =
            option.short_name != '\0' ? option.short_name : long_only + static_cast<int>(i);
        long_options_.push_back({nullptr, has_argument, nullptr, value});
    }
    for (std::size_t i = 0; i < names_.size(); ++i) long_options_[i].name = names_[i].c_str();
    long_options_.push_back({nullptr, 0, nullptr, 0});
    // getopt_long names the program in its messages by argv[0].
    words_.emplace_back(program);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    optind = 0;  // 0, not 1: glibc then starts its scan afresh
    opterr = 1;
}

Command_line_reader::~Command_line_reader() = default;

std::optional<Parsed_argument> Command_line_reader::next() {
    if (failed_) return std::nullopt;
    if (ended_) {  // the words after "--"
        if (rest_ == words_.size()) return std::nullopt;
        return Parsed_argument{nullptr, words_[rest_++]};
    }
    const int value = getopt_long(static_cast<int>(words_.size()), argv_.data(),
                                  short_options_.c_str(), long_options_.data(), nullptr);
    if (value == -1) {
        ended_ = true;
        rest_ = static_cast<std::size_t>(optind);
        return next();
    }
    if (value == 1) return Parsed_argument{nullptr, optarg};
    const Option* option = option_of(value, options_);
    if (option == nullptr) {  // '?': getopt_long has said what is wrong
        failed_ = true;
        return std::nullopt;
    }
    return Parsed_argument{option, optarg != nullptr ? optarg : ""};
}

std::string help_lines(std::span<const Option> options, std::span<const Operand> operands) {
    std::size_t column = 0;
    for (const Option& option : options) column = std::max(column, spelled(option).size());
    column += 4;  // two before the name, two after the longest
    std::string text;
    for (const Option& option : options) append_entry(text, spelled(option), option.help, column);
    if (operands.empty()) return text;
    text += '\n';
    for (const Operand& operand : operands) append_entry(text, operand.name, operand.help, column);
    return text;
}

namespace {

// An option as the synopsis names it: "-e TEXT", "--version".
std::string synopsis_form(const Option& option, bool long_form) {
    std::string form = long_form || option.short_name == '\0' ? "--" + std::string(option.long_name)
                                                              : std::string{'-', option.short_name};
    if (!option.argument.empty()) form += " " + std::string(option.argument);
    return form;
}

// The forms in the synopsis at `place`, " | " between them.
std::string joined_forms(std::span<const Option> options, Synopsis place) {
    std::string forms;
    for (const Option& option : options)
        if (option.synopsis == place)
            forms += (forms.empty() ? "" : " | ") + synopsis_form(option, place == Synopsis::alone);
    return forms;
}

}  // namespace

std::vector<std::string> synopsis_lines(std::string_view program, std::span<const Option> options,
                                        std::span<const Operand> operands) {
    const bool any_option = std::any_of(options.begin(), options.end(), [](const Option& option) {
        return option.synopsis == Synopsis::option;
    });
    std::string group = joined_forms(options, Synopsis::alternative);
    for (const Operand& operand : operands)
        if (operand.in_synopsis) group += (group.empty() ? "" : " | ") + std::string(operand.name);
    std::vector<std::string> lines;
    std::string first(program);
    if (any_option) first += " [OPTION]...";
    if (!group.empty()) first += " [" + group + "]...";
    lines.push_back(first);
    if (const std::string alone = joined_forms(options, Synopsis::alone); !alone.empty())
        lines.push_back(std::string(program) + " " + alone);
    return lines;
}

}  // namespace semicalc::platform
