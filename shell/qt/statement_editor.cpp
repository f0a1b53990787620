// The statement view's editor: plain-text paste and drop that survive an
// empty clipboard, files dropped to be opened, the line-number gutter and
// the results margin.
#include "shell/qt/statement_editor.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <optional>

#include "shell/qt/accessibility.h"
#include "shell/qt/palette.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/results_margin.h"
#include "shell/qt/statement_file.h"
#include "shell/qt/text_edits.h"

namespace semicalc::qt {

class Line_number_gutter : public QWidget {
public:
    explicit Line_number_gutter(Statement_editor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintGutter(event); }

private:
    Statement_editor* editor_;
};

// The results margin, between the text and the scroll bar.
class Results_strip : public QWidget {
public:
    explicit Results_strip(Statement_editor* editor) : QWidget(editor), editor_(editor) {}

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintResults(event); }
    bool event(QEvent* event) override {
        return editor_->resultsEvent(event) || QWidget::event(event);
    }

private:
    Statement_editor* editor_;
};

namespace {

// Room on either side of the margin's texts, and between two on one line
// in blanks.
constexpr int results_padding = 6;
constexpr int results_gap = 2;

// `colour`, `share` of the way to `towards`: shades that suit the
// palette, light or dark.
QColor blend(const QColor& colour, const QColor& towards, float share) {
    const float keep = 1 - share;
    return QColor::fromRgbF(keep * colour.redF() + share * towards.redF(),
                            keep * colour.greenF() + share * towards.greenF(),
                            keep * colour.blueF() + share * towards.blueF());
}

// Text proper: Qt also offers dropped or copied URLs as text.
bool carries_text(const QMimeData* source) {
    if (source == nullptr) return false;
    const QStringList formats = source->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QStringLiteral("text/plain"));
    });
}

}  // namespace

QStringList local_files(const QMimeData* source) {
    QStringList paths;
    if (source == nullptr || !source->hasUrls()) return paths;
    for (const QUrl& url : source->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

Statement_editor::Statement_editor(QWidget* parent)
    : QPlainTextEdit(parent),
      gutter_(new Line_number_gutter(this)),
      strip_(new Results_strip(this)) {
    strip_->hide();
    gutter_->setAccessibleName(tr("Line numbers"));
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        for (QWidget* margin : {gutter_, strip_}) {
            if (dy != 0)
                margin->scroll(0, dy);
            else
                margin->update(0, rect.y(), margin->width(), rect.height());
        }
        // The results' notice stays at the bottom, whatever scrolls.
        if (dy != 0 && results_ != nullptr && !results_->notice().isEmpty()) strip_->update();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, gutter_, qOverload<>(&QWidget::update));
    updateGutterWidth();
}

bool Statement_editor::canInsertFromMimeData(const QMimeData* source) const {
    return carries_text(source) || !local_files(source).isEmpty();
}

// Pasted or dropped text goes in as the file would come in: a character
// that Open refuses, because the view would turn it into a line break,
// refuses the whole text, with the reason Open gives.
void Statement_editor::insertFromMimeData(const QMimeData* source) {
    if (!carries_text(source)) return;
    const QString text = source->text();
    if (const auto character = first_character_not_kept(text)) {
        // Not inside a drop: the panel is modal.
        QTimer::singleShot(0, this, [this, reason = why_not_kept(tr("It"), *character)] {
            Qt_alert_panel(this).run(tr("The text was not inserted.").toStdString(),
                                     reason.toStdString(), tr("OK").toStdString());
        });
        return;
    }
    if (!text.isEmpty()) textCursor().insertText(text);
}

void Statement_editor::keyPressEvent(QKeyEvent* event) {
    const bool line_break = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!line_break || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QTextCursor step = textCursor();
    step.beginEditBlock();
    QPlainTextEdit::keyPressEvent(&plain);
    step.endEditBlock();
    ensureCursorVisible();  // now that the new line is laid out
    event->setAccepted(plain.isAccepted());
}

void Statement_editor::dropEvent(QDropEvent* event) {
    if (const QStringList paths = local_files(event->mimeData()); !paths.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(paths);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

int Statement_editor::gutterWidth() const {
    const int lines = std::max({1, blockCount(), coming_lines_});
    const int digits = static_cast<int>(QString::number(lines).size());
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(2, digits);
}

QTextCursor Statement_editor::replaceWholeText(const QString& text, bool undoable) {
    coming_lines_ = static_cast<int>(std::min<qsizetype>(text.count(u'\n') + 1, INT_MAX));
    updateGutterWidth();
    QTextCursor cursor;
    if (undoable) {
        cursor = replace_whole_text(*document(), text);
    } else {
        setPlainText(text);
        cursor = textCursor();
    }
    coming_lines_ = 0;
    updateGutterWidth();
    return cursor;
}

// Both margins: the gutter at the left of the frame's contents, the results
// between the viewport and the scroll bar.  New margins resize the
// viewport, whose resize comes back here (Qt hands the viewport's resize
// events to the editor's resizeEvent), and on this Qt a line that rewraps
// as the vertical scroll bar comes and goes resizes it again within the
// same call, without end: the margins are set only when they change and
// never from within their own setting.  Their widths do not depend on the
// scroll bar, so the viewport settles in one pass.
void Statement_editor::updateGutterWidth() {
    if (placing_margins_) return;
    placing_margins_ = true;
    results_width_ = resultsWidth();
    if (const QMargins margins(gutterWidth(), 0, results_width_, 0); margins != viewportMargins())
        setViewportMargins(margins);
    placing_margins_ = false;
    placeMargins();
}

void Statement_editor::placeMargins() {
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), gutterWidth(), area.height());
    const QRect text = viewport()->geometry();
    strip_->setGeometry(text.right() + 1, text.top(), results_width_, text.height());
    strip_->setVisible(results_width_ > 0);
}

void Statement_editor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (placing_margins_)
        placeMargins();  // the viewport, moved by the margins being set
    else
        updateGutterWidth();
}

void Statement_editor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGutterWidth();
    if (event->type() == QEvent::PaletteChange) strip_->update();
}

void Statement_editor::highlightMatches(std::shared_ptr<const std::vector<Text_range>> matches) {
    if (!matches_ && !matches) return;
    matches_ = std::move(matches);
    viewport()->update();
}

// Block by block down the view, as the text is painted.
std::vector<Placed_highlight> Statement_editor::placedHighlights() const {
    std::vector<Placed_highlight> placed;
    if (!matches_ || matches_->empty()) return placed;
    const qreal bottom = viewport()->height();
    QPointF origin = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && origin.y() <= bottom;
         block = block.next()) {
        if (block.isVisible()) place_highlights(block, origin, bottom, *matches_, placed);
        origin.ry() += blockBoundingRect(block).height();
    }
    return placed;
}

// The highlights first, so that the text and its selection go over them.
void Statement_editor::paintEvent(QPaintEvent* event) {
    if (matches_ && !matches_->empty()) {
        QPainter painter(viewport());
        painter.setPen(Qt::NoPen);
        painter.setBrush(match_background(palette()));
        for (const Placed_highlight& highlight : placedHighlights())
            if (highlight.rect.intersects(event->rect())) painter.drawRect(highlight.rect);
    }
    QPlainTextEdit::paintEvent(event);
}

// The numbers of the lines in view, right-aligned, the cursor's line in the
// text colour and the others dimmed.
void Statement_editor::paintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    const QColor background = margin_background(palette());
    painter.fillRect(event->rect(), background);
    painter.setFont(font());
    const int current = textCursor().blockNumber();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.setPen(readable(
                palette().color(block.blockNumber() == current ? QPalette::Text
                                                               : QPalette::PlaceholderText),
                background, palette()));
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

void Statement_editor::showResults(Results_margin* results) {
    if (results_ != nullptr) disconnect(results_, nullptr, this, nullptr);
    results_ = results;
    make_accessible_margin(strip_, results_);
    if (results_ != nullptr)
        connect(results_, &Results_margin::changed, this, [this] {
            if (resultsWidth() != results_width_) updateGutterWidth();
            underlineHints();
            strip_->update();
            // Its items, one a line with an answer, are others now.
            QAccessibleEvent reordered(strip_, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reordered);
        });
    updateGutterWidth();
}

// The hints underlined in their colour, as extra selections beside those
// of others (the find bar's).
void Statement_editor::underlineHints() {
    constexpr int hint_property = QTextFormat::UserProperty + 0x48;
    QList<QTextEdit::ExtraSelection> selections;
    bool underlined = false;
    for (const QTextEdit::ExtraSelection& selection : extraSelections()) {
        const bool hint = selection.format.hasProperty(hint_property);
        underlined = underlined || hint;
        if (!hint) selections << selection;
    }
    if (!underlined && results_->hints().empty()) return;
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(hint_colour(palette()));
    format.setProperty(hint_property, true);
    for (const Results_margin::Hint_mark& hint : results_->hints()) {
        QTextCursor cursor(document());
        cursor.setPosition(hint.start);
        cursor.setPosition(hint.end, QTextCursor::KeepAnchor);
        selections << QTextEdit::ExtraSelection{cursor, format};
    }
    setExtraSelections(selections);
}

// Room for the widest line of results, in steps of four digits so that
// it seldom changes (each change rewraps the text).  The room for one
// value of the console's widest form is kept from the start: the first
// values then need no rewrap of a large text.  The text keeps three
// fifths of what the gutter and the scroll bar leave, whether or not the
// scroll bar shows: where that is too little for the values, they are
// cut short, never the text.
int Statement_editor::resultsWidth() const {
    if (results_ == nullptr) return 0;
    constexpr int widest_value = Results_margin::widest_value;
    const int digits = (std::max(widest_value, results_->widestLine()) + 3) / 4 * 4;
    // Measured as a run of digits: advances may be fractional.
    const int wanted = qCeil(QFontMetricsF(font()).horizontalAdvance(QString(digits, u'0'))) +
                       2 * results_padding + 1;
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int room = contentsRect().width() - gutterWidth() - scroll_bar;
    return std::clamp(room * 2 / 5, 0, wanted);
}

void Statement_editor::styleFor(long entry, QFont& font, QColor& colour) const {
    font = this->font();
    const QPalette& colours = palette();
    colour = colours.color(QPalette::Text);
    if (entry < 0) {
        font.setItalic(true);
        colour =
            readable(colours.color(QPalette::PlaceholderText), margin_background(colours), colours);
        return;
    }
    const Results_margin::Entry& shown = results_->entry(static_cast<std::size_t>(entry));
    // A preview's values in italics and a softer colour: nothing has
    // changed yet.
    if (results_->source() == Results_margin::Source::preview) {
        font.setItalic(true);
        colour = blend(colour, colours.color(QPalette::Base), 0.35f);
    }
    if (results_->marked(shown)) colour = hint_colour(colours);
    if (shown.kind == Results_margin::Kind::error) colour = error_colour(colours);
    if (shown.kind == Results_margin::Kind::unfinished) {
        font.setItalic(true);
        colour = colours.color(QPalette::PlaceholderText);
    }
    if (shown.stale) {
        font.setStrikeOut(true);
        colour = colours.color(QPalette::PlaceholderText);
    }
    colour = readable(colour, margin_background(colours), colours);
}

// The line's texts side by side at the right; where they do not fit, from
// the left as far as they go, the last one cut short.  Entries left out
// are placed with no room, for the line's tooltip.
void Statement_editor::placeLine(std::size_t first, std::size_t last, int top, int height,
                                 std::vector<Placed_result>& placed) const {
    const int room_end = strip_->width() - results_padding;
    const int gap = fontMetrics().horizontalAdvance(QString(results_gap, u' '));
    const std::size_t from = placed.size();
    int total = -gap;
    for (std::size_t i = first; i < last; ++i) {
        Placed_result part{{}, results_->text(results_->entry(i)), static_cast<long>(i), {}, {}};
        styleFor(part.entry, part.font, part.colour);
        const int width = QFontMetrics(part.font).horizontalAdvance(part.text);
        part.rect = QRect(0, top, width, height);
        total += gap + width;
        placed.push_back(part);
    }
    int x = std::max(results_padding, room_end - total);
    for (std::size_t i = from; i < placed.size(); ++i) {
        Placed_result& part = placed[i];
        const int room = room_end - x;
        if (room < part.rect.width())
            part.text =
                QFontMetrics(part.font).elidedText(part.text, Qt::ElideRight, std::max(0, room));
        const int width = room <= 0 ? 0 : std::min(room, part.rect.width());
        part.rect = QRect(x, top, width, height);
        if (width == 0) part.text.clear();
        x += width + gap;
    }
}

std::vector<Statement_editor::Placed_result> Statement_editor::placedResults() const {
    std::vector<Placed_result> placed;
    if (results_ == nullptr || results_width_ == 0) return placed;
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= strip_->height()) {
        const int height = qRound(blockBoundingRect(block).height());
        auto [first, last] =
            results_->anchoredIn(block.position(), block.position() + block.length());
        const QTextLayout* layout = block.layout();
        auto line_of = [&](std::size_t i) {
            return layout->lineForTextPosition(results_->entry(i).anchor - block.position());
        };
        while (block.isVisible() && first < last) {
            const QTextLine line = line_of(first);
            std::size_t end = first + 1;
            while (end < last && line_of(end).lineNumber() == line.lineNumber()) ++end;
            if (line.isValid())
                placeLine(first, end, top + qRound(line.y()), qRound(line.height()), placed);
            first = end;
        }
        top += height;
        block = block.next();
    }
    // The notice on the last lines in view, over whatever is there.
    if (!results_->notice().isEmpty()) {
        Placed_result notice{{}, results_->notice(), -1, {}, {}};
        styleFor(-1, notice.font, notice.colour);
        const int room = strip_->width() - 2 * results_padding;
        const int height =
            QFontMetrics(notice.font)
                .boundingRect(QRect(0, 0, room, strip_->height()), Qt::TextWordWrap, notice.text)
                .height();
        notice.rect = QRect(results_padding, strip_->height() - height, room, height);
        placed.push_back(notice);
    }
    return placed;
}

void Statement_editor::paintResults(QPaintEvent* event) {
    QPainter painter(strip_);
    const QColor background = margin_background(palette());
    painter.fillRect(event->rect(), background);
    painter.setPen(blend(palette().color(QPalette::Text), palette().color(QPalette::Base), 0.8f));
    painter.drawLine(0, event->rect().top(), 0, event->rect().bottom());
    for (const Placed_result& part : placedResults()) {
        if (part.text.isEmpty() || !part.rect.intersects(event->rect())) continue;
        if (part.entry < 0)
            painter.fillRect(part.rect.adjusted(-results_padding + 1, 0, results_padding, 0),
                             background);
        painter.setFont(part.font);
        painter.setPen(part.colour);
        painter.drawText(
            part.rect,
            Qt::AlignLeft | Qt::AlignTop | (part.entry < 0 ? Qt::TextWordWrap : Qt::TextSingleLine),
            part.text);
    }
}

// The text at `point`, or else the last one shown on its line.
std::optional<Statement_editor::Placed_result> Statement_editor::placedAt(
    const QPoint& point) const {
    std::optional<Placed_result> on_line;
    for (Placed_result& part : placedResults()) {
        if (point.y() < part.rect.top() || point.y() > part.rect.bottom()) continue;
        if (part.rect.contains(point)) return part;
        if (!part.text.isEmpty()) on_line = std::move(part);
    }
    return on_line;
}

// Tooltips tell the whole story of every result on the line; the context
// menu is for the result under the mouse.
bool Statement_editor::resultsEvent(QEvent* event) {
    if (results_ == nullptr) return false;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<Placed_result> part = placedAt(help->pos());
        if (!part) {
            QToolTip::hideText();
            return true;
        }
        QStringList story;
        if (part->entry < 0) {
            story << results_->notice();
        } else {
            for (const Placed_result& other : placedResults())
                if (other.entry >= 0 && other.rect.top() == part->rect.top())
                    story << results_->explanation(
                        results_->entry(static_cast<std::size_t>(other.entry)));
        }
        QToolTip::showText(help->globalPos(), story.join(QStringLiteral("\n\n")), strip_);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const std::optional<Placed_result> part = placedAt(menu->pos());
        if (part && part->entry >= 0) emit resultMenuRequested(part->entry, menu->globalPos());
        return true;
    }
    return false;
}

}  // namespace semicalc::qt
