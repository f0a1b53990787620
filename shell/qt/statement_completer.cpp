// Completion in the statement view.  It reads the engine directly, past
// the controller: the built-ins from `functions`, and what a name character
// is from the scanner's class table, so a completion can never offer a
// name the scanner would cut differently.  The variables come from the
// table's rows, as the user sees them.
#include "shell/qt/statement_completer.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <QListView>
#include <algorithm>

#include "engine/functions.h"
#include "engine/lexer.h"

namespace semicalc::qt {

namespace {

lex::Token_type class_of(QChar c) {
    return c.unicode() < 0x80 ? lex::LexInput::class_of(static_cast<unsigned char>(c.unicode()))
                              : lex::Token_type::Nothing;
}

// What the scanner reads on in a name: its first byte's class, and digits.
bool name_character(QChar c) {
    const lex::Token_type type = class_of(c);
    return type == lex::Token_type::Name || type == lex::Token_type::Digit;
}

}  // namespace

Statement_completer::Statement_completer(QPlainTextEdit* view,
                                         std::function<QStringList()> variable_names)
    : QObject(view), view_(view), variable_names_(std::move(variable_names)) {
    completer_.setModel(&names_);
    completer_.setWidget(view);
    completer_.setCompletionMode(QCompleter::PopupCompletion);
    completer_.setCaseSensitivity(Qt::CaseSensitive);
    completer_.setModelSorting(QCompleter::CaseSensitivelySortedModel);
    completer_.popup()->setAccessibleName(tr("Completions"));
    // Rows of one height: the list lays out 100,000 names without
    // measuring each.
    if (auto* list = qobject_cast<QListView*>(completer_.popup())) list->setUniformItemSizes(true);
    connect(&completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &Statement_completer::insert);
    connect(view, &QPlainTextEdit::textChanged, this, [this] {
        if (typed_) offer();
        typed_ = false;
    });
    view->installEventFilter(this);
    reloadNames();
    // While it shows, the popup has the keys; a filter installed after the
    // completer's own runs before it.
    completer_.popup()->installEventFilter(this);
}

// The completer destroys its popup after this object's body has run, and
// the popup's last events must not reach this filter then.
Statement_completer::~Statement_completer() {
    completer_.popup()->removeEventFilter(this);
}

QString Statement_completer::prefix() const {
    const QTextCursor cursor = view_->textCursor();
    const QString text = cursor.block().text();
    int start = cursor.positionInBlock();
    while (start > 0 && name_character(text[start - 1])) --start;
    const QString word = text.mid(start, cursor.positionInBlock() - start);
    // A name never starts with a digit; digits there belong to a number.
    if (word.isEmpty() || class_of(word[0]) != lex::Token_type::Name) return {};
    return word;
}

bool Statement_completer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == view_ || watched == completer_.popup()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (completer_.popup()->isVisible()) {
            switch (key->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Return:
                case Qt::Key_Enter: {
                    const QModelIndex highlighted = completer_.popup()->currentIndex();
                    if (highlighted.isValid()) {
                        insert(highlighted.data().toString());
                        return true;
                    }
                    completer_.popup()->hide();
                    if (key->key() == Qt::Key_Tab) return true;
                    // Nothing chosen: the key is the view's, a line break.
                    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
                    QCoreApplication::sendEvent(view_, &again);
                    return true;
                }
                case Qt::Key_Escape:
                    completer_.popup()->hide();
                    return true;
                default:
                    break;
            }
        }
        // Keys typed while the popup shows reach the view through it.
        typed_ = !key->text().isEmpty() && name_character(key->text().back()) &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    return QObject::eventFilter(watched, event);
}

void Statement_completer::offer() {
    const QString typed = prefix();
    if (typed.isEmpty()) {
        completer_.popup()->hide();
        return;
    }
    completer_.setCompletionPrefix(typed);
    const bool only_itself =
        completer_.completionCount() == 1 && completer_.currentCompletion() == typed;
    if (completer_.completionCount() == 0 || only_itself) {
        completer_.popup()->hide();
        return;
    }
    // The first entry is highlighted unless it is what was typed: then
    // Return stays a line break, and Down chooses.
    QRect rect = view_->cursorRect();
    rect.setWidth(popup_width_ + completer_.popup()->verticalScrollBar()->sizeHint().width());
    completer_.complete(rect);
    const QModelIndex first = completer_.completionModel()->index(0, 0);
    completer_.popup()->setCurrentIndex(first.data().toString() == typed ? QModelIndex() : first);
}

void Statement_completer::reloadNames() {
    QStringList names = variable_names_();
    for (const auto& [name, func] : functions) names << QString::fromStdString(name);
    names.sort(Qt::CaseSensitive);
    names.removeDuplicates();
    // Name characters are ASCII letters, digits and "_", of about one
    // width: measuring the longest names is enough.
    qsizetype longest = 0;
    for (const QString& name : names) longest = std::max(longest, name.size());
    const QFontMetrics metrics = completer_.popup()->fontMetrics();
    popup_width_ = 0;
    for (const QString& name : names)
        if (name.size() + 2 >= longest)
            popup_width_ = std::max(popup_width_, metrics.horizontalAdvance(name));
    popup_width_ += 4 * completer_.popup()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    names_.setStringList(names);
}

void Statement_completer::insert(const QString& completion) {
    completer_.popup()->hide();
    if (completion.isEmpty()) return;
    QTextCursor cursor = view_->textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                        static_cast<int>(prefix().size()));
    cursor.insertText(completion);
    view_->setTextCursor(cursor);
}

}  // namespace semicalc::qt
