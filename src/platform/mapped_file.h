#pragma once
// A read-only memory map of a whole file: the language reader scans the mapped bytes in
// place instead of copying or parsing the file in advance.

#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile() { close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    // Maps the regular file at `path`. A missing or unreadable file, or anything that is not
    // a regular file, leaves the object closed and returns false. An empty file opens with
    // an empty view (nothing is mapped). Opening an open object closes it first.
    bool open(const std::string& path);
    void close();

    bool isOpen() const { return open_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }

  private:
    void* map_ = nullptr;  // the mapping, null for an empty file
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool open_ = false;
};

}  // namespace cw
