// Writes the window's man page: its template with the MENUS and SHORTCUTS
// made from the action table, the keys as the table gives them.  Run at
// build time: window_manual TEMPLATE PAGE.
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shell/qt/window_actions.h"

namespace {

using namespace semicalc::qt;

// Text as roff takes it: minus signs and backslashes escaped, no line
// starting as a request.
std::string roff(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped.toStdString();
}

QString keys_of(const Action_row& row) {
    QStringList names;
    for (const QKeySequence& key : row.keys) names << key.toString(QKeySequence::PortableText);
    return names.join(QStringLiteral(", "));
}

QString menu_title(Place place) {
    switch (place) {
        case Place::table:
            return QStringLiteral("The table's context menu");
        case Place::console:
            return QStringLiteral("The console pane's context menu");
        default:
            return plain_text(place_title(place));
    }
}

// Each menu a subsection, each action a paragraph: its name, its keys,
// what it does.
void write_menus(std::ostream& out) {
    Place last = Place::table;
    bool first = true;
    for (const Action_row& row : action_rows()) {
        if (first || row.place != last) out << ".SS " << roff(menu_title(row.place)) << '\n';
        first = false;
        last = row.place;
        out << ".TP\n";
        if (row.keys.isEmpty())
            out << ".B " << roff(action_text(row)) << '\n';
        else
            out << ".BR \"" << roff(action_text(row)) << "\" \" (" << roff(keys_of(row)) << ")\"\n";
        out << roff(QString::fromUtf8(row.manual)
                        .replace(QStringLiteral(".  "), QStringLiteral(".\n")))
            << '\n';
    }
}

// Its menu, and where its keys work if not anywhere in the window.
QString where(const Action_row& row) {
    if (row.place == Place::table) return QStringLiteral("in the table");
    if (row.place == Place::console) return QStringLiteral("in the console pane");
    const QString menu = menu_title(row.place) + QStringLiteral(" menu");
    return row.scope == Scope::statements ? menu + QStringLiteral(", in the statements") : menu;
}

// The actions that take the desktop's standard key where it has one, then
// every key a paragraph.
void write_shortcuts(std::ostream& out) {
    QStringList standard;
    for (const Action_row& row : action_rows())
        if (row.standard != QKeySequence::UnknownKey) standard << action_text(row);
    out << "Where the desktop has a standard key for an action ("
        << roff(standard.join(QStringLiteral(", ")))
        << "), the window takes the desktop's key; those below are for a desktop without "
           "one.\nF1 lists the keys as the window has them.\n";
    const char* width = " 24";
    for (const Action_row& row : action_rows()) {
        if (row.keys.isEmpty()) continue;
        out << ".TP" << width << "\n.B \"" << roff(keys_of(row)) << "\"\n"
            << roff(action_text(row) + QStringLiteral(" (") + where(row) + QStringLiteral(")."))
            << '\n';
        width = "";
    }
    for (const Key_row& row : key_rows())
        out << ".TP\n.B \"" << roff(QString::fromUtf8(row.keys)) << "\"\n"
            << roff(QString::fromUtf8(row.manual)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_manual TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" WINDOW_MENUS")
            write_menus(page);
        else if (line == ".\\\" WINDOW_SHORTCUTS")
            write_shortcuts(page);
        else
            page << line << '\n';
    }
    if (!in.eof()) {
        std::cerr << "window_manual: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "window_manual: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
