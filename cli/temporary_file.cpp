// The temporary file: O_TMPFILE where the file system offers it, else a
// file made with mkstemp and unlinked at once.
#include "cli/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli/source_stream.h"

namespace semicalc::cli {

namespace {

std::string temporary_folder() {
    const char* chosen = std::getenv("TMPDIR");
    return chosen != nullptr && chosen[0] != '\0' ? chosen : "/tmp";
}

// -1 with errno set where the folder takes no file.
int open_unnamed(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These three errors mean the file system or kernel offers no O_TMPFILE, so a named file is
    // tried; another error, such as EACCES, goes back to the caller.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string path = folder + "/semicalc-XXXXXX";
    // Replaces the X's in `path` itself, so the unlink below gets the real name.
    const int named = ::mkostemp(path.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(path.c_str());
    return named;
}

}  // namespace

Temporary_file::Temporary_file(std::string name)
    : name_(std::move(name)), folder_(temporary_folder()), fd_(open_unnamed(folder_)) {
    // Throwing here skips the destructor, so close never sees -1.
    if (fd_ < 0) fail(errno);
}

Temporary_file::~Temporary_file() {
    ::close(fd_);
}

void Temporary_file::fail(int error) const {
    throw read_failure(name_, error, "temporary file in " + folder_);
}

void Temporary_file::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd_, data, size);
        if (done < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so ENOSPC stands in for it.
        if (done <= 0) fail(done < 0 ? errno : ENOSPC);
        data += done;
        size -= static_cast<std::size_t>(done);
    }
}

std::size_t Temporary_file::read(char* to, std::size_t size) {
    // Writes and reads share one file offset: the first read rewinds it, so all writing must come
    // before.
    if (!reading_) {
        if (::lseek(fd_, 0, SEEK_SET) != 0) fail(errno);
        reading_ = true;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, to, size);
        // 0 is the end of what was written.
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fail(errno);
    }
}

}  // namespace semicalc::cli
