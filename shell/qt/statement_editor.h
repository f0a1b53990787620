// The statement view's editor: a QPlainTextEdit that takes pasted and
// dropped content only as plain text, hands dropped files on to be opened,
// shows line numbers in a gutter on its left and each statement's result
// in a margin on its right.
#pragma once

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QRect>
#include <QStringList>
#include <QTextCursor>
#include <memory>
#include <optional>
#include <vector>

#include "shell/qt/match_highlights.h"

class QMimeData;

namespace semicalc::qt {

class Results_margin;

// The local files among what was dropped (on the view or the window), in
// order: they are opened, not inserted.
QStringList local_files(const QMimeData* source);

class Statement_editor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Statement_editor(QWidget* parent = nullptr);

    // The gutter's width for the current line count and font.
    int gutterWidth() const;
    // Puts `text` in place of the whole text, as setPlainText does or (if
    // `undoable`) as one step on the undo stack; returns a cursor after it.
    // The gutter takes the width of the new line count before the text
    // comes in: a new width once the text is in would lay every line out
    // anew, and Qt gives each line of a large text a layout of its own then.
    QTextCursor replaceWholeText(const QString& text, bool undoable);
    QWidget* gutter() const noexcept { return gutter_; }

    // Shows `results` in the margin on the right (not owned; null for
    // none).
    void showResults(Results_margin* results);
    int resultsWidth() const;
    QWidget* resultsStrip() const noexcept { return strip_; }

    // One text of the margin where it is painted, in the strip's
    // coordinates: an entry's (its index), or the notice (index -1).
    struct Placed_result {
        QRect rect;
        QString text;  // elided where the room ends; the notice wraps
        long entry;
        QFont font;
        QColor colour;
    };
    // Every text of the margin in view, top to bottom, left to right.
    std::vector<Placed_result> placedResults() const;

    // Highlights `matches` behind the text in the find colour, the current
    // selection over them (sorted, none inside another; none where null).
    void highlightMatches(std::shared_ptr<const std::vector<Text_range>> matches);
    // The highlights painted in view, in the viewport's coordinates.
    std::vector<Placed_highlight> placedHighlights() const;

signals:
    // Local files dropped on the view, to be opened rather than inserted.
    void filesDropped(const QStringList& paths);
    // The margin's context menu, for the result of entry `entry`.
    void resultMenuRequested(long entry, const QPoint& global_position);

protected:
    // Qt 6.4's text control crashes on the mime data of a clipboard or an
    // X selection that has no owner; the view never hands such data on, and
    // inserts nothing but the plain text of what it gets.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    // Shift+Return (and Shift+Enter) is Return: Qt's own binding would
    // insert a line separator (U+2028), a character that the text's file
    // cannot keep.  A line break is one undo step: on an empty line Qt 6.4
    // first sets the line's format anew, a step of its own that would
    // change nothing.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Line_number_gutter;
    friend class Results_strip;
    void paintGutter(QPaintEvent* event);
    void updateGutterWidth();
    // The gutter and the strip beside the viewport where it is now.
    void placeMargins();
    void paintResults(QPaintEvent* event);
    void underlineHints();
    bool resultsEvent(QEvent* event);
    // The texts of one visual line's entries [first, last), at `top`.
    void placeLine(std::size_t first, std::size_t last, int top, int height,
                   std::vector<Placed_result>& placed) const;
    void styleFor(long entry, QFont& font, QColor& colour) const;
    std::optional<Placed_result> placedAt(const QPoint& point) const;

    QWidget* gutter_;
    QWidget* strip_;
    Results_margin* results_ = nullptr;
    std::shared_ptr<const std::vector<Text_range>> matches_;
    int results_width_ = 0;
    bool placing_margins_ = false;  // setViewportMargins is running
    int coming_lines_ = 0;          // the lines of a text being put in
};

}  // namespace semicalc::qt
