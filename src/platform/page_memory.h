#pragma once
// Large buffers (tens of megabytes) and their pages. Writing zeros over such a buffer faults in
// every page; handing the whole pages back to the kernel instead makes them read as zero again
// at once and frees their memory until they are written. A buffer that is about to be filled
// whole is better backed in one step than fault by fault.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cw {

// Sets every byte of `bytes` to 0. The buffer must be ordinary private memory from the heap
// (malloc/calloc/new). Whole pages inside it are released with madvise(MADV_DONTNEED); the
// partial pages at either end, and everything when the release is refused, are cleared with
// memset.
void zeroLargeBuffer(std::span<std::uint8_t> bytes);

// Asks the kernel to back the whole 2 MB stretches of a large buffer that is about to be
// filled with huge pages: a 46 MB read then takes a few dozen page faults, not thousands.
// Only advice: nothing changes when the kernel does not take it.
void preferHugePages(std::span<std::uint8_t> bytes);

// The alignment that lets every whole 2 MB stretch of a buffer be one huge page.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Backs every whole page of `bytes` with memory of its own now (huge pages where
// preferHugePages asked for them), in one call instead of one fault per page, before a buffer
// is filled whole (a 46 MB file read). What the buffer holds does not change. Only a
// speed-up: when the kernel cannot do it, the pages are faulted in as they are written.
void backPages(std::span<std::uint8_t> bytes);

// The size of a memory page (4 KB on most machines).
std::size_t pageBytes();

// Which pages of a buffer of private memory from the heap hold nothing yet: never written, or
// handed back by zeroLargeBuffer. Such a page reads as zero, and reading it would fault it in
// (and on some kernels give it memory of its own). `untouched[i]` is set for the i-th page
// that the buffer reaches into, counted from the page holding bytes.data(). The first byte is
// read (never written) so that the buffer vouches for the map: its page then shows in memory
// (the kernel's shared page of zeros when it was never written), and is never called
// untouched. False when the kernel cannot tell: its page map cannot be read, or the read of
// the map that gives the buffer's entries does not show that page in memory (some sandboxes
// and emulators give a map of zeros); then `untouched` is empty.
bool findUntouchedPages(std::span<const std::uint8_t> bytes, std::vector<bool>& untouched);

// Fills `entries` with the page map's entries of `count` pages from page number `first`;
// false when the map cannot be read.
using PageMapReader = bool (*)(std::size_t first, std::uint64_t* entries, std::size_t count);

// Tests read the page map through `read` instead of the kernel's; null: the kernel's again.
void setPageMapReaderForTesting(PageMapReader read);

}  // namespace cw
