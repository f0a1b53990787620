// A file or standard input read in chunks as the engine asks for them, so
// that semicalc-cli holds a few chunks of a text however long it is.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "shell/controller/stream_text.h"

namespace semicalc::cli {

// A read that failed: "cannot read NAME: REASON".
struct Read_error {
    std::string message;
};

// The failure of a read of the source `name` with the errno `error`, in
// the part of it named `part` where given: "cannot read NAME: [PART: ]REASON".
Read_error read_failure(std::string_view name, int error, std::string_view part = {});

class Source_stream final : public Text_stream {
public:
    // The open file descriptor `fd`, named `name` in messages; closed with
    // the stream when `owned`.
    Source_stream(int fd, std::string name, bool owned) noexcept;
    // Opens the file `path` for reading; throws Read_error if it cannot.
    static Source_stream open(const std::string& path);
    // Standard input, one stream for the whole run: once it has ended it
    // stays ended, as a terminal's end of input does not repeat.
    static Source_stream& standard_input();

    Source_stream(Source_stream&& other) noexcept;
    Source_stream(const Source_stream&) = delete;
    Source_stream& operator=(const Source_stream&) = delete;
    Source_stream& operator=(Source_stream&&) = delete;
    ~Source_stream() override;

    // Flushes standard output first, so that what has been computed is out
    // before the read waits for more input; throws Read_error, or Stopped
    // where a stop has been asked for.
    std::size_t read(char* to, std::size_t size) override;
    // A regular file starts over where the stream began reading it.
    bool restartable() const override;
    void restart() override;
    // A temporary file.
    std::unique_ptr<Byte_store> overflow() override;
    // Reads the rest and drops it: a source is read to its end, whatever
    // the evaluation took of it.
    void drain();

private:
    [[noreturn]] void fail(int error) const;

    int fd_;
    std::string name_;
    bool owned_;
    bool ended_ = false;
    off_t start_ = -1;  // where a regular file was when the stream began; -1 for other kinds
};

}  // namespace semicalc::cli
