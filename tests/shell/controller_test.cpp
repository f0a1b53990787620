// The controller without a display, through the platform fakes: the three
// actions, the table's data source, panels, error selection and the console
// listener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "engine/alert.h"
#include "engine/functions.h"
#include "shell/controller/app_controller.h"
#include "tests/support/console_capture.h"
#include "tests/support/engine_state.h"
#include "tests/support/evaluate.h"
#include "tests/support/fake_platform.h"
#include "tests/support/random_texts.h"
#include "tests/support/redirect.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/small_output_buffer.h"
#include "tests/support/text_streams.h"

namespace {

using semicalc::AppController;
using Outcome = semicalc::AppController::Outcome;
using semicalc::test::Console_capture;
using semicalc::test::dump;
using semicalc::test::Fake_table_view;
using semicalc::test::Fake_text_view;
using semicalc::test::Recording_panel;
using Shown = Recording_panel::Shown;

// Joins a real AppController to a fake panel, text view and table view, so a test can press an
// action and then read what reached the console, the panel, the table and the engine's global
// variables. Members are built in the order declared and destroyed in reverse: engine_state spans
// the controller's whole life, and the panel and views are still there when the controller goes.
class Controller : public testing::Test {
protected:
    // The members are all constructed before this body runs, so the controller and views are
    // complete when they are connected.
    Controller() { semicalc::test::connect_views(controller, text, table); }

    // One press of the evaluate button with `statements` in the view.
    void evaluate(const std::string& statements) {
        // out and err are replaced at each press, never appended to, so a test that needs an
        // earlier press's output must copy it before the next one.
        text.text = statements;
        Console_capture console;
        controller.parseExpression(nullptr);
        out = console.out();
        err = console.err();
    }

    // Asks the way a table view would, by column title and row. The row is signed so that tests
    // can also ask for row -1.
    std::string cell(long row, const std::string& title) {
        return controller.tableView_objectValueForTableColumn_row(
            table, semicalc::platform::Titled_column(title), row);
    }

    // Every pair is followed by a space, the last one too, so a single row reads "a=1.000000 " in
    // the expectations.
    std::string rows() {
        std::string shown;
        for (long row = 0; row < controller.numberOfRowsInTableView(table); ++row)
            shown += cell(row, "Variable") + "=" + cell(row, "Value") + " ";
        return shown;
    }

    semicalc::test::Saved_engine_state engine_state;
    Recording_panel panel;
    Fake_text_view text;
    Fake_table_view table;
    AppController controller{panel};
    std::string out, err;
};

// No action is pressed here: the function table must be full by the time the fixture has been
// built.
TEST_F(Controller, RegistersTheBuiltins) {
    EXPECT_EQ(functions.size(), lex::builtin_count);
}

TEST_F(Controller, EmptyTextDoesNothing) {
    evaluate("a = 1;");
    const int reloads = table.reloads;
    evaluate("");
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_EQ(panel.shown.size(), 0u);
    EXPECT_EQ(table.reloads, reloads);
    EXPECT_EQ(rows(), "a=1.000000 ");
    // The first press had finished, so an empty press resets the outcome rather than leaving the
    // old one standing.
    EXPECT_EQ(controller.lastOutcome(), Outcome::none);
}

TEST_F(Controller, MissingSemicolonIsRefusedAndTheTableRebuilt) {
    // The second text is only blanks and line feeds. It is not empty, so it is refused like any
    // text without a semicolon instead of being ignored.
    for (const char* statements : {"a = 1", " \n  \n"}) {
        panel.shown.clear();
        evaluate(statements);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "Error missing semi-colon\n");
        EXPECT_EQ(panel.shown, (std::vector<Shown>{{"Error Expression missing semi-colon.",
                                                    "To fix add a semi-colon", "Ok"}}));
        EXPECT_EQ(controller.lastOutcome(), Outcome::refused);
    }
    EXPECT_EQ(dump(variables), "");  // the engine did not run
    // One reload for each of the two refusals.
    EXPECT_EQ(table.reloads, 2);
}

TEST_F(Controller, TextIsTakenUpToItsFirstNul) {
    // The explicit length keeps the NUL and the semicolon after it in the string; built from the
    // bare literal, it would end at the NUL and test nothing new.
    evaluate(std::string("a = 1\0;", 7));
    EXPECT_EQ(err, "Error missing semi-colon\n");
    evaluate(std::string("b = 2;\0c = 3;", 13));
    EXPECT_EQ(dump(variables), "b=2");
}

TEST_F(Controller, FinishedEvaluationListsAndRebuilds) {
    evaluate("x = 3.5; abcdefghijkl = 1234567.891;");
    const std::string trace = "Expression  Value: 3.5\nExpression  Value: 1.23457e+06\n";
    // This has to be an ASSERT: with output shorter than the trace, the substr below would throw.
    ASSERT_EQ(out.substr(0, trace.size()), trace);
    const std::string listing = out.substr(trace.size());
    // A name is padded to 10 columns, then come a space and the value padded to 10. The second
    // line's name (12) and value (11) are wider than that and are not cut.
    const std::string x = "         x        3.5\n", long_name = "abcdefghijkl 1.23457e+06\n";
    // Either order passes, as the test does not rely on how the variable table orders its names.
    EXPECT_TRUE(listing == x + long_name || listing == long_name + x) << listing;
    EXPECT_EQ(err, "");
    EXPECT_EQ(controller.lastOutcome(), Outcome::finished);
    EXPECT_EQ(table.reloads, 1);
    // The rows follow the listing's order.
    const bool x_first = listing == x + long_name;
    // Rows show six decimals where the console shows six significant digits: 1234567.891000
    // against 1.23457e+06.
    EXPECT_EQ(rows(), x_first ? "x=3.500000 abcdefghijkl=1234567.891000 "
                              : "abcdefghijkl=1234567.891000 x=3.500000 ");
}

TEST_F(Controller, UnfinishedEvaluationRebuildsWithoutListing) {
    evaluate("x = 1; y = x +");
    EXPECT_EQ(out, "Expression  Value: 1\nExpression  Value: end of evalulation.\n");
    EXPECT_EQ(controller.lastOutcome(), Outcome::unfinished);
    EXPECT_EQ(table.reloads, 1);
    // y has a row too, although the text ran out before its assignment had a value.
    EXPECT_EQ(controller.numberOfRowsInTableView(table), 2);
}

TEST_F(Controller, EngineErrorShowsAPanelAndKeepsTheRows) {
    evaluate("a = 1;");
    evaluate("a = 2; b = 5; b / 0;");
    EXPECT_EQ(out, "Expression  Value: 2\nExpression  Value: 5\nExpression  Value: ");
    EXPECT_EQ(err, "Divide by Zero\n");
    EXPECT_EQ(panel.shown, (std::vector<Shown>{{"Divide by Zero", "Error has occoured.\n", "Ok"}}));
    EXPECT_EQ(controller.lastOutcome(), Outcome::error);
    // Only the first press reloaded the table; the one that failed did not.
    EXPECT_EQ(table.reloads, 1);
    EXPECT_EQ(rows(), "a=1.000000 ");       // the table keeps its last rebuild
    EXPECT_EQ(dump(variables), "a=2 b=5");  // the variables keep every change
    evaluate("no semicolon");
    // The refused press runs nothing but rebuilds the rows, so b, set by the failed press, appears
    // only now.
    EXPECT_EQ(controller.numberOfRowsInTableView(table), 2);
}

TEST_F(Controller, ExitEndsTheEvaluationSilently) {
    add_func({{"exit", val_exit}});
    evaluate("a = 1; exit(0); b = 2;");
    // The second "Value: " stays open because exit never hands back a value, and b = 2 leaves no
    // trace because it is never reached.
    EXPECT_EQ(out, "Expression  Value: 1\nExpression  Value: ");
    EXPECT_EQ(err, "");
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_EQ(controller.lastOutcome(), Outcome::exited);
    EXPECT_EQ(table.reloads, 0);
}

TEST_F(Controller, DataSourceAnswers) {
    evaluate("v = 0.0000001;");
    EXPECT_EQ(controller.numberOfRowsInTableView(table), 1);
    EXPECT_EQ(cell(0, "Variable"), "v");
    EXPECT_EQ(cell(0, "Value"), "0.000000");
    // Only the exact title "Variable" gets the name. A different case, a trailing blank or another
    // title gets the value.
    EXPECT_EQ(cell(0, "variable"), "0.000000");
    EXPECT_EQ(cell(0, "Variable "), "0.000000");
    EXPECT_EQ(cell(0, "Third"), "0.000000");
    EXPECT_EQ(cell(-1, "Variable"), "");
    EXPECT_EQ(cell(1, "Variable"), "");
    // Merely reading an unknown name creates it, which gives the second row.
    evaluate("w;");
    EXPECT_EQ(controller.numberOfRowsInTableView(table), 2);
}

TEST_F(Controller, ClearTableForgetsVariablesOnly) {
    evaluate("a = 1; b = 2;");
    controller.clearTableView(nullptr);
    EXPECT_TRUE(variables.empty());
    EXPECT_EQ(controller.numberOfRowsInTableView(table), 0);
    // One reload from the evaluation and one from the clearing.
    EXPECT_EQ(table.reloads, 2);
    EXPECT_EQ(text.text, "a = 1; b = 2;");
    EXPECT_EQ(functions.size(), lex::builtin_count);
    evaluate("a;");
    EXPECT_EQ(rows(), "a=0.000000 ");
}

TEST_F(Controller, ClearTextEmptiesTheViewOnly) {
    evaluate("a = 1;");
    controller.clearText(nullptr);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(rows(), "a=1.000000 ");
    EXPECT_EQ(dump(variables), "a=1");
    // The helper evaluate() would fill the view again, so this press of the emptied view is made
    // by hand.
    Console_capture console;
    controller.parseExpression(nullptr);
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(table.reloads, 1);
}

// A panel's nested event loop must not start another action: not while
// print shows its panel, nor while an error panel is up.
TEST_F(Controller, ActionsAreRefusedWhileOneRuns) {
    // With this hook in place print shows its text on the recording panel, which calls while_shown
    // as an error panel does.
    const lex::Scoped_print_hook hook(panel.print_hook());
    int attempts = 0;
    panel.while_shown = [&] {
        ++attempts;
        EXPECT_TRUE(controller.busy());
        controller.clearTableView(nullptr);
        controller.clearText(nullptr);
        controller.parseExpression(nullptr);
    };
    evaluate("a = 1; b = 2; a = print(3) + b;");
    evaluate("c = 1; 1 / 0;");
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(panel.shown.size(), 2u);  // no nested evaluation showed anything
    // a is print's 3 plus b's 2. Had the nested clearing gone through, b would not have survived.
    EXPECT_EQ(dump(variables), "a=5 b=2 c=1");
    EXPECT_EQ(text.text, "c = 1; 1 / 0;");
    EXPECT_FALSE(controller.busy());
}

// After an engine error the statement view selects what the error is
// about, by its true byte offset, and the controller knows its line and
// column in characters.
TEST_F(Controller, ErrorSelectsWhatItIsAbout) {
    // `at` counts bytes from 0, while line and column count from 1 and the column counts
    // characters.
    struct Case {
        std::string text, selected;
        std::size_t at;
        std::uint64_t line, column;
    };
    const Case cases[] = {
        {"a = 1;\nb = a / 0;", "/", 13, 2, 7},
        {"a = 1;\nb = a /\n 0;", "/", 13, 2, 7},  // the divisor on the next line
        {"a = 3; a /= (0);", "/=", 9, 1, 10},
        {"x = 1 2;", "2", 6, 1, 7},
        {"sqrt(4;", ";", 6, 1, 7},
        {"x = 1 ?  y;", "y", 9, 1, 10},  // after pushed-back blanks and a skipped byte
        {"\xc3\xa9 = 1; foo(1);", "foo", 8, 1, 8},
        {"\xc3\xa9\xc3\xa9 = 1;\n\xe2\x82\xac fo\no(1);", "fo\no", 14, 2, 3},
        {"2x + (1;", ";", 7, 1, 8},  // after a dropped letter
        {"a;\r\n\n\n\t 1 2;", "2", 10, 4, 5},
    };
    for (const Case& c : cases) {
        // Emptied so that a case which selects nothing cannot pass on the previous case's
        // selection.
        text.selected.clear();
        evaluate(c.text);
        EXPECT_EQ(controller.lastOutcome(), Outcome::error) << c.text;
        EXPECT_EQ(text.selected, c.selected) << c.text;
        EXPECT_EQ(text.selected_at, c.at) << c.text;
        EXPECT_EQ(controller.lastErrorPlace().line, c.line) << c.text;
        EXPECT_EQ(controller.lastErrorPlace().column, c.column) << c.text;
    }
}

// The console listener sees exactly what the console gets, in order.
TEST_F(Controller, ConsoleListenerSeesEveryLine) {
    semicalc::test::Recording_console pane;
    controller.console = &pane;
    evaluate("a = 1; a?; a / 0;");
    evaluate("no semicolon");
    evaluate("b = 2;");
    const std::string listed = out;
    evaluate("");  // nothing runs, nothing to show
    // The pane is a local that dies before the fixture's controller, so the pointer must not
    // outlive this test body.
    controller.console = nullptr;
    EXPECT_EQ(pane.pieces,
              (std::vector<std::string>{
                  "[begin]",
                  "out:Expression  Value: 1\nExpression  Value: Warning unrecognized character: "
                  "?\n1\nExpression  Value: ",
                  "err:Divide by Zero\n", "[end]", "[begin]", "err:Error missing semi-colon\n",
                  "[end]", "[begin]", "out:" + listed, "[end]"}));
}

// The window's tee in front of a buffer the engine could write in place:
// everything still passes the tee, in order, and reaches the buffer.
TEST_F(Controller, ConsoleListenerSeesEveryByteBeforeAnOutputBuffer) {
    semicalc::test::Recording_console pane;
    controller.console = &pane;
    semicalc::test::Small_output_buffer buffer(4096);
    {
        const semicalc::test::Redirect redirect(std::cout, &buffer);
        // Pressed by hand, since evaluate() would set up its own console capture in place of this
        // buffer.
        text.text = "a = 1; b = a / 4; c = 7;";
        controller.parseExpression(nullptr);
    }
    controller.console = nullptr;
    ASSERT_EQ(pane.pieces.size(), 3u);
    EXPECT_EQ(pane.pieces[1], "out:" + buffer.text());
    // Guards against the comparison above passing on two empty texts.
    EXPECT_NE(buffer.text().find("Expression  Value: 0.25\n"), std::string::npos);
}

// A panel, print's or an error's, is shown over every line written before
// it: the console listener has seen them all by then.
TEST_F(Controller, ConsoleListenerHasSeenEveryLineWhileAPanelShows) {
    semicalc::test::Recording_console pane;
    controller.console = &pane;
    const lex::Scoped_print_hook hook(panel.print_hook());
    std::vector<std::vector<std::string>> seen;
    // Copies the pieces at the moment each panel is up; looking after the press would not show
    // what came before it.
    panel.while_shown = [&] { seen.push_back(pane.pieces); };
    evaluate("a = 1; b = print(a) + 1; c = 3; c / 0;");
    controller.console = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    // The last line is still open: b's value waits for print to return.
    EXPECT_EQ(seen[0], (std::vector<std::string>{"[begin]",
                                                 "out:Expression  Value: 1\n"
                                                 "Expression  Value: "}));
    // The output written after print's panel has joined the same "out:" piece, so the error is the
    // third piece, not the fourth.
    ASSERT_EQ(seen[1].size(), 3u);
    EXPECT_TRUE(seen[1][1].ends_with("Expression  Value: 3\nExpression  Value: ")) << seen[1][1];
    EXPECT_EQ(seen[1][2], "err:Divide by Zero\n");
}

// The listing laid out in place is the listing the stream's way, wherever
// the put area runs out, long names and lines longer than a short line
// included.
TEST(Listing, InPlaceGivesTheStreamsBytes) {
    lex::Variable_table table;
    for (int i = 0; i < 40; ++i) table["v" + std::to_string(i)] = i * 0.37;
    table["abcdefghijk"] = 1e300;
    table[std::string(90, 'n')] = -2.5;
    std::ostringstream expected;
    semicalc::write_variable_listing(expected, table);
    // An ordinary line is 10 + 1 + 10 bytes and a line feed, 22 in all, so 21, 22 and 23 end the
    // put area just before, at and after a line's end. The line with the 90-letter name takes 102,
    // which 100 and 101 just miss.
    for (const std::size_t size : {1, 21, 22, 23, 64, 100, 101, 4096}) {
        semicalc::test::Small_output_buffer buffer(size);
        {
            const semicalc::test::Redirect redirect(std::cout, &buffer);
            semicalc::write_variable_listing(std::cout, table);
        }
        EXPECT_EQ(buffer.text(), expected.str()) << size;
    }
}

// Rows copied as statements re-create their values bit for bit.
TEST_F(Controller, CopiedStatementsRecreateTheValues) {
    // The values are awkward to write back: a number near 1.7e301, infinities and NaNs of both
    // signs from log, minus zero, 5e-324 as the smallest positive double, and an integer above
    // 2^53.
    evaluate("a = 0.1 + 0.2; b = 1 / 3; c = 1" + std::string(300, '0') + " * 17; d = -log(0);" +
             " e = log(0); f = log(-1); g = -log(-1); h = -0; i = 0." + std::string(323, '0') +
             "5; j = -1234567.891; k = 123456789012345678;");
    std::vector<long> all;
    for (long row = 0; row < controller.numberOfRowsInTableView(table); ++row) all.push_back(row);
    const std::string statements = controller.statementsForRows(all);
    // Large and small values must be written out in full digits, without an exponent.
    EXPECT_EQ(statements.find("e+"), std::string::npos) << statements;
    EXPECT_EQ(statements.find("e-"), std::string::npos) << statements;

    // A copy, because clearing the table empties the global variables.
    const lex::Variable_table before = variables;
    controller.clearTableView(nullptr);
    evaluate(statements);
    ASSERT_EQ(variables.size(), before.size()) << statements;
    for (const auto& [name, value] : before) {
        const double again = variables.at(name);
        // Compares bits, since == would take -0 for 0 and would never find a NaN equal to itself.
        EXPECT_EQ(std::memcmp(&value, &again, sizeof value), 0) << name << " from " << statements;
    }
    EXPECT_EQ(controller.statementsForRows({-1, 99}), "");
    EXPECT_EQ(semicalc::reusable_value_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(semicalc::reusable_value_text(1e21), "1000000000000000000000");
    EXPECT_EQ(semicalc::reusable_value_text(-0.0), "-0");
    EXPECT_EQ(semicalc::reusable_value_text(1.5), "1.5");
}

TEST_F(Controller, ValueTextIgnoresTheLocale) {
    {
        // A German locale writes a decimal comma, so a value formatted through it would read
        // 2,500000.
        const semicalc::test::Scoped_locale german{"de_DE.UTF-8"};
        if (!german) GTEST_SKIP() << "no de_DE.UTF-8";
        evaluate("a = 2.5;");
    }
    EXPECT_EQ(rows(), "a=2.500000 ");
}

// Without a table there is nobody to show rows to: the evaluation is the
// same, and no row list is built.
TEST_F(Controller, BuildsNoRowsWithoutATable) {
    table.setDataSource(nullptr);
    controller.table_view = nullptr;
    evaluate("a = 1;");
    const std::string without_table = out;
    EXPECT_TRUE(controller.rows().empty());
    // Starts the second press from the same empty state, so that its listing can match the first.
    variables.clear();
    controller.table_view = &table;
    evaluate("a = 1;");
    EXPECT_EQ(out, without_table);
    EXPECT_EQ(controller.rows().size(), 1u);
}

// Hints change nothing an evaluation shows: for the random texts, with a
// hint listener and without, Evaluate and the streamed reading write the
// same standard output and error and console, and leave the same rows,
// variables and outcome.
class Hint_count : public semicalc::Hint_listener {
public:
    void hinted(const lex::Hint&, const lex::Text_position&) override { ++count; }
    int count = 0;
};

struct Run_shown {
    std::string out, err, console, rows, vars;
    Outcome outcome;
    bool operator==(const Run_shown&) const = default;
};

// Builds a new controller and views for each run and empties the variables, so two runs of one
// text differ only in the arguments given.
Run_shown run_shown(const std::string& text, semicalc::Hint_listener* hints, bool streamed) {
    variables.clear();
    Recording_panel panel;
    Fake_text_view view;
    Fake_table_view table;
    semicalc::test::Recording_console console;
    AppController controller{panel};
    semicalc::test::connect_views(controller, view, table);
    controller.console = &console;
    controller.hints = hints;
    // The same seed before every run, so a text that draws on std::rand gets the same numbers each
    // time.
    std::srand(1);
    Run_shown shown;
    {
        Console_capture capture;
        view.text = text;
        if (streamed) {
            semicalc::test::Irregular_text source(text, {3, 1, 7}, false,
                                                  semicalc::test::memory_store);
            controller.parseStream(source, {}, 5, 16);
        } else {
            controller.parseExpression(nullptr);
        }
        shown.out = capture.out();
        shown.err = capture.err();
    }
    // The line feed after each piece makes most differences in how the output was split show up in
    // the comparison, not just differences in its bytes.
    for (const std::string& piece : console.pieces) shown.console += piece + "\n";
    for (const semicalc::ListItems& row : controller.rows())
        shown.rows += row.variable_name() + "=" + row.variable_value() + " ";
    shown.vars = dump(variables);
    shown.outcome = controller.lastOutcome();
    return shown;
}

TEST(Controller_hints, ChangeNothingShown) {
    std::mt19937 random(17);
    int hinted = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string text = semicalc::test::random_text(random);
        for (const bool streamed : {false, true}) {
            Hint_count hints;
            // Each way of reading is compared with itself, with and without hints; the direct and
            // the streamed results are not compared with each other.
            EXPECT_TRUE(run_shown(text, &hints, streamed) == run_shown(text, nullptr, streamed))
                << "text #" << i << (streamed ? " streamed: " : ": ")
                << testing::PrintToString(text);
            hinted += hints.count;
        }
    }
    EXPECT_GT(hinted, 0);  // the texts do give hints
}

}  // namespace
