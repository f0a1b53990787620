// The results margin's entries: placed from the engine's byte offsets,
// moved with every edit of the document, and marked stale where the edit
// touches their own statement.
#include "shell/qt/results_margin.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

#include "engine/numbers.h"
#include "shell/qt/hint_text.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/value_text.h"

namespace semicalc::qt {

namespace {

// Byte offsets of the text the engine read, taken in ascending order, as
// positions in the document it came from: a character outside the Basic
// Multilingual Plane is four bytes and two positions, every other
// character one position, and a CR LF text's carriage returns none (the
// document holds its line feeds only).
class Position_walker {
public:
    Position_walker(std::string_view text, Line_break line_break)
        : text_(text), crlf_(line_break == Line_break::crlf), plain_(is_plain(text, crlf_)) {}

    int at(std::uint64_t offset) { return plain_ ? plain_at(offset) : counted_at(offset); }
    // The line feeds passed so far.
    int lines() const noexcept { return lines_; }

private:
    // Whether each byte of `text` is a position of its own: ASCII, and no
    // carriage return where those are dropped.  One pass of word-wide ORs.
    static bool is_plain(std::string_view text, bool crlf) {
        std::uint64_t seen = 0;
        std::size_t i = 0;
        for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
            std::memcpy(&word, text.data() + i, sizeof word);
            seen |= word;
        }
        for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
        return (seen & 0x8080808080808080) == 0 &&
               !(crlf && text.find('\r') != std::string_view::npos);
    }

    // Positions are offsets; only the line feeds are counted, with memchr.
    int plain_at(std::uint64_t offset) {
        const std::size_t end = std::min<std::size_t>(offset, text_.size());
        const char* const last = text_.data() + end;
        for (const char* p = text_.data() + byte_; p < last; ++lines_) {
            p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(last - p)));
            if (p == nullptr) break;
            ++p;
        }
        byte_ = std::max(byte_, end);
        position_ = static_cast<int>(byte_);
        return position_;
    }

    // Each byte counted without a branch, eight at a time where they are
    // ASCII, so that 8 MB take a few milliseconds: every byte but a
    // continuation byte begins a position, a four-byte character's first
    // byte one more.  Offsets stand between characters.
    int counted_at(std::uint64_t offset) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
        const std::size_t end = std::min<std::size_t>(offset, text_.size());
        std::size_t i = byte_;
        int units = 0;
        int lines = 0;
        constexpr std::uint64_t high = 0x8080808080808080;
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
        for (std::uint64_t word; i + 8 <= end; i += 8) {
            std::memcpy(&word, bytes + i, sizeof word);
            if ((word & high) != 0) break;
            // A byte of 0x80 where `word` has a line feed.
            const std::uint64_t other = word ^ 0x0A0A0A0A0A0A0A0A;
            const std::uint64_t feeds = ~(((other & low7) + low7) | other | low7);
            units += 8;
            // The 0x80 bits as ones, summed into the top byte.
            lines += static_cast<int>(((feeds >> 7) * 0x0101010101010101) >> 56);
        }
        for (; i < end; ++i) {
            const unsigned char c = bytes[i];
            units += static_cast<int>((c & 0xC0) != 0x80) + static_cast<int>(c >= 0xF0);
            lines += static_cast<int>(c == '\n');
        }
        if (crlf_)
            for (std::size_t j = byte_; j < end; ++j)
                units -= static_cast<int>(bytes[j] == '\r' && j + 1 < text_.size() &&
                                          bytes[j + 1] == '\n');
        byte_ = std::max(byte_, end);
        position_ += units;
        lines_ += lines;
        return position_;
    }

    std::string_view text_;
    bool crlf_;
    bool plain_;
    std::size_t byte_ = 0;
    int position_ = 0;
    int lines_ = 0;
};

bool is_blank(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == u'\r';
}

// Whether text inserted right before a statement's first character changes
// the statement: not if it is blanks, or ends a statement of its own.
bool joins_what_follows(const QTextDocument& document, int position, int added) {
    for (int at = position + added - 1; at >= position; --at) {
        const QChar c = document.characterAt(at);
        if (!is_blank(c)) return c != u';';
    }
    return false;
}

// The last character before `end` that is not blank, from `start` on.
int last_character(const QTextDocument& document, int start, int end) {
    int at = end - 1;
    while (at > start && is_blank(document.characterAt(at))) --at;
    return std::max(start, at);
}

}  // namespace

Results_margin::Results_margin(QPlainTextEdit* view, std::function<Line_break()> line_break)
    : QObject(view), view_(view), line_break_(std::move(line_break)) {
    connect(view->document(), &QTextDocument::contentsChange, this, &Results_margin::follow);
    connect(this, &Results_margin::changed, this, [this] { line_answers_stale_ = true; });
    revision_ = view->document()->revision();
}

void Results_margin::statementsEvaluated(std::string_view text, const Evaluation_view& evaluation) {
    show(text, evaluation, Source::evaluated);
}

// What a showing holds until all its entries are placed.
struct Results_margin::Placing {
    std::string_view text;
    const Evaluation_view& evaluation;
    Source source;
    Position_walker walk;
    std::size_t next = 0;  // the result placed next
    std::vector<Entry> entries;
    std::vector<int> lines;  // each entry's, in line feeds
};

Results_margin::~Results_margin() = default;

void Results_margin::show(std::string_view text, const Evaluation_view& evaluation, Source source) {
    beginShowing(text, evaluation, source);
    showOn(std::chrono::steady_clock::time_point::max());
}

void Results_margin::beginShowing(std::string_view text, const Evaluation_view& evaluation,
                                  Source source) {
    placing_ =
        std::make_unique<Placing>(text, evaluation, source, Position_walker(text, line_break_()));
    placing_->entries.reserve(evaluation.results.size());
    placing_->lines.reserve(evaluation.results.size());
}

void Results_margin::stopShowing() noexcept {
    placing_.reset();
}

// The clock is read every thousand entries: one takes some 20 ns.
bool Results_margin::showOn(std::chrono::steady_clock::time_point deadline) {
    if (placing_ == nullptr) return true;
    Placing& placing = *placing_;
    const std::vector<Statement_result>& results = placing.evaluation.results;
    for (std::size_t n = 1; placing.next < results.size(); ++n) {
        place(placing, results[placing.next++]);
        if (n % 1024 == 0 && placing.next < results.size() &&
            std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    showPlaced();
    return true;
}

void Results_margin::place(Placing& placing, const Statement_result& result) {
    Position_walker& walk = placing.walk;
    Entry entry{walk.at(result.start), 0, 0, result.kind, result.value};
    if (result.kind == Kind::value) entry.anchor = walk.at(result.end - 1);
    if (result.kind == Kind::error) entry.anchor = walk.at(placing.evaluation.error_at);
    placing.lines.push_back(walk.lines());
    // A value's last byte is an operator's, one position.  The
    // statement an error stopped ends where nobody knows: whatever
    // follows its start may be part of it.
    if (result.kind == Kind::value)
        entry.end = entry.anchor + 1;
    else
        entry.end = walk.at(result.kind == Kind::error ? placing.text.size() : result.end);
    if (result.kind == Kind::unfinished)
        entry.anchor = last_character(*view_->document(), entry.start, entry.end);
    placing.entries.push_back(entry);
}

void Results_margin::showPlaced() {
    const std::unique_ptr<Placing> placing = std::move(placing_);
    const Evaluation_view& evaluation = placing->evaluation;
    entries_.swap(placing->entries);
    printed_.clear();
    notice_.clear();
    source_ = placing->source;
    message_ = to_qstring(evaluation.message).trimmed();
    placeHints(placing->text, evaluation);
    for (const auto& [index, printed] : evaluation.printed) {
        if (index >= entries_.size()) continue;
        entries_[index].printed = static_cast<int>(printed_.size());
        printed_ << to_qstring(printed).trimmed();
    }
    revision_ = view_->document()->revision();
    // The margin's room is for values, and only Evaluate sets it: a
    // preview, made while the text is being edited, neither narrows nor
    // widens it, which would rewrap the text under the typing.
    if (source_ == Source::evaluated) noteWidestLine(placing->lines);
    emit changed();
}

// Entries on one line are shown side by side, two blanks apart.  `lines`
// holds each entry's line, counted in the text's line feeds, which are the
// document's line breaks but for the rare line separator: close enough for
// a width.  A value alone on its line is never wider than the console's
// widest form of a double, and is not formatted to be measured.  A
// message takes no room of its own: it is cut short in the values' room
// and told whole in the tooltip.
void Results_margin::noteWidestLine(const std::vector<int>& lines) {
    widest_line_ = 0;
    for (std::size_t first = 0; first < entries_.size();) {
        std::size_t end = first + 1;
        while (end < entries_.size() && lines[end] == lines[first]) ++end;
        int width = 0;
        if (end - first == 1 && entries_[first].kind == Kind::value) {
            width = widest_value + (marked(entries_[first]) ? 2 : 0);
        } else {
            for (std::size_t i = first; i < end; ++i)
                if (entries_[i].kind == Kind::value)
                    width += (width > 0 ? 2 : 0) + valueLength(entries_[i]);
        }
        widest_line_ = std::max(widest_line_, width);
        first = end;
    }
}

// Each hint's characters, and the count of each statement's hints.
void Results_margin::placeHints(std::string_view text, const Evaluation_view& evaluation) {
    hints_.clear();
    Position_walker walk(text, line_break_());
    auto entry = entries_.begin();
    for (const lex::Hint& hint : evaluation.hints) {
        const int start = walk.at(hint.offset);
        hints_.push_back(
            {start, std::max(start + 1, walk.at(hint.offset + hint.length)), hint.kind});
        while (entry != entries_.end() && entry->end <= start) ++entry;
        if (entry != entries_.end() && entry->start <= start) ++entry->hints;
    }
}

const std::vector<Results_margin::Hint_mark>& Results_margin::hints() const noexcept {
    static const std::vector<Hint_mark> none;
    return hints_shown_ ? hints_ : none;
}

void Results_margin::setHintsShown(bool shown) {
    if (shown == hints_shown_) return;
    hints_shown_ = shown;
    emit changed();
}

// Hints move with the text; one whose characters an edit touches goes.
void Results_margin::followHints(int position, int removed, int added) {
    const int removed_end = position + removed;
    const int delta = added - removed;
    std::erase_if(hints_, [&](Hint_mark& hint) {
        if (hint.end <= position) return false;
        if (hint.start < removed_end || (removed == 0 && hint.start < position)) return true;
        hint.start += delta;
        hint.end += delta;
        return false;
    });
}

void Results_margin::clear() {
    placing_.reset();
    if (entries_.empty() && notice_.isEmpty() && hints_.empty()) return;
    hints_.clear();
    entries_.clear();
    printed_.clear();
    notice_.clear();
    widest_line_ = 0;
    emit changed();
}

void Results_margin::setNotice(const QString& notice) {
    if (notice == notice_) return;
    notice_ = notice;
    emit changed();
}

// An edit moves the entries after it and marks those whose statement it
// touches; those whose whole text it removes go.  A change of formats
// alone (the highlighter's) leaves the revision as it was.
void Results_margin::follow(int position, int removed, int added) {
    const QTextDocument& document = *view_->document();
    if (document.revision() == revision_) return;
    revision_ = document.revision();
    placing_.reset();  // its offsets are of the text before
    followHints(position, removed, added);
    if (entries_.empty()) return;
    const int removed_end = position + removed;
    const int delta = added - removed;
    auto shift = [&](int at) {
        return at < position ? at : at >= removed_end ? at + delta : position;
    };
    auto shift_end = [&](int at) {
        if (removed == 0) return at > position ? at + delta : at;
        return at < position ? at : at >= removed_end ? at + delta : position + added;
    };
    const bool joins = removed == 0 && joins_what_follows(document, position, added);
    auto first = std::partition_point(entries_.begin(), entries_.end(),
                                      [&](const Entry& entry) { return entry.end <= position; });
    auto kept = first;
    for (auto entry = first; entry != entries_.end(); ++entry) {
        Entry moved = *entry;
        if (removed > 0 && position <= moved.start && moved.end <= removed_end) continue;
        const bool touched = removed > 0 ? position < moved.end && removed_end > moved.start
                                         : (moved.start < position && position < moved.end) ||
                                               (position == moved.start && joins);
        moved.stale = moved.stale || touched;
        moved.start = shift(moved.start);
        moved.end = std::max(shift_end(moved.end), moved.start);
        moved.anchor =
            std::clamp(shift(moved.anchor), moved.start, std::max(moved.start, moved.end - 1));
        *kept++ = moved;
    }
    entries_.erase(kept, entries_.end());
    emit changed();
}

std::pair<std::size_t, std::size_t> Results_margin::anchoredIn(int from, int to) const {
    auto by_anchor = [](const Entry& entry, int at) { return entry.anchor < at; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), from, by_anchor);
    const auto last = std::lower_bound(first, entries_.end(), to, by_anchor);
    return {static_cast<std::size_t>(first - entries_.begin()),
            static_cast<std::size_t>(last - entries_.begin())};
}

// A hinted statement's value is as wide again as its mark and a blank.
int Results_margin::valueLength(const Entry& entry) const {
    return static_cast<int>(lex::format_general(entry.value).view().size()) +
           (marked(entry) ? 2 : 0);
}

// A hinted statement's value carries the hints' mark.
QString Results_margin::text(const Entry& entry) const {
    switch (entry.kind) {
        case Kind::value:
            return marked(entry) ? hint_mark() + u' ' + value_text(entry.value)
                                 : value_text(entry.value);
        case Kind::error:
            return message_;
        case Kind::unfinished:
            return tr("unfinished");
    }
    return {};
}

QString Results_margin::explanation(const Entry& entry) const {
    QStringList lines;
    switch (entry.kind) {
        case Kind::value:
            lines << value_text(entry.value);
            if (const QString exact = value_text(entry.value, true); exact != lines.back())
                lines << tr("Exactly %1").arg(exact);
            break;
        case Kind::error:
            lines << tr("Error: %1").arg(message_);
            break;
        case Kind::unfinished:
            // "end of evalulation." is the console's own text, kept as it is.
            lines << tr(
                "Unfinished: the text ends before a “;” ends this statement, and "
                "the console says “end of evalulation.”");
            break;
    }
    lines << tr("Statement: %1").arg(statementText(entry));
    if (marked(entry))
        for (const Hint_mark& hint : hints_)
            if (hint.start >= entry.start && hint.start < entry.end)
                lines
                    << tr("Hint: %1. %2").arg(hint_message(hint.kind), hint_explanation(hint.kind));
    if (entry.printed >= 0) lines << tr("print would show: %1").arg(printed_[entry.printed]);
    if (source_ == Source::preview)
        lines << tr("A preview: nothing has changed. Evaluate to apply it.");
    if (entry.stale) lines << tr("Stale: the statement has changed since.");
    return lines.join(u'\n');
}

// The statement's text as it stands now, on one line, cut short where it
// is long.  Where an error stopped it, it is taken to end at its ";".
QString Results_margin::statementText(const Entry& entry) const {
    constexpr int longest = 80;
    const QTextDocument& document = *view_->document();
    QString text;
    for (int at = entry.start; at < entry.end && text.size() <= longest; ++at) {
        const QChar c = document.characterAt(at);
        text += is_blank(c) ? QChar(u' ') : c;
        if (entry.kind == Kind::error && c == u';') break;
    }
    text = text.simplified();
    if (text.size() > longest) text = text.left(longest - 1) + QChar(0x2026);
    return text;
}

const Results_margin::Entry* Results_margin::at(int position) const {
    if (entries_.empty()) return nullptr;
    auto after = std::partition_point(entries_.begin(), entries_.end(),
                                      [&](const Entry& entry) { return entry.end < position; });
    if (after != entries_.end() && after->start <= position) return &*after;
    const QTextBlock line = view_->document()->findBlock(position);
    const int line_start = line.position();
    const int line_end = line_start + line.length();
    if (after != entries_.begin() && std::prev(after)->anchor >= line_start)
        return &*std::prev(after);
    if (after != entries_.end() && after->anchor < line_end) return &*after;
    return nullptr;
}

// What a screen reader says for one entry: the hint's mark is not said,
// the hints are, after the line's answers.
QString Results_margin::said(const Entry& entry) const {
    QString said = entry.kind == Kind::value ? value_text(entry.value) : text(entry);
    if (source_ == Source::preview && entry.kind == Kind::value) said = tr("preview %1").arg(said);
    if (entry.stale) said = tr("%1 (changed since)").arg(said);
    return said;
}

QString Results_margin::said(const Hint_mark& hint) const {
    return tr("hint: %1").arg(hint_message(hint.kind));
}

const std::vector<Results_margin::Line_answer>& Results_margin::lineAnswers() const {
    if (!line_answers_stale_) return line_answers_;
    line_answers_.clear();
    const QTextDocument& document = *view_->document();
    std::vector<Line_answer> parts;
    for (const Entry& entry : entries_)
        parts.push_back({document.findBlock(entry.anchor).blockNumber() + 1, said(entry)});
    // A line's hints after its answers.
    if (hints_shown_)
        for (const Hint_mark& hint : hints_)
            parts.push_back({document.findBlock(hint.start).blockNumber() + 1, said(hint)});
    std::stable_sort(
        parts.begin(), parts.end(),
        [](const Line_answer& one, const Line_answer& other) { return one.line < other.line; });
    for (Line_answer& part : parts) {
        if (!line_answers_.empty() && line_answers_.back().line == part.line)
            line_answers_.back().text += QStringLiteral(", ") + part.text;
        else
            line_answers_.push_back(std::move(part));
    }
    line_answers_stale_ = false;
    return line_answers_;
}

// The answers and hints of the one line, without the whole list: the
// cursor's line is told after every change, and a large text has hundreds
// of thousands of entries.
QString Results_margin::answerAt(int position) const {
    const QTextBlock line = view_->document()->findBlock(position);
    const int from = line.position();
    const int to = from + line.length();
    const auto [first, last] = anchoredIn(from, to);
    QStringList parts;
    for (std::size_t i = first; i < last; ++i) parts << said(entries_[i]);
    if (hints_shown_)
        for (auto hint =
                 std::lower_bound(hints_.begin(), hints_.end(), from,
                                  [](const Hint_mark&mark, int at) { return mark.start < at; });
             hint != hints_.end() && hint->start < to; ++hint)
            parts << said(*hint);
    return parts.join(QStringLiteral(", "));
}

const Results_margin::Entry* Results_margin::lastValue() const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (entry->kind == Kind::value) return &*entry;
    return nullptr;
}

}  // namespace semicalc::qt
