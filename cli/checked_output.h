// Standard output whose every write is checked.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

#include "engine/output_buffer.h"

namespace semicalc::cli {

// A write to standard output failed; `error` is its errno.  Not a
// std::exception, so that a handler for those does not take it for a
// failure of the evaluation.
struct Write_error {
    int error;
};

// While it lives, `stream` writes through a buffer of its own to the file
// descriptor `fd` with write(2).  A full buffer goes out up to its last
// line feed, so that what has been written ends with a whole line (unless
// one line is longer than the buffer); a flush writes everything.  For
// std::cout it is the engine's standard output buffer, which the engine's
// lines are laid out in.  A failed
// write throws Write_error out of whatever wrote to the stream (the
// stream's exception mask lets it pass); after that the stream drops
// everything.  A broken pipe with SIGPIPE at its default action still ends
// the process by that signal.  Where a stop has been asked for, a full
// buffer throws Stopped instead of going out.
class Checked_output {
public:
    Checked_output(std::ostream& stream, int fd);
    Checked_output(const Checked_output&) = delete;
    Checked_output& operator=(const Checked_output&) = delete;
    // Flushes what is left without reporting a failure, and gives the
    // stream its own buffer back.
    ~Checked_output();

    // Writes out the buffer; throws Write_error, also when an earlier
    // write failed.
    void flush();
    // On the way out after a stop: writes the buffer up to its last line
    // feed, reporting nothing, and drops the rest.
    void finish_lines() noexcept;

private:
    class Buffer : public lex::Output_buffer {
    public:
        explicit Buffer(int fd);
        // The errno of the failed write; 0 while none failed.
        int error() const noexcept { return error_; }
        // Writes out the buffer; false (errno set) when a write failed.
        bool drain() noexcept;
        // Writes out the buffer up to its last line feed (all of it where
        // it holds none) and keeps the rest; false as drain().
        bool drain_lines() noexcept;
        // Writes out the buffer up to its last line feed, reporting
        // nothing, and drops the rest.
        void finish() noexcept;
        // Drops what the buffer holds.
        void discard() noexcept;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int sync() override;

    private:
        bool write_all(const char* data, std::size_t size) noexcept;
        // Makes room in a full buffer; throws Stopped or Write_error.
        void make_room();
        [[noreturn]] void fail();

        int fd_;
        int error_ = 0;
        std::array<char, 1 << 16> space_;
    };

    std::ostream& stream_;
    Buffer buffer_;
    std::streambuf* previous_;
    std::ios::iostate previous_mask_;
};

// Gives the descriptors 0, 1 and 2, where closed, a stand-in on which every
// use fails as on a closed one (/dev/null opened the other way round), so
// that no file opened later takes their place and a closed standard output
// is still reported as a failed write.
void hold_closed_standard_descriptors() noexcept;

}  // namespace semicalc::cli
