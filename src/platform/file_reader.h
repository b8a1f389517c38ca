#pragma once
// Reading regular files without ever waiting on anything else. Every data file the programs
// read (settings, language, ".dat", CSV, record's data file, store and work files) is opened
// through openRegularFile: devices, FIFOs and sockets are refused at once, before anything is
// opened, so a FIFO put where a file was expected cannot hang a program. The fault hook of
// safe_file.h makes any step fail in tests.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/safe_file.h"

namespace cw {

// Opens `path` read-only when it names a regular file and puts the descriptor in `fd` (the
// caller closes it). A folder is an Open failure with EISDIR, anything else that is not a
// regular file FileStatus::notRegularFile(), a missing or unreadable file its errno.
FileStatus openRegularFile(const std::string& path, int& fd);

// Reads the regular file at `path` whole into `out`. A file larger than `limit` bytes is
// refused with EFBIG. Bytes the file gains or loses while it is read are simply what the
// read sees: nothing stays attached to the file afterwards.
FileStatus readWholeFile(const std::string& path, std::string& out, std::size_t limit);

// Reading a regular file from its start in pieces, so that memory never grows with the file.
class FileReader {
  public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // An Open failure for a missing or unreadable file and for anything but a regular file.
    FileStatus open(const std::string& path);
    // Fills `dest` from where the last read ended; `got` is below dest.size() only at the end
    // of the file.
    FileStatus read(std::span<std::uint8_t> dest, std::size_t& got);
    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }
    void close();

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace cw
