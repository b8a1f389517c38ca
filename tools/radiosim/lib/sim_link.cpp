/*
 * Runs the Engine in-process behind the ByteLink interface on a VirtualClock. write computes when
 * the frame's last byte arrives at the configured baud and queues the engine's replies with their
 * arrival times. read takes what has already arrived; if that is short, it jumps the clock to the
 * full arrival or the deadline. One mutex guards all of this state.
 */
#include "radiosim/lib/sim_link.h"

#include <algorithm>

namespace cw::radiosim {

SimLink::SimLink(const Scenario& scenario) : SimLink(scenario.makeEngine(), scenario.baudRate()) {}

SimLink::SimLink(Engine engine, int baud) : engine_(std::move(engine)), out_(baud), baud_(baud) {}

bool SimLink::open() {
    std::lock_guard lock(mutex_);
    // Cleared first, so a failed open leaves the link closed.
    open_ = false;
    if (!available_) return false;
    open_ = true;
    ++opens_;
    // What the radio sent while nobody listened is gone.
    out_.dropArrived(clock_.nowUs());
    return true;
}

void SimLink::close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

bool SimLink::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::size_t SimLink::write(const std::uint8_t* data, std::size_t n, int /*timeoutMs*/) {
    std::lock_guard lock(mutex_);
    if (!open_ || n == 0) return 0;
    // Written frames follow each other on the line, starting from whichever is later, the line's
    // previous end or now. Example: two writes at the same moment make the second end one line
    // time after the first.
    inLineFreeUs_ = std::max(inLineFreeUs_, clock_.nowUs()) + lineTimeUs(baud_, n);
    for (const Reply& r : engine_.receive(data, n, inLineFreeUs_)) out_.push(r);
    return n;
}

std::size_t SimLink::read(std::uint8_t* buf, std::size_t n, int timeoutMs) {
    std::lock_guard lock(mutex_);
    if (!open_) return 0;
    // A negative timeout counts as zero.
    const std::int64_t deadline = clock_.nowUs() + std::int64_t{std::max(timeoutMs, 0)} * 1000;
    std::size_t got = out_.take(buf, n, clock_.nowUs());
    if (got < n) {
        const auto all = out_.arrivalOf(n - got);
        // Jumps to the time when all requested bytes are in if that is within the deadline,
        // otherwise to the deadline, and takes whatever arrived by then.
        clock_.advanceToUs(all && *all <= deadline ? *all : deadline);
        got += out_.take(buf + got, n - got, clock_.nowUs());
    }
    return got;
}

void SimLink::purge() {
    std::lock_guard lock(mutex_);
    out_.dropArrived(clock_.nowUs());
}

void SimLink::setLines(bool dtr, bool rts) {
    std::lock_guard lock(mutex_);
    dtr_ = dtr;
    rts_ = rts;
}

void SimLink::setAvailable(bool on) {
    std::lock_guard lock(mutex_);
    available_ = on;
}

int SimLink::openCount() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

bool SimLink::dtr() const {
    std::lock_guard lock(mutex_);
    return dtr_;
}

bool SimLink::rts() const {
    std::lock_guard lock(mutex_);
    return rts_;
}

std::vector<TranscriptEntry> SimLink::transcript() const {
    std::lock_guard lock(mutex_);
    return engine_.transcript();
}

std::vector<Violation> SimLink::violations() const {
    std::lock_guard lock(mutex_);
    return engine_.violations();
}

}  // namespace cw::radiosim
