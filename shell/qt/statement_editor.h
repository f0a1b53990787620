// The statement view's editor: a QPlainTextEdit that takes pasted and
// dropped content only as plain text, hands dropped files on to be opened,
// and shows line numbers in a gutter on its left.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace semicalc::qt {

class Statement_editor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Statement_editor(QWidget* parent = nullptr);

    // The gutter's width for the current line count and font.
    int gutterWidth() const;
    QWidget* gutter() const noexcept { return gutter_; }

signals:
    // Local files dropped on the view, to be opened rather than inserted.
    void filesDropped(const QStringList& paths);

protected:
    // Qt 6.4's text control crashes on the mime data of a clipboard or an
    // X selection that has no owner; the view never hands such data on, and
    // inserts nothing but the plain text of what it gets.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class Line_number_gutter;
    void paintGutter(QPaintEvent* event);
    void updateGutterWidth();

    QWidget* gutter_;
};

}  // namespace semicalc::qt
