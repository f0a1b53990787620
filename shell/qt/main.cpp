// The window application's start: the command line (--help and --version
// answered on standard output before any window or display is needed, a
// statement file to open), then the main layout and the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "semicalc/version.h"
#include "shell/platform/huge_pages.h"
#include "shell/qt/main_layout.h"

namespace {

// Qt aborts with a backtrace when no platform plugin can reach a display;
// tell the user in one line instead.  An explicit QT_QPA_PLATFORM is the
// user's own choice and is left to Qt.
bool display_available() {
#if defined(__APPLE__) || defined(_WIN32)
    return true;
#else
    if (std::getenv("QT_QPA_PLATFORM") != nullptr) return true;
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

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QObject::tr("A statement calculator: evaluates statements ended by \";\" and lists "
                    "the variables they assign."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QObject::tr("A statement file to open."),
                                 QStringLiteral("[FILE]"));
}

// Answers --help and --version, which need no display; false if the
// window is to open.
bool answered_without_window(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    // Unknown options may be Qt's own (-platform, -style); QApplication
    // takes those, and the full parse after it reports the rest.
    if (!parser.parse(arguments)) return false;
    if (parser.isSet(QStringLiteral("help"))) {
        // Without an application object the parser cannot name the program.
        std::cout << parser.helpText()
                         .replace(QStringLiteral("<executable_name>"), QStringLiteral("semicalc"))
                         .toStdString();
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::cout << "semicalc " << semicalc::version << '\n';
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("semicalc"));
    QCoreApplication::setApplicationVersion(semicalc::qt::to_qstring(semicalc::version));
    if (answered_without_window(argc, argv)) return 0;
    if (!display_available()) {
        std::cerr << "semicalc: no display to open the window on (DISPLAY is not set or not "
                     "reachable); semicalc-cli evaluates statements in a terminal\n";
        return 1;
    }
    QApplication application(argc, argv);
    semicalc::platform::use_huge_pages_for_tables();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.semicalc.semicalc"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/semicalc/semicalc.png")));
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    if (parser.positionalArguments().size() > 1) {
        std::cerr << "semicalc: at most one FILE\n";
        return 2;
    }
    semicalc::qt::Main_layout layout;
    layout.delegate().applicationDidFinishLaunching();
    layout.window().show();
    if (!parser.positionalArguments().isEmpty())
        layout.files().openArgument(parser.positionalArguments().front());
    return application.exec();
}
