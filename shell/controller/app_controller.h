// The window controller: runs the statement view's text through the engine,
// reports failures in alert panels, lists the variables on standard output
// and keeps the row list that the variable table shows.  Knows the platform
// only through its interfaces, so that the window and the command-line
// front end share it and tests run it without a display.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/byte_source.h"
#include "engine/functions.h"
#include "engine/hints.h"
#include "engine/lexer.h"
#include "engine/text_place.h"
#include "shell/controller/evaluation_view.h"
#include "shell/controller/list_items.h"
#include "shell/controller/preview.h"
#include "shell/controller/stream_text.h"
#include "shell/platform/platform.h"

namespace lex {
class Parser;
}

namespace semicalc {

// One line per variable, in the table's own order: the name and the value
// in default notation, each right-aligned in a field of 10, never cut.
void write_variable_listing(std::ostream& out, const lex::Variable_table& table);

// A text that, evaluated as the right side of an assignment, yields exactly
// `value`: the shortest digits that read back to it, in plain decimal
// notation (the scanner takes no exponent), or an expression for the
// infinities and NaN.
std::string reusable_value_text(double value);

// What a front end says of a text cut at its first NUL byte, at `offset`
// (after its own name and the source's): the evaluation sees only the
// bytes before it.
std::string nul_cut_notice(std::uint64_t offset);

// Sees what each statement of an evaluate action gave, once it has ended
// (before the panel of an error).
class Statement_listener {
public:
    virtual ~Statement_listener() = default;
    // The results' offsets are bytes of `text`; a refusal has none.
    virtual void statementsEvaluated(std::string_view text, const Evaluation_view& evaluation) = 0;
};

// Sees each hint of an evaluate action as it is found, with the line and
// column of its first byte.
class Hint_listener {
public:
    virtual ~Hint_listener() = default;
    virtual void hinted(const lex::Hint& hint, const lex::Text_position& place) = 0;
};

class AppController : public platform::Table_data_source {
public:
    // Actions take their sender, ignore it and return nothing.
    using Sender = const void*;

    // How the last evaluate action ended.
    enum class Outcome {
        none,        // nothing ran: empty text, or refused while another action ran
        refused,     // no ";" in the text; the engine did not run
        finished,    // the input ended between statements
        unfinished,  // the input ended inside a statement
        error,       // the engine reported an error
        exited,      // a built-in ended the evaluation
    };

    // Registers the built-ins.  `panels` shows the controller's alert
    // panels and must outlive it.
    explicit AppController(platform::Alert_panel& panels);
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;
    ~AppController() override;

    // Outlets, connected after construction by whoever lays out the views
    // (who also makes this controller the table's data source); not owned.
    platform::Scroll_view* text_view = nullptr;
    platform::Text_view* actual_text = nullptr;
    platform::Table_view* table_view = nullptr;
    // Sees every line an evaluation writes to the console; optional.
    platform::Console_listener* console = nullptr;
    // Sees what each statement of the evaluate action gave; optional.
    Statement_listener* statements = nullptr;
    // Sees the hints of the evaluate action; optional.
    Hint_listener* hints = nullptr;

    // Evaluates the statement text once.
    void parseExpression(Sender sender);
    // The check for a ";" and the run of the engine; parseExpression's step.
    void grabInput(Sender sender);

    // Learns where Evaluate cut the statement text at its first NUL byte,
    // during that evaluation (while the console is teed); optional.
    Nul_notice text_cut_at_nul;

    // Evaluates the text that `source` yields as it is read, in chunks of
    // `chunk` bytes: one press of Evaluate with that text in the statement
    // view, except that no row list is built (nothing shows one here).
    // Reads the text up to its first ";" ahead, for the check, and reads it
    // again or keeps it meanwhile, at most `head_memory` bytes of it in
    // memory (see Text_stream); reads nothing after the first NUL byte, and
    // `at_nul` learns of that byte when the reading reaches it (after the
    // evaluation, where that stopped before it).  What the source throws
    // ends the evaluation and leaves this call.
    void parseStream(Text_stream& source, const Nul_notice& at_nul = {},
                     std::size_t chunk = lex::default_chunk,
                     std::size_t head_memory = default_head_memory);
    // Forgets every variable and empties the table.
    void clearTableView(Sender sender);
    // Empties the statement view.
    void clearText(Sender sender);

    long numberOfRowsInTableView(platform::Table_view& table) override;
    std::string tableView_objectValueForTableColumn_row(platform::Table_view& table,
                                                        const platform::Table_column& column,
                                                        long row) override;

    double tableView_numericValueForRow(platform::Table_view& table, long row) override;

    // The rows as "name<TAB>value" lines, the value exact
    // (lex::format_shortest), as spreadsheets take them.  Rows outside the
    // list are passed over.
    std::string tableTextForRows(const std::vector<long>& rows) const;

    // The rows as statements "name = value;", one a line, that evaluated
    // again re-create the values bit for bit.  Rows outside the list are
    // passed over.
    std::string statementsForRows(const std::vector<long>& rows) const;

    // True while an action runs; every action is refused meanwhile (an
    // alert panel's nested event loop could otherwise start one).
    bool busy() const noexcept { return busy_; }
    Outcome lastOutcome() const noexcept { return last_outcome_; }
    // The last engine error: what it is about in the statement text (the
    // token's bytes, its line and column in characters, from 1) and the
    // engine's message, as the panel's title shows it.
    struct Error_place {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::uint64_t line = 1;
        std::uint64_t column = 1;
        std::string message;
    };
    const Error_place& lastErrorPlace() const noexcept { return error_place_; }
    // After an unfinished evaluation: the first byte of the statement the
    // text ended in.
    const lex::Text_position& lastUnfinishedPlace() const noexcept { return unfinished_place_; }
    const std::vector<ListItems>& rows() const noexcept { return listItems; }
    // The row at `index` of the list; null outside it.
    const ListItems* row(long index) const noexcept;

    // Replaces the row list with one row per variable, in the table's own
    // order, and reloads the table: parseExpression's last step.
    void rebuildRows();

    // A preview (see Preview) of the text as Evaluate would evaluate it
    // now; the controller refuses to start one while an action runs, and
    // every action cancels it.
    using Preview_state = Preview::State;
    // Starts a preview of `text` (as the statement view gives it), on the
    // variables as they are now; not while an action runs.  Every action
    // cancels it.
    void startPreview(std::string text);
    void cancelPreview() noexcept;
    // Runs the preview until, between two statements, `budget` has passed
    // (a few statements at least); a statement still running at `limit`
    // stops it.
    Preview_state previewStep(std::chrono::nanoseconds budget, std::chrono::nanoseconds limit);
    Preview_state previewState() const noexcept;
    // The text previewed and what its statements gave, as far as it got.
    const std::string& previewText() const noexcept;
    const Evaluation_view& previewEvaluation() const noexcept;
    // What the last evaluate action's statements gave, kept while
    // `statements` has a listener.
    const Evaluation_view& lastEvaluation() const noexcept { return evaluation_; }

private:
    // Runs the steps of an evaluation with the console teed, ending in the
    // outcome and panel of an engine error, an unfinished text or an exit.
    void evaluate(const std::function<void()>& steps);
    template <typename Action>
    void act(Action action);
    void refuse();
    // The place of a byte of the text being evaluated.
    using Place_of = std::function<lex::Text_position(std::uint64_t offset)>;
    void run(lex::Parser& parser, const Place_of& place);
    // run, with what each statement gives kept and told to the listener.
    void runShowingStatements(lex::Parser& parser, std::string_view text);
    void tellStatements(std::string_view text);

    std::vector<ListItems> listItems;
    platform::Alert_panel& panels_;
    bool busy_ = false;
    Outcome last_outcome_ = Outcome::none;
    Error_place error_place_;
    lex::Text_position unfinished_place_;
    Evaluation_view evaluation_;
    std::unique_ptr<Preview> preview_;
};

}  // namespace semicalc
