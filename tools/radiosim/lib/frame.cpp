/*
 * Maps each FrameKind to a printable name and back through one table, which keeps the two
 * directions in step.
 */
#include "radiosim/lib/frame.h"

#include <array>

namespace cw::radiosim {
namespace {

// The table is indexed by the enum value, so its entries must follow FrameKind's order.
constexpr std::array<std::string_view, kFrameKindCount> kNames = {
    "PSEARCH",  "PASSSTA", "PASWORD", "Password", "SYSINFO",  "PCTESTM",   "DEL-RCD",   "KTX4471",
    "Preamble", "Step02",  "Step06",  "Ack",      "Info",     "Version",   "R",         "L",
    "G",        "W",       "M",       "S",        "TestRead", "TestWrite", "TestStore", "Unknown",
};

}  // namespace

std::string_view kindName(FrameKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

// This is an exact, case-sensitive linear search.
std::optional<FrameKind> kindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<FrameKind>(i);
    return std::nullopt;
}

}  // namespace cw::radiosim
