// The File menu's work: the statement text's file, its name in the window's
// title with the modified marker, New, Open and Save, the question before
// unsaved changes are lost (on closing and when the session ends), files
// dropped on the window, and the file changed, replaced or removed by
// another program.  Only the statement text changes: variables and table
// stay as they are.
#pragma once

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/qt/qt_platform.h"
#include "shell/qt/statement_editor.h"
#include "shell/qt/statement_file.h"

class QFileDialog;

namespace semicalc::qt {

// Sets `dialog` up to open a statement file, or to save one (`saving`):
// statement files listed, all files on request, and a name given without
// an extension saved with the statement files' one.
void prepare_statement_dialog(QFileDialog& dialog, bool saving);

// What the session manager lets the window do before the session ends: in
// the application a QSessionManager (which only Qt can make).
class Session_end {
public:
    virtual ~Session_end() = default;
    // True if the user may be asked now; waits for the manager's leave.
    virtual bool allowsInteraction() = 0;
    // The questions are over.
    virtual void release() = 0;
    // The session is not to end.
    virtual void cancel() = 0;
};

// A watch on one file: the file, and its folder, so that a file deleted,
// created or replaced by a rename is seen too.  QFileSystemWatcher stops
// watching a path once its file is replaced by a rename (as an editor's
// atomic save and our own do), so every look renews the watch.  A burst of
// changes comes as one signal, a moment after the last.
class File_watch : public QObject {
    Q_OBJECT
public:
    explicit File_watch(QObject* parent);
    // Watches `path` from now on; nothing if empty.  Also renews the watch.
    void watch(const QString& path);
    // Signals again a moment from now.
    void later();

signals:
    // `content`: the file itself reported a change, not only its folder.
    void changed(bool content);

private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
    bool content_ = false;
};

class File_actions : public QObject {
    Q_OBJECT
public:
    // Watches `window` for closing and for dropped files, and the
    // application for the end of the session.
    File_actions(QMainWindow* window, Statement_editor* editor, Qt_text_view& text);

    // Each returns false where the user cancelled or the file failed, with
    // text and modified state as they were.
    bool newText();
    bool open();  // asks for the file
    // Reads the file, then asks about unsaved changes: a file that cannot
    // be opened costs the user no decision.
    bool openFile(const QString& path);
    // The command line's file: a name that is not there yet, in a folder
    // that is, starts an empty text of that name, which Save creates.
    bool openArgument(const QString& path);
    // A dropped file: what can be told without reading it first, then the
    // question about unsaved changes, then the reading.
    bool openDropped(const QString& path);
    // openDropped, once the drop has ended: its questions and panels are
    // modal, and a drop's handler must return first.
    void dropFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // True once the text may be replaced: unmodified, saved, or discarded.
    bool maySetTextAside();
    // The session manager's request before the session ends (a logout):
    // the question of closing, where the manager lets the window ask;
    // Cancel keeps the session going.
    void endSession(Session_end& session);

    const QString& path() const noexcept { return path_; }

    // Asks for a file to open (`saving` false) or to save to; an empty name
    // means cancelled.  A file dialog unless replaced.
    std::function<QString(bool saving)> choose_file;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fileName() const;
    void updateTitle();
    void showFailure(const QString& what, const QString& path, const QString& reason);
    bool refuseOpening(const QString& path, const File_failure& failure);  // false
    void notify(const QString& notice);
    // A button of a question, with Qt's text for it or `text`.
    struct Choice {
        QMessageBox::StandardButton button;
        QString text = {};
    };
    QMessageBox::StandardButton ask(const QString& question, const QString& detail,
                                    std::initializer_list<Choice> choices,
                                    QMessageBox::StandardButton default_choice);

    // The text is that of `version` of the file at `path` (none: the file
    // is not there yet), unmodified.
    void adopt(const QString& path, std::optional<File_version> version);
    void show(const Statement_file& file, const QString& path);
    void replaceText(const Statement_text& content);
    // The file's new text in place of the one shown, undoably.
    void reload(const Statement_file& file);
    // Modified without an edit of the user's, since the file no longer
    // holds the text.
    void markModified();
    bool edited() const;

    void checkDisk(bool content);
    void fileGone();
    void fileUnreadable(const QString& reason);
    void fileChanged(const Statement_file& file);
    bool mayOverwrite(const QString& path);

    QMainWindow* window_;
    Statement_editor* editor_;
    Qt_text_view& text_;
    QString path_;
    // The version of the file the text was read from or last written to;
    // none if the file was not there (a new name); `gone_` once it went.
    std::optional<File_version> disk_;
    bool gone_ = false;
    // A change on disk already put to the user, not to be asked about
    // again; after "Keep mine", every change until the next save.
    std::optional<File_version> answered_;
    bool keep_mine_ = false;
    // The document's revision when it was marked modified for the file's
    // sake, or when its changes were discarded as the session ended.
    std::optional<int> marked_at_;
    std::optional<int> discarded_at_;
    int questions_ = 0;  // of ours, open
    File_watch watch_;
};

}  // namespace semicalc::qt
