// A stream buffer that swallows what is written to it, for the benchmarks,
// where only the work of producing output counts.
#pragma once

#include <streambuf>

namespace semicalc::bench {

class Null_buffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace semicalc::bench
