/*
 * Gives each byte of the radio's answers the time it would finish crossing a serial line. push
 * places each answer after the previous one ends; take, arrivalOf and answerEndAt all work from
 * per-byte times that arrival derives from each chunk's start. Bytes leave strictly in push order,
 * and size_ counts the bytes not yet taken.
 */
#include "radiosim/lib/output_queue.h"

#include <algorithm>

namespace cw::radiosim {

std::int64_t lineTimeUs(int baud, std::size_t bytes) {
    if (baud <= 0) return 0;
    // Each byte takes ten bits and the result is rounded to the nearest microsecond: one byte at
    // 9600 baud is 1041.67 + 0.5, giving 1042.
    return static_cast<std::int64_t>((static_cast<long double>(bytes) * 10'000'000.0L) / baud +
                                     0.5L);
}

void OutputQueue::push(const Reply& reply) {
    // An empty reply would otherwise still hold the line, so skipping it leaves lineFreeUs_
    // unchanged.
    if (reply.bytes.empty()) return;
    const std::int64_t start = std::max(reply.readyUs, lineFreeUs_);
    chunks_.push_back(Chunk{start, reply.bytes, 0});
    size_ += reply.bytes.size();
    lineFreeUs_ = start + lineTimeUs(baud_, reply.bytes.size());
}

std::size_t OutputQueue::arrived(const Chunk& c, std::int64_t nowUs) const {
    if (nowUs < c.startUs) return 0;
    if (baud_ <= 0) return c.bytes.size();
    // Estimate from the rate, then settle on the exact rounding of lineTimeUs.
    const auto estimate =
        static_cast<std::size_t>((nowUs - c.startUs) * static_cast<long double>(baud_) / 1e7L);
    // At 9600 baud, 2100 us after the start the estimate is 2. Byte 2 arrived at 2083 and byte 3
    // arrives at 3125, so both loops leave k at 2.
    std::size_t k = std::min(estimate, c.bytes.size());
    while (k < c.bytes.size() && arrival(c, k) <= nowUs) ++k;
    while (k > 0 && arrival(c, k - 1) > nowUs) --k;
    return k;
}

std::size_t OutputQueue::take(std::uint8_t* buf, std::size_t n, std::int64_t nowUs) {
    std::size_t got = 0;
    while (got < n && !chunks_.empty()) {
        Chunk& c = chunks_.front();
        const std::size_t ready = arrived(c, nowUs);
        if (ready <= c.taken) break;
        const std::size_t k = std::min(n - got, ready - c.taken);
        if (buf) std::copy_n(c.bytes.begin() + static_cast<std::ptrdiff_t>(c.taken), k, buf + got);
        c.taken += k;
        got += k;
        size_ -= k;
        if (c.taken == c.bytes.size())
            chunks_.pop_front();
        else
            break;  // the rest of this answer is still on its way
    }
    return got;
}

std::optional<std::int64_t> OutputQueue::nextAt() const {
    return arrivalOf(1);
}

std::optional<std::int64_t> OutputQueue::arrivalOf(std::size_t k) const {
    if (k == 0 || k > size_) return std::nullopt;
    for (const Chunk& c : chunks_) {
        const std::size_t left = c.bytes.size() - c.taken;
        if (k <= left) return arrival(c, c.taken + k - 1);
        k -= left;
    }
    return std::nullopt;
}

std::optional<std::int64_t> OutputQueue::answerEndAt() const {
    if (chunks_.empty()) return std::nullopt;
    const Chunk& c = chunks_.front();
    // This counts from the chunk's first byte, so the answer's end time stays the same as its
    // bytes are taken.
    return arrival(c, c.bytes.size() - 1);
}

void OutputQueue::dropArrived(std::int64_t nowUs) {
    take(nullptr, SIZE_MAX, nowUs);
}

}  // namespace cw::radiosim
