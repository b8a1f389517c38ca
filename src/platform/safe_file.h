#pragma once
// Whole-file reads and crash-safe whole-file replacement.
//
// A replacement never leaves the only copy half written: the bytes go to a temporary file in
// the target's own folder, are flushed to the disk, and only then is the temporary file
// renamed over the target. Any failure removes the temporary file and leaves the target as it
// was. A save that was killed leaves its temporary file behind; its name
// (".<file name>.cwsave.<pid>.<n>") lets the next save of the same file find it, and that save
// removes it once no process is writing it any more. Tests make any step fail through a fault
// hook (they run as root, so read-only folders do not stop them).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace cw {

// The steps a file operation can fail at.
enum class FileStep : std::uint8_t { None, Open, Read, Write, Sync, Rename };

// The step's name as messages give it ("open", "read", ...); empty for None.
const char* fileStepName(FileStep step);

// Success, or the step that failed with its errno value.
class FileStatus {
  public:
    FileStatus() = default;
    static FileStatus failure(FileStep step, int error);

    bool ok() const { return step_ == FileStep::None; }
    explicit operator bool() const { return ok(); }
    FileStep step() const { return step_; }
    int error() const { return error_; }
    // "write: No space left on device"; empty on success.
    std::string message() const;
    // An open refused because the path names a FIFO, a device or a socket.
    static FileStatus notRegularFile();

  private:
    FileStep step_ = FileStep::None;
    int error_ = 0;
    bool notRegular_ = false;
};

// Reads the file at `path` into the front of `dest`: at most dest.size() bytes, fewer when the
// file is shorter (the rest of `dest` is left as it was). `bytesRead` receives the count.
// A missing or unreadable file, or one that is not a regular file, is an Open failure; the
// kind of file is checked before it is opened, so a FIFO or a device never blocks the caller.
FileStatus readFileInto(const std::string& path, std::span<std::uint8_t> dest,
                        std::size_t& bytesRead);
// The same for a large buffer that holds zeros and has no memory behind it yet (a new 46 MB
// image): a few threads each back a part of `dest` with memory, in one step (huge pages where
// the kernel has them) rather than fault by fault, and read that part of the file into it.
// The bytes are those readFileInto gives; a file cut while it is read gives its bytes up to
// the cut, and `dest` holds zeros beyond `bytesRead` as before.
FileStatus readLargeFileInto(const std::string& path, std::span<std::uint8_t> dest,
                             std::size_t& bytesRead);

// Replaces (or creates) the file at `path` with `data`: temporary file in the same folder,
// write, fsync, rename. A symbolic link is followed, so the link keeps pointing at the file.
// An existing file's permission bits are kept; a new file gets 0666 less the umask. An
// existing file the caller may not write is refused with the error a direct write would give
// (it would otherwise be replaced through its writable folder). A file-size limit makes the
// write fail with EFBIG instead of killing the program.
FileStatus replaceFile(const std::string& path, std::span<const std::uint8_t> data);

// The same with the bytes made piece by piece: `next` is called again for each piece until it
// gives an empty one, so a large file never needs to be held whole in memory.
using FilePieces = std::function<std::span<const std::uint8_t>()>;
FileStatus replaceFileWith(const std::string& path, const FilePieces& next);

// Fault injection for tests: called before each step; a non-zero result makes that step fail
// with that errno value. An empty hook (the default) injects nothing.
using FileFaultHook = std::function<int(FileStep)>;
void setFileFaultHookForTesting(FileFaultHook hook);
// The errno value the hook asks `step` to fail with, or 0: other file readers honour it too.
int injectedFileFault(FileStep step);
// For tests: called by readLargeFileInto between measuring the file and reading it, so that a
// test can cut the file in that moment. An empty hook (the default) does nothing.
void setLargeReadMeasuredHookForTesting(std::function<void()> hook);

}  // namespace cw
