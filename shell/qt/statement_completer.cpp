// Completion in the statement view.  It reads the engine directly, past
// the controller: the built-ins from `functions`, and what a name character
// is from the scanner's class table, so a completion can never offer a
// name the scanner would cut differently.  The variables come from the
// table's rows, as the user sees them.
//
// The list is a window of its own that never takes the keyboard: every key
// goes to the statement view, where this object's filter sees it first and
// decides, before the view acts on it, whether it belongs to the list.  A
// grabbing popup would take the keys from the moment the window system
// shows it, and keys typed quickly after a name would then reach a list
// still open for that name.
#include "shell/qt/statement_completer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "engine/functions.h"
#include "engine/lexer.h"
#include "shell/qt/text_width.h"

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

bool name_text(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), name_character);
}

bool with_command_modifier(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// A key that types a character of a name.
bool types_name(const QKeyEvent& key) {
    return !with_command_modifier(key) && name_text(key.text());
}

// A modifier pressed on its own, on the way to the key it modifies.
bool modifier_alone(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

// The keys the list has while it shows: moving the highlight, choosing,
// closing it.
bool list_key(const QKeyEvent& key) {
    if (with_command_modifier(key)) return false;
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return !(key.modifiers() & Qt::ShiftModifier);
        default:
            return false;
    }
}

}  // namespace

void Name_list::setNames(std::vector<std::string> names) {
    beginResetModel();
    // Names are ASCII, so their bytes sort as the completer's case-sensitive
    // comparison of QStrings does.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    names_ = std::move(names);
    endResetModel();
}

int Name_list::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant Name_list::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(names_[static_cast<std::size_t>(index.row())]);
}

namespace {

// The completion list, whose current entry is its selection for a screen
// reader: the statements keep the focus, and have it said again when the
// list goes.  (QListView says the entry has the focus, since the list's
// focus is the statements'.)
class Completion_list : public QListView {
public:
    // Set up as QCompleter sets up its own list.
    explicit Completion_list(QWidget* statements) : statements_(statements) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QAbstractItemView::currentChanged(current, previous);
        if (current.isValid())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        else
            selectionModel()->clearSelection();
        if (isVisible()) sayCurrent();
    }
    void showEvent(QShowEvent* event) override {
        QListView::showEvent(event);
        sayCurrent();
    }
    void hideEvent(QHideEvent* event) override {
        QListView::hideEvent(event);
        if (QApplication::focusWidget() != statements_) return;
        QAccessibleEvent focused(statements_, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }

private:
    void sayCurrent() {
        if (!currentIndex().isValid()) return;
        QAccessibleEvent selected(this, QAccessible::SelectionAdd);
        selected.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&selected);
    }

private:
    QWidget* statements_;
};

}  // namespace

Statement_completer::Statement_completer(QPlainTextEdit* view,
                                         std::function<std::vector<std::string>()> variable_names)
    : QObject(view), view_(view), variable_names_(std::move(variable_names)) {
    completer_.setPopup(new Completion_list(view));
    completer_.setModel(&names_);
    completer_.setWidget(view);
    // The list's focus is not the statements': a screen reader would be
    // told the list has it.
    completer_.popup()->setFocusProxy(nullptr);
    completer_.setCompletionMode(QCompleter::PopupCompletion);
    completer_.setCaseSensitivity(Qt::CaseSensitive);
    completer_.setModelSorting(QCompleter::CaseSensitivelySortedModel);
    QAbstractItemView* list = completer_.popup();
    // A window that shows over the others without taking the keyboard or
    // the focus (the completer made it a grabbing popup).
    list->setWindowFlags(Qt::ToolTip);
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->setAccessibleName(tr("Completions"));
    // Rows of one height: the list lays out 100,000 names without
    // measuring each.
    if (auto* rows = qobject_cast<QListView*>(list)) rows->setUniformItemSizes(true);
    connect(&completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &Statement_completer::insert);
    connect(view, &QPlainTextEdit::textChanged, this, [this] {
        if (typed_)
            offer();
        else
            close();  // a change no key of the name made
        typed_ = false;
    });
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, &Statement_completer::follow);
    // After the completer's own filter on the view, so this one runs first
    // and sees the focus leave even while the list shows.
    view->installEventFilter(this);
    // Keys sent to the list itself (by a test, or an accessibility tool)
    // go to the view as typed keys do; a filter installed after the
    // completer's own runs before it.
    list->installEventFilter(this);
}

// The completer destroys its popup after this object's body has run, and
// the popup's last events must not reach this filter then.
Statement_completer::~Statement_completer() {
    completer_.popup()->removeEventFilter(this);
}

int Statement_completer::prefixStart() const {
    const QTextCursor cursor = view_->textCursor();
    const QString text = cursor.block().text();
    int start = cursor.positionInBlock();
    while (start > 0 && name_character(text[start - 1])) --start;
    // A name never starts with a digit; digits there belong to a number.
    if (start == cursor.positionInBlock() || class_of(text[start]) != lex::Token_type::Name)
        return -1;
    return cursor.block().position() + start;
}

QString Statement_completer::prefix() const {
    const int start = prefixStart();
    if (start < 0) return {};
    const QTextCursor cursor = view_->textCursor();
    return cursor.block().text().mid(start - cursor.block().position(), cursor.position() - start);
}

bool Statement_completer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool shown = completer_.popup()->isVisible();
    if (watched == completer_.popup()) {
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
            type == QEvent::InputMethod) {
            QCoreApplication::sendEvent(view_, event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != view_) return QObject::eventFilter(watched, event);
    switch (type) {
        case QEvent::ShortcutOverride: {
            // Before any shortcut acts: the list's keys stay the list's,
            // and the list closes before another key's shortcut runs.
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (!shown || modifier_alone(key) || types_name(key)) break;
            if (list_key(key)) {
                event->accept();
                return true;
            }
            close();
            break;
        }
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (shown) return keyWhileShown(key);
            typed_ = types_name(key);
            break;
        }
        case QEvent::InputMethod: {
            const auto& input = *static_cast<QInputMethodEvent*>(event);
            typed_ = name_text(input.commitString());
            if (shown && !typed_) close();
            break;
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Resize:
            close();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true if the key was used up here; otherwise the view gets it,
// after the list has closed unless the key types or takes back part of the
// name.
bool Statement_completer::keyWhileShown(const QKeyEvent& key) {
    if (list_key(key)) {
        switch (key.key()) {
            case Qt::Key_Escape:
                close();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                if (const QModelIndex chosen = completer_.popup()->currentIndex();
                    chosen.isValid()) {
                    insert(chosen.data().toString());
                    return true;
                }
                close();  // nothing chosen: the key is the view's
                return false;
            default:
                moveHighlight(key.key());
                return true;
        }
    }
    if (modifier_alone(key)) return false;
    typed_ = types_name(key) || (key.key() == Qt::Key_Backspace && !with_command_modifier(key));
    if (!typed_) close();
    return false;
}

// As the completer moves it: Down from nothing highlighted to the first
// entry, Up to the last, and past either end back to nothing highlighted.
void Statement_completer::moveHighlight(int key) {
    QAbstractItemView* list = completer_.popup();
    const int rows = completer_.completionModel()->rowCount();
    const QModelIndex current = list->currentIndex();
    const int at = current.isValid() ? current.row() : -1;
    const int page = std::max(1, completer_.maxVisibleItems() - 1);
    int next = at;
    switch (key) {
        case Qt::Key_Down:
            next = at + 1 < rows ? at + 1 : -1;
            break;
        case Qt::Key_Up:
            next = at < 0 ? rows - 1 : at - 1;
            break;
        case Qt::Key_PageDown:
            next = std::min(rows - 1, at + page);
            break;
        case Qt::Key_PageUp:
            next = std::max(0, at - page);
            break;
        default:
            break;
    }
    const QModelIndex index = completer_.completionModel()->index(next, 0);
    list->setCurrentIndex(index);
    if (index.isValid()) list->scrollTo(index);
}

void Statement_completer::offer() {
    const QString typed = prefix();
    if (typed.isEmpty()) return close();
    if (completer_.popup()->isVisible() && prefixStart() != opened_at_) close();
    if (names_stale_) collectNames();
    completer_.setCompletionPrefix(typed);
    const bool only_itself =
        completer_.completionCount() == 1 && completer_.currentCompletion() == typed;
    if (completer_.completionCount() == 0 || only_itself) return close();
    opened_at_ = prefixStart();
    // The first entry is highlighted unless it is what was typed: then
    // Return stays a line break, and Down chooses.
    QRect rect = view_->cursorRect();
    rect.setWidth(popup_width_ + completer_.popup()->verticalScrollBar()->sizeHint().width());
    completer_.complete(rect);
    const QModelIndex first = completer_.completionModel()->index(0, 0);
    completer_.popup()->setCurrentIndex(first.data().toString() == typed ? QModelIndex() : first);
}

void Statement_completer::close() {
    completer_.popup()->hide();
    opened_at_ = -1;
}

void Statement_completer::follow() {
    if (completer_.popup()->isVisible() && prefixStart() != opened_at_) close();
}

void Statement_completer::reloadNames() {
    names_stale_ = true;
}

void Statement_completer::collectNames() {
    names_stale_ = false;
    std::vector<std::string> names = variable_names_();
    for (const auto& [name, func] : functions) names.push_back(name);
    names_.setNames(std::move(names));
    // The widest name by the sum of its characters' advances, measured.
    const QFontMetrics metrics = completer_.popup()->fontMetrics();
    const auto [widest, widest_sum] = Advance_sum(metrics).widest(names_.names());
    popup_width_ =
        widest != nullptr
            ? std::max(widest_sum, metrics.horizontalAdvance(QString::fromStdString(*widest)))
            : 0;
    popup_width_ += 4 * completer_.popup()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
}

void Statement_completer::insert(const QString& completion) {
    close();
    typed_ = false;
    if (completion.isEmpty()) return;
    QTextCursor cursor = view_->textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                        static_cast<int>(prefix().size()));
    cursor.insertText(completion);
    view_->setTextCursor(cursor);
}

}  // namespace semicalc::qt
