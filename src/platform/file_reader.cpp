#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cw {

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

FileStatus FileReader::open(const std::string& path) {
    close();
    if (int e = injectedFileFault(FileStep::Open)) return FileStatus::failure(FileStep::Open, e);
    // The type is checked before anything is opened, and again on what was opened
    // (non-blocking, so that a FIFO swapped in meanwhile cannot hang the open).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    if (!S_ISREG(st.st_mode))
        return FileStatus::failure(FileStep::Open, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return FileStatus::failure(FileStep::Open, errno);
    const int e = ::fstat(fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EINVAL);
    if (e != 0) {
        ::close(fd);
        return FileStatus::failure(FileStep::Open, e);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return {};
}

FileStatus FileReader::read(std::span<std::uint8_t> dest, std::size_t& got) {
    got = 0;
    if (fd_ < 0) return FileStatus::failure(FileStep::Read, EBADF);
    while (got < dest.size()) {
        if (int e = injectedFileFault(FileStep::Read))
            return FileStatus::failure(FileStep::Read, e);
        const ssize_t n = ::read(fd_, dest.data() + got, dest.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus::failure(FileStep::Read, errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace cw
