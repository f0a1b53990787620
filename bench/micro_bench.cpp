// Micro-benchmarks of the path from statement text to console lines.
#include <benchmark/benchmark.h>

#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/workloads.h"
#include "engine/functions.h"
#include "engine/lexer.h"
#include "engine/numbers.h"
#include "engine/parser.h"
#include "shell/controller/app_controller.h"
#include "shell/controller/console_tee.h"

namespace {

using semicalc::Null_buffer;
using Quiet_console = semicalc::Silenced_console;

// The scanner as the evaluator steps through it.
void BM_Scanner(benchmark::State& state) {
    // Built before the loop, so generating the text stays out of the measured time.
    const std::string text = semicalc::bench::w1();
    std::size_t tokens = 0;
    for (auto _ : state) {
        // A new scanner for each iteration, as the inner loop runs the last one through to its End
        // token; End itself is not counted.
        lex::LexInput scanner(text);
        while (scanner.advance() != lex::Token_type::End) ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    // Each iteration scans the whole text, so the bytes are the text's size times the iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Scanner)->Unit(benchmark::kMillisecond);

// Told of each statement, as the window's margin is.
class Counting_observer : public lex::Statement_observer {
public:
    // Keeps just the latest end offset, so an observed run adds little beyond the calls
    // themselves.
    void valued(std::uint64_t, std::uint64_t end, double) override { last_ = end; }
    void unfinished(std::uint64_t, std::uint64_t) override {}
    void left(std::uint64_t) override {}
    std::uint64_t last_ = 0;
};

// Shared body of the evaluator benchmarks. `statements` is the caller's count for one pass over
// `text`; it is not checked against the text and only scales the reported items per second. A null
// `observer` gives the unobserved runs.
void evaluate(benchmark::State& state, const std::string& text, std::size_t statements,
              lex::Statement_observer* observer = nullptr) {
    initalize_functions();
    // Lives until the function returns, so it spans every evaluation while being set up outside
    // the timing.
    Quiet_console quiet;
    for (auto _ : state) {
        // A fresh table each time, so that no iteration finds the names left by the one before.
        // Building and destroying the table, and copying the text into the stream, are part of the
        // measured time.
        lex::Variable_table vars;
        std::istringstream stream(text);
        lex::Parser parser(stream, vars, functions);
        parser.observe(observer);
        benchmark::DoNotOptimize(parser.eval());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * statements));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Evaluator_W1(benchmark::State& state) {
    evaluate(state, semicalc::bench::w1(), 200000);
}
void BM_Evaluator_W2(benchmark::State& state) {
    evaluate(state, semicalc::bench::w2(), 200000);
}
void BM_Evaluator_W3(benchmark::State& state) {
    evaluate(state, semicalc::bench::w3(), 100000);
}
// W1 with an observer told of every statement.
void BM_Evaluator_W1_Observed(benchmark::State& state) {
    Counting_observer observer;
    evaluate(state, semicalc::bench::w1(), 200000, &observer);
    // Reading the last offset afterwards keeps the observer's stores from being dropped as unused.
    benchmark::DoNotOptimize(observer.last_);
}
BENCHMARK(BM_Evaluator_W1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluator_W1_Observed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluator_W2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluator_W3)->Unit(benchmark::kMillisecond);

std::vector<double> trace_values() {
    // The fixed seed gives the same sequence in every run, so timings are compared on equal input.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::vector<double> values(100000);
    for (double& v : values) v = value(random);
    return values;
}

void BM_TraceFormatting(benchmark::State& state) {
    const std::vector<double> values = trace_values();
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(lex::format_general(v));
    // An item is one formatted number: 100,000 to an iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_TraceFormatting);

lex::Variable_table hundred_thousand_variables() {
    lex::Variable_table table;
    // Names run from x0 to x99999, with values such as x3 = 7.5, so whole and fractional values
    // alternate.
    for (int i = 0; i < 100000; ++i) table[std::string("x").append(std::to_string(i))] = i * 2.5;
    return table;
}

void BM_Listing(benchmark::State& state) {
    const lex::Variable_table table = hundred_thousand_variables();
    // Declared before the stream that points to it, and so destroyed after it.
    Null_buffer sink;
    std::ostream out(&sink);
    for (auto _ : state) semicalc::write_variable_listing(out, table);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond);

void BM_RowRebuild(benchmark::State& state) {
    semicalc::platform::Silent_alert_panel panels;
    semicalc::AppController controller(panels);
    // Fills the global table, as rebuildRows takes no argument.
    variables = hundred_thousand_variables();
    for (auto _ : state) controller.rebuildRows();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * variables.size()));
    // Comes after the item count, which needs the table's size, and leaves the global table empty
    // for whatever runs next.
    variables.clear();
}
BENCHMARK(BM_RowRebuild)->Unit(benchmark::kMillisecond);

// Where distinct names spend their time in the variable table: the whole
// insertion; the same on the standard allocator (what the pool saves of
// node allocation); with the buckets reserved beforehand (what the rehash
// steps cost; an order the listing never has, so measured only here); and
// the hashing alone.  For 256 k and 1 M names, as W4 and W4x4.
std::vector<std::string> distinct_names(std::size_t count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.push_back("x" + std::to_string(i));
    return names;
}

// `reserved` is settled at compile time, so the unreserved variants carry no test for it in the
// loop.
template <class Table, bool reserved = false>
void BM_TableInsert(benchmark::State& state) {
    // The argument is the number of names: 256 << 10 is 262,144 and 1 << 20 is 1,048,576.
    const std::vector<std::string> names = distinct_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The table dies at the end of each iteration, so freeing its nodes is timed along with
        // inserting them.
        Table table;
        if constexpr (reserved) table.reserve(names.size());
        // The names differ, so every call inserts: it copies the name and sets the value to zero.
        for (const std::string& name : names) table.try_emplace(name);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_TableInsert<lex::Variable_table>)
    ->Name("BM_TableInsert")
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableInsert<std::unordered_map<std::string, double>>)
    ->Name("BM_TableInsert_StandardAllocator")
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
// Same table type as the first registration, so the two rows differ only by the reserve call.
BENCHMARK(BM_TableInsert<lex::Variable_table, true>)
    ->Name("BM_TableInsert_Reserved")
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

// Uses std::hash<std::string>, the default hasher of the standard map measured above, and touches
// no table.
void BM_TableHashing(benchmark::State& state) {
    const std::vector<std::string> names = distinct_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(std::hash<std::string>{}(name));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_TableHashing)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above, or those chosen by
// --benchmark_filter.
BENCHMARK_MAIN();
