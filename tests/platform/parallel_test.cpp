#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(RunInParallel, RunsEveryPartExactlyOnce) {
    for (std::size_t count : {0u, 1u, 3u, 8u, 37u}) {
        std::vector<std::atomic<int>> runs(count);
        cw::runInParallel(count, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " " << i;
    }
}

}  // namespace
