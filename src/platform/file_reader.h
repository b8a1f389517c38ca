#pragma once
// Reading a regular file from its start in pieces, so that memory never grows with the file.
// Devices, FIFOs and sockets are refused at open without blocking on them. The fault hook of
// safe_file.h makes any step fail in tests.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/safe_file.h"

namespace cw {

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
