#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace cw {

namespace {

PieceSetupHook& setupHook() {
    static PieceSetupHook hook;
    return hook;
}

unsigned& threadsForTesting() {
    static unsigned threads = 0;
    return threads;
}

void injectSetupFault(PieceSetup step, std::size_t helper) {
    if (const PieceSetupHook& hook = setupHook()) hook(step, helper);
}

}  // namespace

unsigned pieceThreads() {
    if (const unsigned forced = threadsForTesting()) return std::min(forced, kMaxPieceThreads);
    // The processors this thread may run on; the machine's count only when the set cannot be
    // read (more processors than a cpu_set_t holds).
    unsigned processors = 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        processors = static_cast<unsigned>(CPU_COUNT(&allowed));
    if (processors == 0) processors = std::thread::hardware_concurrency();
    return std::clamp(processors, 1u, kMaxPieceThreads);
}

void forEachPiece(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t helpers =
        count == 0 ? 0 : std::min<std::size_t>(pieceThreads() - 1, count - 1);
    std::vector<std::thread> threads;
    try {
        injectSetupFault(PieceSetup::HelperList, 0);
        threads.reserve(helpers);
        // With the room reserved, a helper that cannot start leaves the list as it was.
        for (std::size_t t = 0; t < helpers; ++t) {
            injectSetupFault(PieceSetup::Helper, t);
            threads.emplace_back(run);
        }
    } catch (const std::exception&) {
        // No thread, or no memory for one or for the list: the helpers that did start and
        // this thread do the work.
    }
    run();
    for (std::thread& t : threads) t.join();
}

void setPieceSetupHookForTesting(PieceSetupHook hook) {
    setupHook() = std::move(hook);
}

void setPieceThreadsForTesting(unsigned threads) {
    threadsForTesting() = threads;
}

}  // namespace cw
