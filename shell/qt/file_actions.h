// The File menu's work: the statement text's file, its name in the window's
// title with the modified marker, New, Open and Save, the question before
// unsaved changes are lost, and files dropped on the window.  Only the
// statement text changes: variables and table stay as they are.
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <functional>

#include "shell/qt/qt_platform.h"

namespace semicalc::qt {

class File_actions : public QObject {
    Q_OBJECT
public:
    // Watches `window` for closing and for dropped files.
    File_actions(QMainWindow* window, QPlainTextEdit* editor, Qt_text_view& text);

    // Each returns false where the user cancelled or the file failed, with
    // text and modified state as they were.
    bool newText();
    bool open();  // asks for the file
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // True once the text may be replaced: unmodified, saved, or discarded.
    bool maySetTextAside();

    const QString& path() const noexcept { return path_; }

    // Asks for a file to open (`saving` false) or to save to; an empty name
    // means cancelled.  A file dialog unless replaced.
    std::function<QString(bool saving)> choose_file;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTitle();
    void showFailure(const QString& what, const QString& path, const QString& reason);

    QMainWindow* window_;
    QPlainTextEdit* editor_;
    Qt_text_view& text_;
    QString path_;
};

}  // namespace semicalc::qt
