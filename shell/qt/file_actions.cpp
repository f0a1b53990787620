// The File menu: statement files opened, saved and replaced only with the
// user's consent, the window's title, files dropped on the window, the
// watch on the file for other programs' changes, and the session's end.
#include "shell/qt/file_actions.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "shell/qt/application.h"
#include "shell/qt/modal_dialogs.h"
#include "shell/qt/statement_editor.h"

namespace semicalc::qt {

namespace {

#ifndef QT_NO_SESSIONMANAGER
// Passes each call on to the QSessionManager. It exists so that endSession can work against the
// Session_end interface instead of Qt's own class.
class Qt_session_end : public Session_end {
public:
    explicit Qt_session_end(QSessionManager& manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void release() override { manager_.release(); }
    void cancel() override { manager_.cancel(); }

private:
    // Not owned: the manager comes with the commitDataRequest signal, and this object lives no
    // longer than that signal's handler.
    QSessionManager& manager_;
};
#endif

// Counts a question of ours while it is open: the watch waits for it.
class Open_question {
public:
    // The count rises here and falls in the destructor, so every way out of the asking function
    // lowers it again. checkDisk puts off its look while the count is above zero.
    explicit Open_question(int& count) : count_(count) { ++count_; }
    // A copy would lower the count a second time for a single rise.
    Open_question(const Open_question&) = delete;
    Open_question& operator=(const Open_question&) = delete;
    ~Open_question() { --count_; }

private:
    int& count_;
};

}  // namespace

void prepare_statement_dialog(QFileDialog& dialog, bool saving) {
    const QString statements =
        QObject::tr("Statement files (*.%1)").arg(QLatin1String(statement_suffix));
    dialog.setNameFilters({statements, QObject::tr("All files (*)")});
    dialog.selectNameFilter(statements);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving) dialog.setDefaultSuffix(QLatin1String(statement_suffix));
}

// Both watcher signals restart the same single-shot timer, so `changed` comes 50 ms after the last
// of them: reports at 0, 30 and 60 ms give one signal at 110 ms.
File_watch::File_watch(QObject* parent) : QObject(parent) {
    // Long enough for a writer's burst, short enough to seem at once.
    settle_.setInterval(50);
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Cleared before the signal goes out, so that a report arriving from then on counts
        // towards the next signal.
        const bool content = std::exchange(content_, false);
        emit changed(content);
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // Only the file's own report sets this, and a folder report leaves it alone, so a burst of
        // both kinds is signalled with `content` true.
        content_ = true;
        settle_.start();
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

void File_watch::watch(const QString& path) {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    // The folder's watch is kept while the path stays the same, and dropped for a new path so that
    // the folder is added afresh below.
    if (path != path_ && !watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    path_ = path;
    if (path_.isEmpty()) {
        // A signal still pending would concern the file just given up, so both the timer and the
        // flag it would report are cleared.
        settle_.stop();
        content_ = false;
        return;
    }
    if (watcher_.directories().isEmpty()) watcher_.addPath(QFileInfo(path_).absolutePath());
    // A file that is not there cannot be added. The watch on its folder reports when it appears,
    // and the look that follows calls watch() again, which adds it.
    if (QFileInfo::exists(path_)) watcher_.addPath(path_);
}

void File_watch::later() {
    settle_.start();
}

File_actions::File_actions(QMainWindow* window, Statement_editor* editor, Qt_text_view& text)
    : QObject(window), window_(window), editor_(editor), text_(text), watch_(this) {
    // A replaceable member, so that open() and saveAs() work with any source of names. They take
    // an empty string as cancelled, which is what a rejected dialog gives here.
    choose_file = [this](bool saving) {
        const QString folder = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).path();
        QFileDialog dialog(window_, saving ? tr("Save Statements") : tr("Open Statements"), folder);
        prepare_statement_dialog(dialog, saving);
        if (saving && !path_.isEmpty()) dialog.selectFile(path_);
        return run_modal(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    connect(editor_->document(), &QTextDocument::modificationChanged, this,
            [this] { updateTitle(); });
    connect(&watch_, &File_watch::changed, this, &File_actions::checkDisk);
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        Qt_session_end session(manager);
        endSession(session);
    });
#endif
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    updateTitle();
}

bool File_actions::newText() {
    if (!maySetTextAside()) return false;
    text_.setString("");  // undoable, like Clear Text
    text_.setLineBreak(Line_break::lf);
    // Comes last, because setting the text can mark the document modified and adopt() clears that
    // mark. With an empty path the watch stops too, and the next Save asks for a name.
    adopt(QString(), std::nullopt);
    return true;
}

bool File_actions::open() {
    const QString path = choose_file(false);
    return !path.isEmpty() && openFile(path);
}

bool File_actions::openFile(const QString& path) {
    const auto read = read_statement_file(path);
    if (const auto* failure = std::get_if<File_failure>(&read))
        return refuseOpening(path, *failure);
    if (!maySetTextAside()) return false;
    show(std::get<Statement_file>(read), path);
    return true;
}

bool File_actions::openArgument(const QString& path) {
    const QFileInfo file(path);
    // exists() follows links and is false for one whose target is missing, so isSymLink() sends
    // such a link to openFile() as well. A name in a missing folder also goes there, and its
    // failed reading is reported instead of an empty text being started.
    if (file.exists() || file.isSymLink() || !file.absoluteDir().exists()) return openFile(path);
    if (!maySetTextAside()) return false;
    editor_->clear();
    text_.setLineBreak(Line_break::lf);
    // No version means that the file was not there. fileGone() then stays silent about its
    // absence, and mayOverwrite() asks if a file of that name has appeared by the time of saving.
    adopt(file.absoluteFilePath(), std::nullopt);
    return true;
}

void File_actions::dropFile(const QString& path) {
    // A zero timer runs the call from the event loop, after the drop's handler has returned. The
    // path is captured by value, and with `this` as context the call is dropped if this object is
    // gone by then.
    QTimer::singleShot(0, this, [this, path] { openDropped(path); });
}

bool File_actions::openDropped(const QString& path) {
    if (const auto failure = unreadable(path)) return refuseOpening(path, *failure);
    if (!maySetTextAside()) return false;
    const auto read = read_statement_file(path);
    // The reading can still fail after the early check passed. The text is then still in the
    // editor, even after Discard, because only show() replaces it.
    if (const auto* failure = std::get_if<File_failure>(&read))
        return refuseOpening(path, *failure);
    show(std::get<Statement_file>(read), path);
    return true;
}

bool File_actions::save() {
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool File_actions::saveAs() {
    const QString path = choose_file(true);
    return !path.isEmpty() && saveTo(path);
}

// The text counts as saved only once the file is whole on disk.
bool File_actions::saveTo(const QString& path) {
    // Made absolute because adopt() keeps path_ in that form and mayOverwrite() compares the two
    // as strings.
    const QString target = QFileInfo(path).absoluteFilePath();
    if (!mayOverwrite(target)) return false;
    const auto written = write_statement_file(target, text_.string());
    if (const auto* failure = std::get_if<File_failure>(&written)) {
        showFailure(tr("The file “%1” could not be saved."), path, failure->reason);
        return false;
    }
    // Records the version just written, so when the watch reports our own save, checkDisk() finds
    // the file as disk_ describes it and does not take it for another program's change.
    adopt(target, std::get<File_version>(written));
    return true;
}

bool File_actions::maySetTextAside() {
    if (!editor_->document()->isModified()) return true;
    switch (ask(tr("The statements in “%1” have unsaved changes.").arg(fileName()),
                tr("Do you want to save them?"),
                {{QMessageBox::Save}, {QMessageBox::Discard}, {QMessageBox::Cancel}},
                QMessageBox::Save)) {
        case QMessageBox::Save:
            // Save's own result decides: if the user cancels the file dialog or the writing fails,
            // the text must stay, and the caller stops.
            return save();
        case QMessageBox::Discard:
            // The document stays marked modified here. endSession() relies on this to tell a
            // discarded text from a saved one.
            return true;
        default:
            return false;
    }
}

void File_actions::endSession(Session_end& session) {
    if (!editor_->document()->isModified()) return;
    // Without leave to ask, nothing can be done but let the session end.
    if (!session.allowsInteraction()) return;
    if (!maySetTextAside()) {
        session.cancel();
        return;
    }
    // Discarded: the windows' closing at the end asks no more.
    if (editor_->document()->isModified()) discarded_at_ = editor_->document()->revision();
    session.release();
}

QString File_actions::fileName() const {
    return path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
}

// "NAME[*] — semicalc", "Untitled" where the text is from no file.
void File_actions::updateTitle() {
    // Qt shows the "[*]" as an asterisk while the window is marked modified and as nothing
    // otherwise.
    window_->setWindowTitle(fileName() + QStringLiteral("[*] \u2014 ") + application_name());
    window_->setWindowModified(editor_->document()->isModified());
}

void File_actions::showFailure(const QString& what, const QString& path, const QString& reason) {
    const Open_question open(questions_);
    QMessageBox box(QMessageBox::Warning, {}, {}, QMessageBox::Ok, window_);
    prepare_panel(box, what.arg(QDir::toNativeSeparators(path)), reason);
    run_modal(box);
}

bool File_actions::refuseOpening(const QString& path, const File_failure& failure) {
    showFailure(tr("The file “%1” could not be opened."), path, failure.reason);
    return false;
}

// In the status bar, for a while: what happened to the file on disk.
void File_actions::notify(const QString& notice) {
    window_->statusBar()->showMessage(notice, 10'000);
}

QMessageBox::StandardButton File_actions::ask(const QString& question, const QString& detail,
                                              std::initializer_list<Choice> choices,
                                              QMessageBox::StandardButton default_choice) {
    const Open_question open(questions_);
    QMessageBox box(QMessageBox::Warning, {}, {}, QMessageBox::NoButton, window_);
    prepare_panel(box, question, detail);
    for (const Choice& choice : choices) {
        QPushButton* button = box.addButton(choice.button);
        if (choice.text.isEmpty()) continue;
        // Named for what it does here, without the icon of its standard use.
        button->setText(choice.text);
        button->setIcon(QIcon());
    }
    // Set after the loop, since the box can only make a button the default once it has been added.
    box.setDefaultButton(default_choice);
    // The result is the standard button's value, also for a button given another text, so callers
    // compare with QMessageBox::Save and the like.
    return static_cast<QMessageBox::StandardButton>(run_modal(box));
}

// Ties text, path and version together and forgets all that was noted about the earlier state of
// the file: its absence, the answers given, the mark of markModified(). Callers put the text in
// place first, since a later change to it would make the document modified again.
void File_actions::adopt(const QString& path, std::optional<File_version> version) {
    path_ = path;
    disk_ = version;
    gone_ = false;
    answered_.reset();
    keep_mine_ = false;
    marked_at_.reset();
    watch_.watch(path_);
    editor_->document()->setModified(false);
    // Called outright because modificationChanged is not emitted when the document was unmodified
    // already, while the name may be new.
    updateTitle();
}

void File_actions::show(const Statement_file& file, const QString& path) {
    editor_->replaceWholeText(file.content.text, false);
    text_.setLineBreak(file.content.line_break);
    adopt(QFileInfo(path).absoluteFilePath(), file.version);
}

// One edit on the undo stack, so that undo brings the text before back; the
// cursor and the scrolling stay where they were, as far as the text goes.
void File_actions::replaceText(const Statement_text& content) {
    const int position = editor_->textCursor().position();
    const int scrolled = editor_->verticalScrollBar()->value();
    QTextCursor cursor = editor_->replaceWholeText(content.text, true);
    // characterCount() includes the final paragraph separator, so the last valid position is one
    // less. With the cursor at 120 and a new text of 50 characters, the count is 51 and the cursor
    // goes to 50.
    cursor.setPosition(std::min(position, editor_->document()->characterCount() - 1));
    editor_->setTextCursor(cursor);
    // Set after the cursor, because setting the cursor can scroll the view to it. The scroll bar
    // itself limits the value where the new text is shorter.
    editor_->verticalScrollBar()->setValue(scrolled);
    text_.setLineBreak(content.line_break);
}

void File_actions::reload(const Statement_file& file) {
    replaceText(file.content);
    // The new text becomes the unmodified state, so an Undo back to the earlier text leaves the
    // document modified, and edited() then counts that text as the user's.
    adopt(path_, file.version);
}

void File_actions::markModified() {
    if (editor_->document()->isModified()) return;
    editor_->document()->setModified(true);
    // Every edit moves the revision. Marked at 12, the document is not edited() while it stays at
    // 12; one keystroke makes it 13, and it is.
    marked_at_ = editor_->document()->revision();
}

bool File_actions::edited() const {
    const QTextDocument* document = editor_->document();
    // An empty marked_at_ equals no revision, so a document modified without such a mark counts as
    // edited.
    return document->isModified() && marked_at_ != document->revision();
}

// Looks at the file after the watch saw something: gone, touched only,
// changed.  Waits while a question or dialog is open.
void File_actions::checkDisk(bool content) {
    if (path_.isEmpty()) return;
    if (questions_ > 0 || QApplication::activeModalWidget() != nullptr) {
        // Tries again after another 50 ms, and so on until the question or dialog is closed.
        watch_.later();
        return;
    }
    watch_.watch(path_);  // renewed before the look: a change after it is seen
    const auto now = stamp_of(path_);
    if (!now) return fileGone();
    // Spares the reading when nothing points to a change. A report from the file itself forces it
    // even where the stamp is equal, and so does a file that was gone and is back.
    if (disk_ && !gone_ && disk_->stamp == *now && !content) return;
    auto read = read_regular_file(path_);
    if (const auto* failure = std::get_if<File_failure>(&read))
        return fileUnreadable(failure->reason);
    const auto& [bytes, version] = std::get<File_bytes>(read);
    if (disk_ && disk_->digest == version.digest) {
        // The same bytes (touched, written again, or back): the text is
        // as saved again unless the user changed it.
        if (edited()) {
            // The user's edits stand, so the document stays modified and only the record of the
            // file is brought up to date.
            disk_ = version;
            gone_ = false;
        } else {
            // Also takes back the mark that fileGone() or fileUnreadable() set: a file moved away
            // and back leaves the text unmodified again.
            adopt(path_, version);
        }
        return;
    }
    auto decoded = decode_statement_text(bytes);
    if (const auto* failure = std::get_if<File_failure>(&decoded))
        return fileUnreadable(failure->reason);
    // Text and version come from the same reading, so disk_ will describe exactly the bytes shown
    // after a reload.
    fileChanged({std::get<Statement_text>(std::move(decoded)), version});
}

void File_actions::fileGone() {
    if (!disk_ || gone_) return;  // not there before either
    gone_ = true;
    // Earlier answers were about the file that went. One that appears later under this name is
    // judged anew.
    answered_.reset();
    keep_mine_ = false;
    // The text is no longer on disk, so closing must ask about it. As this is no edit of the
    // user's, a file that comes back with other content is still reloaded without a question.
    markModified();
    notify(tr("“%1” was deleted or moved away; Save writes it again.").arg(fileName()));
}

void File_actions::fileUnreadable(const QString& reason) {
    markModified();
    notify(tr("“%1” changed on disk and cannot be read again: %2").arg(fileName(), reason));
}

void File_actions::fileChanged(const Statement_file& file) {
    if (keep_mine_ || answered_ == file.version) return;
    if (!edited()) {
        reload(file);
        notify(tr("“%1” changed on disk and was read again; Undo brings back the text before.")
                   .arg(fileName()));
        return;
    }
    // Noted before asking, so that Cancel counts as an answer too and the next look at the same
    // version does not ask again. A further change gives another version and a new question.
    answered_ = file.version;
    switch (ask(tr("“%1” changed on disk.").arg(fileName()),
                tr("Reload it, setting your changes aside (Undo brings them back), or keep "
                   "your text? Save then asks before it overwrites the file."),
                {{QMessageBox::Discard, tr("&Reload")},
                 {QMessageBox::Ignore, tr("&Keep Mine")},
                 {QMessageBox::Cancel}},
                QMessageBox::Ignore)) {
        case QMessageBox::Discard:
            reload(file);
            break;
        case QMessageBox::Ignore:
            // disk_ keeps the version the text came from, so at the next Save mayOverwrite() finds
            // another digest on disk and asks.
            keep_mine_ = true;
            break;
        default:
            break;
    }
}

// Saving over the file the text came from: only as it was read, or with
// the user's yes.  A file gone is written again.
bool File_actions::mayOverwrite(const QString& path) {
    // For another path the file dialog has the say, which by default confirms replacing a file.
    // Where no file is found, there is nothing to overwrite.
    if (path != path_ || !stamp_of(path)) return true;
    if (disk_) {
        const auto read = read_regular_file(path);
        const auto* now = std::get_if<File_bytes>(&read);
        // The digest decides, so a file merely touched raises no question. One that cannot be read
        // leaves `now` null and is asked about.
        if (now != nullptr && now->version.digest == disk_->digest) return true;
    }
    return ask(tr("“%1” changed on disk since it was read.").arg(fileName()),
               tr("Overwrite it with your text?"),
               {{QMessageBox::Save, tr("&Overwrite")}, {QMessageBox::Cancel}},
               QMessageBox::Cancel) == QMessageBox::Save;
}

bool File_actions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Close:
            // The user has already discarded this very text as the session ended. An empty
            // discarded_at_ equals no revision, so an ordinary close goes on to the question.
            if (discarded_at_ == editor_->document()->revision()) return false;
            if (!maySetTextAside()) {
                // Ignoring the event keeps the window open, and returning true keeps the event
                // from the window's own handler, which could accept it again.
                event->ignore();
                return true;
            }
            return false;
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (!local_files(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Only the first of several dropped files is opened. value(0) gives an empty string
            // when there is none, and the drop is then left to the window.
            const QString path = local_files(drop->mimeData()).value(0);
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            dropFile(path);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace semicalc::qt
