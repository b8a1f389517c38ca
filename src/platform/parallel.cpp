#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace cw {

namespace {

// Beyond about four cores a pass over memory runs no faster.
constexpr std::size_t kMaxThreads = 4;

}  // namespace

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& part) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) part(i);
    };
    const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    const std::size_t threads = std::min({count, cores, kMaxThreads});
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the parts left run here
        }
    }
    work();
    for (std::thread& h : helpers) h.join();
}

}  // namespace cw
