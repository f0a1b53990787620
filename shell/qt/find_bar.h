// The find bar: a line below the statement view with the text to find and
// buttons for the next and previous match.  It takes its own room in the
// layout and never covers the text.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace semicalc::qt {

class Find_bar : public QWidget {
    Q_OBJECT
public:
    Find_bar(QPlainTextEdit* view, QWidget* parent);

    // Shows the bar with the view's selection, if any, as the text to find,
    // and puts the focus in it.
    void open();
    // Selects the next (or previous) match after (or before) the view's
    // cursor, going round the text's end; false if there is none.
    bool findNext();
    bool findPrevious();
    QLineEdit* field() const noexcept { return field_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool find(bool backward);

    QPlainTextEdit* view_;
    QLineEdit* field_;
    QLabel* status_;
};

}  // namespace semicalc::qt
