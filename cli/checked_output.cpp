// Standard output that reports every failed write: semicalc-cli must never
// lose output silently and then say it succeeded.
#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/stop_signals.h"

namespace semicalc::cli {

// The whole array is the put area, with no byte held back, so pptr() == epptr() means exactly
// full.
Checked_output::Buffer::Buffer(int fd) : fd_(fd) {
    setp(space_.data(), space_.data() + space_.size());
}

bool Checked_output::Buffer::write_all(const char* data, std::size_t size) noexcept {
    while (size > 0) {
        // write(2) may take fewer bytes than offered, so the loop advances by what was accepted.
        // An interrupted call has written nothing and is repeated unchanged; on any other error
        // errno is left for the caller to store.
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
    const bool ok = error_ != 0 || write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    if (!ok) error_ = errno;
    discard();
    return ok;
}

bool Checked_output::Buffer::drain_lines() noexcept {
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    const void* last = ::memrchr(pbase(), '\n', held);
    if (last == nullptr) return drain();
    // Counts the line feed too. With "ab\ncd" held, lines is 3 and rest is 2: "ab\n" goes out,
    // "cd" moves to the front, and pbump(2) puts the next character behind it, since setp has
    // reset the position.
    const auto lines = static_cast<std::size_t>(static_cast<const char*>(last) - pbase()) + 1;
    const bool ok = error_ != 0 || write_all(pbase(), lines);
    if (!ok) error_ = errno;
    const std::size_t rest = error_ != 0 ? 0 : held - lines;
    std::memmove(space_.data(), pbase() + lines, rest);
    setp(space_.data(), space_.data() + space_.size());
    pbump(static_cast<int>(rest));
    return ok;
}

void Checked_output::Buffer::finish() noexcept {
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    const void* last = ::memrchr(pbase(), '\n', held);
    // Text without a line feed is dropped whole here, whereas drain_lines() would write it.
    if (last != nullptr && error_ == 0)
        write_all(pbase(), static_cast<std::size_t>(static_cast<const char*>(last) - pbase()) + 1);
    discard();
}

void Checked_output::Buffer::discard() noexcept {
    setp(space_.data(), space_.data() + space_.size());
}

void Checked_output::Buffer::fail() {
    throw Write_error{error_};
}

void Checked_output::Buffer::make_room() {
    // Asked before anything is written, so that when this throws the buffer is intact and
    // finish_lines() can still write its complete lines.
    stop_if_asked();
    if (!drain_lines()) fail();
}

Checked_output::Buffer::int_type Checked_output::Buffer::overflow(int_type c) {
    if (pptr() == epptr()) make_room();
    // An eof argument asks only for room: nothing is stored, and the result must differ from eof
    // because eof would signal failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize Checked_output::Buffer::xsputn(const char* text, std::streamsize size) {
    for (auto left = static_cast<std::size_t>(size); left > 0;) {
        // Text larger than the free space goes in pieces: with 65000 of 65536 bytes held, 1000
        // more are copied as 536, then 464 once room is made.
        if (pptr() == epptr()) make_room();
        const std::size_t part = std::min(left, static_cast<std::size_t>(epptr() - pptr()));
        std::memcpy(pptr(), text, part);
        pbump(static_cast<int>(part));
        text += part;
        left -= part;
    }
    return size;
}

int Checked_output::Buffer::sync() {
    if (!drain()) fail();
    return 0;
}

// buffer_ is declared before previous_, so it is already constructed when rdbuf() installs it. The
// old mask is read before badbit replaces it.
Checked_output::Checked_output(std::ostream& stream, int fd)
    : stream_(stream),
      buffer_(fd),
      previous_(stream.rdbuf(&buffer_)),
      previous_mask_(stream.exceptions()) {
    stream_.exceptions(std::ios::badbit);
    if (&stream_ == &std::cout) lex::set_standard_output(&buffer_);
}

Checked_output::~Checked_output() {
    if (&stream_ == &std::cout) lex::set_standard_output(nullptr);
    buffer_.drain();
    stream_.rdbuf(previous_);
    // Clears the state before the old mask returns, because exceptions() throws at once if a bit
    // it covers is set.
    stream_.clear();
    stream_.exceptions(previous_mask_);
}

void Checked_output::finish_lines() noexcept {
    buffer_.finish();
}

void Checked_output::flush() {
    // Once a write has failed, drain() reports success and a stream with badbit set skips its
    // flush, so the stored error has to be checked first.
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
