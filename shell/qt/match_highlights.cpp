// The highlights' rectangles, as Qt's text layout would fill them for a
// selection of the same characters.
#include "shell/qt/match_highlights.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <iterator>
#include <ranges>
#include <utility>

namespace semicalc::qt {

namespace {

using Matches = std::vector<Text_range>;

// One row of a block, its characters in the document's positions.
struct Row {
    QTextLine line;
    int from;       // its first character
    int end;        // after its last, trailing blanks included
    int length;     // without the trailing blanks of a row that wraps
    bool last;      // the block's last row: Qt counts the block's end to it
    QRectF bounds;  // where its text is, the bottom on a whole pixel
    qreal height;   // its height before that, which QTextLine::height rounds up
    bool plain;     // written left to right throughout, one character a cluster
};

// Characters that make a row's geometry more than a run of advances:
// right-to-left writing and marks that join the character before them.
bool reorders(QChar c) {
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            return c.isMark();
    }
}

bool left_to_right(const QTextLayout& layout) {
    switch (layout.textOption().textDirection()) {
        case Qt::LeftToRight:
            return true;
        case Qt::RightToLeft:
            return false;
        default:
            return !layout.text().isRightToLeft();
    }
}

Row row_of(const QTextLine& line, const QTextBlock& block, const QString& text, QPointF origin,
           bool left_to_right) {
    const int first = line.textStart();
    const int after = first + line.textLength();
    const bool last = line.lineNumber() == block.layout()->lineCount() - 1;
    int length = line.textLength();
    while (!last && length > 0 && text[first + length - 1].isSpace()) --length;
    QRectF bounds = line.naturalTextRect().translated(origin);
    const qreal height = bounds.height();
    bounds.setBottom(qCeil(bounds.bottom()));
    const bool plain =
        left_to_right && std::none_of(text.begin() + first, text.begin() + after, reorders);
    const int at = block.position();
    return {line, at + first, at + after, length, last, bounds, height, plain};
}

// The stretches of x covered by the characters from `start` to `end`
// (in the layout's positions) of a row that reorders them: each
// character's edges as its glyph run gives them (a tab's are the cursor's
// on either side), joined where they meet.
std::vector<std::pair<qreal, qreal>> spans_of(const QTextLine& line, const QString& text, int start,
                                              int end) {
    std::vector<std::pair<qreal, qreal>> spans;
    for (int at = start; at < end; ++at) {
        if (text[at].isLowSurrogate()) continue;
        if (text[at] == u'\t') {
            const qreal one = line.cursorToX(at), other = line.cursorToX(at + 1);
            spans.emplace_back(std::min(one, other), std::max(one, other));
            continue;
        }
        for (const QGlyphRun& run : line.glyphRuns(at, 1))
            spans.emplace_back(run.boundingRect().left(), run.boundingRect().right());
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<qreal, qreal>> joined;
    for (const auto& span : spans) {
        if (!joined.empty() && span.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    }
    return joined;
}

// The part of the row from x `left` to x `right` (the layout's), widened
// to whole pixels as Qt widens a selection's.
void place_part(const Row& row, QPointF origin, qreal left, qreal right, Text_range range,
                std::vector<Placed_highlight>& placed) {
    const QRectF part =
        QRectF(origin.x() + left, origin.y() + row.line.y(), right - left, row.height) & row.bounds;
    if (!part.isEmpty()) placed.push_back({range, QRectF(part.toAlignedRect())});
}

// The touching matches `range` on the row; `before` and `after`: they go
// on from the row before and into the next.
void place_run(const Row& row, QPointF origin, const QString& text, Text_range range, bool before,
               bool after, std::vector<Placed_highlight>& placed) {
    const int run_end = after ? INT_MAX : range.end;
    if (row.length == 0 || (before && run_end >= row.from + row.length + (row.last ? 1 : 0))) {
        placed.push_back({range, row.bounds});
        return;
    }
    const int offset = row.from - row.line.textStart();
    const int start = std::max(range.start, row.from) - offset;
    const int end = std::min(range.end, row.end) - offset;
    if (row.plain) {
        place_part(row, origin, row.line.cursorToX(start), row.line.cursorToX(end), range, placed);
        return;
    }
    for (const auto& [left, right] : spans_of(row.line, text, start, end))
        place_part(row, origin, left, right, range, placed);
}

void place_on_row(const Row& row, QPointF origin, const QString& text, const Matches& matches,
                  std::vector<Placed_highlight>& placed) {
    auto match = std::lower_bound(matches.begin(), matches.end(), row.from,
                                  [](const Text_range& m, int at) { return m.end <= at; });
    while (match != matches.end() && match->start < row.end) {
        const int start = match->start;
        const bool before = start < row.from || (start == row.from && match != matches.begin() &&
                                                 std::prev(match)->end == start);
        int end = match->end;
        for (++match; match != matches.end() && match->start == end && end < row.end; ++match)
            end = match->end;
        const bool after =
            end > row.end || (end == row.end && match != matches.end() && match->start == end);
        place_run(row, origin, text, {start, end}, before, after, placed);
    }
}

}  // namespace

void place_highlights(const QTextBlock& block, QPointF origin, qreal bottom, const Matches& matches,
                      std::vector<Placed_highlight>& placed) {
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() == 0) return;
    const auto first = std::lower_bound(matches.begin(), matches.end(), block.position(),
                                        [](const Text_range& m, int at) { return m.end <= at; });
    if (first == matches.end() || first->start >= block.position() + block.length()) return;
    origin += layout->position();
    const bool forward = left_to_right(*layout);
    const QString text = block.text();
    // The first row in view: rows go down the block in order.
    const auto rows = std::views::iota(0, layout->lineCount());
    const auto top_row = std::ranges::partition_point(rows, [&](int i) {
        const QTextLine line = layout->lineAt(i);
        return origin.y() + line.y() + line.height() < 0;
    });
    for (int i = top_row == rows.end() ? layout->lineCount() : *top_row; i < layout->lineCount();
         ++i) {
        const QTextLine line = layout->lineAt(i);
        if (origin.y() + line.y() > bottom) break;
        place_on_row(row_of(line, block, text, origin, forward), origin, text, matches, placed);
    }
}

}  // namespace semicalc::qt
