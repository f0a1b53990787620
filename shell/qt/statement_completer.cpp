#include "shell/qt/statement_completer.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "engine/functions.h"

namespace semicalc::qt {

namespace {

bool name_character(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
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
    connect(&completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &Statement_completer::insert);
    connect(view, &QPlainTextEdit::textChanged, this, [this] {
        if (typed_) offer();
        typed_ = false;
    });
    view->installEventFilter(this);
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
    if (word.isEmpty() || word[0].isDigit()) return {};
    return word;
}

bool Statement_completer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == view_ || watched == completer_.popup()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (completer_.popup()->isVisible()) {
            switch (key->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    insert(completer_.currentCompletion());
                    return true;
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
    QStringList names = variable_names_();
    for (const auto& [name, func] : functions) names << QString::fromStdString(name);
    names.sort(Qt::CaseSensitive);
    names.removeDuplicates();
    names_.setStringList(names);
    completer_.setCompletionPrefix(typed);
    const bool only_itself =
        completer_.completionCount() == 1 && completer_.currentCompletion() == typed;
    if (completer_.completionCount() == 0 || only_itself) {
        completer_.popup()->hide();
        return;
    }
    completer_.popup()->setCurrentIndex(completer_.completionModel()->index(0, 0));
    QRect rect = view_->cursorRect();
    rect.setWidth(completer_.popup()->sizeHintForColumn(0) +
                  completer_.popup()->verticalScrollBar()->sizeHint().width());
    completer_.complete(rect);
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
