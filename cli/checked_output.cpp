// Standard output that reports every failed write: semicalc-cli must never
// lose output silently and then say it succeeded.
#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace semicalc::cli {

Checked_output::Buffer::Buffer(int fd) : fd_(fd) {
    setp(space_.data(), space_.data() + space_.size());
}

bool Checked_output::Buffer::write_all(const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t done = ::write(fd_, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// After a failure the buffer is emptied without writing and reports success:
// the failure has been thrown once, and the program is on its way out.
bool Checked_output::Buffer::drain() noexcept {
    const bool ok =
        error_ != 0 || write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    if (!ok) error_ = errno;
    setp(space_.data(), space_.data() + space_.size());
    return ok;
}

void Checked_output::Buffer::fail() { throw Write_error{error_}; }

Checked_output::Buffer::int_type Checked_output::Buffer::overflow(int_type c) {
    if (!drain()) fail();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize Checked_output::Buffer::xsputn(const char* text, std::streamsize size) {
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    const auto count = static_cast<std::size_t>(size);
    if (count <= room) {
        std::memcpy(pptr(), text, count);
        pbump(static_cast<int>(count));
        return size;
    }
    // Too big for what is left: out with the buffer, then the text itself
    // when it would fill the buffer again anyway.
    if (!drain()) fail();
    if (count >= space_.size()) {
        if (error_ == 0 && !write_all(text, count)) {
            error_ = errno;
            fail();
        }
        return size;
    }
    std::memcpy(pptr(), text, count);
    pbump(static_cast<int>(count));
    return size;
}

int Checked_output::Buffer::sync() {
    if (!drain()) fail();
    return 0;
}

Checked_output::Checked_output(std::ostream& stream, int fd)
    : stream_(stream),
      buffer_(fd),
      previous_(stream.rdbuf(&buffer_)),
      previous_mask_(stream.exceptions()) {
    stream_.exceptions(std::ios::badbit);
}

Checked_output::~Checked_output() {
    buffer_.drain();
    stream_.rdbuf(previous_);
    stream_.clear();
    stream_.exceptions(previous_mask_);
}

void Checked_output::flush() {
    if (buffer_.error() != 0) throw Write_error{buffer_.error()};
    stream_.flush();
}

void hold_closed_standard_descriptors() noexcept {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() returns the lowest free descriptor: this one.
        const int stand_in = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (stand_in != fd && stand_in >= 0) ::close(stand_in);
    }
}

}  // namespace semicalc::cli
