// Evaluates any byte string, as the window would after its checks, over
// fresh tables: once scanned in place and once read in chunks (of a size
// the first byte picks), which must write the same console text and end
// the same way.  The engine's own exceptions are its normal way of
// reporting; anything else escaping, a difference, a crash or a sanitizer
// report is a bug.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <type_traits>
#include <string>

#include "engine/functions.h"
#include "engine/parser.h"

namespace {

// Yields a text in chunks of at most `chunk` bytes.
class Chunked_text final : public lex::Byte_source {
public:
    Chunked_text(const std::string& text, std::size_t chunk) : text_(text), chunk_(chunk) {}
    std::size_t read(char* to, std::size_t size) override {
        const std::size_t taken = text_.copy(to, std::min(size, chunk_), at_);
        at_ += taken;
        return taken;
    }

private:
    const std::string& text_;
    std::size_t chunk_;
    std::size_t at_ = 0;
};

std::ostringstream console;

// The console text and how the evaluation ended.
template <typename Input>
std::string evaluate(Input& input, std::size_t chunk, const lex::Function_table& builtins) {
    console.str("");
    std::srand(1);  // rand draws the same numbers in both evaluations
    lex::Variable_table vars;
    lex::Function_table funcs = builtins;
    std::string ending;
    try {
        auto parser = [&] {
            if constexpr (std::is_same_v<Input, const std::string>)
                return lex::Parser(input, vars, funcs);
            else
                return lex::Parser(input, chunk, vars, funcs);
        };
        lex::Parser p = parser();
        ending = p.eval() ? "finished" : "unfinished";
    } catch (const lex::Scanner_Error& error) {
        ending = "error " + error.message;
    } catch (const lex::Exit_Exception&) {
        ending = "exit";
    }
    return console.str() + "|" + ending;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(console.rdbuf());
    std::cerr.rdbuf(console.rdbuf());
    initalize_functions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lex::Function_table builtins = functions;
    builtins["exit"] = {"exit", val_exit};
    const std::size_t chunk = size > 0 ? 1 + data[0] % 70 : 1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string whole = evaluate(text, 0, builtins);
    Chunked_text chunks(text, chunk);
    if (evaluate(chunks, chunk, builtins) != whole) std::abort();
    return 0;
}
