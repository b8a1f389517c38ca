/*
 * Supplies the process's real clock: steady_clock milliseconds for intervals, a real thread sleep,
 * and time() for date stamps.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace cw {
namespace {

class SystemClock final : public Clock {
  public:
    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepMs(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    std::time_t wallTime() override { return std::time(nullptr); }
};

}  // namespace

Clock& systemClock() {
    // Built once, on the first call, and every caller then shares this same object.
    static SystemClock clock;
    return clock;
}

}  // namespace cw
