#pragma once
// A clock whose time moves only when someone waits on it: sleeps and read time-outs of the
// simulated link advance it at once, so time-out tables run without real waiting.

#include <atomic>
#include <cstdint>
#include <ctime>

#include "platform/clock.h"

namespace cw::radiosim {

class VirtualClock final : public cw::Clock {
  public:
    // Wall time starts at a fixed moment so date stamps are reproducible.
    explicit VirtualClock(std::time_t wallStart = 1767225600);  // 2026-01-01 00:00:00 UTC

    std::int64_t nowMs() override { return nowUs() / 1000; }
    void sleepMs(int ms) override {
        if (ms > 0) advanceUs(std::int64_t{ms} * 1000);
    }
    std::time_t wallTime() override {
        return wallStart_ + static_cast<std::time_t>(nowUs() / 1000000);
    }

    std::int64_t nowUs() const { return us_.load(std::memory_order_acquire); }
    void advanceUs(std::int64_t us) { us_.fetch_add(us, std::memory_order_acq_rel); }
    // Moves time forward to t (never back).
    void advanceToUs(std::int64_t t);

  private:
    std::atomic<std::int64_t> us_{0};
    std::time_t wallStart_;
};

}  // namespace cw::radiosim
