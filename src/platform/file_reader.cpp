/*
 * Opens and reads regular files so that neither the open nor a read waits on a FIFO or device.
 * openRegularFile checks the path, opens it without blocking, then checks the open descriptor
 * again; readWholeFile and FileReader::open both begin with it. readWholeFile loads a whole file
 * under a byte limit, and FileReader fills caller buffers piece by piece. The fault hook is asked
 * before each open and each read.
 */
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

namespace cw {

FileStatus openRegularFile(const std::string& path, int& fd) {
    fd = -1;
    // The hook is asked before any system call, so an injected failure leaves fd at -1 with
    // nothing opened.
    if (int e = injectedFileFault(FileStep::Open)) return FileStatus::failure(FileStep::Open, e);
    // What the path names is checked before it is opened: opening a FIFO waits for a writer
    // and opening a device may do anything. The open itself does not wait either, and what
    // was opened is checked again, in case the path changed in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    if (S_ISDIR(st.st_mode)) return FileStatus::failure(FileStep::Open, EISDIR);
    if (!S_ISREG(st.st_mode)) return FileStatus::notRegularFile();
    // O_NONBLOCK keeps the open from waiting should the path have become a FIFO since the stat;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (opened < 0) return FileStatus::failure(FileStep::Open, errno);
    FileStatus refused;
    if (::fstat(opened, &st) != 0)
        refused = FileStatus::failure(FileStep::Open, errno);
    else if (S_ISDIR(st.st_mode))
        refused = FileStatus::failure(FileStep::Open, EISDIR);
    else if (!S_ISREG(st.st_mode))
        refused = FileStatus::notRegularFile();
    // A default FileStatus is success, so this branch runs only when a check above failed, and the
    // descriptor is closed before that failure is returned.
    if (!refused) {
        ::close(opened);
        return refused;
    }
    // Reads of a regular file never block anyway; clear the flag for whoever reads on.
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return {};
}

FileStatus readWholeFile(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    int raw = -1;
    if (FileStatus st = openRegularFile(path, raw); !st) return st;
    UniqueFd fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    // Checked before any byte is read: with a limit of 1000, a 1200-byte file fails with EFBIG and
    // out stays empty.
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return FileStatus::failure(FileStep::Read, EFBIG);
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        if (int e = injectedFileFault(FileStep::Read)) {
            out.clear();
            return FileStatus::failure(FileStep::Read, e);
        }
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            // Each failure path empties out, so a caller never sees part of a file.
            out.clear();
            return FileStatus::failure(FileStep::Read, e);
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > limit) {  // it grew meanwhile
            out.clear();
            return FileStatus::failure(FileStep::Read, EFBIG);
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return {};
}

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

FileStatus FileReader::open(const std::string& path) {
    // Closing first means a failed open leaves the reader closed, with size 0.
    close();
    int fd = -1;
    if (FileStatus st = openRegularFile(path, fd); !st) return st;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return FileStatus::failure(FileStep::Open, e);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return {};
}

FileStatus FileReader::read(std::span<std::uint8_t> dest, std::size_t& got) {
    got = 0;
    if (fd_ < 0) return FileStatus::failure(FileStep::Read, EBADF);
    // One read may return fewer bytes than asked, so this loops; only end of file stops it early,
    // so with 1000 bytes left, a 4096-byte dest gives got = 1000.
    while (got < dest.size()) {
        if (int e = injectedFileFault(FileStep::Read))
            return FileStatus::failure(FileStep::Read, e);
        const ssize_t n = ::read(fd_, dest.data() + got, dest.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            // got still counts the bytes placed in dest before the error.
            return FileStatus::failure(FileStep::Read, errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace cw
