// A file or standard input read in chunks as the engine asks for them, so
// that semicalc-cli holds a few chunks of a text however long it is.
#pragma once

#include <cstddef>
#include <string>

#include "engine/lexer.h"

namespace semicalc::cli {

// A read that failed: "cannot read NAME: REASON".
struct Read_error {
    std::string message;
};

class Source_stream final : public lex::Byte_source {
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
    // before the read waits for more input; throws Read_error.
    std::size_t read(char* to, std::size_t size) override;
    // Reads the rest and drops it: a source is read to its end, whatever
    // the evaluation took of it.
    void drain();

private:
    int fd_;
    std::string name_;
    bool owned_;
    bool ended_ = false;
};

}  // namespace semicalc::cli
