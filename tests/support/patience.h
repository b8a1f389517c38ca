#pragma once
// How long a test waits for something that comes by itself (a child process ending, a worker
// thread finishing, bytes through a pseudo-terminal, a window shown or activated) before it
// calls it missing. It takes milliseconds on an idle machine; no load on a test machine (the
// sanitizers, every test program in several processes at once) stretches it anywhere near
// this. A wait ends the moment its condition holds, so a passing test never waits this long;
// only a test whose subject is a time limit uses a short one, and then the thing that must
// outlast the limit outlasts it many times over.

#include <chrono>

#if defined(QT_TESTLIB_LIB)
#include <gtest/gtest.h>

#include <QTest>
#include <string_view>
#endif

namespace cw::test {

inline constexpr std::chrono::seconds kPatience{60};
inline constexpr int kPatienceMs = 60'000;

#if defined(QT_TESTLIB_LIB)
// Runs the event loop until `done()` holds, at most kPatience, for something the program
// must deliver (the focus, a window, an import's or a download's end). Used as
// ASSERT_TRUE(comesInTime(...)) or EXPECT_TRUE: a wait that runs out fails its row at once,
// under the row's own name and saying what never came, and the row returns or goes on
// rather than hanging its test group.
template <class Done>
[[nodiscard]] testing::AssertionResult comesInTime(Done done, std::string_view what) {
    if (QTest::qWaitFor(done, kPatienceMs)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "still waiting after " << kPatience.count() << " s for " << what;
}
#endif

}  // namespace cw::test
