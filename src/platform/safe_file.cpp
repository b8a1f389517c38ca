#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_reader.h"
#include "platform/page_memory.h"
#include "platform/parallel.h"
#include "platform/unique_fd.h"

namespace cw {
namespace {

FileFaultHook& faultHook() {
    static FileFaultHook hook;
    return hook;
}

// The errno a test asked this step to fail with, or 0.
int injected(FileStep step) {
    const auto& hook = faultHook();
    return hook ? hook(step) : 0;
}

std::function<void()>& largeReadMeasuredHook() {
    static std::function<void()> hook;
    return hook;
}

// A write past a file-size limit raises SIGXFSZ, which by default ends the program with the
// user's edits. Ignored, the write fails with EFBIG and is reported like any other failure.
// A handler the program installed itself is left alone.
void ignoreFileSizeSignal() {
    static const bool done = [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
        return true;
    }();
    (void)done;
}

// ".<file name>.cwsave.": the start of every temporary file a save of that file makes; the
// writer's process id and a counter follow.
std::string tempPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".cwsave.";
}

// The process id in a temporary file's name after the prefix ("<pid>.<n>"), or 0.
pid_t writerOf(std::string_view rest) {
    const auto dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (i == dot) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dot) {
            if (pid > 99'999'999) return 0;
            pid = pid * 10 + (c - '0');
        }
    }
    return pid;
}

// True when no save is writing the temporary file any more. A save holds a lock on its file
// while it writes; a free lock with a writer that is gone (or with our own id, which an earlier
// process had) means a leftover. A live process with that id keeps the file, to be safe.
bool leftover(int dirFd, const char* name, pid_t pid) {
    UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that killed saves of `target` left in `dir`.
void removeLeftovers(const std::filesystem::path& dir, const std::string& prefix) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> gone;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t pid = writerOf(name.substr(prefix.size()));
        if (pid > 0 && leftover(::dirfd(d), e->d_name, pid)) gone.emplace_back(name);
    }
    for (const std::string& name : gone) ::unlinkat(::dirfd(d), name.c_str(), 0);
    ::closedir(d);
}

// The file a save really replaces: a symbolic link's target, so the link survives.
std::filesystem::path resolveTarget(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) {
        auto resolved = std::filesystem::weakly_canonical(p, ec);
        if (!ec) return resolved;
    }
    return p;
}

}  // namespace

const char* fileStepName(FileStep step) {
    switch (step) {
        case FileStep::None:
            return "";
        case FileStep::Open:
            return "open";
        case FileStep::Read:
            return "read";
        case FileStep::Write:
            return "write";
        case FileStep::Sync:
            return "sync";
        case FileStep::Rename:
            return "rename";
    }
    return "";
}

FileStatus FileStatus::notRegularFile() {
    FileStatus s = failure(FileStep::Open, EINVAL);
    s.notRegular_ = true;
    return s;
}

FileStatus FileStatus::failure(FileStep step, int error) {
    FileStatus s;
    s.step_ = step;
    s.error_ = error != 0 ? error : EIO;
    return s;
}

std::string FileStatus::message() const {
    if (ok()) return {};
    if (notRegular_) return std::string(fileStepName(step_)) + ": not a regular file";
    return std::string(fileStepName(step_)) + ": " + std::strerror(error_);
}

void setFileFaultHookForTesting(FileFaultHook hook) {
    faultHook() = std::move(hook);
}

int injectedFileFault(FileStep step) {
    return injected(step);
}

void setLargeReadMeasuredHookForTesting(std::function<void()> hook) {
    largeReadMeasuredHook() = std::move(hook);
}

FileStatus readFileInto(const std::string& path, std::span<std::uint8_t> dest,
                        std::size_t& bytesRead) {
    bytesRead = 0;
    int raw = -1;
    if (FileStatus opened = openRegularFile(path, raw); !opened) return opened;
    UniqueFd fd(raw);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    std::size_t done = 0;
    while (done < dest.size()) {
        if (int e = injected(FileStep::Read)) return FileStatus::failure(FileStep::Read, e);
        const ssize_t n = ::read(fd.get(), dest.data() + done, dest.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus::failure(FileStep::Read, errno);
        }
        if (n == 0) break;  // end of a shorter file
        done += static_cast<std::size_t>(n);
    }
    bytesRead = done;
    return {};
}

namespace {

// Reads [at, at + want) of the file into `into` with pread: the count read, short only at the
// end of the file; -1 with errno set on an error.
ssize_t readAt(int fd, std::uint8_t* into, std::size_t want, std::size_t at) {
    std::size_t done = 0;
    while (done < want) {
        const ssize_t n = ::pread(fd, into + done, want - done, static_cast<off_t>(at + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// The parts of a large read, each backed and read by one thread: 2 MB, one huge page.
constexpr std::size_t kLargeReadPieceBytes = kHugePageBytes;

}  // namespace

FileStatus readLargeFileInto(const std::string& path, std::span<std::uint8_t> dest,
                             std::size_t& bytesRead) {
    bytesRead = 0;
    int raw = -1;
    if (FileStatus opened = openRegularFile(path, raw); !opened) return opened;
    UniqueFd fd(raw);
    if (int e = injected(FileStep::Read)) return FileStatus::failure(FileStep::Read, e);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileStatus::failure(FileStep::Read, errno);
    if (const auto& measured = largeReadMeasuredHook()) measured();

    // The part the file fills as it stands now, read in pieces by a few threads at once.
    const std::size_t expected =
        std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), dest.size());
    preferHugePages(dest.first(expected));
    const std::size_t pieces = (expected + kLargeReadPieceBytes - 1) / kLargeReadPieceBytes;
    std::atomic<int> error{0};
    std::atomic<std::size_t> cut{expected};  // where the file ended early, if it did
    forEachPiece(pieces, [&](std::size_t i) {
        const std::size_t at = i * kLargeReadPieceBytes;
        const std::size_t want = std::min(kLargeReadPieceBytes, expected - at);
        const auto piece = dest.subspan(at, want);
        backPages(piece);
        const ssize_t n = readAt(fd.get(), piece.data(), want, at);
        if (n < 0) {
            int none = 0;
            error.compare_exchange_strong(none, errno);
        } else if (static_cast<std::size_t>(n) < want) {
            std::size_t later = cut.load();
            const std::size_t end = at + static_cast<std::size_t>(n);
            while (end < later && !cut.compare_exchange_weak(later, end)) {
            }
        }
    });
    if (const int e = error.load()) return FileStatus::failure(FileStep::Read, e);

    std::size_t done = cut.load();
    if (done < expected) {
        // Cut while it was read: what later pieces read beyond the cut is not the file's.
        std::memset(dest.data() + done, 0, expected - done);
    } else if (expected < dest.size()) {
        // The file may have grown since it was measured: read on to its end, as a plain read.
        const ssize_t n = readAt(fd.get(), dest.data() + done, dest.size() - done, done);
        if (n < 0) return FileStatus::failure(FileStep::Read, errno);
        done += static_cast<std::size_t>(n);
    }
    bytesRead = done;
    return {};
}

FileStatus replaceFile(const std::string& path, std::span<const std::uint8_t> data) {
    bool given = false;
    return replaceFileWith(path, [&]() -> std::span<const std::uint8_t> {
        if (given) return {};
        given = true;
        return data;
    });
}

FileStatus replaceFileWith(const std::string& path, const FilePieces& next) {
    const std::filesystem::path target = resolveTarget(path);
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    // Keep an existing file's permissions; a new one gets the usual 0666 less the umask.
    std::optional<mode_t> keepMode;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return FileStatus::failure(FileStep::Open, EISDIR);
        if (!S_ISREG(st.st_mode)) return FileStatus::notRegularFile();
        // The rename would replace a file the user may not write (a read-only ".dat"): refuse
        // it as writing the file itself would.
        if (::access(target.c_str(), W_OK) != 0) return FileStatus::failure(FileStep::Open, errno);
        keepMode = st.st_mode & 07777;
    }

    if (int e = injected(FileStep::Open)) return FileStatus::failure(FileStep::Open, e);
    ignoreFileSizeSignal();
    const std::string prefix = tempPrefix(target);
    removeLeftovers(dir, prefix);
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        tmp = (dir / (prefix + std::to_string(::getpid()) + "." + std::to_string(counter++)))
                  .string();
        raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) return FileStatus::failure(FileStep::Open, errno);
    }
    if (raw < 0) return FileStatus::failure(FileStep::Open, EEXIST);
    UniqueFd fd(raw);
    // Held until the file is closed: while it is, no other save takes the file for a leftover.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);

    // From here on every failure removes the temporary file.
    auto fail = [&](FileStep step, int error) {
        fd.closeChecked();
        ::unlink(tmp.c_str());
        return FileStatus::failure(step, error);
    };

    if (keepMode && ::fchmod(fd.get(), *keepMode) != 0) return fail(FileStep::Open, errno);
    if (int e = injected(FileStep::Write)) return fail(FileStep::Write, e);
    for (std::span<const std::uint8_t> piece = next(); !piece.empty(); piece = next())
        if (int e = writeAll(fd.get(), piece)) return fail(FileStep::Write, e);
    if (int e = injected(FileStep::Sync)) return fail(FileStep::Sync, e);
    if (::fsync(fd.get()) != 0) return fail(FileStep::Sync, errno);
    if (fd.closeChecked() != 0) return fail(FileStep::Write, errno);
    if (int e = injected(FileStep::Rename)) return fail(FileStep::Rename, e);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail(FileStep::Rename, errno);

    // Make the rename itself durable. The new file is in place whatever this returns, so a
    // failure here is not reported as a failed save.
    UniqueFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return {};
}

}  // namespace cw
