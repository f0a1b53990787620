// What an action does to the console's streams while it runs: copies what
// an evaluation writes to a listener as well, or swallows it all.
#pragma once

#include <array>
#include <ios>
#include <span>
#include <streambuf>

#include "engine/alert.h"
#include "engine/output_buffer.h"
#include "shell/platform/platform.h"

namespace semicalc {

// While it lives, what is written to std::cout and std::cerr also goes to
// a listener, in the order written; the console itself sees no difference.
// Standard output is gathered in a buffer of the tee's own, which the
// engine writes its lines into in place, and passed on a block at a time:
// before anything written to standard error, at a flush, before a panel
// of print's or the controller's (pass_on), and at the end.
class Console_tee {
public:
    // Null for no listener: then the tee does nothing.
    explicit Console_tee(platform::Console_listener* listener);
    ~Console_tee();
    Console_tee(const Console_tee&) = delete;
    Console_tee& operator=(const Console_tee&) = delete;

    // Passes on what standard output holds, so that the listener has seen
    // everything written so far.
    void pass_on() {
        if (listener_ != nullptr) out_.pass_on();
    }

private:
    class Buffer : public lex::Output_buffer {
    public:
        using Stream = platform::Console_listener::Stream;
        // Output gathered in `space`, null for none; `before` is passed on
        // ahead of every write (null for none).
        Buffer(std::streambuf* target, platform::Console_listener* listener, Stream stream,
               std::span<char> space, Buffer* before);
        std::streambuf* target() const noexcept { return target_; }
        void pass_on();

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int sync() override;

    private:
        void tell(const char* text, std::size_t size);
        std::streambuf* target_;
        platform::Console_listener* listener_;
        Stream stream_;
        Buffer* before_;
    };

    platform::Console_listener* listener_;
    std::array<char, std::size_t{1} << 14> space_{};
    Buffer out_;
    Buffer err_;
    lex::Output_buffer* standard_output_ = nullptr;
    lex::Print_hook print_hook_;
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
