// What a screen reader finds beyond Qt's own accessibility: the results
// margin as a list with one item for each line that has an answer, named
// so that it reads on its own ("Line 4: 1250, 393.75"), and the focus
// said again where it comes back to the window after a popup or a dialog.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace semicalc::qt {

class Results_margin;

// The margin's item names: "Line 4: 1250, 393.75".
QString line_answer_text(int line, const QString& answer);

// Makes the results margin's strip `strip` a list of `results`' line
// answers for assistive technology.
void make_accessible_margin(QWidget* strip, const Results_margin* results);

// Says where the focus is each time `window` becomes active again, as
// after a panel or a dialog closes: Qt gives the focus back to its widget
// without telling a screen reader.
class Focus_returns : public QObject {
public:
    explicit Focus_returns(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace semicalc::qt
