// The results margin's entries: placed from the engine's byte offsets,
// moved with every edit of the document, and marked stale where the edit
// touches their own statement.
#include "shell/qt/results_margin.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <climits>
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
// document holds its line feeds only).  An offset before the last one
// taken stands where that one did.
class Position_walker {
public:
    Position_walker() = default;
    Position_walker(std::string_view text, Line_break line_break)
        : text_(text), crlf_(line_break == Line_break::crlf) {}

    // Each byte counted without a branch, eight at a time where they are
    // ASCII, so that 8 MB take a few milliseconds: every byte but a
    // continuation byte begins a position, a four-byte character's first
    // byte one more.  Offsets stand between characters.
    int at(std::uint64_t offset) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
        const std::size_t end = std::min<std::size_t>(offset, text_.size());
        std::size_t i = byte_;
        int units = 0;
        for (std::uint64_t word; i + 8 <= end; i += 8) {
            std::memcpy(&word, bytes + i, sizeof word);
            if ((word & 0x8080808080808080) != 0) break;
            units += 8;
        }
        for (; i < end; ++i) {
            const unsigned char c = bytes[i];
            units += static_cast<int>((c & 0xC0) != 0x80) + static_cast<int>(c >= 0xF0);
        }
        if (crlf_)
            for (std::size_t j = byte_; j < end; ++j)
                units -= static_cast<int>(bytes[j] == '\r' && j + 1 < text_.size() &&
                                          bytes[j + 1] == '\n');
        byte_ = std::max(byte_, end);
        position_ += units;
        return position_;
    }

private:
    std::string_view text_;
    bool crlf_ = false;
    std::size_t byte_ = 0;
    int position_ = 0;
};

// A statement's bytes: from its start to past its end token, or to the
// text's end where it has none.
struct Byte_span {
    std::uint64_t start;
    std::uint64_t end;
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

// What a showing holds until all its entries are taken.
struct Results_margin::Showing {
    std::string_view text;
    const Evaluation_view& evaluation;
    Source source;
    std::size_t next = 0;  // the result taken next
    std::vector<Entry> entries;
    std::vector<Byte_span> spans;
    std::vector<int> lines;  // each entry's, as a count of line changes
    std::uint64_t last_key = 0;
};

// The entries not placed yet, from `next` on: their statements' bytes in
// a copy of the text they were read from, and how far the edits above them
// have moved them since.
struct Results_margin::Placing {
    std::string text;
    std::vector<Byte_span> spans;  // each entry's
    std::uint64_t error_at = 0;
    Position_walker walk;
    std::size_t next = 0;
    int shift = 0;
};

Results_margin::~Results_margin() = default;

void Results_margin::show(std::string_view text, const Evaluation_view& evaluation, Source source) {
    beginShowing(text, evaluation, source);
    showOn(std::chrono::steady_clock::time_point::max());
}

void Results_margin::beginShowing(std::string_view text, const Evaluation_view& evaluation,
                                  Source source) {
    showing_ = std::make_unique<Showing>(text, evaluation, source);
    const std::size_t count = evaluation.results.size();
    showing_->entries.reserve(count);
    showing_->spans.reserve(count);
    showing_->lines.reserve(count);
}

void Results_margin::stopShowing() noexcept {
    showing_.reset();
}

// The clock is read every thousand entries.
bool Results_margin::showOn(std::chrono::steady_clock::time_point deadline) {
    if (showing_ == nullptr) return true;
    Showing& showing = *showing_;
    const std::vector<Statement_result>& results = showing.evaluation.results;
    for (std::size_t n = 1; showing.next < results.size(); ++n) {
        take(showing, results[showing.next++]);
        if (n % 1024 == 0 && showing.next < results.size() &&
            std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    showTaken();
    return true;
}

// An entry's line is that of the last byte its place is worked out from
// (a value's end token, an error's place), or of a later one taken before.
void Results_margin::take(Showing& showing, const Statement_result& result) {
    const std::uint64_t end = result.kind == Kind::error ? showing.text.size() : result.end;
    showing.entries.push_back({0, 0, 0, result.kind, result.value});
    showing.spans.push_back({result.start, end});
    std::uint64_t key = std::max(showing.last_key, result.start);
    if (result.kind == Kind::value) key = std::max(key, result.end - 1);
    if (result.kind == Kind::error) key = std::max(key, showing.evaluation.error_at);
    key = std::min<std::uint64_t>(key, showing.text.size());
    const char* const from = showing.text.data() + showing.last_key;
    const char* const to = showing.text.data() + key;
    const bool new_line = std::find(from, to, '\n') != to;
    showing.lines.push_back((showing.lines.empty() ? 0 : showing.lines.back()) + int{new_line});
    showing.last_key = key;
}

void Results_margin::showTaken() {
    const std::unique_ptr<Showing> showing = std::move(showing_);
    const Evaluation_view& evaluation = showing->evaluation;
    entries_.swap(showing->entries);
    if (placing_ == nullptr) placing_ = std::make_unique<Placing>();
    Placing& placing = *placing_;
    placing.text.assign(showing->text);  // keeps its room from the last
    placing.spans.swap(showing->spans);
    placing.error_at = evaluation.error_at;
    placing.walk = Position_walker(placing.text, line_break_());
    placing.next = 0;
    placing.shift = 0;
    printed_.clear();
    notice_.clear();
    source_ = showing->source;
    message_ = to_qstring(evaluation.message).trimmed();
    placeHints(showing->text, evaluation, line_break_());
    for (const auto& [index, printed] : evaluation.printed) {
        if (index >= entries_.size()) continue;
        entries_[index].printed = static_cast<int>(printed_.size());
        printed_ << to_qstring(printed).trimmed();
    }
    revision_ = view_->document()->revision();
    // The margin's room is for values, and only Evaluate sets it: a
    // preview, made while the text is being edited, neither narrows nor
    // widens it, which would rewrap the text under the typing.
    if (source_ == Source::evaluated) noteWidestLine(showing->lines);
    emit changed();
}

void Results_margin::placeThrough(int position) const {
    if (placing_ == nullptr) return;
    const Placing& placing = *placing_;
    if (placing.next > 0 && entries_[placing.next - 1].start > position) return;
    while (placing.next < entries_.size()) {
        placeNext();
        if (entries_[placing.next - 1].start > position) return;
    }
}

// A value's last byte is an operator's, one position.  The statement an
// error stopped ends where nobody knows: whatever follows its start may be
// part of it.
void Results_margin::placeNext() const {
    Placing& placing = *placing_;
    const Byte_span span = placing.spans[placing.next];
    Entry& entry = entries_[placing.next++];
    Position_walker& walk = placing.walk;
    entry.start = walk.at(span.start) + placing.shift;
    if (entry.kind == Kind::value) entry.anchor = walk.at(span.end - 1) + placing.shift;
    if (entry.kind == Kind::error) entry.anchor = walk.at(placing.error_at) + placing.shift;
    entry.end = entry.kind == Kind::value ? entry.anchor + 1 : walk.at(span.end) + placing.shift;
    if (entry.kind == Kind::unfinished)
        entry.anchor = last_character(*view_->document(), entry.start, entry.end);
}

std::size_t Results_margin::placedCount() const noexcept {
    return placing_ != nullptr ? placing_->next : 0;
}

const std::vector<Results_margin::Entry>& Results_margin::entries() const {
    placeThrough(INT_MAX);
    return entries_;
}

Results_margin::Values Results_margin::values() const noexcept {
    Values values;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::value) {
            ++values.count;
            values.last = &entry;
        }
    return values;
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

// Each hint's characters, and the count of each statement's hints, found
// by its bytes.
void Results_margin::placeHints(std::string_view text, const Evaluation_view& evaluation,
                                Line_break line_break) {
    hints_.clear();
    Position_walker walk(text, line_break);
    const std::vector<Byte_span>& spans = placing_->spans;
    std::size_t entry = 0;
    for (const lex::Hint& hint : evaluation.hints) {
        const int start = walk.at(hint.offset);
        hints_.push_back(
            {start, std::max(start + 1, walk.at(hint.offset + hint.length)), hint.kind});
        while (entry < spans.size() && spans[entry].end <= hint.offset) ++entry;
        if (entry < spans.size() && spans[entry].start <= hint.offset) ++entries_[entry].hints;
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
    showing_.reset();
    if (entries_.empty() && notice_.isEmpty() && hints_.empty()) return;
    placing_.reset();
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
    showing_.reset();  // its offsets are of the text before
    followHints(position, removed, added);
    if (entries_.empty()) return;
    const int removed_end = position + removed;
    placeThrough(removed_end);
    const int delta = added - removed;
    auto shift = [&](int at) {
        return at < position ? at : at >= removed_end ? at + delta : position;
    };
    auto shift_end = [&](int at) {
        if (removed == 0) return at > position ? at + delta : at;
        return at < position ? at : at >= removed_end ? at + delta : position + added;
    };
    const bool joins = removed == 0 && joins_what_follows(document, position, added);
    const auto placed = entries_.begin() + static_cast<std::ptrdiff_t>(placing_->next);
    auto first = std::partition_point(entries_.begin(), placed,
                                      [&](const Entry& entry) { return entry.end <= position; });
    auto kept = first;
    for (auto entry = first; entry != placed; ++entry) {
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
    forget(kept - entries_.begin(), placed - entries_.begin());
    placing_->shift += delta;  // those not placed lie after the edit
    emit changed();
}

// The entries in [from, to), whose statements an edit removed.
void Results_margin::forget(std::ptrdiff_t from, std::ptrdiff_t to) {
    if (from == to) return;
    entries_.erase(entries_.begin() + from, entries_.begin() + to);
    placing_->spans.erase(placing_->spans.begin() + from, placing_->spans.begin() + to);
    placing_->next -= static_cast<std::size_t>(to - from);
}

std::pair<std::size_t, std::size_t> Results_margin::anchoredIn(int from, int to) const {
    placeThrough(to);
    const auto placed = entries_.begin() + static_cast<std::ptrdiff_t>(placedCount());
    auto by_anchor = [](const Entry& entry, int at) { return entry.anchor < at; };
    const auto first = std::lower_bound(entries_.begin(), placed, from, by_anchor);
    const auto last = std::lower_bound(first, placed, to, by_anchor);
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
    const QTextBlock line = view_->document()->findBlock(position);
    const int line_start = line.position();
    const int line_end = line_start + line.length();
    placeThrough(std::max(position, line_end));
    const auto placed = entries_.begin() + static_cast<std::ptrdiff_t>(placedCount());
    auto after = std::partition_point(entries_.begin(), placed,
                                      [&](const Entry& entry) { return entry.end < position; });
    if (after != placed && after->start <= position) return &*after;
    if (after != entries_.begin() && std::prev(after)->anchor >= line_start)
        return &*std::prev(after);
    if (after != placed && after->anchor < line_end) return &*after;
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
    for (const Entry& entry : entries())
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
    const std::vector<Entry>& all = entries();
    for (auto entry = all.rbegin(); entry != all.rend(); ++entry)
        if (entry->kind == Kind::value) return &*entry;
    return nullptr;
}

}  // namespace semicalc::qt
