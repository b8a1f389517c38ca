/*
 * Renders transcript entries and strict-mode violations as single readable lines.
 */
#include "radiosim/lib/transcript.h"

#include <array>
#include <cstdio>

namespace cw::radiosim {

std::string_view phaseName(Phase phase) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "idle",       "connected",  "ready",   "await-family-word",
        "await-0x02", "await-0x06", "program", "test"};
    // Indexed by the enum's value, so this list must follow Phase's declaration order.
    return kNames[static_cast<std::size_t>(phase)];
}

std::string formatEntry(const TranscriptEntry& e, std::size_t rawLimit) {
    char head[128];
    // Prints time as milliseconds with a three-digit fraction. Example: 3250 µs gives "+3.250ms".
    std::snprintf(head, sizeof head, "#%zu +%lld.%03lldms %s addr=0x%06X len=%u ", e.index,
                  static_cast<long long>(e.atUs / 1000), static_cast<long long>(e.atUs % 1000),
                  std::string(kindName(e.kind)).c_str(), e.address, e.length);
    std::string s = head;
    s += "raw=" + toHex(e.raw, rawLimit);
    // A dash stands for a frame that got no reply.
    s += " reply=" + (e.reply.empty() ? std::string("-") : toHex(e.reply, rawLimit));
    if (!e.faults.empty()) s += " fault=" + e.faults;
    s += " (" + std::string(phaseName(e.phase)) + ")";
    return s;
}

std::string formatViolation(const Violation& v) {
    return "order: #" + std::to_string(v.entry) + " " + std::string(kindName(v.kind)) + " in " +
           std::string(phaseName(v.phase)) + ": " + v.reason;
}

}  // namespace cw::radiosim
