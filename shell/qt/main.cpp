// The window application's start: the command line first (--help,
// --version and usage errors answered before any window or display is
// needed), then the display, the main layout and the event loop.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "semicalc/version.h"
#include "shell/platform/command_line.h"
#include "shell/platform/huge_pages.h"
#include "shell/qt/application.h"
#include "shell/qt/main_layout.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/window_language.h"

namespace {

using semicalc::qt::program_name;

enum class Option_id { help, version };
constexpr semicalc::platform::Option options[] = {
    {static_cast<int>(Option_id::help), 'h', "help", "",
     QT_TRANSLATE_NOOP("Command_line", "show this help and exit")},
    {static_cast<int>(Option_id::version), 'v', "version", "",
     QT_TRANSLATE_NOOP("Command_line", "show the version and exit")},
};

// Qt's own options, which QApplication takes out of the command line: a
// word after one dash or two, some followed by a value ("-style fusion",
// "-style=fusion").
struct Qt_option {
    std::string_view name;
    bool takes_value;
};
constexpr Qt_option qt_options[] = {
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"reverse", false},
    {"qmljsdebugger", true},
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"dialogs", true},
    {"fontengine", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The Qt option that `word` is, or null.
const Qt_option* qt_option(std::string_view word) {
    if (word.starts_with("--")) word.remove_prefix(1);
    if (word.size() < 2 || word[0] != '-') return nullptr;
    word.remove_prefix(1);
    const std::string_view name = word.substr(0, word.find('='));
    const auto found =
        std::find_if(std::begin(qt_options), std::end(qt_options),
                     [name](const Qt_option& option) { return option.name == name; });
    return found != std::end(qt_options) ? found : nullptr;
}

// The command line split into the program's own arguments and Qt's.
struct Split_arguments {
    std::vector<std::string> own;
    bool platform_chosen = false;  // Qt's -platform was given
};

Split_arguments split_arguments(int argc, char** argv) {
    Split_arguments split;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            split.own.insert(split.own.end(), argv + i, argv + argc);
            break;
        }
        const Qt_option* option = qt_option(word);
        if (option == nullptr) {
            split.own.emplace_back(word);
            continue;
        }
        split.platform_chosen = split.platform_chosen || option->name == "platform";
        // "-style fusion": the value is the next word.
        if (option->takes_value && word.find('=') == std::string_view::npos) ++i;
    }
    return split;
}

std::string translated(std::string_view text) {
    return QCoreApplication::translate("Command_line", std::string(text).c_str()).toStdString();
}

// In the window's language, which needs an application (of the core
// alone: --help needs no display).
std::string help_text(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const semicalc::qt::Window_language language(semicalc::qt::Window_language::system());
    std::vector<semicalc::platform::Option> shown(std::begin(options), std::end(options));
    std::vector<std::string> helps;
    helps.reserve(shown.size());
    for (semicalc::platform::Option& option : shown)
        option.help = helps.emplace_back(translated(option.help));
    return QCoreApplication::translate(
               "Command_line",
               "Usage: %1 [OPTION]... [FILE]\n"
               "Open the calculator's window: statements ended by ';', evaluated at once\n"
               "over doubles, beside a table of the variables they assign.\n"
               "\n"
               "FILE is a statement file to open; one that does not exist yet is created\n"
               "when it is saved.\n")
               .arg(semicalc::qt::application_name())
               .toStdString() +
           "\n" + semicalc::platform::help_lines(shown) + "\n" +
           translated(QT_TRANSLATE_NOOP(
               "Command_line",
               "Qt's own options (-platform, -style, -display and the others) are passed on\n"
               "to Qt.  Without a display, 'xvfb-run -a semicalc' opens the window on a\n"
               "virtual X server; semicalc-cli evaluates statements in a terminal.\n"));
}

// What the command line asks for: the window (with at most one file), or
// an answer on the console and the exit status.
struct Request {
    std::optional<int> exit_status;  // set: answered, no window
    std::optional<std::string> file;
    bool platform_chosen = false;  // Qt's -platform names where the window goes
};

Request usage_error(std::string_view message) {
    std::cerr << semicalc::usage_error_text(program_name, message);
    return {2, {}};
}

Request read_command_line(int argc, char** argv) {
    const Split_arguments split = split_arguments(argc, argv);
    semicalc::platform::Command_line_reader reader(program_name, split.own, options);
    Request request;
    request.platform_chosen = split.platform_chosen;
    while (const auto argument = reader.next()) {
        if (argument->option == nullptr) {
            if (request.file) return usage_error("at most one FILE");
            request.file = argument->value;
            continue;
        }
        switch (static_cast<Option_id>(argument->option->id)) {
            case Option_id::help:
                std::cout << help_text(argc, argv);
                return {0, {}};
            case Option_id::version:
                std::cout << semicalc::version_text(program_name);
                return {0, {}};
        }
    }
    if (reader.failed()) return usage_error({});
    return request;
}

// Qt aborts with a backtrace when no platform plugin can reach a display;
// tell the user in one line instead.  An explicit QT_QPA_PLATFORM or
// -platform is the user's own choice and is left to Qt.
bool display_available(const Request& request) {
#if defined(__APPLE__) || defined(_WIN32)
    return true;
#else
    if (request.platform_chosen || std::getenv("QT_QPA_PLATFORM") != nullptr) return true;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    // A local display ":N" has its socket in /tmp/.X11-unix.
    const std::string name = display;
    if (name[0] != ':') return true;
    const std::string number = name.substr(1, name.find('.') - 1);
    std::error_code error;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
#endif
}

bool runnable(const std::filesystem::path& file) {
    return ::access(file.c_str(), X_OK) == 0;
}

// Whether `program` is found through PATH, as a shell would find it.
bool on_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    for (;;) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        if (runnable(std::filesystem::path(folder.empty() ? "." : folder) / program)) return true;
        if (folder.size() == folders.size()) return false;
        folders.remove_prefix(folder.size() + 1);
    }
}

// semicalc-cli as it can be run from here: beside the window once
// installed, in the cli folder of the build tree beside the window's, or
// through PATH when the window was found through it.
std::string cli_command(const std::filesystem::path& started) {
    if (started.has_parent_path())
        for (const char* beside : {"semicalc-cli", "../../cli/semicalc-cli"}) {
            const std::filesystem::path cli = (started.parent_path() / beside).lexically_normal();
            if (runnable(cli)) return cli.string();
        }
    return "semicalc-cli";
}

// The line said without a display, with the commands that work from here:
// the window as it was started, under xvfb-run, and semicalc-cli.
std::string no_display_line(std::string_view started) {
    std::string line(program_name);
    line +=
        ": no display to open the window on (DISPLAY is not set or not reachable); 'xvfb-run -a ";
    line += started;
    line += "' opens it on a virtual one";
    if (!on_path("xvfb-run")) line += " (xvfb-run is in the package xvfb)";
    line += ", and ";
    line += cli_command(std::filesystem::path(started));
    line += " evaluates statements in a terminal\n";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const Request request = read_command_line(argc, argv);
    if (request.exit_status) return std::cout.flush() ? *request.exit_status : 2;
    if (!display_available(request)) {
        std::cerr << no_display_line(argc > 0 ? argv[0] : program_name);
        return 1;
    }
    QCoreApplication::setApplicationName(semicalc::qt::application_name());
    QCoreApplication::setApplicationVersion(semicalc::qt::to_qstring(semicalc::version));
    QApplication application(argc, argv);
    const semicalc::qt::Window_language language(semicalc::qt::Window_language::system());
    language.applyToSystemMessages();
    semicalc::platform::use_huge_pages_for_tables();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(semicalc::qt::desktop_id));
    QApplication::setWindowIcon(semicalc::qt::application_icon());
    semicalc::qt::Main_layout layout;
    layout.delegate().applicationDidFinishLaunching();
    layout.window().show();
    if (request.file) layout.files().openArgument(QString::fromLocal8Bit(request.file->c_str()));
    return application.exec();
}
