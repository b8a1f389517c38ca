#pragma once
// Time as the link code and the document see it. Production code uses systemClock();
// tests and the in-process simulated radio substitute their own (virtual time, fixed dates).

#include <cstdint>
#include <ctime>

namespace cw {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale (only differences mean anything).
    virtual std::int64_t nowMs() = 0;
    virtual void sleepMs(int ms) = 0;
    // Wall-clock time for date stamps.
    virtual std::time_t wallTime() = 0;
};

// The real clock: steady_clock, a real sleep, time().
Clock& systemClock();

}  // namespace cw
