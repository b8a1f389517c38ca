#pragma once
// The simulated radio as an in-process link: the software under test writes frames and
// reads answers through cw::ByteLink while time is virtual. A read that has to wait moves
// the link's clock straight to the moment the bytes arrive (or to the read's deadline), so
// a session full of time-outs runs in microseconds. Hand clock() to the code under test as
// its cw::Clock.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/byte_link.h"
#include "radiosim/lib/engine.h"
#include "radiosim/lib/output_queue.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/virtual_clock.h"

namespace cw::radiosim {

class SimLink final : public cw::ByteLink {
  public:
    explicit SimLink(const Scenario& scenario);
    explicit SimLink(Engine engine, int baud = 0);

    bool open() override;
    void close() override;
    bool isOpen() const override;
    std::size_t write(const std::uint8_t* data, std::size_t n, int timeoutMs) override;
    std::size_t read(std::uint8_t* buf, std::size_t n, int timeoutMs) override;
    void purge() override;
    void setLines(bool dtr, bool rts) override;

    VirtualClock& clock() { return clock_; }

    // While false, open() fails as with a missing or busy device.
    void setAvailable(bool on);
    int openCount() const;
    bool dtr() const;
    bool rts() const;

    // Copies, safe while another thread uses the link.
    std::vector<TranscriptEntry> transcript() const;
    std::vector<Violation> violations() const;
    // Runs f on the engine under the link's lock (faults, radio state, counters).
    template <class F>
    auto withEngine(F f) {
        std::lock_guard lock(mutex_);
        return f(engine_);
    }
    // Direct access for single-threaded tests.
    Engine& engine() { return engine_; }

  private:
    mutable std::mutex mutex_;
    Engine engine_;
    VirtualClock clock_;
    OutputQueue out_;
    int baud_;
    std::int64_t inLineFreeUs_ = 0;
    bool open_ = false;
    bool available_ = true;
    int opens_ = 0;
    bool dtr_ = false, rts_ = false;
};

}  // namespace cw::radiosim
