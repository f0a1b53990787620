// Captures what code writes to std::cout and std::cerr for as long as the
// object lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace semicalc::test {

class Console_capture {
public:
    Console_capture()
        : old_out_(std::cout.rdbuf(out_.rdbuf())), old_err_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~Console_capture() {
        std::cout.rdbuf(old_out_);
        std::cerr.rdbuf(old_err_);
    }
    Console_capture(const Console_capture&) = delete;
    Console_capture& operator=(const Console_capture&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* old_out_;
    std::streambuf* old_err_;
};

// Both streams into one buffer, in the order written, as a terminal shows
// them.
class Combined_console_capture {
public:
    Combined_console_capture()
        : old_out_(std::cout.rdbuf(both_.rdbuf())), old_err_(std::cerr.rdbuf(both_.rdbuf())) {}
    ~Combined_console_capture() {
        std::cout.rdbuf(old_out_);
        std::cerr.rdbuf(old_err_);
    }
    Combined_console_capture(const Combined_console_capture&) = delete;
    Combined_console_capture& operator=(const Combined_console_capture&) = delete;

    std::string text() const { return both_.str(); }

private:
    std::ostringstream both_;
    std::streambuf* old_out_;
    std::streambuf* old_err_;
};

}  // namespace semicalc::test
