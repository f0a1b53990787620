// Qt's own messages, filtered: the window's standard error carries its
// own lines, not Qt's notes about the fonts it tries for a script.
#pragma once

#include <QStringView>

namespace semicalc::qt {

// Whether `message` is a note of Qt's font matching, such as
// "OpenType support missing for "…", script 9": written for every font
// tried for a character of a script without OpenType tables, a hundred
// lines for one Syriac letter.
bool is_font_note(QStringView message);

// From now on Qt's messages but its font notes go where they went before.
// Once is enough; more calls change nothing.
void filter_qt_messages();

}  // namespace semicalc::qt
