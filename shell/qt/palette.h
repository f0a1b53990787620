// The one test of whether a palette is dark: the views that pick their own
// colours (console errors, highlighting, the results margin) pick the light
// or the dark set by it; and the colours of the gutter and the margin,
// taken from the palette and kept readable against their background.
#pragma once

#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>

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

// The background of the find bar's matches.
inline QColor match_background(const QPalette& palette) {
    return is_dark(palette) ? QColor(110, 90, 0) : QColor(255, 232, 120);
}

// The contrast ratio of two colours, from 1 to 21, as WCAG measures it.
inline double contrast(const QColor& one, const QColor& other) {
    auto luminance = [](const QColor& colour) {
        auto channel = [](float value) {
            return value <= 0.03928f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The least contrast of a text of the gutter or the margin.
inline constexpr double least_contrast = 4.5;

// The gutter's and the margin's background: the alternate base where the
// text reads on it (a style sheet may darken the base and leave the
// alternate light), else the base itself.
inline QColor margin_background(const QPalette& palette) {
    const QColor alternate = palette.color(QPalette::AlternateBase);
    const QColor text = palette.color(QPalette::Text);
    return contrast(text, alternate) >= least_contrast ? alternate : palette.color(QPalette::Base);
}

// `wanted` on `background`, moved towards the palette's text as far as it
// takes to read at the least contrast.
inline QColor readable(const QColor& wanted, const QColor& background, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    for (int step = 0; step <= 10; ++step) {
        const float share = static_cast<float>(step) / 10;
        const QColor mixed = QColor::fromRgbF((1 - share) * wanted.redF() + share * text.redF(),
                                              (1 - share) * wanted.greenF() + share * text.greenF(),
                                              (1 - share) * wanted.blueF() + share * text.blueF());
        if (contrast(mixed, background) >= least_contrast) return mixed;
    }
    // The text itself does not read: the stronger of black and white.
    return contrast(Qt::black, background) > contrast(Qt::white, background) ? QColor(Qt::black)
                                                                             : QColor(Qt::white);
}

}  // namespace semicalc::qt
