#pragma once
// The data file a download writes: a new file beside "Data.dat" that takes the voice bytes as
// they arrive and replaces "Data.dat" only when the download has stored every call. Until
// then (and whenever the download fails) "Data.dat" is untouched; a discarded download leaves
// no file behind.
//
// The new file stays open and locked from its creation until it is installed, discarded or
// left, so that another record program (or its start-up) can tell a file still being written
// from one a dead download left behind.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/safe_file.h"

namespace cw {

class RecordDataFile {
  public:
    // The file that stands in for `target` until it is installed.
    static std::string PendingPath(const std::string& target);
    // Removes a new file that a download which is gone left behind. False when a running
    // download still holds it, or when it cannot be removed.
    static bool RemoveLeftover(const std::string& pending);

    explicit RecordDataFile(std::string target);
    // Discards the file when it was neither installed, discarded nor left.
    ~RecordDataFile();
    RecordDataFile(const RecordDataFile&) = delete;
    RecordDataFile& operator=(const RecordDataFile&) = delete;

    // Creates the new file empty. False (status() says why) when it cannot be created.
    bool Create();
    // Appends bytes (buffered). False when the disk refused them.
    bool Append(std::span<const std::uint8_t> bytes);
    // Writes out the buffer and makes the file and its name last across a power cut. The
    // file stays open (and locked) until it is installed, discarded or left.
    bool Finish();
    // Renames the finished file over the target.
    bool Install();
    // Closes and removes the new file.
    void Discard();
    // Closes the new file and keeps it where it is: the store names it, and the next start
    // puts it in place or removes it.
    void Leave();

    std::int64_t size() const { return size_; }
    // The step that failed and why.
    const FileStatus& status() const { return status_; }
    const std::string& target() const { return target_; }
    const std::string& pending() const { return pending_; }

  private:
    bool flushBuffer();
    bool failed(FileStep step, int error);
    void closeFile();

    std::string target_;
    std::string pending_;
    int fd_ = -1;
    bool created_ = false;
    std::vector<std::uint8_t> buffer_;
    std::int64_t size_ = 0;
    FileStatus status_;
};

}  // namespace cw
