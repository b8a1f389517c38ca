/*
 * Writes a download's bytes to the target's name plus ".new" and renames that file over the target
 * only in Install. Create clears the pending name, makes the file exclusively and locks it. Append
 * gathers bytes in a 64 KiB buffer, Finish writes the buffer out and fsyncs, and Install renames
 * and then closes. Each failing step records its step and errno in status_ through failed() and
 * returns false. created_ decides whether Discard unlinks the pending file.
 */
#include "record/record_data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace cw {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Makes a new name or a rename in `folder` last across a power cut.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& path) {
    // A bare "Data.dat.new" has an empty parent, which syncFolder opens as ".".
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

std::string RecordDataFile::PendingPath(const std::string& target) {
    return target + ".new";
}

bool RecordDataFile::RemoveLeftover(const std::string& pending) {
    struct stat st {};
    // No file at all counts as removed; any other lstat error fails with errno set.
    if (::lstat(pending.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode)) {
        // A download holds a lock on its file for as long as it writes or installs it.
        const int fd = ::open(pending.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            // The lock fails only while another descriptor holds it; when it succeeds, close drops
            // it again before the unlink.
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            if (held) {
                errno = EBUSY;
                return false;
            }
        }
    }
    // unlink removes a link or FIFO by its name, and a file gone in the meantime counts as
    // removed.
    return ::unlink(pending.c_str()) == 0 || errno == ENOENT;
}

RecordDataFile::RecordDataFile(std::string target)
    : target_(std::move(target)), pending_(PendingPath(target_)) {}

RecordDataFile::~RecordDataFile() {
    Discard();
}

bool RecordDataFile::failed(FileStep step, int error) {
    status_ = FileStatus::failure(step, error);
    return false;
}

void RecordDataFile::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RecordDataFile::Create() {
    if (int e = injectedFileFault(FileStep::Open)) return failed(FileStep::Open, e);
    // Whatever stands in the new file's place (a leftover, a FIFO, a link) goes first, and
    // the file is made anew, so the open can neither wait nor write elsewhere.
    if (!RemoveLeftover(pending_)) return failed(FileStep::Open, errno);
    // O_EXCL fails should anything take the name again after the removal.
    fd_ = ::open(pending_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return failed(FileStep::Open, errno);
    created_ = true;
    ::flock(fd_, LOCK_EX | LOCK_NB);
    buffer_.reserve(kBufferSize);
    return true;
}

bool RecordDataFile::flushBuffer() {
    if (int e = injectedFileFault(FileStep::Write)) return failed(FileStep::Write, e);
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (w < 0 && errno == EINTR) continue;
        // A write of zero bytes is reported as ENOSPC.
        if (w <= 0) return failed(FileStep::Write, w < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(w);
    }
    buffer_.clear();
    return true;
}

bool RecordDataFile::Append(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return failed(FileStep::Write, EBADF);
    // Example: 60000 buffered bytes plus 8000 new ones exceed 65536, so the 60000 are written out
    // first.
    if (buffer_.size() + bytes.size() > kBufferSize && !flushBuffer()) return false;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    // size_ counts buffered bytes too, so it is the offset the next bytes will have in the file.
    size_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

bool RecordDataFile::Finish() {
    if (fd_ < 0) return failed(FileStep::Write, EBADF);
    if (!flushBuffer()) return false;
    if (int e = injectedFileFault(FileStep::Sync)) return failed(FileStep::Sync, e);
    if (::fsync(fd_) != 0) return failed(FileStep::Sync, errno);
    syncFolder(folderOf(pending_));
    return true;
}

bool RecordDataFile::Install() {
    if (!created_ || fd_ < 0) return failed(FileStep::Rename, EBADF);
    if (int e = injectedFileFault(FileStep::Rename)) return failed(FileStep::Rename, e);
    if (std::rename(pending_.c_str(), target_.c_str()) != 0) return failed(FileStep::Rename, errno);
    // From here Discard leaves the name alone, since it now belongs to the target.
    created_ = false;
    syncFolder(folderOf(target_));
    // Closed only after the rename, so the lock covers the whole install.
    closeFile();
    return true;
}

void RecordDataFile::Discard() {
    closeFile();
    if (created_) {
        ::unlink(pending_.c_str());
        created_ = false;
    }
    buffer_.clear();
}

void RecordDataFile::Leave() {
    closeFile();
    created_ = false;
    buffer_.clear();
}

}  // namespace cw
