// The evaluator's statement observer: what it is told for each statement,
// that watching changes nothing the evaluation writes or leaves, and that
// an evaluation stopped after any statement and started again on the rest
// of the text goes on exactly as one that ran through.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/parser.h"
#include "tests/support/console_capture.h"
#include "tests/support/evaluate.h"
#include "tests/support/random_texts.h"

namespace {

using semicalc::test::builtins;
using semicalc::test::Console_capture;
using semicalc::test::dump;

// Each report as a line: "value 0 6 2", "unfinished 7 14", "left 7".
class Recorder : public lex::Statement_observer {
public:
    explicit Recorder(std::uint64_t base = 0) : base_(base) {}
    void valued(std::uint64_t start, std::uint64_t end, double value) override {
        lines.push_back("value " + std::to_string(base_ + start) + " " +
                        std::to_string(base_ + end) + " " +
                        std::string(lex::format_general(value).view()));
        values.push_back(value);
        last_end = base_ + end;
    }
    void unfinished(std::uint64_t start, std::uint64_t end) override {
        lines.push_back("unfinished " + std::to_string(base_ + start) + " " +
                        std::to_string(base_ + end));
    }
    void left(std::uint64_t start) override {
        lines.push_back("left " + std::to_string(base_ + start));
    }

    std::vector<std::string> lines;
    std::vector<double> values;
    std::uint64_t last_end = 0;

private:
    std::uint64_t base_;
};

struct Observed_case {
    std::string text;
    std::vector<std::string> reports;
};

TEST(Statement_observer, ToldEachStatementsBytesAndOutcome) {
    const Observed_case cases[] = {
        {"a = 2; b = a * 3 + 1;", {"value 0 6 2", "value 7 21 7"}},
        // A statement across lines, blanks before it, and a line feed
        // inside its closing token.
        {"  a =\n 1\n;", {"value 2 10 1"}},
        {"a = 1;\n= 2;", {"value 0 8 1", "value 9 11 2"}},
        {"a = 1;\r\nb = 2;", {"value 0 6 1", "value 8 14 2"}},
        // Bytes outside ASCII are skipped, and counted.
        {"\xc3\xa9 x = 1;", {"value 3 9 1"}},
        // The token that ends a statement is whatever stopped it.
        {"1 ) 2;", {"value 0 3 1", "value 4 6 2"}},
        {"a == 1;", {"value 0 4 0", "value 5 7 1"}},
        {";;", {"value 0 2 0"}},
        {"x = 4; y = x +", {"value 0 6 4", "unfinished 7 14"}},
        {"x = 4; y  ", {"value 0 6 4", "unfinished 7 10"}},
        {"a = 2; b / 0; c = 1;", {"value 0 6 2", "left 7"}},
        {std::string("a = 1;\0b = 2;", 13), {"value 0 6 1"}},
        {"", {}},
    };
    for (const Observed_case& c : cases) {
        lex::Variable_table vars;
        Console_capture console;
        std::istringstream stream(c.text);
        lex::Parser parser(stream, vars, builtins());
        Recorder recorder;
        parser.observe(&recorder);
        try {
            parser.eval();
        } catch (const lex::Scanner_Error&) {
        }
        EXPECT_EQ(recorder.lines, c.reports) << testing::PrintToString(c.text);
    }
}

// What an evaluation writes, ends with and leaves, watched or not.
struct Evaluation_run {
    std::string out, err, result, vars;
    std::vector<std::pair<std::string, double>> order;
    bool operator==(const Evaluation_run&) const = default;
};

Evaluation_run evaluate_watched(const std::string& text, lex::Statement_observer* observer) {
    lex::Variable_table vars;
    Evaluation_run run;
    lex::Parser parser(text, vars, builtins());
    parser.observe(observer);
    const semicalc::test::Evaluation evaluation = semicalc::test::evaluate(parser);
    run.out = evaluation.out;
    run.err = evaluation.err;
    run.result = evaluation.result;
    run.vars = dump(vars);
    run.order.assign(vars.begin(), vars.end());
    return run;
}

TEST(Statement_observer, WatchingChangesNothing) {
    std::mt19937 random(13);
    for (int i = 0; i < 400; ++i) {
        const std::string text = semicalc::test::random_text(random);
        Recorder recorder;
        EXPECT_TRUE(evaluate_watched(text, &recorder) == evaluate_watched(text, nullptr))
            << "text #" << i << ": " << testing::PrintToString(text);
    }
}

// Values as their bits, so that NaNs compare and -0 differs from 0.
std::vector<std::uint64_t> bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> all(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::memcpy(&all[i], &values[i], sizeof(double));
    return all;
}

// The text from an offset on, in small chunks.
class Rest_of : public lex::Byte_source {
public:
    Rest_of(std::string_view text, std::uint64_t from) : text_(text.substr(from)) {}
    std::size_t read(char* to, std::size_t size) override {
        const std::size_t taken = text_.copy(to, size);
        text_.remove_prefix(taken);
        return taken;
    }

private:
    std::string_view text_;
};

// Stops the evaluation after every `every`th statement.
class Stopper : public Recorder {
public:
    struct Stop {};
    Stopper(std::uint64_t base, int every) : Recorder(base), every_(every) {}
    void valued(std::uint64_t start, std::uint64_t end, double value) override {
        Recorder::valued(start, end, value);
        if (++count_ % every_ == 0) throw Stop{};
    }

private:
    int every_;
    int count_ = 0;
};

// A scanner started at the byte after a statement's closing token reads
// the same tokens as the one that read on, so an evaluation may stop
// between any two statements and go on later over the rest of the text.
TEST(Statement_observer, StoppedAfterAnyStatementAndStartedAgainGoesOnTheSame) {
    std::mt19937 random(29);
    for (int i = 0; i < 300; ++i) {
        const std::string text = semicalc::test::random_text(random);
        Recorder whole;
        const Evaluation_run expected = evaluate_watched(text, &whole);
        for (const int every : {1, 3}) {
            lex::Variable_table vars;
            Evaluation_run pieces;
            Recorder all;
            std::uint64_t from = 0;
            {
                Console_capture console;
                for (bool stopped = true; stopped;) {
                    stopped = false;
                    Rest_of rest(text, from);
                    lex::Parser parser(rest, 7, vars, builtins());
                    Stopper stopper(from, every);
                    parser.observe(&stopper);
                    try {
                        pieces.result = parser.eval() ? "true" : "false";
                    } catch (const Stopper::Stop&) {
                        stopped = true;
                    } catch (const lex::Scanner_Error& error) {
                        pieces.result = "error: " + error.message;
                    }
                    all.lines.insert(all.lines.end(), stopper.lines.begin(), stopper.lines.end());
                    all.values.insert(all.values.end(), stopper.values.begin(),
                                      stopper.values.end());
                    from = stopper.last_end > from ? stopper.last_end : from;
                }
                pieces.out = console.out();
                pieces.err = console.err();
            }
            pieces.vars = dump(vars);
            pieces.order.assign(vars.begin(), vars.end());
            const std::string where = "text #" + std::to_string(i) + " stopped every " +
                                      std::to_string(every) + ": " + testing::PrintToString(text);
            EXPECT_EQ(pieces.out, expected.out) << where;
            EXPECT_EQ(pieces.err, expected.err) << where;
            EXPECT_EQ(pieces.result, expected.result) << where;
            EXPECT_EQ(pieces.vars, expected.vars) << where;
            EXPECT_EQ(all.lines, whole.lines) << where;
            EXPECT_EQ(bits(all.values), bits(whole.values)) << where;
        }
    }
}

}  // namespace
