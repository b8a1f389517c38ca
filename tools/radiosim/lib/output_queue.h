#pragma once
// The radio's outgoing byte stream with the time each byte finishes arriving at the other
// end. Answers go out one after another on the one line; at a given baud rate each byte
// takes ten bit times (8N1).

#include <cstdint>
#include <deque>
#include <optional>

#include "radiosim/lib/engine.h"

namespace cw::radiosim {

// Microseconds a serial line needs for `bytes` bytes at `baud` (0 = no time at all).
std::int64_t lineTimeUs(int baud, std::size_t bytes);

class OutputQueue {
  public:
    explicit OutputQueue(int baud = 0) : baud_(baud) {}
    void setBaud(int baud) { baud_ = baud; }

    void push(const Reply& reply);
    // Moves into buf the bytes that have arrived by nowUs, at most n.
    std::size_t take(std::uint8_t* buf, std::size_t n, std::int64_t nowUs);
    // When the next byte arrives, or nothing when none is on its way.
    std::optional<std::int64_t> nextAt() const;
    // When the k-th byte from now (1-based) arrives, or nothing when fewer are on their way.
    std::optional<std::int64_t> arrivalOf(std::size_t k) const;
    // Throws away the bytes that have arrived by nowUs.
    void dropArrived(std::int64_t nowUs);
    std::size_t size() const { return bytes_.size(); }

  private:
    struct Timed {
        std::int64_t atUs;
        std::uint8_t byte;
    };
    int baud_;
    std::int64_t lineFreeUs_ = 0;
    std::deque<Timed> bytes_;
};

}  // namespace cw::radiosim
