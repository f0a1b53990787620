// The find bar: a line below the statement view with the text to find and
// buttons for the next and previous match.  It takes its own room in the
// layout and never covers the text.  While the text to find is typed, the
// view highlights every match and selects the nearest one, and the bar
// says which match of how many that is.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <vector>

#include "shell/qt/match_highlights.h"

namespace semicalc::qt {

class Statement_editor;

class Find_bar : public QWidget {
    Q_OBJECT
public:
    Find_bar(Statement_editor* view, QWidget* parent);

    // Shows the bar with the view's selection, if any, as the text to find,
    // and puts the focus in it.
    void open();
    // Selects the next (or previous) match after (or before) the view's
    // cursor, going round the text's end; false if there is none.
    bool findNext();
    bool findPrevious();
    QLineEdit* field() const noexcept { return field_; }
    // "N of M", "Not found", or nothing while there is nothing to find.
    QString status() const { return status_->text(); }
    // The matches the view highlights, each a start and an end.
    using Match = Text_range;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool find(bool backward);
    // Closes the bar; the statement view has the focus again.
    void dismiss();
    void select(const Match& match);
    // As the text to find changes: the first match from where the search
    // began.
    void findAsTyped();
    void collectMatches();
    void highlightMatches();
    void showPlace();
    // "N of M" for the Nth of M matches, "M matches" for none of them;
    // "Not found" where there are no matches.
    static QString place(int match, int matches);
    static QString notFound();

    Statement_editor* view_;
    QLineEdit* field_;
    QBoxLayout* rows_ = nullptr;  // the field's row and the buttons', side by side or not
    QBoxLayout* button_row_ = nullptr;
    QLabel* status_;
    std::shared_ptr<const std::vector<Match>> matches_ = std::make_shared<std::vector<Match>>();
    int typed_from_ = 0;      // where the view's selection began when typing started
    bool selecting_ = false;  // the bar moves the view's cursor
};

}  // namespace semicalc::qt
