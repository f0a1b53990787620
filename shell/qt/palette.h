// The one test of whether a palette is dark: the views that pick their own
// colours (console errors, highlighting, the results margin) pick the light
// or the dark set by it.
#pragma once

#include <QColor>
#include <QPalette>

namespace semicalc::qt {

inline bool is_dark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

// Errors, on the console and beside their statements.
inline QColor error_colour(const QPalette& palette) {
    return is_dark(palette) ? QColor(0xff, 0x7b, 0x72) : QColor(0xb0, 0x00, 0x20);
}

// Hints: where a statement does not evaluate as it reads.  Not an error's
// colour: the statement has a value.
inline QColor hint_colour(const QPalette& palette) {
    return is_dark(palette) ? QColor(0xe3, 0xb3, 0x41) : QColor(0xa0, 0x5a, 0x00);
}

}  // namespace semicalc::qt
