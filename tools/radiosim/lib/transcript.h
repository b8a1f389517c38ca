#pragma once
// The record of every frame the radio received, for tests that check exact sequences, and
// the protocol-order complaints of strict mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/frame.h"

namespace cw::radiosim {

// Where the radio stands in a connection, from its own side.
enum class Phase : std::uint8_t {
    Idle,             // nothing since power-on (or since the last test-mode session)
    Connected,        // after "PSEARCH"
    Ready,            // after "SYSINFO": information, identity area and preamble allowed
    AwaitFamilyWord,  // after the preamble
    AwaitStep2,       // family word acknowledged, 0x02 expected
    AwaitStep6,       // 0x02 answered, 0x06 expected
    Program,          // programming mode: memory frames
    Test,             // PC test mode: test-value frames
};

std::string_view phaseName(Phase phase);

struct TranscriptEntry {
    std::size_t index = 0;
    std::int64_t atUs = 0;  // when the frame's last byte arrived
    FrameKind kind = FrameKind::Unknown;
    std::uint32_t address = 0;  // as in Frame
    std::uint32_t length = 0;   // as in Frame
    Bytes raw;
    Bytes reply;                // what the radio sent back, after any fault
    std::string faults;         // the faults applied, empty when none
    Phase phase = Phase::Idle;  // the phase the frame arrived in
};

struct Violation {
    std::size_t entry = 0;  // transcript index of the frame
    FrameKind kind = FrameKind::Unknown;
    Phase phase = Phase::Idle;
    std::string reason;
};

// One line per entry: "#12 +3.250ms R addr=0x010FFF len=1 raw=... reply=... [faults]".
std::string formatEntry(const TranscriptEntry& e, std::size_t rawLimit = 32);
std::string formatViolation(const Violation& v);

}  // namespace cw::radiosim
