// The console pane's text: pieces of output gathered as the evaluation
// writes them and appended to the document in batches whenever the event
// loop runs, never more than the last max_lines lines held.
#include "shell/qt/console_pane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/text_place.h"
#include "shell/qt/palette.h"
#include "shell/qt/utf8_text.h"

namespace semicalc::qt {

namespace {

// Passes the line feeds of `text`, at most `limit` of them, with memchr,
// which looks at many bytes at a time.  Returns how many it passed;
// `after` is then just past the last of them.
std::size_t pass_line_feeds(std::string_view text, std::size_t limit, const char*& after) {
    std::size_t passed = 0;
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); passed < limit && p != end; ++passed) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (p == nullptr) break;
        after = ++p;
    }
    return passed;
}

// Whether `text` holds a character other than the line feed that
// insertText takes for the end of a block.
bool has_other_block_ends(const QString& text) {
    return text.contains(u'\r') || text.contains(QChar::ParagraphSeparator) ||
           text.contains(QChar(0xfdd0)) || text.contains(QChar(0xfdd1));
}

// insertText makes each line two edits, its text and the block after it,
// and every edit visits all the document's cursors (a walk over a whole
// hash table).  Here a text's lines go in as one edit, then their blocks
// from the last one back: the same blocks and fragments, in the same
// formats, for one edit a line.  The cursor ends at the document's end.
void insert_lines(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    if (has_other_block_ends(text)) {
        cursor.insertText(text, format);
        return;
    }
    QString joined;
    joined.reserve(text.size());
    std::vector<int> ends;  // of each line in `joined`
    for (qsizetype from = 0;;) {
        const qsizetype feed = text.indexOf(u'\n', from);
        if (feed < 0) {
            joined += QStringView(text).sliced(from);
            break;
        }
        joined += QStringView(text).sliced(from, feed - from);
        ends.push_back(static_cast<int>(joined.size()));
        from = feed + 1;
    }
    const QTextBlockFormat block = cursor.blockFormat();
    const int start = cursor.position();
    cursor.insertText(joined, format);
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        cursor.setPosition(start + *end);
        cursor.insertBlock(block, format);
    }
    cursor.movePosition(QTextCursor::End);
}

}  // namespace

Console_pane::Console_pane(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(max_lines);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setAccessibleName(tr("Console"));
    setPlaceholderText(tr("What each evaluation writes to the console appears here."));
}

QColor Console_pane::errorColour() const {
    return error_colour(palette());
}

std::size_t Console_pane::heldBytes() const {
    return pending_bytes_ + document_bytes_;
}

// Counting the document's characters walks its blocks: done once per
// flush, not per write.
void Console_pane::countDocument() {
    document_bytes_ = static_cast<std::size_t>(document()->characterCount()) * sizeof(QChar);
}

void Console_pane::beginEvaluation() {
    rule_due_ = !document()->isEmpty();
    countDocument();
    peak_ = heldBytes();
}

// An evaluation can write millions of pieces: they are only gathered
// here, and one posted flush shows them all.
void Console_pane::write(Stream stream, std::string_view text) {
    if (runs_.empty() || runs_.back().stream != stream || runs_.back().text.size() >= piece_bytes)
        runs_.push_back({stream, {}});
    Run& run = runs_.back();
    run.text.append(text);
    const std::size_t lines = lex::line_feeds(text);
    run.lines += lines;
    pending_bytes_ += text.size();
    pending_lines_ += lines;
    if (pending_lines_ > 2 * static_cast<std::size_t>(max_lines)) dropOldLines(max_lines);
    peak_ = std::max(peak_, heldBytes());
    if (!flush_posted_) {
        flush_posted_ = true;
        QMetaObject::invokeMethod(this, &Console_pane::flush, Qt::QueuedConnection);
    }
}

void Console_pane::endEvaluation() {
    flush();
    runs_.shrink_to_fit();
}

// Only the last lines can stay: keep what follows the newline that has
// `keep` newlines after it, which is the (pending_lines_ - keep)th from the
// start.  Whole pieces go by their counts; only the piece that holds that
// newline is read.
void Console_pane::dropOldLines(std::size_t keep) {
    std::size_t dropped = pending_lines_ - keep;
    auto run = runs_.begin();
    for (; run->lines < dropped; ++run) {
        dropped -= run->lines;
        pending_bytes_ -= run->text.size();
    }
    const char* after = nullptr;
    pass_line_feeds(run->text, dropped, after);
    const auto cut = static_cast<std::size_t>(after - run->text.data());
    run->text.erase(0, cut);
    run->lines -= dropped;
    pending_bytes_ -= cut;
    runs_.erase(runs_.begin(), run);
    pending_lines_ = keep;
}

void Console_pane::flush() {
    flush_posted_ = false;
    if (runs_.empty()) return;
    // With a whole pane of new lines nothing older would stay: dropping it
    // first spares the document trimming it block by block.  The text after
    // the last line feed is a block of its own, empty or not, so of
    // max_lines line feeds the document would trim the first line at once:
    // it is dropped here too.
    if (pending_lines_ >= static_cast<std::size_t>(max_lines)) {
        dropOldLines(max_lines - 1);
        document()->clear();
        rule_due_ = false;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (rule_due_) startEvaluationText(cursor);
    appendRuns(cursor);
    cursor.endEditBlock();
    runs_.clear();
    pending_bytes_ = 0;
    pending_lines_ = 0;
    countDocument();
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

// A rule on a line of its own, also after output that ended mid-line.
void Console_pane::startEvaluationText(QTextCursor& cursor) {
    rule_due_ = false;
    const QTextCharFormat plain;
    if (!cursor.block().text().isEmpty()) cursor.insertText(QStringLiteral("\n"), plain);
    QTextCharFormat rule;
    rule.setForeground(palette().color(QPalette::PlaceholderText));
    cursor.insertText(QString(24, QChar(0x2500)) + u'\n', rule);
}

// A stream's consecutive pieces are one text: a character may be split
// between two of them.
void Console_pane::appendRuns(QTextCursor& cursor) {
    const QTextCharFormat plain;
    QTextCharFormat error;
    error.setForeground(errorColour());
    std::string stretch;
    for (auto run = runs_.begin(); run != runs_.end();) {
        const Stream stream = run->stream;
        auto next = run + 1;
        while (next != runs_.end() && next->stream == stream) ++next;
        std::string_view text = run->text;
        if (next - run > 1) {
            stretch.clear();
            for (; run != next; ++run) stretch += run->text;
            text = stretch;
        }
        insert_lines(cursor, to_qstring(text), stream == Stream::error ? error : plain);
        run = next;
    }
}

// Qt's menu for read-only text, then the pane's own actions (the window
// gives them).
void Console_pane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->addSeparator();
    menu->addActions(actions());
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace semicalc::qt
