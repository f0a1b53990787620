// The GNU command line through glibc's getopt_long, and --help's option
// lines, both from one table of options.
#include "shell/platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>

namespace semicalc::platform {

namespace {

// getopt_long's value for the long option at `index`: past every byte, so
// that it never meets a short option's letter.
constexpr int long_value_base = 256;

// getopt_long's tables, and the argument vector it reads, with the storage
// their C strings point into.
class Getopt_tables {
public:
    Getopt_tables(std::string_view program, std::span<const std::string> arguments,
                  std::span<const Option> options) {
        // A leading '-' returns operands in their place, as options of value 1.
        short_options_ = "-";
        names_.reserve(options.size());
        for (std::size_t i = 0; i < options.size(); ++i) {
            const Option& option = options[i];
            const int has_argument = option.argument.empty() ? no_argument : required_argument;
            names_.emplace_back(option.long_name);
            if (option.short_name != 0) {
                short_options_ += option.short_name;
                if (has_argument == required_argument) short_options_ += ':';
            }
            long_options_.push_back({nullptr, has_argument, nullptr,
                                     long_value_base + static_cast<int>(i)});
        }
        for (std::size_t i = 0; i < names_.size(); ++i) long_options_[i].name = names_[i].c_str();
        long_options_.push_back({nullptr, 0, nullptr, 0});
        // getopt_long names the program in its messages by argv[0].
        words_.emplace_back(program);
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        for (std::string& word : words_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }

    int next() {
        return getopt_long(static_cast<int>(words_.size()), argv_.data(), short_options_.c_str(),
                           long_options_.data(), nullptr);
    }
    // The words after "--", which getopt_long leaves unread.
    std::span<const std::string> rest() const {
        return std::span(words_).subspan(static_cast<std::size_t>(optind));
    }

private:
    std::string short_options_;
    std::vector<std::string> names_;
    std::vector<option> long_options_;
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

const Option* option_of(int value, std::span<const Option> options) {
    if (value >= long_value_base) return &options[static_cast<std::size_t>(value - long_value_base)];
    const auto found = std::find_if(options.begin(), options.end(), [value](const Option& option) {
        return option.short_name != 0 && option.short_name == value;
    });
    return found != options.end() ? &*found : nullptr;
}

// "  -h, --help" or "      --version", with "=ARG" for an argument.
std::string left_column(const Option& option) {
    std::string text = "  ";
    text += option.short_name != 0 ? std::string{'-', option.short_name, ',', ' '} : "    ";
    text += "--";
    text += option.long_name;
    if (!option.argument.empty()) {
        text += '=';
        text += option.argument;
    }
    return text;
}

}  // namespace

Parsed_command_line parse_command_line(std::string_view program,
                                       std::span<const std::string> arguments,
                                       std::span<const Option> options) {
    Getopt_tables tables(program, arguments, options);
    Parsed_command_line parsed;
    optind = 0;  // 0, not 1: glibc then starts its scan afresh
    opterr = 1;
    for (int value = tables.next(); value != -1; value = tables.next()) {
        if (value == 1) {
            parsed.arguments.push_back({nullptr, optarg});
            continue;
        }
        const Option* option = option_of(value, options);
        if (option == nullptr) {  // '?': getopt_long has said what is wrong
            parsed.usage_error = true;
            return parsed;
        }
        parsed.arguments.push_back({option, optarg != nullptr ? optarg : ""});
    }
    for (const std::string& operand : tables.rest()) parsed.arguments.push_back({nullptr, operand});
    return parsed;
}

std::string option_lines(std::span<const Option> options) {
    // The help column: after the widest option, within reason; a wider one
    // puts its help on the next line.
    constexpr std::size_t widest_column = 30;
    std::size_t column = 0;
    for (const Option& option : options)
        column = std::max(column, std::min(left_column(option).size() + 2, widest_column));
    std::string text;
    for (const Option& option : options) {
        std::string line = left_column(option);
        if (line.size() + 2 > column) line += "\n" + std::string(column, ' ');
        else line.append(column - line.size(), ' ');
        for (const char c : option.help) {
            line += c;
            if (c == '\n') line.append(column, ' ');
        }
        text += line + '\n';
    }
    return text;
}

}  // namespace semicalc::platform
