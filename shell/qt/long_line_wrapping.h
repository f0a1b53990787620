// How the statement view wraps while its text holds a very long line.
//
// Qt 6.4 lays a line out again whole on every change to it, and when it
// wraps at word boundaries it looks from every row of the line for the
// next place to break: a line of tens of thousands of characters without
// blanks (z = 0+1+2+...;) then costs time in the square of its rows, a
// tenth of a second and more for each key typed into it.  While the text
// holds such a line the view wraps anywhere, which costs time in
// proportion to the line; lines that fit the view look the same either
// way, and only a line wider than the view breaks within a word.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

namespace semicalc::qt {

class Long_line_wrapping : public QObject {
    Q_OBJECT
public:
    // Characters from which a line counts as very long.
    static constexpr int long_line = 10000;

    // Follows `view`'s text from now on.
    explicit Long_line_wrapping(QPlainTextEdit* view);

    bool wrapsAnywhere() const;

private:
    void changed(int position, int removed, int added);
    // Word wrapping again once no very long line is left.
    void recount();
    void wrapAnywhere(bool anywhere);

    QPlainTextEdit* view_;
    QTimer recount_;
};

}  // namespace semicalc::qt
