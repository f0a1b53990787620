#include "shell/qt/statement_highlighter.h"

#include <QHelpEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <sstream>
#include <string>

#include "engine/functions.h"
#include "engine/lexer.h"
#include "shell/qt/palette.h"
#include "shell/qt/qt_platform.h"

namespace semicalc::qt {

namespace {

using Kind = Statement_highlighter::Kind;
using Span = Statement_highlighter::Span;

// For every byte of UTF-8 text, the position of the character it belongs
// to; one more entry for the end.
std::vector<int> character_positions(const std::string& bytes) {
    std::vector<int> positions(bytes.size() + 1);
    int current = 0;
    int next = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80) {  // a character's first byte
            current = next;
            next += byte >= 0xF0 ? 2 : 1;  // beyond the BMP: two UTF-16 units
        }
        positions[i] = current;
    }
    positions[bytes.size()] = next;
    return positions;
}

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
template <typename Visit>
void overlapping(const std::vector<Span>& spans, int from, int to, Visit visit) {
    auto it = std::lower_bound(spans.begin(), spans.end(), from, [](const Span& span, int at) {
        return span.start + span.length <= at;
    });
    for (; it != spans.end() && it->start < to; ++it) visit(*it);
}

}  // namespace

Statement_highlighter::Statement_highlighter(QPlainTextEdit* view) : QObject(view), view_(view) {
    timer_.setSingleShot(true);
    timer_.setInterval(150);
    connect(&timer_, &QTimer::timeout, this, &Statement_highlighter::rescan);
    connect(view->document(), &QTextDocument::contentsChange, this, [this](int, int, int) {
        if (!rescanning_) timer_.start();
    });
    viewport_ = view->viewport();
    viewport_->installEventFilter(this);  // tooltips
    view->installEventFilter(this);       // palette changes
    updateFormats();
}

void Statement_highlighter::rescan() {
    timer_.stop();
    const std::string bytes = utf8_text(*view_->document());
    const std::vector<int> positions = character_positions(bytes);
    auto span_of = [&](std::uint64_t offset, std::uint64_t end, Kind kind) {
        const int start = positions[std::min<std::size_t>(offset, bytes.size())];
        int stop = positions[std::min<std::size_t>(end, bytes.size())];
        if (stop == start && end > offset) stop = start + 1;  // inside one character
        return Span{start, stop - start, kind};
    };

    std::istringstream stream(bytes);
    lex::LexInput scanner(stream);
    Drop_collector drops;
    scanner.watch(&drops, true);
    tokens_.clear();
    std::string previous_name;
    for (;;) {
        const lex::Token& token = scanner.next();
        if (token.type == lex::Token_type::End) break;
        Kind kind = Kind::op;
        if (token.type == lex::Token_type::Name) kind = Kind::name;
        if (token.type == lex::Token_type::Digit) kind = Kind::number;
        // A name followed by "(" is a call.
        if (token.text == "(" && !tokens_.empty() && tokens_.back().kind == Kind::name)
            tokens_.back().kind = functions.count(previous_name) ? Kind::call : Kind::unknown_call;
        previous_name = token.type == lex::Token_type::Name ? token.text : std::string();
        tokens_.push_back(span_of(scanner.token_offset(), scanner.offset(), kind));
    }
    marks_.clear();
    for (const auto& drop : drops.drops) {
        const Span span = span_of(drop.offset, drop.offset + drop.length, drop.kind);
        // Each byte of a character outside ASCII is its own drop; mark the
        // character once.
        if (!marks_.empty() && marks_.back().start + marks_.back().length > span.start) continue;
        marks_.push_back(span);
    }
    apply();
}

// Each line's layout gets the ranges of the spans over it; marks come
// after tokens, and a range merges onto those before it, so a mark adds its
// underline to the colour beneath.
void Statement_highlighter::apply() {
    rescanning_ = true;
    QTextDocument* document = view_->document();
    auto next_token = tokens_.cbegin();
    auto next_mark = marks_.cbegin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int from = block.position();
        const int to = from + block.length() - 1;
        QList<QTextLayout::FormatRange> ranges;
        auto add = [&](std::vector<Span>::const_iterator& next, const std::vector<Span>& spans) {
            while (next != spans.end() && next->start + next->length <= from) ++next;
            for (auto span = next; span != spans.end() && span->start < to; ++span) {
                const int start = std::max(span->start, from);
                const int stop = std::min(span->start + span->length, to);
                ranges.append(
                    {start - from, stop - start, formats_[static_cast<std::size_t>(span->kind)]});
            }
        };
        add(next_token, tokens_);
        add(next_mark, marks_);
        block.layout()->setFormats(ranges);
    }
    document->markContentsDirty(0, document->characterCount());
    rescanning_ = false;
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
}

QString Statement_highlighter::explanationAt(int position) const {
    for (const int at : {position, position - 1}) {
        QString text;
        overlapping(marks_, at, at + 1, [&](const Span& span) {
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
                default:
                    break;
            }
        });
        if (text.isEmpty())
            overlapping(tokens_, at, at + 1, [&](const Span& span) {
                if (span.kind == Kind::unknown_call)
                    text = tr("No built-in function of this name.");
            });
        if (!text.isEmpty()) return text;
    }
    return {};
}

bool Statement_highlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::PaletteChange) {
        updateFormats();
        apply();
    }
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
