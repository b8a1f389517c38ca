/*
 * Maps a whole regular file read-only and private, so its bytes are read in place. open closes any
 * earlier mapping, maps the file and then closes the descriptor; close unmaps and resets every
 * field, and both the destructor and move assignment go through it.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace cw {

// The source is left closed with null pointers, so its own destructor unmaps nothing.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check a self-move would close the mapping and then take back the emptied
    // fields.
    if (this != &other) {
        close();
        map_ = std::exchange(other.map_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

bool MappedFile::open(const std::string& path) {
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    auto size = static_cast<std::size_t>(st.st_size);
    if (size > 0) {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            ::close(fd);
            return false;
        }
        map_ = p;
        data_ = static_cast<const char*>(p);
    } else {
        // mmap refuses a zero length, so an empty file gets a static byte as a non-null data
        // pointer while map_ stays null, and close() then has nothing to unmap.
        static const char kEmpty[1] = {0};
        data_ = kEmpty;
    }
    // The mapping stays valid after the descriptor is closed.
    ::close(fd);
    size_ = size;
    open_ = true;
    return true;
}

void MappedFile::close() {
    if (map_) ::munmap(map_, size_);
    map_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}

}  // namespace cw
