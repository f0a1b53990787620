// The find bar below the statement view: plain, case-insensitive search
// through the view's document, round the end of the text.  The matches are
// found once for each change of the text to find or of the document, and
// Next and Previous step through them, so the highlighted matches, the
// count and the steps agree.
#include "shell/qt/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStringMatcher>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

#include "shell/qt/statement_editor.h"
#include "shell/qt/text_edits.h"

namespace semicalc::qt {

namespace {

using Match = Find_bar::Match;

// The first match that starts at `position` or after it.
std::vector<Match>::const_iterator first_from(const std::vector<Match>& matches, int position) {
    return std::lower_bound(matches.begin(), matches.end(), position,
                            [](const Match& m, int at) { return m.start < at; });
}

}  // namespace

Find_bar::Find_bar(Statement_editor* view, QWidget* parent)
    : QWidget(parent), view_(view), field_(new QLineEdit(this)), status_(new QLabel(this)) {
    rows_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    rows_->setContentsMargins(0, 2, 0, 0);
    auto* field_row = new QHBoxLayout;
    button_row_ = new QHBoxLayout;
    rows_->addLayout(field_row, 1);
    rows_->addLayout(button_row_);
    auto* label = new QLabel(tr("F&ind:"), this);
    label->setBuddy(field_);
    field_->setAccessibleName(tr("Text to find"));
    field_->setClearButtonEnabled(true);
    for (QToolButton* clear : field_->findChildren<QToolButton*>())
        clear->setAccessibleName(tr("Clear the text to find"));
    auto button = [this](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAccessibleName(QString(text).remove(u'&'));
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    // Room for what the place says, so that the field keeps its width.
    const QFontMetrics metrics = status_->fontMetrics();
    status_->setMinimumWidth(std::max({metrics.horizontalAdvance(notFound()),
                                       metrics.horizontalAdvance(place(9999, 9999)),
                                       metrics.horizontalAdvance(place(0, 9999))}));
    status_->setAlignment(Qt::AlignCenter);
    // Room for a few words to find, however narrow the bar.
    field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * 16);
    field_row->addWidget(label);
    field_row->addWidget(field_, 1);
    button_row_->addWidget(button(tr("&Previous"), [this] { findPrevious(); }));
    button_row_->addWidget(button(tr("&Next"), [this] { findNext(); }));
    button_row_->addWidget(status_);
    button_row_->addWidget(button(tr("Cl&ose"), [this] { dismiss(); }));
    connect(field_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(field_, &QLineEdit::textChanged, this, &Find_bar::findAsTyped);
    // The user moved the cursor: the search goes on from there.
    connect(view_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!isVisible() || selecting_) return;
        typed_from_ = view_->textCursor().selectionStart();
        showPlace();
    });
    // The text changed under the bar: its matches are found again.
    connect(view_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!isVisible()) return;
        collectMatches();
        highlightMatches();
        showPlace();
    });
    hide();
}

void Find_bar::open() {
    typed_from_ = view_->textCursor().selectionStart();
    if (const QString selected = view_->textCursor().selectedText();
        !selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        field_->setText(selected);
    show();
    field_->setFocus();
    field_->selectAll();
    collectMatches();
    highlightMatches();
    showPlace();
}

bool Find_bar::findNext() {
    return find(false);
}

bool Find_bar::findPrevious() {
    return find(true);
}

// Steps through the matches found, going round the text's end: forward
// from the end of the view's selection, backward from its start, so that
// the first step after typing leaves the match the typing showed.
bool Find_bar::find(bool backward) {
    if (field_->text().isEmpty()) {
        open();
        return false;
    }
    if (!isVisible()) collectMatches();  // a closed bar does not follow the text
    const std::vector<Match>& matches = *matches_;
    if (matches.empty()) {
        status_->setText(notFound());
        return false;
    }
    const QTextCursor cursor = view_->textCursor();
    auto match = matches.cbegin();
    if (backward) {
        match = first_from(matches, cursor.selectionStart());
        match = match == matches.begin() ? matches.end() - 1 : match - 1;
    } else {
        match = first_from(matches, cursor.selectionEnd());
        if (match == matches.end()) match = matches.begin();
    }
    select(*match);
    typed_from_ = match->start;
    showPlace();
    return true;
}

void Find_bar::select(const Match& match) {
    selecting_ = true;
    view_->setTextCursor(selection_of(*view_->document(), match.start, match.end));
    view_->ensureCursorVisible();
    selecting_ = false;
}

void Find_bar::findAsTyped() {
    collectMatches();
    highlightMatches();
    if (const std::vector<Match>& matches = *matches_; !matches.empty()) {
        const auto match = std::find_if(matches.begin(), matches.end(),
                                        [this](const Match& m) { return m.start >= typed_from_; });
        select(match != matches.end() ? *match : matches.front());
    }
    showPlace();
}

// As the document's own search finds them one after the other, within a
// paragraph and case-insensitive, but in one pass over the text: a large
// text is searched at every keystroke.
void Find_bar::collectMatches() {
    auto matches = std::make_shared<std::vector<Match>>();
    const QString needle = field_->text();
    if (!needle.isEmpty() && !needle.contains(QChar::ParagraphSeparator)) {
        const QString text = view_->document()->toRawText();
        const QStringMatcher matcher(needle, Qt::CaseInsensitive);
        for (qsizetype at = matcher.indexIn(text, 0); at >= 0;
             at = matcher.indexIn(text, at + needle.size()))
            matches->push_back({static_cast<int>(at), static_cast<int>(at + needle.size())});
    }
    matches_ = std::move(matches);
}

// The view paints the highlights of those in sight: a large text can have
// hundreds of thousands, and one long line tens of thousands.
void Find_bar::highlightMatches() {
    view_->highlightMatches(isVisible() && !matches_->empty() ? matches_ : nullptr);
}

QString Find_bar::notFound() {
    return tr("Not found");
}

QString Find_bar::place(int match, int matches) {
    if (match > 0) return tr("%1 of %2").arg(match).arg(matches);
    return matches == 1 ? tr("1 match") : tr("%1 matches").arg(matches);
}

// Which match the view's selection is, of how many.
void Find_bar::showPlace() {
    if (field_->text().isEmpty()) return status_->clear();
    const std::vector<Match>& matches = *matches_;
    if (matches.empty()) return status_->setText(notFound());
    const QTextCursor selected = view_->textCursor();
    const auto match = first_from(matches, selected.selectionStart());
    const bool on_match = match != matches.end() && match->start == selected.selectionStart() &&
                          match->end == selected.selectionEnd();
    status_->setText(place(on_match ? static_cast<int>(match - matches.begin()) + 1 : 0,
                           static_cast<int>(matches.size())));
}

// As narrow as the wider of its two rows: the buttons go below the field
// where the bar has no room for both side by side, and the bar never takes
// room from the table beside the statement view.
QSize Find_bar::minimumSizeHint() const {
    const QMargins margins = rows_->contentsMargins();
    const int width =
        std::max(rows_->itemAt(0)->minimumSize().width(), button_row_->minimumSize().width());
    return {width + margins.left() + margins.right(), rows_->minimumSize().height()};
}

void Find_bar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QMargins margins = rows_->contentsMargins();
    const int one_row = rows_->itemAt(0)->minimumSize().width() + rows_->spacing() +
                        button_row_->minimumSize().width() + margins.left() + margins.right();
    const auto direction = width() >= one_row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (rows_->direction() == direction) return;
    rows_->setDirection(direction);
    updateGeometry();
}

void Find_bar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Find_bar::dismiss() {
    hide();
    view_->setFocus();
}

// A closed bar highlights nothing.
void Find_bar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    matches_ = std::make_shared<std::vector<Match>>();
    highlightMatches();
}

}  // namespace semicalc::qt
