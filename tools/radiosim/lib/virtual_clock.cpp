/*
 * Moves the atomic microsecond count forward without ever moving it back.
 */
#include "radiosim/lib/virtual_clock.h"

namespace cw::radiosim {

VirtualClock::VirtualClock(std::time_t wallStart) : wallStart_(wallStart) {}

void VirtualClock::advanceToUs(std::int64_t t) {
    std::int64_t cur = us_.load(std::memory_order_acquire);
    // If another thread stores a larger time first, cur picks it up and the loop stops without
    // lowering it.
    while (cur < t && !us_.compare_exchange_weak(cur, t, std::memory_order_acq_rel)) {
    }
}

}  // namespace cw::radiosim
