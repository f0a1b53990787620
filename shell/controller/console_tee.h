// What an action does to the console's streams while it runs: copies what
// an evaluation writes to a listener as well, or swallows it all.
#pragma once

#include <ios>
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

// A stream buffer that swallows what is written to it.
class Null_buffer final : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize size) override { return size; }
};

// Standard output and error write nowhere while it lives; their buffers
// and states come back as they were.
class Silenced_console {
public:
    Silenced_console();
    ~Silenced_console();
    Silenced_console(const Silenced_console&) = delete;
    Silenced_console& operator=(const Silenced_console&) = delete;

private:
    Null_buffer sink_;
    std::ios_base::iostate out_state_, err_state_;
    std::streambuf* out_ = nullptr;
    std::streambuf* err_ = nullptr;
};

}  // namespace semicalc
