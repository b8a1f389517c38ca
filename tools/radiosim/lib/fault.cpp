/*
 * Converts fault types to and from their names, and describes a fault for the transcript.
 */
#include "radiosim/lib/fault.h"

#include <array>

namespace cw::radiosim {
namespace {

// The names follow the order of FaultType's values, because faultName and faultFromName use the
// position as the value.
constexpr std::array<std::string_view, 10> kNames = {
    "no-reply", "lost-answer",      "late",       "short",           "extra",
    "nak",      "wrong-first-byte", "wrong-echo", "oversize-length", "short-payload",
};

}  // namespace

std::string_view faultName(FaultType type) {
    return kNames[static_cast<std::size_t>(type)];
}

std::optional<FaultType> faultFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<FaultType>(i);
    return std::nullopt;
}

std::string describe(const Fault& f) {
    std::string s(faultName(f.type));
    // The value and the bytes appear only when set: a late fault with value 300 reads "late(300)".
    if (f.value >= 0) s += "(" + std::to_string(f.value) + ")";
    if (!f.bytes.empty()) s += "[" + toHex(f.bytes) + "]";
    return s;
}

}  // namespace cw::radiosim
