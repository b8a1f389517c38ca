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
    // When the last byte of the answer now on its way arrives, or nothing when none is.
    std::optional<std::int64_t> answerEndAt() const;
    // Throws away the bytes that have arrived by nowUs.
    void dropArrived(std::int64_t nowUs);
    std::size_t size() const { return size_; }

  private:
    // One answer on the line: byte i (0-based) has arrived at startUs + lineTimeUs(i + 1).
    struct Chunk {
        std::int64_t startUs;
        Bytes bytes;
        std::size_t taken = 0;
    };
    std::int64_t arrival(const Chunk& c, std::size_t i) const {
        return c.startUs + lineTimeUs(baud_, i + 1);
    }
    // How many bytes of the chunk have arrived by nowUs.
    std::size_t arrived(const Chunk& c, std::int64_t nowUs) const;

    int baud_;
    std::int64_t lineFreeUs_ = 0;
    std::deque<Chunk> chunks_;
    std::size_t size_ = 0;
};

}  // namespace cw::radiosim
