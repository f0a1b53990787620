// Points a stream at another buffer for as long as an object lives: the
// tests capture the console with it, the benchmarks silence it.
#pragma once

#include <ostream>
#include <streambuf>

namespace semicalc::test {

class Redirect {
public:
    Redirect(std::ostream& stream, std::streambuf* to) : stream_(stream), old_(stream.rdbuf(to)) {}
    ~Redirect() { stream_.rdbuf(old_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    std::ostream& stream_;
    std::streambuf* old_;
};

}  // namespace semicalc::test
