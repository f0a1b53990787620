// semicalc-cli's sources read with read(2) in the chunks the scanner asks
// for: the bytes go straight into the scanner's buffer, and a failed read
// is an error of its own rather than an early end of the text.
#include "cli/source_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

namespace semicalc::cli {

Source_stream::Source_stream(int fd, std::string name, bool owned) noexcept
    : fd_(fd), name_(std::move(name)), owned_(owned) {}

Source_stream Source_stream::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Read_error{"cannot read " + path + ": " + std::strerror(errno)};
    return Source_stream(fd, path, true);
}

Source_stream& Source_stream::standard_input() {
    static Source_stream input(STDIN_FILENO, "standard input", false);
    return input;
}

Source_stream::Source_stream(Source_stream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      owned_(std::exchange(other.owned_, false)),
      ended_(other.ended_) {}

Source_stream::~Source_stream() {
    if (owned_) ::close(fd_);
}

std::size_t Source_stream::read(char* to, std::size_t size) {
    if (ended_ || size == 0) return 0;
    std::cout.flush();
    for (;;) {
        const ssize_t got = ::read(fd_, to, size);
        if (got > 0) return static_cast<std::size_t>(got);
        if (got == 0) {
            ended_ = true;
            return 0;
        }
        if (errno != EINTR) throw Read_error{"cannot read " + name_ + ": " + std::strerror(errno)};
    }
}

void Source_stream::drain() {
    std::vector<char> rest(std::size_t{1} << 16);
    while (read(rest.data(), rest.size()) != 0) {
    }
}

}  // namespace semicalc::cli
