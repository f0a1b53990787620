// Completion of names in the statement view: while a name is typed, a
// list offers the built-ins and the variables of the table.  The list
// follows the typing: it shows only while the cursor stands right after
// the name it was opened for, and any key that is not part of that name
// closes it before the key takes effect.  Return or Tab inserts the
// highlighted entry, a click the entry clicked; with no list showing, or
// nothing highlighted, they are what they are without it (a line break,
// the next view).  The names are collected when the table changes, and
// each keystroke only narrows them (a binary search in the sorted list).
#pragma once

#include <QAbstractListModel>
#include <QCompleter>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

namespace semicalc::qt {

// The names to complete, sorted and each once, as the completer's model:
// a name becomes a QString only when the completer asks for it (its binary
// search asks for a few), not 100,000 at each change of the table.
class Name_list : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // Takes `names` in any order, with repeats.
    void setNames(std::vector<std::string> names);
    const std::vector<std::string>& names() const noexcept { return names_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> names_;
};

class Statement_completer : public QObject {
    Q_OBJECT
public:
    // `variable_names` gives the names the table shows at the moment.
    Statement_completer(QPlainTextEdit* view,
                        std::function<std::vector<std::string>()> variable_names);
    ~Statement_completer() override;

    QCompleter& completer() noexcept { return completer_; }
    // For each change of the table: the names are collected again from
    // the built-ins and `variable_names` when a name is next typed, not at
    // each evaluation.
    void reloadNames();
    // The name typed so far right before the cursor; empty if none.
    QString prefix() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a key does while the list shows; true if it was used up here.
    bool keyWhileShown(const QKeyEvent& key);
    void moveHighlight(int key);
    // Where the name before the cursor starts in the document; -1 if none.
    int prefixStart() const;
    void collectNames();
    void offer();
    void close();
    // Closes the list once the cursor no longer stands after its name.
    void follow();
    void insert(const QString& completion);

    QPlainTextEdit* view_;
    std::function<std::vector<std::string>()> variable_names_;
    Name_list names_;
    QCompleter completer_;
    bool names_stale_ = true;
    int popup_width_ = 0;  // that shows the longest name
    int opened_at_ = -1;   // where the name the list shows starts
    bool typed_ = false;   // the last key typed part of a name, or took from it
};

}  // namespace semicalc::qt
