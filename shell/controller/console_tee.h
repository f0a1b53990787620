// Copies what an evaluation writes to the console to a listener as well.
#pragma once

#include <streambuf>

#include "shell/platform/platform.h"

namespace semicalc {

// While it lives, what is written to std::cout and std::cerr also goes to
// a listener, in the order written; the console itself sees no difference.
class Console_tee {
public:
    // Null for no listener: then the tee does nothing.
    explicit Console_tee(platform::Console_listener* listener);
    ~Console_tee();
    Console_tee(const Console_tee&) = delete;
    Console_tee& operator=(const Console_tee&) = delete;

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::streambuf* target, platform::Console_listener* listener,
               platform::Console_listener::Stream stream)
            : target_(target), listener_(listener), stream_(stream) {}
        std::streambuf* target() const noexcept { return target_; }

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int sync() override;

    private:
        std::streambuf* target_;
        platform::Console_listener* listener_;
        platform::Console_listener::Stream stream_;
    };

    platform::Console_listener* listener_;
    Buffer out_;
    Buffer err_;
};

}  // namespace semicalc
