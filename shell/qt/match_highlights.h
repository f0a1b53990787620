// Where the find bar's highlights fall on the rows of the statement view.
// Qt draws each extra selection on its own over every row in view, which
// on one long line with thousands of matches in sight takes a second and
// more; the view paints these rectangles itself, only for the rows in
// view, with the geometry Qt gives a selection: the part of the row
// between the edges of its first and last characters, widened to whole
// pixels, or the whole row where the highlight goes on past both ends.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTextBlock>
#include <vector>

namespace semicalc::qt {

// The characters of the text from `start` to `end`.
struct Text_range {
    int start, end;
};

// One highlight as painted: the touching matches it covers on one row,
// and its rectangle.
struct Placed_highlight {
    Text_range range;
    QRectF rect;
};

// The highlights of `matches` (sorted, none inside another, in the
// document's positions) on the rows of `block` that lie between 0 and
// `bottom`, the block's layout drawn at `origin`: touching matches on a
// row are one highlight.
void place_highlights(const QTextBlock& block, QPointF origin, qreal bottom,
                      const std::vector<Text_range>& matches,
                      std::vector<Placed_highlight>& placed);

}  // namespace semicalc::qt
