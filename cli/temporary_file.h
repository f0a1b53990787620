// A file without a name, for bytes that should not stay in memory.
#pragma once

#include <cstddef>
#include <string>

#include "shell/controller/stream_text.h"

namespace semicalc::cli {

// An unnamed file in $TMPDIR (or /tmp), readable by its owner only and
// gone once closed: where the long head of a text that cannot be read
// twice waits for the scanner.  Its failures are failed reads of that
// text: Read_error "cannot read NAME: temporary file in DIR: REASON".
class Temporary_file final : public Byte_store {
public:
    // Makes the file for the text named `name`; throws Read_error.
    explicit Temporary_file(std::string name);
    Temporary_file(const Temporary_file&) = delete;
    Temporary_file& operator=(const Temporary_file&) = delete;
    ~Temporary_file() override;

    void write(const char* data, std::size_t size) override;
    std::size_t read(char* to, std::size_t size) override;

private:
    [[noreturn]] void fail(int error) const;

    std::string name_;
    std::string folder_;
    int fd_ = -1;
    bool reading_ = false;
};

}  // namespace semicalc::cli
