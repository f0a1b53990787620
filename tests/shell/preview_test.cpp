// The controller's view of one evaluation, statement by statement, and the
// preview: the same view of a text on a copy of the variables, run in
// steps, that leaves everything the actions show as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/alert.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "shell/controller/app_controller.h"
#include "tests/support/console_capture.h"
#include "tests/support/engine_state.h"
#include "tests/support/evaluate.h"
#include "tests/support/fake_platform.h"
#include "tests/support/random_texts.h"

namespace {

using namespace std::chrono_literals;
using semicalc::AppController;
using semicalc::Evaluation_view;
using semicalc::Statement_result;
using semicalc::test::Console_capture;
using semicalc::test::dump;
using Kind = Statement_result::Kind;
using State = AppController::Preview_state;

// A view as lines: "value 0 6 2", "unfinished 7 14", "error 7 11 at 9:
// Divide by Zero", then "printed 1: ..." for what print showed.
std::vector<std::string> lines(const Evaluation_view& view) {
    std::vector<std::string> shown;
    for (const Statement_result& result : view.results) {
        std::string line = result.kind == Kind::value        ? "value"
                           : result.kind == Kind::unfinished ? "unfinished"
                                                             : "error";
        line += " " + std::to_string(result.start) + " " + std::to_string(result.end);
        if (result.kind == Kind::value)
            line += " " + std::string(lex::format_general(result.value).view());
        if (result.kind == Kind::error)
            line += " at " + std::to_string(view.error_at) + ": " + view.message;
        shown.push_back(line);
    }
    for (const auto& [index, text] : view.printed)
        shown.push_back("printed " + std::to_string(index) + ": " + text);
    return shown;
}

class Listener : public semicalc::Statement_listener {
public:
    void statementsEvaluated(std::string_view text, const Evaluation_view& view) override {
        texts.emplace_back(text);
        told = lines(view);
    }
    std::vector<std::string> texts;
    std::vector<std::string> told;
};

class Preview : public testing::Test {
protected:
    Preview() {
        semicalc::test::connect_views(controller, view, table);
        controller.console = &pane;
        controller.statements = &listener;
    }

    void evaluate(const std::string& text) {
        view.text = text;
        Console_capture console;
        controller.parseExpression(nullptr);
    }

    // Runs a preview of `text` to its end, in steps of `budget`.
    State preview(const std::string& text, std::chrono::nanoseconds budget = 5ms,
                  std::chrono::nanoseconds limit = 10s) {
        controller.startPreview(text);
        State state = State::running;
        for (int steps = 0; state == State::running && steps < 100000; ++steps)
            state = controller.previewStep(budget, limit);
        return state;
    }

    semicalc::test::Saved_engine_state engine_state;
    const lex::Scoped_print_hook print_hook_{panel.print_hook()};
    semicalc::test::Recording_panel panel;
    semicalc::test::Fake_text_view view;
    semicalc::test::Fake_table_view table;
    semicalc::test::Recording_console pane;
    Listener listener;
    AppController controller{panel};
};

// Each statement evaluated, the one an error stopped and an unfinished
// end, in bytes of the text; a refusal tells of none.
TEST_F(Preview, EvaluateTellsWhatEachStatementGave) {
    struct Case {
        std::string text;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"a = 2; b = a * 3 + 1;", {"value 0 6 2", "value 7 21 7"}},
        {"a = 2;\nb = a / 0;\nc = 1;", {"value 0 6 2", "error 7 14 at 13: Divide by Zero"}},
        {"a = 2; b = nosuch(a);", {"value 0 6 2", "error 7 17 at 11: Unknown function"}},
        {"x = 4; y = x +", {"value 0 6 4", "unfinished 7 14"}},
        {"no semicolon", {}},
    };
    for (const Case& c : cases) {
        evaluate(c.text);
        EXPECT_EQ(listener.told, c.told) << c.text;
        EXPECT_EQ(listener.texts.back(), c.text.find(';') == std::string::npos ? "" : c.text);
        EXPECT_EQ(lines(controller.lastEvaluation()), c.told) << c.text;
    }
}

// Stdout, stderr, the console pane, the panels, the variables, the rows
// and the listener see nothing of a preview, print and an error included.
TEST_F(Preview, ChangesNothingTheActionsShow) {
    evaluate("a = 5; n = 0;");
    const std::vector<std::string> pane_before = pane.pieces;
    const std::vector<std::string> told_before = listener.told;
    const std::string vars_before = dump(variables);
    const int reloads_before = table.reloads;
    const auto rows_before = controller.rows().size();
    Console_capture console;
    EXPECT_EQ(preview("b = a * 2; print(b) + 1; n += 1; c = b / 0; d = 1;"), State::done);
    EXPECT_EQ(lines(controller.previewEvaluation()),
              (std::vector<std::string>{"value 0 10 10", "value 11 24 11", "value 25 32 1",
                                        "error 33 40 at 39: Divide by Zero",
                                        "printed 1: Print Message: 10\n"}));
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(pane.pieces, pane_before);
    EXPECT_EQ(listener.told, told_before);
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_EQ(dump(variables), vars_before);
    EXPECT_EQ(table.reloads, reloads_before);
    EXPECT_EQ(controller.rows().size(), rows_before);
    // Each preview starts from the variables: n is 1 again, not 2.
    EXPECT_EQ(preview("n += 1;"), State::done);
    EXPECT_EQ(lines(controller.previewEvaluation()), (std::vector<std::string>{"value 0 7 1"}));
}

// A preview, however it is cut into steps, tells what Evaluate pressed
// next tells.
TEST_F(Preview, GivesWhatEvaluateGivesNext) {
    std::mt19937 random(41);
    for (int i = 0; i < 200; ++i) {
        const std::string start = semicalc::test::random_text(random);
        const std::string text = semicalc::test::random_text(random);
        variables.clear();
        evaluate(start);
        for (const std::chrono::nanoseconds budget : {0ns, 5000000ns}) {
            ASSERT_EQ(preview(text, budget), State::done) << i;
            const std::vector<std::string> previewed = lines(controller.previewEvaluation());
            const lex::Variable_table before = variables;
            evaluate(text);
            std::vector<std::string> evaluated = text.find(';') == std::string::npos
                                                     ? std::vector<std::string>{}
                                                     : lines(controller.lastEvaluation());
            // print showed its panel to Evaluate; a preview keeps its text.
            std::erase_if(evaluated,
                          [](const std::string& line) { return line.starts_with("printed"); });
            std::vector<std::string> values = previewed;
            std::erase_if(values,
                          [](const std::string& line) { return line.starts_with("printed"); });
            EXPECT_EQ(values, evaluated) << "text #" << i << ": " << testing::PrintToString(text);
            variables = before;
        }
    }
}

// The table is copied in steps too; a preview sees all of it.
TEST_F(Preview, CopiesTheVariablesInSteps) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "v" + std::to_string(i) + " = " + std::to_string(i) + ";";
    evaluate(text);
    controller.startPreview("v0 + v1500 + v2999;");
    int steps = 0;
    while (controller.previewStep(0ns, 10s) == State::running) ++steps;
    EXPECT_GE(steps, 3000 / 256);
    EXPECT_EQ(lines(controller.previewEvaluation()), (std::vector<std::string>{"value 0 19 4499"}));
}

// A statement still running at the step's limit stops the preview: the
// copy then holds part of it, and going on could apply that part twice.
TEST_F(Preview, StopsWhereAStatementOutlastsTheLimit) {
    std::string text = "a = 1; x = (a = a + 1)";
    for (int i = 0; i < 200000; ++i) text += " + 1";
    text += ";";
    controller.startPreview(text);
    EXPECT_EQ(controller.previewStep(0ns, 0ns), State::stopped);
    EXPECT_EQ(controller.previewStep(5ms, 10s), State::stopped);
    EXPECT_EQ(preview(text), State::done);
    EXPECT_EQ(lines(controller.previewEvaluation()).back(), "value 7 800023 200002");
}

// Every action cancels a preview, and none starts while one runs (a
// panel's event loop).
TEST_F(Preview, ActionsCancelIt) {
    const std::function<void()> actions[] = {
        [this] { evaluate("a = 1;"); },
        [this] { controller.clearTableView(nullptr); },
    };
    for (const auto& action : actions) {
        controller.startPreview("b = 2;");
        action();
        EXPECT_EQ(controller.previewState(), State::none);
        EXPECT_EQ(controller.previewStep(5ms, 10s), State::none);
    }
    State during_panel = State::running;
    panel.while_shown = [&] {
        controller.startPreview("b = 2;");
        during_panel = controller.previewState();
    };
    evaluate("print(1);");
    EXPECT_EQ(during_panel, State::none);
}

// rand in a preview draws from a copy of the generator as Evaluate will
// find it: every preview of the text, however it is cut into steps, shows
// the same numbers, and Evaluate then gives exactly them, the numbers it
// would have drawn without previews.
TEST_F(Preview, DrawsTheRandomNumbersEvaluateDrawsNext) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "r" + std::to_string(i) + " = rand(1000000);";
    lex::random_generator().seed(7);
    evaluate(text);
    const std::vector<std::string> without = lines(controller.lastEvaluation());
    lex::random_generator().seed(7);
    for (const std::chrono::nanoseconds budget : {0ns, 5000000ns, 0ns}) {
        ASSERT_EQ(preview(text, budget), State::done);
        EXPECT_EQ(lines(controller.previewEvaluation()), without);
    }
    evaluate(text);
    EXPECT_EQ(lines(controller.lastEvaluation()), without);
}

TEST_F(Preview, TableTextIsNameTabExactValue) {
    evaluate("a = 1 / 10000000; b = -0; c = 2.5;");
    std::vector<long> all;
    for (long row = 0; row < controller.numberOfRowsInTableView(table); ++row) all.push_back(row);
    std::string expected;
    for (const auto& item : controller.rows())
        expected += item.variable_name() + "\t" +
                    (item.variable_name() == "a"   ? "1e-07"
                     : item.variable_name() == "b" ? "-0"
                                                   : "2.5") +
                    "\n";
    EXPECT_EQ(controller.tableTextForRows(all), expected);
    EXPECT_EQ(controller.tableTextForRows({-1, 7}), "");
}

}  // namespace
