#include "radiosim/lib/output_queue.h"

#include <algorithm>

namespace cw::radiosim {

std::int64_t lineTimeUs(int baud, std::size_t bytes) {
    if (baud <= 0) return 0;
    return static_cast<std::int64_t>((static_cast<long double>(bytes) * 10'000'000.0L) / baud +
                                     0.5L);
}

void OutputQueue::push(const Reply& reply) {
    const std::int64_t start = std::max(reply.readyUs, lineFreeUs_);
    for (std::size_t i = 0; i < reply.bytes.size(); ++i)
        bytes_.push_back(Timed{start + lineTimeUs(baud_, i + 1), reply.bytes[i]});
    lineFreeUs_ = start + lineTimeUs(baud_, reply.bytes.size());
}

std::size_t OutputQueue::take(std::uint8_t* buf, std::size_t n, std::int64_t nowUs) {
    std::size_t got = 0;
    while (got < n && !bytes_.empty() && bytes_.front().atUs <= nowUs) {
        buf[got++] = bytes_.front().byte;
        bytes_.pop_front();
    }
    return got;
}

std::optional<std::int64_t> OutputQueue::nextAt() const {
    if (bytes_.empty()) return std::nullopt;
    return bytes_.front().atUs;
}

std::optional<std::int64_t> OutputQueue::arrivalOf(std::size_t k) const {
    if (k == 0 || k > bytes_.size()) return std::nullopt;
    return bytes_[k - 1].atUs;
}

void OutputQueue::dropArrived(std::int64_t nowUs) {
    while (!bytes_.empty() && bytes_.front().atUs <= nowUs) bytes_.pop_front();
}

}  // namespace cw::radiosim
