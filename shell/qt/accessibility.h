// What a screen reader finds beyond Qt's own accessibility: the results
// margin as a list with one item for each line that has an answer, named
// so that it reads on its own ("Line 4: 1250, 393.75").
#pragma once

#include <QString>

class QWidget;

namespace semicalc::qt {

class Results_margin;

// The margin's item names: "Line 4: 1250, 393.75".
QString line_answer_text(int line, const QString& answer);

// Makes the results margin's strip `strip` a list of `results`' line
// answers for assistive technology.
void make_accessible_margin(QWidget* strip, Results_margin* results);

// A notification for assistive technology, invisible on the screen: each
// announce() shows it anew with `text` as its name, which a screen reader
// says at once wherever the focus is (Qt 6.4 has no announcement of its
// own; Orca says a notification that shows).
class Announcer {
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
    QWidget* widget() const noexcept { return widget_; }

private:
    QWidget* widget_;  // a Qt child of the parent
};

}  // namespace semicalc::qt
