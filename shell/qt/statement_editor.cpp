// The statement view's editor: plain-text paste and drop that survive an
// empty clipboard, files dropped to be opened, and the line-number gutter.
#include "shell/qt/statement_editor.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "shell/qt/qt_platform.h"
#include "shell/qt/statement_file.h"

namespace semicalc::qt {

class Line_number_gutter : public QWidget {
public:
    explicit Line_number_gutter(Statement_editor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintGutter(event); }

private:
    Statement_editor* editor_;
};

namespace {

// Text proper: Qt also offers dropped or copied URLs as text.
bool carries_text(const QMimeData* source) {
    if (source == nullptr) return false;
    const QStringList formats = source->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QStringLiteral("text/plain"));
    });
}

QStringList local_files(const QMimeData* source) {
    QStringList paths;
    if (source == nullptr || !source->hasUrls()) return paths;
    for (const QUrl& url : source->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

}  // namespace

Statement_editor::Statement_editor(QWidget* parent)
    : QPlainTextEdit(parent), gutter_(new Line_number_gutter(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, gutter_, qOverload<>(&QWidget::update));
    updateGutterWidth();
}

bool Statement_editor::canInsertFromMimeData(const QMimeData* source) const {
    return carries_text(source) || !local_files(source).isEmpty();
}

// Pasted or dropped text goes in as the file would come in: a character
// that Open refuses, because the view would turn it into a line break,
// refuses the whole text, with the reason Open gives.
void Statement_editor::insertFromMimeData(const QMimeData* source) {
    if (!carries_text(source)) return;
    const QString text = source->text();
    if (const auto character = first_character_not_kept(text)) {
        // Not inside a drop: the panel is modal.
        QTimer::singleShot(0, this, [this, reason = why_not_kept(tr("It"), *character)] {
            Qt_alert_panel(this).run(tr("The text was not inserted.").toStdString(),
                                     reason.toStdString(), tr("OK").toStdString());
        });
        return;
    }
    if (!text.isEmpty()) textCursor().insertText(text);
}

void Statement_editor::dropEvent(QDropEvent* event) {
    if (const QStringList paths = local_files(event->mimeData()); !paths.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(paths);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

int Statement_editor::gutterWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(2, digits);
}

void Statement_editor::updateGutterWidth() {
    setViewportMargins(gutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), gutterWidth(), area.height());
}

void Statement_editor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateGutterWidth();
}

void Statement_editor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGutterWidth();
}

// The numbers of the lines in view, right-aligned, the cursor's line in the
// text colour and the others dimmed.
void Statement_editor::paintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setFont(font());
    const int current = textCursor().blockNumber();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.setPen(palette().color(
                block.blockNumber() == current ? QPalette::Text : QPalette::PlaceholderText));
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

}  // namespace semicalc::qt
