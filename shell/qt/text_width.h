// Finding the widest of many short texts without shaping each one: a text's
// width taken as the sum of its characters' advances, each measured once.
// Kerning only narrows a text, so the sum is never less than the width; it
// picks out the text to measure exactly.  The table's values and the
// completer's names are of a few characters each, and 100,000 of them
// shaped one by one cost a second.
#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QStringView>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/qt/utf8_text.h"

namespace semicalc::qt {

class Advance_sum {
public:
    explicit Advance_sum(const QFontMetrics& metrics) : metrics_(metrics) {
        for (char16_t c = 0; c < ascii_.size(); ++c)
            ascii_[c] = metrics.horizontalAdvance(QChar(c));
    }

    // Of UTF-8 bytes: ASCII each by the table, the rest decoded.
    int width(std::string_view utf8) {
        int sum = 0;
        for (const char c : utf8) {
            if (static_cast<unsigned char>(c) >= ascii_.size()) return width(to_qstring(utf8));
            sum += ascii_[static_cast<unsigned char>(c)];
        }
        return sum;
    }

    int width(QStringView text) {
        int sum = 0;
        for (const QChar c : text)
            sum += c.unicode() < ascii_.size() ? ascii_[c.unicode()] : other(c);
        return sum;
    }

    // The text of `texts` whose advances sum widest, with that sum; null
    // and 0 for none.
    template <class Text>
    std::pair<const Text*, int> widest(const std::vector<Text>& texts) {
        const Text* widest = nullptr;
        int widest_sum = 0;
        for (const Text& text : texts) {
            if (const int sum = width(text); widest == nullptr || sum > widest_sum) {
                widest = &text;
                widest_sum = sum;
            }
        }
        return {widest, widest_sum};
    }

private:
    int other(QChar c) {
        auto known = others_.find(c);
        if (known == others_.end()) known = others_.insert(c, metrics_.horizontalAdvance(c));
        return *known;
    }

    QFontMetrics metrics_;
    std::array<int, 128> ascii_{};
    QHash<QChar, int> others_;
};

}  // namespace semicalc::qt
