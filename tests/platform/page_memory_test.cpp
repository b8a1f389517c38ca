// Which pages of a large buffer were never written, as the kernel's page map tells; a map that
// cannot be read or cannot be believed tells nothing.

#include "platform/page_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <vector>

#include "support/page_map_cases.h"

namespace cw {
namespace {

class UntouchedPages : public test::OverPageMaps {};

TEST_P(UntouchedPages, OnlyAMapThatShowsTheBuffersReadPageIsBelieved) {
    // Private memory fresh from the kernel, as a large heap block is: no page has memory yet.
    // Then one page in the middle is written.
    const std::size_t page = pageBytes();
    const std::size_t pages = 64;
    void* map =
        ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(map);
    bytes[pages / 2 * page + 5] = 1;

    std::vector<bool> untouched{true};
    const bool known = findUntouchedPages({bytes, pages * page}, untouched);
    EXPECT_EQ(known, GetParam().believed);
    if (known) {
        // The first page, whose byte was read to check the map, shows in memory too.
        ASSERT_EQ(untouched.size(), pages);
        for (std::size_t i = 0; i < pages; ++i)
            EXPECT_EQ(untouched[i], i != 0 && i != pages / 2) << i;
    } else {
        EXPECT_TRUE(untouched.empty());
    }
    ::munmap(map, pages * page);
}

INSTANTIATE_TEST_SUITE_P(PageMaps, UntouchedPages, ::testing::ValuesIn(test::kPageMapCases),
                         test::pageMapCaseName);

}  // namespace
}  // namespace cw
