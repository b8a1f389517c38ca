#pragma once
// Zeroing large buffers without touching every page. Writing zeros over tens of megabytes
// faults in every page; handing the whole pages back to the kernel instead makes them read as
// zero again at once and frees their memory until they are written.

#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace cw
