#include "platform/page_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.h"

// Linux 5.14; older headers lack the name, older kernels refuse the call (EINVAL).
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace cw {

void zeroLargeBuffer(std::span<std::uint8_t> bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto end = begin + bytes.size();
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (first >= last) {
        std::memset(bytes.data(), 0, bytes.size());
        return;
    }
    std::memset(bytes.data(), 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
    // Private anonymous pages read as zero after MADV_DONTNEED.
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
        std::memset(reinterpret_cast<void*>(first), 0, last - first);
}

void preferHugePages(std::span<std::uint8_t> bytes) {
    constexpr std::uintptr_t kHuge = 2u << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (begin + kHuge - 1) / kHuge * kHuge;
    const std::uintptr_t last = (begin + bytes.size()) / kHuge * kHuge;
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void backPages(std::span<std::uint8_t> bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes.size()) / page * page;
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

std::size_t pageBytes() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

namespace {

PageMapReader& pageMapReader() {
    static PageMapReader read = nullptr;
    return read;
}

// One 64-bit entry per page of the process: bit 63 "in memory", bit 62 "swapped out".
constexpr std::uint64_t kPresent = std::uint64_t{1} << 63;
constexpr std::uint64_t kSwapped = std::uint64_t{1} << 62;

// The kernel's own map of this process.
bool readKernelPageMap(std::size_t first, std::uint64_t* entries, std::size_t count) {
    const UniqueFd fd(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    auto* out = reinterpret_cast<char*>(entries);
    const std::size_t want = count * sizeof(std::uint64_t);
    std::size_t done = 0;
    while (done < want) {
        const ssize_t n = ::pread(fd.get(), out + done, want - done,
                                  static_cast<off_t>(first * sizeof(std::uint64_t) + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool findUntouchedPages(std::span<const std::uint8_t> bytes, std::vector<bool>& untouched) {
    untouched.clear();
    if (bytes.empty()) return true;
    const std::size_t page = pageBytes();
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::size_t first = begin / page;
    const std::size_t count = (begin + bytes.size() + page - 1) / page - first;
    // The map is believed only when the entries it gives show the page of a byte just read in
    // memory: the read maps that page (to the page of zeros when it was never written), and a
    // map that does not show it so would call written pages untouched too. Only a read: other
    // threads may be reading the buffer.
    [[maybe_unused]] const std::uint8_t probe =
        *static_cast<const volatile std::uint8_t*>(bytes.data());
    std::vector<std::uint64_t> entries(count);
    const PageMapReader read = pageMapReader() ? pageMapReader() : readKernelPageMap;
    if (!read(first, entries.data(), count) || (entries[0] & kPresent) == 0) return false;
    // A private page neither in memory nor swapped out has never been given memory, so it
    // reads as zero.
    untouched.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        untouched[i] = (entries[i] & (kPresent | kSwapped)) == 0;
    return true;
}

void setPageMapReaderForTesting(PageMapReader read) {
    pageMapReader() = read;
}

}  // namespace cw
