// Evaluates any byte string, as the window would after its checks, over
// fresh tables.  The engine's own exceptions are its normal way of
// reporting; anything else escaping, a crash or a sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "engine/functions.h"
#include "engine/parser.h"

namespace {

class Null_buffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Null_buffer sink;
    std::cout.rdbuf(&sink);
    std::cerr.rdbuf(&sink);
    initalize_functions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lex::Variable_table vars;
    lex::Function_table funcs = functions;
    funcs["exit"] = {"exit", val_exit};
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    lex::Parser parser(input, vars, funcs);
    try {
        parser.eval();
    } catch (const lex::Scanner_Error&) {
    } catch (const lex::Exit_Exception&) {
    }
    return 0;
}
