// A value as the window shows it: as the console writes it (%g), or
// exactly, the shortest text that reads back to the same double.
#pragma once

#include <QString>

#include "engine/numbers.h"
#include "shell/qt/utf8_text.h"

namespace semicalc::qt {

inline QString value_text(double value, bool exact = false) {
    const lex::Number_text text = exact ? lex::format_shortest(value) : lex::format_general(value);
    return to_qstring(text.view());
}

}  // namespace semicalc::qt
