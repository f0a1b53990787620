// The one test of whether a palette is dark: the views that pick their own
// colours (console errors, highlighting) pick the light or the dark set by it.
#pragma once

#include <QPalette>

namespace semicalc::qt {

inline bool is_dark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace semicalc::qt
