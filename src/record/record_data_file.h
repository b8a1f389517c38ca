#pragma once
// The data file a download writes: a new file beside "Data.dat" that takes the voice bytes as
// they arrive and replaces "Data.dat" only when the download has stored every call. Until
// then (and whenever the download fails) "Data.dat" is untouched; a discarded download leaves
// no file behind.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cw {

class RecordDataFile {
  public:
    // The file that stands in for `target` until it is installed.
    static std::string PendingPath(const std::string& target);

    explicit RecordDataFile(std::string target);
    // Discards the file when it was neither installed nor discarded.
    ~RecordDataFile();
    RecordDataFile(const RecordDataFile&) = delete;
    RecordDataFile& operator=(const RecordDataFile&) = delete;

    // Creates the new file empty. False (with errno in error()) when it cannot be created.
    bool Create();
    // Appends bytes (buffered). False when the disk refused them.
    bool Append(std::span<const std::uint8_t> bytes);
    // Writes out the buffer and flushes the file to the disk, then closes it.
    bool Finish();
    // Renames the finished file over the target.
    bool Install();
    // Closes and removes the new file.
    void Discard();

    std::int64_t size() const { return size_; }
    int error() const { return error_; }
    const std::string& target() const { return target_; }

  private:
    bool flushBuffer();

    std::string target_;
    std::string pending_;
    int fd_ = -1;
    bool created_ = false;
    std::vector<std::uint8_t> buffer_;
    std::int64_t size_ = 0;
    int error_ = 0;
};

}  // namespace cw
