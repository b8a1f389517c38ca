#pragma once
// The frames the radio receives from the programming software, as the radio tells them apart.

#include <cstdint>
#include <optional>
#include <string_view>

#include "radiosim/lib/bytes.h"

namespace cw::radiosim {

enum class FrameKind : std::uint8_t {
    Search,          // "PSEARCH"
    PasswordState,   // "PASSSTA"
    PasswordWord,    // "PASWORD"
    Password,        // PasswordFrame: 'P', 'R' or 'W', 8 password bytes
    SysInfo,         // "SYSINFO"
    TestMode,        // "PCTESTM"
    DeleteRecords,   // "DEL-RCD"
    FamilyWord,      // "KTX4471"
    Preamble,        // FF FF FF FF 0C
    HandshakeStep2,  // the single 0x02 after the family word
    HandshakeStep6,  // the single 0x06 that ends the handshake
    Ack,             // 0x06 acknowledging a reply
    InfoQuery,       // 'V' 00 00 00 id
    VersionQuery,    // 'V' sel-hi sel-lo 0A 0D
    Read,            // 'R' + 24-bit address + length
    ReadLong,        // 'L' + 32-bit address + length
    ReadIdentity,    // 'G' + identity address + length
    Write,           // 'W' + 24-bit address + length + data
    WriteLong,       // 'M' + 32-bit address + length + data
    WriteIdentity,   // 'S' + identity address + length + data
    TestRead,        // PC test mode 'R' 00 00 item size
    TestWrite,       // PC test mode 'W' 00 00 item size value
    TestStore,       // PC test mode 'S' 00 00 item size value
    Unknown,         // bytes that form no frame
};

inline constexpr int kFrameKindCount = static_cast<int>(FrameKind::Unknown) + 1;

std::string_view kindName(FrameKind kind);
std::optional<FrameKind> kindFromName(std::string_view name);

struct Frame {
    FrameKind kind = FrameKind::Unknown;
    // Memory frames: the address as decoded from the header. Information queries: the
    // InfoId; version queries: the selector; test frames: the item number.
    std::uint32_t address = 0;
    // Memory frames: the length field; test frames: the value size.
    std::uint32_t length = 0;
    // Bytes of the header in front of a write's data (0 for frames without data).
    std::size_t headerSize = 0;
    Bytes raw;

    const std::uint8_t* data() const { return raw.data() + headerSize; }
    std::size_t dataSize() const { return raw.size() - headerSize; }
};

}  // namespace cw::radiosim
