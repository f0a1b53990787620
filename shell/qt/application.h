// What the window application is called and how it shows itself: its name
// (in its messages, its window's title and every panel's), its icon and its
// desktop id, each stated here once.
#pragma once

#include <QIcon>
#include <QString>
#include <string_view>

namespace semicalc::qt {

inline constexpr std::string_view program_name = "semicalc";

// The name as the window shows it.
inline QString application_name() {
    return QString::fromLatin1(program_name.data(), static_cast<qsizetype>(program_name.size()));
}

// The icon built into the program, for platforms without the installed
// theme's one (and without an SVG image plugin).
inline QIcon application_icon() {
    return QIcon(QStringLiteral(":/semicalc/semicalc.png"));
}

// The id the desktop entry, the metadata and the icon are installed under.
inline constexpr char desktop_id[] = "org.semicalc.semicalc";

}  // namespace semicalc::qt
