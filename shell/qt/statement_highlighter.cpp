// The statement view's highlighter: the text through the engine's own
// scanner (LexInput, with a Scan_observer for what it drops) rather than a
// second grammar, so the colours and marks say exactly what evaluation
// will read.
#include "shell/qt/statement_highlighter.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <deque>
#include <istream>
#include <streambuf>
#include <string>

#include "engine/functions.h"
#include "engine/lexer.h"
#include "shell/qt/palette.h"

namespace semicalc::qt {

namespace {

using Kind = Statement_highlighter::Kind;
using Span = Statement_highlighter::Span;

// The document from a position on as the engine's UTF-8 text, read a line
// at a time as the scanner asks, and the character position of each byte.
class Document_reader : public std::streambuf {
public:
    Document_reader(const QTextDocument& document, int from)
        : block_(document.findBlock(from)), skip_(from - block_.position()), next_char_(from) {}

    // The character position of the byte at `offset` from the start.
    int position(std::uint64_t offset) const {
        for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk)
            if (offset >= chunk->byte_base) {
                const std::size_t at = static_cast<std::size_t>(offset - chunk->byte_base);
                return at < chunk->positions.size() ? chunk->positions[at] : next_char_;
            }
        return next_char_;
    }

    // Lets go of the text before `offset`; the last chunk read stays.
    void forgetBefore(std::uint64_t offset) {
        while (chunks_.size() > 1 && chunks_[1].byte_base <= offset) chunks_.pop_front();
    }

    // The byte at `offset` from the start, of those read.
    char byte(std::uint64_t offset) const {
        for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk)
            if (offset >= chunk->byte_base) {
                const std::size_t at = static_cast<std::size_t>(offset - chunk->byte_base) + 1;
                return at < chunk->bytes.size() ? chunk->bytes[at] : '\0';
            }
        return '\0';
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (!block_.isValid()) return traits_type::eof();
        QString text = block_.text().mid(skip_);
        text.replace(QChar::LineSeparator, u'\n');
        skip_ = 0;
        block_ = block_.next();
        Chunk& chunk = chunks_.emplace_back();
        chunk.byte_base = bytes_read_;
        // The previous chunk's last byte stays in front, for the scanner's
        // one-byte put-back.
        const char last = chunks_.size() > 1 ? chunks_[chunks_.size() - 2].bytes.back() : '\0';
        chunk.bytes = std::string(1, last) + text.toStdString();
        if (block_.isValid()) chunk.bytes += '\n';
        chunk.positions.reserve(chunk.bytes.size());
        int current = next_char_;
        for (std::size_t i = 1; i < chunk.bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(chunk.bytes[i]);
            if ((byte & 0xC0) != 0x80) {  // a character's first byte
                current = next_char_;
                next_char_ += byte >= 0xF0 ? 2 : 1;  // beyond the BMP: two UTF-16 units
            }
            chunk.positions.push_back(current);
        }
        bytes_read_ += chunk.bytes.size() - 1;
        char* begin = chunk.bytes.data();
        setg(begin, begin + 1, begin + chunk.bytes.size());
        if (gptr() == egptr()) return underflow();
        return traits_type::to_int_type(*gptr());
    }

private:
    struct Chunk {
        std::uint64_t byte_base = 0;
        std::string bytes;
        std::vector<int> positions;  // of bytes[1...]
    };
    QTextBlock block_;
    int skip_;
    int next_char_;  // the position after the last byte read
    std::uint64_t bytes_read_ = 0;
    std::deque<Chunk> chunks_;
};

// Collects what the scanner drops, in bytes.
class Drop_collector : public lex::Scan_observer {
public:
    struct Drop {
        std::uint64_t offset, length;
        Kind kind;
    };
    void unrecognized(std::uint64_t offset) override { add({offset, 1, Kind::unrecognized}); }
    void dropped_letter(std::uint64_t offset) override { add({offset, 1, Kind::dropped}); }
    void truncated(std::uint64_t offset, std::uint64_t length) override {
        add({offset, length, Kind::truncated});
    }
    std::vector<Drop> drops;

private:
    void add(Drop drop) {
        if (drop.length > 0) drops.push_back(drop);
    }
};

// The spans whose characters overlap [from, to), in order.
struct Span_range {
    std::vector<Span>::const_iterator first, last;
    auto begin() const { return first; }
    auto end() const { return last; }
    std::ptrdiff_t size() const { return last - first; }
};

Span_range overlapping(const std::vector<Span>& spans, int from, int to) {
    const auto first =
        std::lower_bound(spans.begin(), spans.end(), from,
                         [](const Span& span, int at) { return span.start + span.length <= at; });
    const auto last = std::lower_bound(first, spans.end(), to,
                                       [](const Span& span, int at) { return span.start < at; });
    return {first, last};
}

// The first span that ends after `position`.
std::vector<Span>::iterator first_ending_after(std::vector<Span>& spans, int position) {
    return std::lower_bound(spans.begin(), spans.end(), position, [](const Span& span, int at) {
        return span.start + span.length <= at;
    });
}

std::vector<Span>::iterator first_starting_at(std::vector<Span>& spans, int position) {
    return std::lower_bound(spans.begin(), spans.end(), position,
                            [](const Span& span, int at) { return span.start < at; });
}

QString text_of(const QTextDocument& document, const Span& span) {
    QString text;
    for (int i = span.start; i < span.start + span.length; ++i)
        if (document.characterAt(i) != QChar::ParagraphSeparator) text += document.characterAt(i);
    return text;
}

bool starts_a_span(std::vector<Span>& spans, int position) {
    const auto span = first_starting_at(spans, position);
    return span != spans.end() && span->start == position;
}

// Puts `by` in place of the spans that start in [from, stop); returns the
// end of the spans taken out or put in, `from` if none.  A long scan (a
// load, a slice) that needs more room makes it at once for `expected`
// spans, what the whole text will likely hold, and an eighth more, so that
// neither the slices after it nor the keystrokes after those move every
// span again: each move holds the old array and the new one at once.
int replace_spans(std::vector<Span>& spans, int from, int stop, const std::vector<Span>& by,
                  std::size_t expected) {
    int changed_to = from;
    const auto first = first_starting_at(spans, from);
    const auto last = first_starting_at(spans, stop);
    if (first != last)
        changed_to = std::max(changed_to, std::prev(last)->start + std::prev(last)->length);
    if (!by.empty()) changed_to = std::max(changed_to, by.back().start + by.back().length);
    const std::size_t needed = spans.size() - static_cast<std::size_t>(last - first) + by.size();
    if (by.size() > 4096 && needed > spans.capacity()) {
        const std::size_t room = std::max(needed, expected);
        spans.reserve(room + room / 8);
        return replace_spans(spans, from, stop, by, 0);  // the iterators moved
    }
    const auto at = spans.erase(first, last);
    spans.insert(at, by.begin(), by.end());
    return changed_to;
}

// The spans a text of `characters` will likely hold, from the `spans` that
// its first `scanned` characters gave.
std::size_t expected_spans(std::size_t spans, int scanned, int characters) {
    if (scanned <= 0 || scanned >= characters) return spans;
    return static_cast<std::size_t>(static_cast<double>(spans) * characters / scanned);
}

Kind call_kind(const std::string& name) {
    return functions.count(name) ? Kind::call : Kind::unknown_call;
}

Kind kind_of(const lex::Token& token) {
    if (token.type == lex::Token_type::Name) return Kind::name;
    if (token.type == lex::Token_type::Digit) return Kind::number;
    return Kind::op;
}

// One run of the engine's scanner over the document from a token start:
// the tokens it reads and the input it drops, as spans in character
// positions.  Drops are placed as they come, so that the text read before
// the current token can be let go.
class Span_scan {
public:
    Span_scan(const QTextDocument& document, int from)
        : document_(document), reader_(document, from), stream_(&reader_), scanner_(stream_) {
        scanner_.watch(&drops_, true);
    }

    // Reads the next token; false at the end of the text, where a NUL byte
    // the scanner stopped at is noted.
    bool next() {
        scanner_.advance();  // lines and columns uncounted: only offsets are used
        token_ = &scanner_.current();
        if (token_->type != lex::Token_type::End) return true;
        if (scanner_.offset() > 0) {
            const int last = reader_.position(scanner_.offset() - 1);
            if (document_.characterAt(last) == QChar::Null) nul_ = last;
        }
        return false;
    }

    int tokenStart() const { return reader_.position(scanner_.token_offset()); }

    // A name followed by "(" is a call.
    void markCall() {
        if (token_->text == "(" && !tokens.empty() && tokens.back().kind == Kind::name)
            tokens.back().kind = call_kind(previous_name_);
    }

    // Takes the token read, which starts at `start`, as a span.
    void keep(int start) {
        previous_name_ = token_->type == lex::Token_type::Name ? token_->text : std::string();
        const int end = std::max(endOf(scanner_.token_offset(), scanner_.offset()), start + 1);
        tokens.push_back({start, end - start, kind_of(*token_)});
        if (tokens.size() % 256 == 0) {
            placeDrops();
            reader_.forgetBefore(scanner_.token_offset());
        }
    }

    // The marks of a scan that stopped at `stop`: its drops before it, and
    // last the NUL byte it ended at.
    void finish(int stop) {
        placeDrops();
        while (!marks.empty() && marks.back().start >= stop) marks.pop_back();
        if (nul_ >= 0) marks.push_back({nul_, 1, Kind::nul});
    }

    std::vector<Span> tokens;
    std::vector<Span> marks;

private:
    // A token's end may lie after line feeds the scanner skipped looking on.
    int endOf(std::uint64_t start, std::uint64_t end) const {
        while (end > start + 1 && reader_.byte(end - 1) == '\n') --end;
        return reader_.position(end);
    }

    void placeDrops() {
        for (; placed_ < drops_.drops.size(); ++placed_) {
            const auto& drop = drops_.drops[placed_];
            const int start = reader_.position(drop.offset);
            int end = reader_.position(drop.offset + drop.length);
            if (end == start) end = start + 1;  // inside one character
            // Each byte of a character outside ASCII is its own drop; mark
            // the character once.
            if (!marks.empty() && marks.back().start + marks.back().length > start) continue;
            marks.push_back({start, end - start, drop.kind});
        }
    }

    const QTextDocument& document_;
    Document_reader reader_;
    std::istream stream_;
    lex::LexInput scanner_;
    Drop_collector drops_;
    const lex::Token* token_ = nullptr;
    std::string previous_name_;  // the last token kept, if a name
    std::size_t placed_ = 0;     // of the drops
    int nul_ = -1;               // where the scanner stopped at a NUL byte
};

}  // namespace

Statement_highlighter::Statement_highlighter(QPlainTextEdit* view) : QObject(view), view_(view) {
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &Statement_highlighter::runSlice);
    connect(view->document(), &QTextDocument::contentsChange, this,
            &Statement_highlighter::changed);
    viewport_ = view->viewport();
    viewport_->installEventFilter(this);  // tooltips
    view->installEventFilter(this);       // palette and font changes
    updateFormats();
}

// The spans over the removed text go, those after it move; the scan
// restarts at the token before the first one the edit touches (its look
// past its end may see the edit) and is done at once if it resyncs soon.
void Statement_highlighter::changed(int position, int removed, int added) {
    if (applying_) return;
    const int delta = added - removed;
    auto shift = [&](int at) {
        if (at < position || at == INT_MAX) return at;
        return std::max(position, at + delta);
    };
    window_from_ = shift(window_from_);
    window_to_ = shift(window_to_);
    lit_from_ = shift(lit_from_);
    lit_to_ = shift(lit_to_);
    for (int& line : lit_lines_) line = shift(line);
    for (std::vector<Span>* spans : {&tokens_, &marks_}) {
        const auto first = first_ending_after(*spans, position);
        const auto last = first_starting_at(*spans, position + removed);
        for (auto span = last; span != spans->end(); ++span) span->start += delta;
        spans->erase(first, std::max(first, last));
    }
    const auto touched = first_ending_after(tokens_, position - 1);
    const int restart = touched == tokens_.begin() ? 0 : std::prev(touched)->start;
    if (from_ >= 0) {
        from_ = std::min(shift(from_), restart);
        resync_after_ = std::max(shift(resync_after_), position + added);
    } else {
        from_ = restart;
        resync_after_ = position + added;
    }
    scan(10);
    if (pending()) slice_.start();
}

// The scan replaces every span, so its formats reach as far as the old ones.
void Statement_highlighter::rescan() {
    from_ = 0;
    resync_after_ = INT_MAX;
    scan(-1);
}

// The visible lines the scan has not reached yet are scanned first, from
// their first line: a guess at a token start, right unless a token runs
// into the view from above, and made exact when the scan gets there.
void Statement_highlighter::runSlice() {
    const int top = view_->cursorForPosition(QPoint(0, 0)).block().position();
    const QTextBlock bottom = view_->cursorForPosition(QPoint(0, viewport_->height())).block();
    const int end = std::min(bottom.position() + bottom.length(), resync_after_);
    if (from_ >= 0 && from_ < top && top < end && top != guessed_from_) {
        guessed_from_ = top;
        bool whole = false;
        scanFrom(top, end, -1, &whole, false);
    }
    scan(8);
    if (!pending()) {
        slice_.stop();
        guessed_from_ = -1;
    }
}

void Statement_highlighter::scan(qint64 budget_ms) {
    if (from_ < 0) return;
    bool done = false;
    const int stop = scanFrom(from_, INT_MAX, budget_ms, &done);
    from_ = done ? -1 : stop;
    if (done) resync_after_ = INT_MAX;
}

int Statement_highlighter::scanFrom(int from, int limit, qint64 budget_ms, bool* done,
                                    bool resync) {
    QElapsedTimer clock;
    clock.start();
    Span_scan scan(*view_->document(), from);
    int stop = INT_MAX;  // the scan's spans replace the previous ones before this
    *done = true;
    while (scan.next()) {
        const int start = scan.tokenStart();
        const bool resynced = resync && start >= resync_after_ && starts_a_span(tokens_, start);
        const bool out_of_time =
            budget_ms >= 0 && scan.tokens.size() % 64 == 63 && clock.elapsed() >= budget_ms;
        scan.markCall();
        if (resynced || out_of_time || start >= limit) {
            stop = start;
            *done = resynced || start >= limit;
            break;
        }
        scan.keep(start);
    }
    scan.finish(stop);
    const int characters = view_->document()->characterCount();
    const int scanned = stop == INT_MAX ? characters : stop;
    const std::size_t expected = expected_spans(
        static_cast<std::size_t>(first_starting_at(tokens_, from) - tokens_.begin()) +
            scan.tokens.size(),
        scanned, characters);
    const int changed_to = std::max(replace_spans(tokens_, from, stop, scan.tokens, expected),
                                    replace_spans(marks_, from, stop, scan.marks, 0));
    const int painted_from = retypeNameBefore(from);
    // A scan to the end changed nothing past the last span it put in or took
    // out: a NUL byte early in a large text leaves the lines after it alone.
    const int painted_to = stop == INT_MAX ? changed_to + 1 : stop + 1;
    applyFormats(painted_from, painted_to);
    return stop;
}

// The name before the scan is a call exactly if the scan begins with "(".
int Statement_highlighter::retypeNameBefore(int from) {
    const auto first_found = first_starting_at(tokens_, from);
    if (first_found == tokens_.begin()) return from;
    Span& before = *std::prev(first_found);
    if (before.kind != Kind::name && before.kind != Kind::call && before.kind != Kind::unknown_call)
        return from;
    const QTextDocument& document = *view_->document();
    const bool opens = first_found != tokens_.end() && first_found->length == 1 &&
                       document.characterAt(first_found->start) == u'(';
    before.kind = opens ? call_kind(text_of(document, before).toStdString()) : Kind::name;
    return before.start;
}

void Statement_highlighter::applyFormats(int from, int to) {
    if (!placeColours()) paintLines(std::max(from, lit_from_), std::min(to, lit_to_));
}

// The coloured lines are the view's and a page on either side, counted in
// lines from the view's first, as many as it has rows: more than it shows
// when lines wrap, and known without laying anything out.  Lines that leave
// them lose their ranges.
bool Statement_highlighter::placeColours() {
    const QTextDocument& document = *view_->document();
    const int rows = std::max(1, viewport_->height() / std::max(1, view_->fontMetrics().height()));
    const int last_line = document.blockCount() - 1;
    // The view's first line as the view finds it, from its scroll bar's
    // rows (each line not yet laid out one row).
    const QTextBlock shown = document.findBlockByLineNumber(view_->verticalScrollBar()->value());
    const int first = shown.isValid() ? shown.blockNumber() : last_line;
    const int last = std::min(first + rows, last_line);
    if (lit_from_ < lit_to_) {
        const int lit_first = document.findBlock(lit_from_).blockNumber();
        const int lit_last = document.findBlock(lit_to_ - 1).blockNumber();
        if (lit_first <= first && last <= lit_last && lit_last - lit_first <= 5 * rows &&
            lit_lines_.size() <= 4096)
            return false;
    }
    const QTextBlock top = document.findBlockByNumber(std::max(0, first - rows));
    const QTextBlock bottom = document.findBlockByNumber(std::min(last + rows, last_line));
    lit_from_ = top.position();
    lit_to_ = bottom.position() + bottom.length();
    std::vector<int> lines;
    lines.swap(lit_lines_);
    std::sort(lines.begin(), lines.end());
    int previous = -1;
    for (const int line : lines) {
        const QTextBlock block = document.findBlock(line);
        if (!block.isValid() || block.position() == previous) continue;
        previous = block.position();
        if (block.layout()->formats().isEmpty()) continue;
        if (previous >= lit_from_ && previous < lit_to_) {
            lit_lines_.push_back(previous);  // painted below
            continue;
        }
        block.layout()->clearFormats();
        applying_ = true;
        view_->document()->markContentsDirty(previous, block.length());
        applying_ = false;
    }
    paintLines(lit_from_, lit_to_);
    return true;
}

// Each line in [from, to) whose ranges changed gets them anew and is laid
// out again, in runs of adjacent lines.
void Statement_highlighter::paintLines(int from, int to) {
    QTextDocument* document = view_->document();
    int run_from = -1;
    int run_to = -1;
    auto lay_out_run = [&] {
        if (run_from < 0) return;
        applying_ = true;
        document->markContentsDirty(run_from, run_to - run_from);
        applying_ = false;
        run_from = -1;
    };
    for (QTextBlock block = document->findBlock(std::max(0, from));
         block.isValid() && block.position() < to; block = block.next()) {
        QList<QTextLayout::FormatRange> ranges = rangesOf(block);
        if (ranges == block.layout()->formats()) {
            lay_out_run();
            continue;
        }
        block.layout()->setFormats(ranges);
        if (!ranges.isEmpty()) lit_lines_.push_back(block.position());
        if (run_from < 0) run_from = block.position();
        run_to = block.position() + block.length();
    }
    lay_out_run();
}

// The ranges of the spans over a line: marks after tokens, since a range
// merges onto those before it and a mark adds its underline to the colour
// beneath; neighbours of one format as one range.  A line of many tokens
// has them within the window only, and its marks too but for a NUL's,
// which widens its character and so must stay for the rows to stay put.
QList<QTextLayout::FormatRange> Statement_highlighter::rangesOf(const QTextBlock& block) const {
    const int start = block.position();
    const int end = start + block.length() - 1;
    const bool windowed = overlapping(tokens_, start, end).size() > max_tokens_per_line;
    const int from = windowed ? std::max(start, window_from_) : start;
    const int to = windowed ? std::min(end, window_to_) : end;
    QList<QTextLayout::FormatRange> ranges;
    qsizetype pass = 0;  // where the ranges of this pass begin
    auto add = [&](const Span& span) {
        const int a = std::max(span.start, start);
        const int b = std::min(span.start + span.length, end);
        if (b <= a) return;
        const QTextCharFormat& format = formats_[static_cast<std::size_t>(span.kind)];
        if (ranges.size() > pass) {
            QTextLayout::FormatRange& last = ranges.back();
            if (last.start + last.length == a - start && last.format == format) {
                last.length += b - a;
                return;
            }
        }
        ranges.append({a - start, b - a, format});
    };
    for (const Span_range spans : {overlapping(tokens_, from, to), overlapping(marks_, from, to)}) {
        pass = ranges.size();
        for (const Span& span : spans) add(span);
    }
    // The scan ends at a NUL, so its mark is the last one.
    if (const Span_range marks = overlapping(marks_, start, end); windowed && marks.size() > 0) {
        const Span& last = *std::prev(marks.end());
        if (last.kind == Kind::nul && (last.start < from || last.start >= to)) add(last);
    }
    return ranges;
}

// The window takes in the view and a quarter as much again on either side,
// so that typing and small moves stay inside it; it is made anew when a
// line of many tokens reaches out of it into the view, or when the view
// has shrunk to less than half of what it was made for.
void Statement_highlighter::followView() {
    placeColours();
    const int top = view_->cursorForPosition(QPoint(0, 0)).position();
    const int bottom =
        view_->cursorForPosition(QPoint(viewport_->width(), viewport_->height())).position() + 1;
    bool long_line = false;
    bool outside = false;
    for (QTextBlock block = view_->document()->findBlock(top);
         block.isValid() && block.position() < bottom; block = block.next()) {
        const int start = block.position();
        const int end = start + block.length() - 1;
        if (overlapping(tokens_, start, end).size() <= max_tokens_per_line) continue;
        long_line = true;
        outside =
            outside || std::max(start, top) < window_from_ || std::min(end, bottom) > window_to_;
    }
    const bool too_wide = window_to_ - window_from_ > 3 * (bottom - top);
    if (!long_line || !(outside || too_wide)) return;
    const int old_from = window_from_;
    const int old_to = window_to_;
    const int margin = (bottom - top) / 4;
    window_from_ = std::max(0, top - margin);
    window_to_ = bottom + margin;
    applyFormats(old_from, old_to);
    applyFormats(window_from_, window_to_);
}

// Colours that read well on the palette's base, light or dark.
void Statement_highlighter::updateFormats() {
    const bool dark = is_dark(view_->palette());
    auto set = [this](Kind kind) -> QTextCharFormat& {
        return formats_[static_cast<std::size_t>(kind)] = QTextCharFormat();
    };
    set(Kind::number).setForeground(dark ? QColor(0x79c0ff) : QColor(0x0550ae));
    set(Kind::call).setForeground(dark ? QColor(0xd2a8ff) : QColor(0x8250df));
    set(Kind::name).setForeground(dark ? QColor(0x7ee787) : QColor(0x116329));
    set(Kind::op).setForeground(dark ? QColor(0xb1bac4) : QColor(0x6e7781));
    QTextCharFormat warning;
    warning.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    warning.setUnderlineColor(dark ? QColor(0xf0883e) : QColor(0xbc4c00));
    for (Kind kind : {Kind::unrecognized, Kind::dropped, Kind::truncated}) set(kind) = warning;
    set(Kind::unknown_call) = formats_[static_cast<std::size_t>(Kind::call)];
    formats_[static_cast<std::size_t>(Kind::unknown_call)].merge(warning);
    // Qt gives a NUL no width: spacing of one digit's width and a tinted
    // background make it a box that shows.
    QTextCharFormat& nul = set(Kind::nul) = warning;
    QColor tint = warning.underlineColor();
    tint.setAlpha(80);
    nul.setBackground(tint);
    nul.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    nul.setFontLetterSpacing(QFontMetricsF(view_->font()).horizontalAdvance(u'0'));
}

QString Statement_highlighter::explanationAt(int position) const {
    for (const int at : {position, position - 1}) {
        QString text;
        for (const Span& span : overlapping(marks_, at, at + 1)) {
            switch (span.kind) {
                case Kind::unrecognized:
                    text =
                        tr("Skipped: the scanner knows no token that begins with this "
                           "character (outside ASCII, each of its bytes is skipped).");
                    break;
                case Kind::dropped:
                    text =
                        tr("Dropped: a letter or underscore right after a number is "
                           "ignored. Put a space or an operator between them.");
                    break;
                case Kind::truncated:
                    text =
                        tr("Dropped: a number ends at its second full stop; the stop "
                           "and the digits after it are ignored.");
                    break;
                case Kind::nul:
                    text =
                        tr("A NUL byte: evaluation stops here; the text after it is not "
                           "read.");
                    break;
                default:
                    break;
            }
        }
        if (text.isEmpty())
            for (const Span& span : overlapping(tokens_, at, at + 1))
                if (span.kind == Kind::unknown_call)
                    text = tr("No built-in function of this name.");
        if (!text.isEmpty()) return text;
    }
    return {};
}

bool Statement_highlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)) {
        updateFormats();
        applyFormats(0, view_->document()->characterCount());
    }
    // Before the view paints, while its layout is current.
    if (watched == viewport_ && event->type() == QEvent::Paint) followView();
    // Only stored pointers are compared: events also come while the view is
    // being destroyed, when it is no longer a QPlainTextEdit.
    if (watched == viewport_ && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = explanationAt(view_->cursorForPosition(help->pos()).position());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, view_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace semicalc::qt
