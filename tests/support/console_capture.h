// Captures what code writes to std::cout and std::cerr for as long as the
// object lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/redirect.h"

namespace semicalc::test {

class Console_capture {
public:
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
    Redirect out_redirect_{std::cout, out_.rdbuf()};
    Redirect err_redirect_{std::cerr, err_.rdbuf()};
};

// Both streams into one buffer, in the order written, as a terminal shows
// them.
class Combined_console_capture {
public:
    std::string text() const { return both_.str(); }

private:
    std::ostringstream both_;
    Redirect out_redirect_{std::cout, both_.rdbuf()};
    Redirect err_redirect_{std::cerr, both_.rdbuf()};
};

}  // namespace semicalc::test
