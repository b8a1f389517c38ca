#pragma once
// The page maps that the tests of findUntouchedPages and of the image's checksum run over: the
// kernel's, one that cannot be opened, one of zeros (as some sandboxes and emulators give), and
// one that tells the truth when asked for one entry and gives zeros for more. Only the kernel's
// can be believed; with the others every page must be read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/page_memory.h"

namespace cw::test {

inline bool unopenedPageMap(std::size_t, std::uint64_t*, std::size_t) {
    return false;
}

inline bool zeroPageMap(std::size_t, std::uint64_t* entries, std::size_t count) {
    std::fill_n(entries, count, 0);
    return true;
}

inline bool oneEntryTruthPageMap(std::size_t first, std::uint64_t* entries, std::size_t count) {
    if (count != 1) return zeroPageMap(first, entries, count);
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = ::pread(fd, entries, sizeof *entries,
                              static_cast<off_t>(first * sizeof *entries)) == sizeof *entries;
    ::close(fd);
    return read;
}

struct PageMapCase {
    const char* name;
    PageMapReader read;  // null: the kernel's
    bool believed;       // findUntouchedPages can tell which pages were never written
};

inline void PrintTo(const PageMapCase& c, std::ostream* os) {
    *os << c.name;
}

inline const PageMapCase kPageMapCases[] = {
    {"TheKernelsMap", nullptr, true},
    {"AMapThatCannotBeOpened", unopenedPageMap, false},
    {"AMapOfZeros", zeroPageMap, false},
    {"AMapTrueToOneEntryReadsOnly", oneEntryTruthPageMap, false},
};

inline std::string pageMapCaseName(const ::testing::TestParamInfo<PageMapCase>& info) {
    return info.param.name;
}

// A test over the page maps: findUntouchedPages reads the case's map while it runs.
class OverPageMaps : public ::testing::TestWithParam<PageMapCase> {
  protected:
    OverPageMaps() { setPageMapReaderForTesting(GetParam().read); }
    ~OverPageMaps() override { setPageMapReaderForTesting(nullptr); }
};

}  // namespace cw::test
