#include "record/record_data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace cw {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Makes a rename in `folder` last across a power cut.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string RecordDataFile::PendingPath(const std::string& target) {
    return target + ".new";
}

RecordDataFile::RecordDataFile(std::string target)
    : target_(std::move(target)), pending_(PendingPath(target_)) {}

RecordDataFile::~RecordDataFile() {
    Discard();
}

bool RecordDataFile::Create() {
    fd_ = ::open(pending_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    created_ = true;
    buffer_.reserve(kBufferSize);
    return true;
}

bool RecordDataFile::flushBuffer() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            error_ = w < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    buffer_.clear();
    return true;
}

bool RecordDataFile::Append(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    if (buffer_.size() + bytes.size() > kBufferSize && !flushBuffer()) return false;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    size_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

bool RecordDataFile::Finish() {
    if (fd_ < 0) return false;
    bool ok = flushBuffer();
    if (ok && ::fsync(fd_) != 0) {
        error_ = errno;
        ok = false;
    }
    ::close(fd_);
    fd_ = -1;
    return ok;
}

bool RecordDataFile::Install() {
    if (!created_ || fd_ >= 0) return false;
    if (std::rename(pending_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    created_ = false;
    syncFolder(std::filesystem::path(target_).parent_path().string());
    return true;
}

void RecordDataFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (created_) {
        ::unlink(pending_.c_str());
        created_ = false;
    }
    buffer_.clear();
}

}  // namespace cw
