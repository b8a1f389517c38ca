#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace cw {

void forEachPiece(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const auto helpers = static_cast<std::size_t>(std::min(kMaxPieceThreads, processors)) - 1;
    std::vector<std::thread> threads;
    threads.reserve(std::min(helpers, count));
    for (std::size_t t = 0; t < helpers && t + 1 < count; ++t) {
        try {
            threads.emplace_back(run);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others (at least this one) do the work
        }
    }
    run();
    for (std::thread& t : threads) t.join();
}

}  // namespace cw
