// The find bar below the statement view: plain, case-insensitive search
// through the view's document, round the end of the text.
#include "shell/qt/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace semicalc::qt {

Find_bar::Find_bar(QPlainTextEdit* view, QWidget* parent)
    : QWidget(parent), view_(view), field_(new QLineEdit(this)), status_(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    auto* label = new QLabel(tr("Find:"), this);
    label->setBuddy(field_);
    field_->setAccessibleName(tr("Text to find"));
    field_->setClearButtonEnabled(true);
    auto button = [this](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAccessibleName(text);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    layout->addWidget(label);
    layout->addWidget(field_, 1);
    layout->addWidget(button(tr("Previous"), [this] { findPrevious(); }));
    layout->addWidget(button(tr("Next"), [this] { findNext(); }));
    layout->addWidget(status_);
    layout->addWidget(button(tr("Close"), [this] {
        hide();
        view_->setFocus();
    }));
    connect(field_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(field_, &QLineEdit::textEdited, this, [this] { status_->clear(); });
    hide();
}

void Find_bar::open() {
    if (const QString selected = view_->textCursor().selectedText();
        !selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        field_->setText(selected);
    show();
    field_->setFocus();
    field_->selectAll();
}

bool Find_bar::findNext() {
    return find(false);
}

bool Find_bar::findPrevious() {
    return find(true);
}

bool Find_bar::find(bool backward) {
    const QString text = field_->text();
    if (text.isEmpty()) {
        open();
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = view_->document()->find(text, view_->textCursor(), flags);
    if (found.isNull()) {
        QTextCursor from(view_->document());
        if (backward) from.movePosition(QTextCursor::End);
        found = view_->document()->find(text, from, flags);
    }
    if (found.isNull()) {
        status_->setText(tr("Not found"));
        return false;
    }
    status_->clear();
    view_->setTextCursor(found);
    view_->ensureCursorVisible();
    return true;
}

void Find_bar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        view_->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace semicalc::qt
