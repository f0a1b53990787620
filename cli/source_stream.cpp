// semicalc-cli's sources read with read(2) in the chunks the scanner asks
// for: the bytes go straight into the scanner's buffer, and a failed read
// is an error of its own rather than an early end of the text.
#include "cli/source_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "cli/stop_signals.h"
#include "cli/temporary_file.h"

namespace semicalc::cli {

namespace {

// Where a regular file open at `fd` is now; -1 for anything else, whose
// bytes may differ when read again (a pipe, a terminal, a device).
off_t regular_file_offset(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return ::lseek(fd, 0, SEEK_CUR);
}

}  // namespace

Read_error read_failure(std::string_view name, int error, std::string_view part) {
    std::string message = "cannot read " + std::string(name) + ": ";
    if (!part.empty()) message.append(part).append(": ");
    return {message + std::strerror(error)};
}

Source_stream::Source_stream(int fd, std::string name, bool owned) noexcept
    : fd_(fd), name_(std::move(name)), owned_(owned), start_(regular_file_offset(fd)) {}

// Opening a FIFO waits for its writer; a stop may come meanwhile.
Source_stream Source_stream::open(const std::string& path) {
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) return Source_stream(fd, path, true);
        if (errno != EINTR) throw read_failure(path, errno);
        stop_if_asked();
    }
}

Source_stream& Source_stream::standard_input() {
    static Source_stream input(STDIN_FILENO, "standard input", false);
    return input;
}

Source_stream::Source_stream(Source_stream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      owned_(std::exchange(other.owned_, false)),
      ended_(other.ended_),
      start_(other.start_) {}

Source_stream::~Source_stream() {
    if (owned_) ::close(fd_);
}

void Source_stream::fail(int error) const {
    throw read_failure(name_, error);
}

std::size_t Source_stream::read(char* to, std::size_t size) {
    if (ended_ || size == 0) return 0;
    stop_if_asked();
    std::cout.flush();
    for (;;) {
        const ssize_t got = ::read(fd_, to, size);
        if (got > 0) return static_cast<std::size_t>(got);
        if (got == 0) {
            ended_ = true;
            return 0;
        }
        if (errno != EINTR) fail(errno);
        stop_if_asked();
    }
}

bool Source_stream::restartable() const {
    return start_ >= 0 && !ended_;
}

void Source_stream::restart() {
    if (::lseek(fd_, start_, SEEK_SET) != start_) fail(errno);
}

std::unique_ptr<Byte_store> Source_stream::overflow() {
    return std::make_unique<Temporary_file>(name_);
}

void Source_stream::drain() {
    std::vector<char> rest(std::size_t{1} << 16);
    while (read(rest.data(), rest.size()) != 0) {
    }
}

}  // namespace semicalc::cli
