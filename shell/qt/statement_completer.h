// Completion of names in the statement view: while a name is typed, a
// popup offers the built-ins and the variables of the table.  Return, Tab
// or a click inserts the highlighted entry; with nothing highlighted Return
// is a line break.  The list is built when the table changes, and each
// keystroke only narrows it (a binary search in the sorted list).
#pragma once

#include <QCompleter>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <functional>

namespace semicalc::qt {

class Statement_completer : public QObject {
    Q_OBJECT
public:
    // `variable_names` gives the names the table shows at the moment.
    Statement_completer(QPlainTextEdit* view, std::function<QStringList()> variable_names);
    ~Statement_completer() override;

    QCompleter& completer() noexcept { return completer_; }
    // Builds the list again from the built-ins and `variable_names`: for
    // each change of the table.
    void reloadNames();
    // The name typed so far right before the cursor; empty if none.
    QString prefix() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer();
    void insert(const QString& completion);

    QPlainTextEdit* view_;
    std::function<QStringList()> variable_names_;
    QStringListModel names_;
    QCompleter completer_;
    int popup_width_ = 0;  // that shows the longest name
    bool typed_ = false;  // the last key typed part of a name
};

}  // namespace semicalc::qt
