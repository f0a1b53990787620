// The results margin's entries: placed from the engine's byte offsets,
// moved with every edit of the document, and marked stale where the edit
// touches their own statement.
#include "shell/qt/results_margin.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cstring>
#include <span>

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
// taken stands where that one did; seek and rewind move either way.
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

    // Moves to the first byte whose offset stands at `position` or after,
    // and gives that byte: plain ASCII is stepped over 32 bytes at a time.
    std::size_t seek(int position) {
        while (byte_ > 0 && position_ - unit(byte_ - 1) >= position) {
            --byte_;
            position_ -= unit(byte_);
        }
        if (position_ < position) {
            const std::size_t room = text_.size() - byte_;
            const std::size_t skipped = plain_run(
                byte_, std::min(room, static_cast<std::size_t>(position - position_ - 1)));
            byte_ += skipped;
            position_ += static_cast<int>(skipped);
        }
        for (; byte_ < text_.size() && position_ < position; ++byte_) position_ += unit(byte_);
        return byte_;
    }
    // Moves back to `offset`, before the last one taken.
    void rewind(std::size_t offset) {
        for (; byte_ > offset; --byte_) position_ -= unit(byte_ - 1);
    }
    int position() const noexcept { return position_; }

private:
    // The positions that the byte at `i` begins.
    int unit(std::size_t i) const {
        const auto c = static_cast<unsigned char>(text_[i]);
        const bool carriage_return =
            crlf_ && c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n';
        return static_cast<int>((c & 0xC0) != 0x80) + static_cast<int>(c >= 0xF0) -
               static_cast<int>(carriage_return);
    }
    // How many of the `most` bytes from `i` on, in whole blocks of 32, are
    // one position each: ASCII, and no carriage return in a CR LF text.
    std::size_t plain_run(std::size_t i, std::size_t most) const {
        constexpr std::size_t block = 32;
        constexpr std::uint64_t high = 0x8080808080808080;
        constexpr std::uint64_t ones = 0x0101010101010101;
        const char* bytes = text_.data();
        std::size_t run = 0;
        for (; run + block <= most; run += block) {
            std::uint64_t words[block / 8];
            std::memcpy(words, bytes + i + run, sizeof words);
            std::uint64_t any_high = 0;
            std::uint64_t any_return = 0;
            for (const std::uint64_t word : words) {
                any_high |= word;
                const std::uint64_t returns = word ^ (ones * '\r');
                any_return |= (returns - ones) & ~returns;
            }
            if (((any_high | (crlf_ ? any_return : 0)) & high) != 0) break;
        }
        return run;
    }

    std::string_view text_;
    bool crlf_ = false;
    std::size_t byte_ = 0;
    int position_ = 0;
};

// How far an island reaches: a question further from it than this is
// answered by one of its own, walked to afresh.
constexpr int island_reach = 1 << 16;

// Each statement's hints, the statements taken in text order with their
// bytes: a hint is that of the first statement that ends after its start,
// where it starts within it.
class Hint_counter {
public:
    Hint_counter() = default;
    explicit Hint_counter(std::span<const lex::Hint> hints) : hints_(hints) {}
    // For statements from the one that starts at `start` on.
    Hint_counter(std::span<const lex::Hint> hints, std::uint64_t start)
        : hints_(hints),
          next_(static_cast<std::size_t>(
              std::partition_point(hints.begin(), hints.end(),
                                   [start](const lex::Hint& hint) { return hint.offset < start; }) -
              hints.begin())) {}

    int count(std::uint64_t start, std::uint64_t end) {
        int count = 0;
        for (; next_ < hints_.size() && hints_[next_].offset < end; ++next_)
            count += static_cast<int>(hints_[next_].offset >= start);
        return count;
    }

private:
    std::span<const lex::Hint> hints_;
    std::size_t next_ = 0;
};

// The most characters one line of the margin needs, its values side by
// side two blanks apart, taken an entry at a time.  A value alone on its
// line is never wider than the console's widest form of a double, and is
// not formatted to be measured.  A message takes no room of its own: it is
// cut short in the values' room and told whole in the tooltip.  A hinted
// statement's value is as wide again as its mark and a blank.
class Widest_line {
public:
    using Kind = Statement_result::Kind;

    void add(bool new_line, Kind kind, double value, bool marked) {
        if (new_line) endLine();
        if (++count_ == 1) {
            first_ = {kind, value, marked};
            return;
        }
        if (count_ == 2) addValue(first_);
        addValue({kind, value, marked});
    }
    int widest() {
        endLine();
        return widest_;
    }

private:
    struct Part {
        Kind kind;
        double value;
        bool marked;
    };
    void addValue(const Part& part) {
        if (part.kind != Kind::value) return;
        width_ += (width_ > 0 ? 2 : 0) +
                  static_cast<int>(lex::format_general(part.value).view().size()) +
                  (part.marked ? 2 : 0);
    }
    void endLine() {
        if (count_ == 1 && first_.kind == Kind::value)
            width_ = Results_margin::widest_value + (first_.marked ? 2 : 0);
        widest_ = std::max(widest_, width_);
        count_ = 0;
        width_ = 0;
    }

    std::size_t count_ = 0;  // the entries on the line so far
    Part first_{};
    int width_ = 0;
    int widest_ = 0;
};

// Whether `bytes` hold a line feed: most often found as the first of them,
// where one statement ends its line and the next begins the next.
bool has_line_feed(std::string_view bytes) {
    constexpr std::size_t near = 8;
    for (std::size_t i = 0; i < std::min(near, bytes.size()); ++i)
        if (bytes[i] == '\n') return true;
    return bytes.size() > near && bytes.find('\n', near) != std::string_view::npos;
}

// Where a statement's bytes end: past its end token, or at the text's end
// where an error stopped it.
std::uint64_t end_of(const Statement_result& result, std::string_view text) {
    return result.kind == Statement_result::Kind::error ? text.size() : result.end;
}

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

// The last byte before `end` that is no blank, from `start` on: where the
// text stops, of a statement that has no end.  Blanks as is_blank has
// them, the document's line breaks being the text's line feeds.
std::uint64_t last_character(std::string_view text, std::uint64_t start, std::uint64_t end) {
    const std::string_view statement = text.substr(start, end - start);
    const std::size_t last = statement.find_last_not_of(" \t\r\n");
    return last == std::string_view::npos ? start : start + last;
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

// What a showing holds until all its results are taken.
struct Results_margin::Showing {
    std::string_view text;
    const Evaluation_view& evaluation;
    Source source;
    bool hints_shown;
    std::vector<Statement_result> results;  // those taken
    // The text copied a part at a time, where the showing goes in steps:
    // copied at once, a fresh copy of 50 MB is 20 ms of page faults.
    std::string copy;
    Hint_counter hints{evaluation.hints};
    Widest_line widths;
    std::uint64_t last_key = 0;  // the byte the last entry's line is that of
};

// Entries placed one after another from a result on: where its walk
// through the text stands, and the next result's hints and print.
struct Results_margin::Run {
    Position_walker walk;
    Hint_counter hint_count;
    std::size_t next = 0;
    std::size_t next_printed = 0;
};

// The results not placed yet, from `run.next` on, with a copy of the text
// they were read from, and how far the edits above them have moved them
// since.
struct Results_margin::Placing {
    std::string text;
    std::vector<Statement_result> results;
    std::vector<lex::Hint> hints;
    std::vector<std::size_t> printed;  // by printed_, the results print showed
    std::uint64_t error_at = 0;
    Run run;
    int shift = 0;
};

// Entries placed further down than those placed from the top, for what is
// asked about there (the cursor's line at the end of a large text, the
// lines in view around it), so that those in between are placed only if
// asked for.  It starts two statements before the first that starts at or
// after `from`: what lies before it is of no concern to a question about
// `from` or after.
struct Results_margin::Island {
    int from;                // the least position it answers about
    Position_walker origin;  // at its first result's start
    Run run;
    std::vector<Entry> entries;  // those of results from `first` on
    std::size_t first;
};

Results_margin::~Results_margin() = default;

void Results_margin::show(std::string_view text, const Evaluation_view& evaluation, Source source) {
    beginShowing(text, evaluation, source);
    showOn(std::chrono::steady_clock::time_point::max());
}

void Results_margin::beginShowing(std::string_view text, const Evaluation_view& evaluation,
                                  Source source) {
    showing_ = std::make_unique<Showing>(text, evaluation, source, hints_shown_);
    showing_->results.reserve(evaluation.results.size());
}

void Results_margin::stopShowing() noexcept {
    showing_.reset();
}

// The clock is read every thousand results.
bool Results_margin::showOn(std::chrono::steady_clock::time_point deadline) {
    if (showing_ == nullptr) return true;
    Showing& showing = *showing_;
    const std::vector<Statement_result>& results = showing.evaluation.results;
    constexpr std::size_t step = 1024;
    while (showing.results.size() < results.size()) {
        const std::size_t from = showing.results.size();
        const std::size_t to = std::min(results.size(), from + step);
        take(showing, std::span(results).subspan(from, to - from));
        showing.results.insert(showing.results.end(), results.begin() + from, results.begin() + to);
        if (to < results.size() && std::chrono::steady_clock::now() >= deadline) return false;
    }
    if (deadline != std::chrono::steady_clock::time_point::max() && !copyOn(showing, deadline))
        return false;
    showTaken();
    return true;
}

// The showing's copy of the text, a megabyte at a time, the clock read
// after each.
bool Results_margin::copyOn(Showing& showing, std::chrono::steady_clock::time_point deadline) {
    constexpr std::size_t part = std::size_t{1} << 20;
    showing.copy.reserve(showing.text.size());  // no step copies what it has
    while (showing.copy.size() < showing.text.size()) {
        showing.copy.append(showing.text.substr(showing.copy.size(), part));
        if (showing.copy.size() < showing.text.size() &&
            std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return true;
}

// An entry's line is that of the last byte its place is worked out from
// (a value's end token, an error's place), or of a later one taken before.
void Results_margin::take(Showing& showing, std::span<const Statement_result> results) {
    // Worked on in copies of their own, which stay in registers.
    const std::string_view text = showing.text;
    const std::uint64_t error_at = showing.evaluation.error_at;
    const bool marks = showing.hints_shown && !showing.evaluation.hints.empty();
    std::uint64_t last_key = showing.last_key;
    Hint_counter hints = showing.hints;
    Widest_line widths = showing.widths;
    for (const Statement_result& result : results) {
        std::uint64_t key = std::max(last_key, result.start);
        if (result.kind == Kind::value) key = std::max(key, result.end - 1);
        if (result.kind == Kind::error) key = std::max(key, error_at);
        key = std::min<std::uint64_t>(key, text.size());
        const bool new_line = has_line_feed(text.substr(last_key, key - last_key));
        last_key = key;
        const bool marked = marks && hints.count(result.start, end_of(result, text)) > 0;
        widths.add(new_line, result.kind, result.value, marked);
    }
    showing.last_key = last_key;
    showing.hints = hints;
    showing.widths = widths;
}

void Results_margin::showTaken() {
    const std::unique_ptr<Showing> showing = std::move(showing_);
    const Evaluation_view& evaluation = showing->evaluation;
    entries_.clear();
    island_.reset();
    if (placing_ == nullptr) placing_ = std::make_unique<Placing>();
    Placing& placing = *placing_;
    // Copied at once, the copy keeps its room from the last.
    if (showing->copy.size() == showing->text.size() && !showing->copy.empty())
        placing.text.swap(showing->copy);
    else
        placing.text.assign(showing->text);
    placing.results.swap(showing->results);
    placing.hints = evaluation.hints;
    placing.error_at = evaluation.error_at;
    placing.run = {Position_walker(placing.text, line_break_()), Hint_counter(placing.hints)};
    placing.shift = 0;
    placing.printed.clear();
    printed_.clear();
    for (const auto& [index, printed] : evaluation.printed) {
        if (index >= placing.results.size()) continue;
        placing.printed.push_back(index);
        printed_ << to_qstring(printed).trimmed();
    }
    notice_.clear();
    source_ = showing->source;
    message_ = to_qstring(evaluation.message).trimmed();
    placeHints(showing->text, evaluation);
    revision_ = view_->document()->revision();
    // The margin's room is for values, and only Evaluate sets it: a
    // preview, made while the text is being edited, neither narrows nor
    // widens it, which would rewrap the text under the typing.
    if (source_ == Source::evaluated) widest_line_ = showing->widths.widest();
    emit changed();
}

// Those placed from the top reach an island: it goes, its entries being
// placed again as they are reached.
void Results_margin::placeThrough(int position) const {
    if (placing_ == nullptr) return;
    Placing& placing = *placing_;
    if (!entries_.empty() && entries_.back().start > position) return;
    while (placing.run.next < placing.results.size()) {
        placeNext();
        if (entries_.back().start > position) return;
    }
}

void Results_margin::placeNext() const {
    entries_.push_back(placed(placing_->run));
    if (island_ != nullptr && placing_->run.next > island_->first) island_.reset();
}

// A value's last byte is an operator's, one position.  The statement an
// error stopped ends where nobody knows: whatever follows its start may be
// part of it.
Results_margin::Entry Results_margin::placed(Run& run) const {
    const Placing& placing = *placing_;
    const std::size_t index = run.next++;
    const Statement_result& result = placing.results[index];
    Position_walker& walk = run.walk;
    const int shift = placing.shift;
    Entry entry{walk.at(result.start) + shift, 0, 0, result.kind, result.value};
    if (result.kind == Kind::value) entry.anchor = walk.at(result.end - 1) + shift;
    if (result.kind == Kind::error) entry.anchor = walk.at(placing.error_at) + shift;
    const std::uint64_t end = end_of(result, placing.text);
    if (result.kind == Kind::unfinished) {
        const std::uint64_t last = last_character(placing.text, result.start, end);
        entry.anchor = last > result.start ? walk.at(last + 1) - 1 + shift : entry.start;
    }
    entry.end = result.kind == Kind::value ? entry.anchor + 1 : walk.at(end) + shift;
    entry.hints = run.hint_count.count(result.start, end);
    for (; run.next_printed < placing.printed.size() && placing.printed[run.next_printed] == index;
         ++run.next_printed)
        entry.printed = static_cast<int>(run.next_printed);
    return entry;
}

// The entries that answer about [from, to): those placed from the top,
// placed through `to`, or those of an island that starts near `from` where
// that lies further down, placed through `to`.  Past all those placed from
// the top, every edit lies before `from`, so that the document's positions
// there are the text's moved by the shift.
std::span<const Results_margin::Entry> Results_margin::placedFor(int from, int to) const {
    if (!far(from)) {
        placeThrough(to);
        return entries_;
    }
    if (!answers(from)) beginIsland(from);
    if (island_ == nullptr) {
        placeThrough(to);
        return entries_;
    }
    Island& island = *island_;
    while (island.run.next < placing_->results.size() &&
           (island.entries.empty() || island.entries.back().start <= to))
        island.entries.push_back(placed(island.run));
    return island.entries;
}

// Whether the island answers about `from`: it starts before, and has not
// far to go.
bool Results_margin::answers(int from) const {
    return island_ != nullptr && from >= island_->from &&
           (island_->entries.empty() || from <= island_->entries.back().start + island_reach);
}

// Whether `from` lies past all placed from the top, with more to place.
bool Results_margin::far(int from) const {
    return placing_ != nullptr && placing_->run.next < placing_->results.size() &&
           (entries_.empty() || from > entries_.back().start);
}

// The island for `from`, walked to from the one there was where that is
// near, or else from the last placed from the top; none where it would
// start right after those.
void Results_margin::beginIsland(int from) const {
    const Placing& placing = *placing_;
    const int position = from - placing.shift;
    Position_walker probe =
        island_ != nullptr && position >= island_->origin.position() - island_reach
            ? island_->origin
            : placing.run.walk;
    island_.reset();
    const std::uint64_t byte = probe.seek(position);
    const auto unplaced = placing.results.begin() + static_cast<std::ptrdiff_t>(placing.run.next);
    const auto starting = std::partition_point(
        unplaced, placing.results.end(),
        [byte](const Statement_result& result) { return result.start < byte; });
    if (starting - unplaced < 4) return;
    const auto first = static_cast<std::size_t>(starting - placing.results.begin()) - 2;
    const std::uint64_t start = placing.results[first].start;
    probe.rewind(start);
    const auto printed = std::lower_bound(placing.printed.begin(), placing.printed.end(), first) -
                         placing.printed.begin();
    island_ = std::make_unique<Island>(Island{
        from,
        probe,
        Run{probe, Hint_counter(placing.hints, start), first, static_cast<std::size_t>(printed)},
        {},
        first});
}

// Entries are told by their place among all there are now: those placed
// from the top, then those not placed yet, whose results lie after as many
// as the edits have removed.
std::size_t Results_margin::removed() const noexcept {
    return placing_ != nullptr ? placing_->run.next - entries_.size() : 0;
}

const Results_margin::Entry& Results_margin::entry(std::size_t index) const {
    if (index >= entries_.size() && (island_ == nullptr || index + removed() < island_->first))
        while (entries_.size() <= index) placeNext();
    if (index < entries_.size()) return entries_[index];
    Island& island = *island_;
    const std::size_t at = index + removed() - island.first;
    while (island.entries.size() <= at) island.entries.push_back(placed(island.run));
    return island.entries[at];
}

// The index of an entry that placedFor has given.
std::size_t Results_margin::indexOf(const Entry& entry) const noexcept {
    if (island_ != nullptr && !island_->entries.empty() && &entry >= island_->entries.data() &&
        &entry < island_->entries.data() + island_->entries.size())
        return island_->first + static_cast<std::size_t>(&entry - island_->entries.data()) -
               removed();
    return static_cast<std::size_t>(&entry - entries_.data());
}

const std::vector<Results_margin::Entry>& Results_margin::entries() const {
    placeThrough(INT_MAX);
    return entries_;
}

std::size_t Results_margin::entryCount() const noexcept {
    return entries_.size() +
           (placing_ != nullptr ? placing_->results.size() - placing_->run.next : 0);
}

Results_margin::Values Results_margin::values() const noexcept {
    Values values;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::value) {
            ++values.count;
            values.last = entry.value;
        }
    if (placing_ != nullptr)
        for (auto result =
                 placing_->results.begin() + static_cast<std::ptrdiff_t>(placing_->run.next);
             result != placing_->results.end(); ++result)
            if (result->kind == Kind::value) {
                ++values.count;
                values.last = result->value;
            }
    return values;
}

// Each hint's characters.
void Results_margin::placeHints(std::string_view text, const Evaluation_view& evaluation) {
    hints_.clear();
    Position_walker walk(text, line_break_());
    for (const lex::Hint& hint : evaluation.hints) {
        const int start = walk.at(hint.offset);
        hints_.push_back(
            {start, std::max(start + 1, walk.at(hint.offset + hint.length)), hint.kind});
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
    island_.reset();
    if (entryCount() == 0 && notice_.isEmpty() && hints_.empty()) return;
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
    if (entryCount() == 0) return;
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
    const auto placed = entries_.end();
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
    entries_.erase(kept, entries_.end());
    placing_->shift += delta;  // those not placed lie after the edit
    if (island_ != nullptr) followIsland(*island_, delta);
    emit changed();
}

// An island lies after an edit that has not reached it: it moves whole.
void Results_margin::followIsland(Island& island, int delta) {
    island.from += delta;
    for (Entry& entry : island.entries) {
        entry.start += delta;
        entry.end += delta;
        entry.anchor += delta;
    }
}

std::pair<std::size_t, std::size_t> Results_margin::anchoredIn(int from, int to) const {
    const std::span<const Entry> placed = placedFor(from, to);
    auto by_anchor = [](const Entry& entry, int at) { return entry.anchor < at; };
    const auto first = std::lower_bound(placed.begin(), placed.end(), from, by_anchor);
    const auto last = std::lower_bound(first, placed.end(), to, by_anchor);
    if (first == last) return {0, 0};
    const std::size_t base = indexOf(placed.front());
    return {base + static_cast<std::size_t>(first - placed.begin()),
            base + static_cast<std::size_t>(last - placed.begin())};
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
    if (entryCount() == 0) return nullptr;
    const QTextBlock line = view_->document()->findBlock(position);
    const int line_start = line.position();
    const int line_end = line_start + line.length();
    const std::span<const Entry> entries = placedFor(line_start, std::max(position, line_end));
    const auto placed = entries.end();
    auto after = std::partition_point(entries.begin(), placed,
                                      [&](const Entry& entry) { return entry.end < position; });
    if (after != placed && after->start <= position) return &*after;
    if (after != entries.begin() && std::prev(after)->anchor >= line_start)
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
    for (std::size_t i = first; i < last; ++i) parts << said(entry(i));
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
