// The text of the Help ▸ Language page.  The syntax is described here; the
// list of built-ins is read from the engine's function table, so it names
// exactly the functions a call can reach.
#include "shell/qt/language_help.h"

#include <QCoreApplication>
#include <QStringList>

#include "engine/functions.h"

namespace semicalc::qt {

QString language_help_text() {
    QStringList builtins;
    for (const auto& [name, func] : functions) builtins << QString::fromStdString(name) + "(x)";
    builtins.sort();
    return QCoreApplication::translate(
               "Language",
               "Statements end with \";\"; each one's value is written to the console.\n\n"
               "Numbers: decimal digits with an optional fraction, such as 2, 0.5, 1.25 "
               "(no exponent; write 1e6 as 1000000).\n"
               "Names: letters, digits and \"_\", not starting with a digit.\n"
               "Assignment: a = 2; and a += 1; a -= 1; a *= 2; a /= 2;\n"
               "Arithmetic: + - * / and parentheses; unary minus binds tightest; "
               "* and / before + and -, left to right.\n"
               "Calls: a built-in's name, then one argument in parentheses.\n\n"
               "The %1 built-ins: %2")
        .arg(builtins.size())
        .arg(builtins.join(QStringLiteral(", ")));
}

}  // namespace semicalc::qt
