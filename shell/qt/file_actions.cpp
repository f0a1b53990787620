// The File menu: statement files opened, saved and replaced only with the
// user's consent, the window's title, and files dropped on the window.
#include "shell/qt/file_actions.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace semicalc::qt {

namespace {

QString first_local_file(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

File_actions::File_actions(QMainWindow* window, QPlainTextEdit* editor, Qt_text_view& text)
    : QObject(window), window_(window), editor_(editor), text_(text) {
    choose_file = [this](bool saving) {
        const QString folder = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).path();
        return saving ? QFileDialog::getSaveFileName(window_, tr("Save Statements"),
                                                     path_.isEmpty() ? folder : path_)
                      : QFileDialog::getOpenFileName(window_, tr("Open Statements"), folder);
    };
    connect(editor_->document(), &QTextDocument::modificationChanged, this,
            [this] { updateTitle(); });
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    updateTitle();
}

bool File_actions::newText() {
    if (!maySetTextAside()) return false;
    text_.setString("");  // undoable, like Clear Text
    text_.setLineBreak(Line_break::lf);
    path_.clear();
    editor_->document()->setModified(false);
    updateTitle();
    return true;
}

bool File_actions::open() {
    const QString path = choose_file(false);
    return !path.isEmpty() && openFile(path);
}

// Asks about unsaved changes only once the file has been read: a file that
// cannot be opened costs the user no decision.
bool File_actions::openFile(const QString& path) {
    auto read = read_statement_file(path);
    if (const auto* failure = std::get_if<File_failure>(&read)) {
        showFailure(tr("The file “%1” could not be opened."), path, failure->reason);
        return false;
    }
    if (!maySetTextAside()) return false;
    auto& content = std::get<Statement_text>(read);
    editor_->setPlainText(content.text);
    text_.setLineBreak(content.line_break);
    path_ = QFileInfo(path).absoluteFilePath();
    editor_->document()->setModified(false);
    updateTitle();
    return true;
}

bool File_actions::save() {
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool File_actions::saveAs() {
    const QString path = choose_file(true);
    return !path.isEmpty() && saveTo(path);
}

bool File_actions::saveTo(const QString& path) {
    const auto written = write_statement_file(path, text_.string());
    if (const auto* failure = std::get_if<File_failure>(&written)) {
        showFailure(tr("The file “%1” could not be saved."), path, failure->reason);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    editor_->document()->setModified(false);
    updateTitle();
    return true;
}

bool File_actions::maySetTextAside() {
    if (!editor_->document()->isModified()) return true;
    flush_standard_output();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("semicalc"),
                    tr("The statements have unsaved changes."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box.setInformativeText(tr("Do you want to save them?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// "NAME[*] — semicalc"; a text that is neither from a file nor changed
// leaves the title the application's name.
void File_actions::updateTitle() {
    const bool modified = editor_->document()->isModified();
    if (path_.isEmpty() && !modified)
        window_->setWindowTitle(QStringLiteral("semicalc"));
    else
        window_->setWindowTitle((path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName()) +
                                QStringLiteral("[*] \u2014 semicalc"));
    window_->setWindowModified(modified);
}

void File_actions::showFailure(const QString& what, const QString& path, const QString& reason) {
    flush_standard_output();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("semicalc"),
                    what.arg(QDir::toNativeSeparators(path)), QMessageBox::Ok, window_);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(reason);
    box.exec();
}

bool File_actions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Close:
            if (!maySetTextAside()) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (!first_local_file(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = first_local_file(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // Not inside the drop: the questions and panels are modal.
            QTimer::singleShot(0, this, [this, path] { openFile(path); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace semicalc::qt
