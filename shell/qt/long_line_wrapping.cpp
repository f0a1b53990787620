// Wrapping anywhere while a very long line is in the text: each change is
// looked at where it happened, and a change that may have removed the last
// long line has the whole text looked at once the typing pauses.
#include "shell/qt/long_line_wrapping.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

namespace semicalc::qt {

namespace {

constexpr int recount_delay_ms = 300;

bool long_lines_between(const QTextDocument& document, int from, int to) {
    const QTextBlock last = document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() > Long_line_wrapping::long_line) return true;
        if (block == last) break;
    }
    return false;
}

}  // namespace

Long_line_wrapping::Long_line_wrapping(QPlainTextEdit* view) : QObject(view), view_(view) {
    recount_.setSingleShot(true);
    recount_.setInterval(recount_delay_ms);
    connect(&recount_, &QTimer::timeout, this, &Long_line_wrapping::recount);
    connect(view->document(), &QTextDocument::contentsChange, this, &Long_line_wrapping::changed);
}

bool Long_line_wrapping::wrapsAnywhere() const {
    return view_->document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere;
}

void Long_line_wrapping::changed(int position, int removed, int added) {
    if (long_lines_between(*view_->document(), position, position + added)) {
        recount_.stop();
        wrapAnywhere(true);
    } else if (wrapsAnywhere() && removed > 0) {
        recount_.start();
    }
}

void Long_line_wrapping::recount() {
    const QTextDocument& document = *view_->document();
    wrapAnywhere(long_lines_between(document, 0, document.characterCount() - 1));
}

void Long_line_wrapping::wrapAnywhere(bool anywhere) {
    if (anywhere == wrapsAnywhere()) return;
    QTextOption option = view_->document()->defaultTextOption();
    option.setWrapMode(anywhere ? QTextOption::WrapAnywhere
                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    view_->document()->setDefaultTextOption(option);
}

}  // namespace semicalc::qt
