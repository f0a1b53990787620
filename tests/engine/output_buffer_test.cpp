// Standard output laid out in place: the engine's lines in a registered
// Output_buffer are the bytes that the stream buffer's own way gives,
// wherever its put area runs out, and nothing goes in place while
// std::cout writes elsewhere or is not good.
#include "engine/output_buffer.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "engine/parser.h"
#include "engine/trace.h"
#include "tests/support/evaluate.h"
#include "tests/support/random_texts.h"
#include "tests/support/redirect.h"
#include "tests/support/small_output_buffer.h"

namespace {

using semicalc::test::builtins;
using semicalc::test::Redirect;
using Small_buffer = semicalc::test::Small_output_buffer;

// What evaluating `text` writes to standard error, standard output going
// to `out`.
std::string evaluated(const std::string& text, std::streambuf* out) {
    lex::Variable_table variables;
    std::ostringstream err;
    const Redirect out_redirect(std::cout, out);
    const Redirect err_redirect(std::cerr, err.rdbuf());
    lex::Parser parser(text, variables, builtins());
    try {
        parser.eval();
    } catch (const lex::Scanner_Error&) {
    }
    std::cout.clear();
    return err.str();
}

TEST(Output_buffer, InPlaceGivesTheStreamsBytesAtEveryBoundary) {
    std::mt19937 random(31);
    for (int i = 0; i < 300; ++i) {
        const std::string text = semicalc::test::random_text(random) + "a = 1.25; b = a / 3;";
        std::ostringstream expected;
        const std::string errors = evaluated(text, expected.rdbuf());
        // Put areas from shorter than one line to a few lines long.
        for (std::size_t size : {1, 7, 19, 40, 52, 53, 97, 200}) {
            Small_buffer buffer(size);
            ASSERT_EQ(evaluated(text, &buffer), errors) << text;
            ASSERT_EQ(buffer.text(), expected.str()) << size << ": " << text;
        }
    }
}

TEST(Output_buffer, NothingInPlaceWhileStandardOutputWritesElsewhereOrFailed) {
    Small_buffer registered(4096);
    std::ostringstream elsewhere;
    {
        const Redirect redirect(std::cout, elsewhere.rdbuf());
        lex::write_trace_value(2.5);
    }
    EXPECT_EQ(elsewhere.str(), "2.5\n");
    {
        const Redirect redirect(std::cout, &registered);
        std::cout.setstate(std::ios_base::failbit);
        lex::write_trace_value(3.5);
        std::cout.clear();
        lex::write_trace_value(4.5);
    }
    EXPECT_EQ(registered.text(), "4.5\n");
}

}  // namespace
