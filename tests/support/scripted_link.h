#pragma once
// Test doubles for the link: a virtual clock, and a ByteLink whose far side is a script.
//
// ScriptedLink runs in virtual time. Every write is recorded and handed to the peer
// function, which may queue answer bytes, now or some milliseconds later. A read takes
// what has arrived; when that is not enough it lets virtual time run to the next arrival
// or to its deadline, so a read that cannot be filled costs exactly its time-out.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/byte_link.h"
#include "platform/clock.h"

namespace cw::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Joins byte sequences: cat(bytesOf("PSEARCH"), Bytes{0x06}).
template <typename... Parts>
Bytes cat(const Parts&... parts) {
    Bytes out;
    (out.insert(out.end(), std::begin(parts), std::end(parts)), ...);
    return out;
}

class VirtualClock final : public Clock {
  public:
    std::int64_t nowMs() override { return now; }
    void sleepMs(int ms) override {
        if (ms > 0) now += ms;
    }
    std::time_t wallTime() override { return 1700000000; }

    std::int64_t now = 0;
};

class ScriptedLink final : public ByteLink {
  public:
    using Peer = std::function<void(ScriptedLink&, std::span<const std::uint8_t> written)>;

    explicit ScriptedLink(VirtualClock& clock) : clock_(clock) {}

    void setPeer(Peer peer) { peer_ = std::move(peer); }

    // Answers the k-th write (counted from now) with replies[k]; later writes get nothing.
    void replyInOrder(std::vector<Bytes> replies) {
        std::size_t next = 0;
        setPeer([replies = std::move(replies), next](ScriptedLink& link,
                                                     std::span<const std::uint8_t>) mutable {
            if (next < replies.size()) link.answer(replies[next]);
            ++next;
        });
    }

    // Queues bytes for the program, arriving afterMs from now.
    void answer(std::span<const std::uint8_t> bytes, int afterMs = 0) {
        if (afterMs <= 0) {
            in_.insert(in_.end(), bytes.begin(), bytes.end());
            return;
        }
        pending_.emplace(clock_.now + afterMs, Bytes(bytes.begin(), bytes.end()));
    }
    void answer(std::initializer_list<std::uint8_t> bytes, int afterMs = 0) {
        answer(std::span<const std::uint8_t>(bytes.begin(), bytes.size()), afterMs);
    }

    bool open() override {
        ++opens;
        if (!openResult) return false;
        open_ = true;
        if (flushOnOpen) dropArrived();
        return true;
    }
    // What a failed open (openResult false) reports.
    OpenFailure openFailure() const override { return openResult ? OpenFailure{} : failure; }
    void close() override {
        ++closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }

    std::size_t write(const std::uint8_t* data, std::size_t n, int) override {
        if (!open_) return 0;
        const std::size_t k = std::min(n, writeLimit);
        if (keepHistory) {
            writes.emplace_back(data, data + k);
            sent.insert(sent.end(), data, data + k);
        }
        ++writeCount;
        if (peer_) peer_(*this, std::span<const std::uint8_t>(data, k));
        return k;
    }

    std::size_t read(std::uint8_t* buf, std::size_t n, int timeoutMs) override {
        if (!open_) return 0;
        const std::int64_t deadline = clock_.now + std::max(timeoutMs, 0);
        std::size_t got = 0;
        for (;;) {
            release();
            const std::size_t k = std::min(n - got, in_.size() - head_);
            if (k) std::memcpy(buf + got, in_.data() + head_, k);
            head_ += k;
            got += k;
            compact();
            if (got == n) return got;
            if (!pending_.empty() && pending_.begin()->first <= deadline) {
                clock_.now = std::max(clock_.now, pending_.begin()->first);
                continue;
            }
            clock_.now = deadline;
            release();
            return got;
        }
    }

    void purge() override {
        ++purges;
        clock_.now += purgeWaitMs;
        dropArrived();
    }

    // Bytes that have arrived and not been read.
    std::size_t available() {
        release();
        return in_.size() - head_;
    }

    // Records and knobs.
    std::vector<Bytes> writes;
    Bytes sent;
    std::size_t writeCount = 0;
    int opens = 0;
    int closes = 0;
    int purges = 0;
    bool openResult = true;
    OpenFailure failure;
    bool flushOnOpen = true;  // like a serial port, which drops old input when opened
    bool keepHistory = true;  // off for long runs
    int purgeWaitMs = 0;      // how long a purge looks for stragglers
    std::size_t writeLimit = std::numeric_limits<std::size_t>::max();

  private:
    void release() {
        while (!pending_.empty() && pending_.begin()->first <= clock_.now) {
            const Bytes& b = pending_.begin()->second;
            in_.insert(in_.end(), b.begin(), b.end());
            pending_.erase(pending_.begin());
        }
    }
    void dropArrived() {
        release();
        in_.clear();
        head_ = 0;
    }
    void compact() {
        if (head_ == in_.size()) {
            in_.clear();
            head_ = 0;
        } else if (head_ > 65536 && head_ * 2 > in_.size()) {
            in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

    VirtualClock& clock_;
    Peer peer_;
    bool open_ = false;
    Bytes in_;
    std::size_t head_ = 0;
    std::multimap<std::int64_t, Bytes> pending_;
};

// A ByteLink that forwards to one owned elsewhere, so a test can hand "new" links to code
// that owns what it opens while keeping the one fake it inspects.
class LinkProxy final : public ByteLink {
  public:
    explicit LinkProxy(ByteLink& target) : target_(target) {}
    bool open() override { return target_.open(); }
    OpenFailure openFailure() const override { return target_.openFailure(); }
    void close() override { target_.close(); }
    bool isOpen() const override { return target_.isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        return target_.write(d, n, t);
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
        return target_.read(b, n, t);
    }
    void purge() override { target_.purge(); }
    void setLines(bool dtr, bool rts) override { target_.setLines(dtr, rts); }

  private:
    ByteLink& target_;
};

}  // namespace cw::test
