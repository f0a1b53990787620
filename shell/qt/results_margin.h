// What the results margin of the statement view shows: each statement's
// value, error or unfinished end from the last evaluation or preview, at
// document positions that follow the text as it is edited.  The statement
// editor paints it; this class knows what to paint and where.
//
// A statement's place in the document is worked out from its bytes only
// when something asks for it (the lines in view, the cursor's line, an
// edit): from the top of the text down, so that what lies below the view
// of a large text costs nothing until it is scrolled to; and where what is
// asked about lies far below those placed so far (the cursor at the end of
// a pasted text), from near there, so that what lies above costs nothing
// either.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/hints.h"
#include "shell/controller/app_controller.h"
#include "shell/qt/statement_file.h"

namespace semicalc::qt {

class Results_margin : public QObject, public Statement_listener {
    Q_OBJECT
public:
    // Evaluated by Evaluate, or a preview that changed nothing.
    enum class Source { evaluated, preview };
    using Kind = Statement_result::Kind;

    struct Entry {
        int start;   // the statement's first character
        int end;     // past its end token (value), or the text's end
        int anchor;  // the character on whose line it shows
        Kind kind;
        double value;
        int printed = -1;    // a preview's: what print showed, in printed_
        bool stale = false;  // its statement was edited since
        int hints = 0;       // the hints within its statement
    };
    // A hint's characters in the document.
    struct Hint_mark {
        int start;
        int end;
        lex::Hint_kind kind;
    };

    // Follows `view`'s document.  `line_break` says how the text the
    // engine reads ends its lines (CR LF texts have a byte more a line).
    Results_margin(QPlainTextEdit* view, std::function<Line_break()> line_break);
    ~Results_margin() override;

    // An evaluate action's statements (the controller's listener).
    void statementsEvaluated(std::string_view text, const Evaluation_view& evaluation) override;
    // Shows `evaluation` of `text`, the document's text as the engine got
    // it, in place of what was shown.
    void show(std::string_view text, const Evaluation_view& evaluation, Source source);
    // show, a part at a time for a large text: beginShowing takes `text`
    // and `evaluation`, which must stay as they are until the showing ends,
    // and each showOn places their entries until `deadline`, showing them
    // all once it is through (true), in place of what was shown until
    // then.  An edit of the document, clear and stopShowing end it.
    void beginShowing(std::string_view text, const Evaluation_view& evaluation, Source source);
    bool showOn(std::chrono::steady_clock::time_point deadline);
    void stopShowing() noexcept;
    void clear();
    // A line about the margin itself (a preview that could not be made),
    // shown at its top; empty for none.
    void setNotice(const QString& notice);
    const QString& notice() const noexcept { return notice_; }

    // The hints of what is shown, in text order; none while they are
    // turned off.
    const std::vector<Hint_mark>& hints() const noexcept;
    void setHintsShown(bool shown);
    bool hintsShown() const noexcept { return hints_shown_; }
    // Whether `entry` shows the hints' mark.
    bool marked(const Entry& entry) const noexcept { return hints_shown_ && entry.hints > 0; }

    Source source() const noexcept { return source_; }
    // Every entry, each placed.
    const std::vector<Entry>& entries() const;
    std::size_t entryCount() const noexcept;
    // An entry that anchoredIn has given.
    const Entry& entry(std::size_t index) const;
    // The entries whose anchor lies in [from, to), as indexes.
    std::pair<std::size_t, std::size_t> anchoredIn(int from, int to) const;
    // How many statements have a value, and the last one's, unplaced.
    struct Values {
        std::size_t count = 0;
        std::optional<double> last;
    };
    Values values() const noexcept;

    // What a hinted statement's value carries in the margin.
    static QString hint_mark() { return QStringLiteral("\u25B3"); }
    // The text the margin shows for an entry (a value as the console's
    // trace line writes it), and the whole story for its tooltip.
    QString text(const Entry& entry) const;
    QString explanation(const Entry& entry) const;
    // The console's widest text of a double, as in "-1.79769e+308".
    static constexpr int widest_value = 13;
    // The most characters one line of the margin needs, its values side
    // by side, at the last evaluation (previews leave it).
    int widestLine() const noexcept { return widest_line_; }

    // What the margin says on one line of the document, for a screen
    // reader: its entries' texts, side by side as the margin shows them.
    struct Line_answer {
        int line;  // the document's line, from 1
        QString text;
    };
    // Every line that has an entry, top to bottom; a preview's values
    // are said to be one.  Made once for each change of the margin.
    const std::vector<Line_answer>& lineAnswers() const;
    // The answer on the line of `position`, or an empty text.
    QString answerAt(int position) const;

    // The statement at `position`: the one it stands in or right after, or
    // else the last one on its line before it, or the first after it.
    const Entry* at(int position) const;
    // The last statement that has a value.
    const Entry* lastValue() const;

signals:
    // Something shown changed: its texts, its places or its styles.
    void changed();

private:
    struct Showing;
    struct Run;
    struct Placing;
    struct Island;
    void take(Showing& showing, std::span<const Statement_result> results);
    static bool copyOn(Showing& showing, std::chrono::steady_clock::time_point deadline);
    void showTaken();
    // Places the entries from the first unplaced one on until one starts
    // after `position`, that one too.
    void placeThrough(int position) const;
    void placeNext() const;
    Entry placed(Run& run) const;
    std::span<const Entry> placedFor(int from, int to) const;
    bool far(int from) const;
    bool answers(int from) const;
    void beginIsland(int from) const;
    std::size_t removed() const noexcept;
    std::size_t indexOf(const Entry& entry) const noexcept;
    void follow(int position, int removed, int added);
    static void followIsland(Island& island, int delta);
    void placeHints(std::string_view text, const Evaluation_view& evaluation);
    void followHints(int position, int removed, int added);

    // What a screen reader says for one entry.
    QString said(const Entry& entry) const;
    QString said(const Hint_mark& hint) const;
    QString statementText(const Entry& entry) const;

    QPlainTextEdit* view_;
    std::function<Line_break()> line_break_;
    std::unique_ptr<Showing> showing_;  // a showing under way
    // Those placed, in text order, anchors ascending.
    mutable std::vector<Entry> entries_;
    std::unique_ptr<Placing> placing_;
    mutable std::unique_ptr<Island> island_;
    std::vector<Hint_mark> hints_;
    bool hints_shown_ = true;
    Source source_ = Source::evaluated;
    QString message_;      // the error's
    QStringList printed_;  // a preview's, by Entry::printed
    QString notice_;
    int revision_ = 0;  // of the document as last followed
    int widest_line_ = 0;
    mutable std::vector<Line_answer> line_answers_;
    mutable bool line_answers_stale_ = true;
};

}  // namespace semicalc::qt
