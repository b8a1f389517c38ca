/*
 * Closes an owned descriptor on destruction or on demand, and repeats write() until every byte is
 * out or a real error stops it.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

namespace cw {

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::closeChecked() {
    // fd_ becomes -1 before closing, so the destructor never closes it a second time.
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 ? ::close(fd) : 0;
}

int writeAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace cw
