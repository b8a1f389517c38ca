// Passes shared among a few threads: every piece runs once whatever keeps a helper thread from
// starting, and no more threads run than the processors the caller may use.

#include "platform/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace cw {
namespace {

class SetupHookGuard {
  public:
    explicit SetupHookGuard(PieceSetupHook hook) { setPieceSetupHookForTesting(std::move(hook)); }
    ~SetupHookGuard() { setPieceSetupHookForTesting({}); }
};

// Every helper there can be, whatever the machine's processors.
class AllThreadsGuard {
  public:
    AllThreadsGuard() { setPieceThreadsForTesting(kMaxPieceThreads); }
    ~AllThreadsGuard() { setPieceThreadsForTesting(0); }
};

// Runs forEachPiece over `count` pieces and gives how often each one ran.
std::vector<int> runCounts(std::size_t count) {
    auto runs = std::make_unique<std::atomic<int>[]>(count);
    forEachPiece(count, [&](std::size_t i) { ++runs[i]; });
    std::vector<int> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = runs[i].load();
    return out;
}

enum class Thrown { NoMemory, NoThread };

struct SetupFaultCase {
    const char* name;
    PieceSetup step;
    std::size_t helper;  // the helper whose start fails (Helper only)
    Thrown thrown;
};

void PrintTo(const SetupFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class PieceSetupFault : public ::testing::TestWithParam<SetupFaultCase> {};

// A failure that would otherwise leave started threads unjoined (and so end the program) only
// leaves the work to fewer threads.
TEST_P(PieceSetupFault, EveryPieceRunsOnceOnTheThreadsThatStarted) {
    const SetupFaultCase& c = GetParam();
    AllThreadsGuard allThreads;
    ASSERT_GE(pieceThreads(), c.helper + 2) << "no helper " << c.helper << " to fail";
    int injected = 0;
    SetupHookGuard guard([&](PieceSetup step, std::size_t helper) {
        if (step != c.step || (step == PieceSetup::Helper && helper != c.helper)) return;
        ++injected;
        if (c.thrown == Thrown::NoMemory) throw std::bad_alloc();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    for (std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{200}}) {
        const std::vector<int> runs = runCounts(count);
        EXPECT_EQ(runs, std::vector<int>(count, 1)) << count << " pieces";
    }
    EXPECT_GT(injected, 0) << "the failure was never injected";
}

INSTANTIATE_TEST_SUITE_P(
    Setup, PieceSetupFault,
    ::testing::Values(
        SetupFaultCase{"NoMemoryForTheHelperList", PieceSetup::HelperList, 0, Thrown::NoMemory},
        SetupFaultCase{"NoMemoryForTheFirstHelper", PieceSetup::Helper, 0, Thrown::NoMemory},
        SetupFaultCase{"NoMemoryForALaterHelper", PieceSetup::Helper, 1, Thrown::NoMemory},
        SetupFaultCase{"NoThreadForTheFirstHelper", PieceSetup::Helper, 0, Thrown::NoThread},
        SetupFaultCase{"NoThreadForALaterHelper", PieceSetup::Helper, 1, Thrown::NoThread}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a narrower affinity (as taskset gives a program) the pass uses as many threads as the
// caller may run on: helpers for all but the calling thread, up to the limit.
TEST(PieceThreads, FollowTheProcessorsTheCallerMayRunOn) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    ASSERT_FALSE(cpus.empty());

    const std::size_t widest = std::min<std::size_t>(cpus.size(), kMaxPieceThreads + 1);
    for (std::size_t k = 1; k <= widest; ++k) {
        // A thread of its own takes the narrower set, so the test program keeps its own.
        unsigned threads = 0;
        std::size_t helpersStarted = 0;
        std::vector<int> runs;
        std::thread narrow([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t i = 0; i < k; ++i) CPU_SET(cpus[i], &set);
            if (::sched_setaffinity(0, sizeof set, &set) != 0) return;
            threads = pieceThreads();
            SetupHookGuard guard([&](PieceSetup step, std::size_t) {
                if (step == PieceSetup::Helper) ++helpersStarted;
            });
            runs = runCounts(100);
        });
        narrow.join();
        const auto expected = static_cast<unsigned>(std::min<std::size_t>(k, kMaxPieceThreads));
        EXPECT_EQ(threads, expected) << k << " processors";
        EXPECT_EQ(helpersStarted, expected - 1) << k << " processors";
        EXPECT_EQ(runs, std::vector<int>(100, 1)) << k << " processors";
    }
}

}  // namespace
}  // namespace cw
