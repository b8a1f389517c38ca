#pragma once
// The radio's call-record area: two directory blocks (tagged 0xA5 and 0xA6) listing the
// header block of every call, each header listing the call's voice blocks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/flash.h"

namespace cw::radiosim {

inline constexpr std::size_t kVoiceBytesPerBlock = 4094;
inline constexpr std::size_t kDirectoryEntries = 2047;
inline constexpr std::size_t kVoiceListEntries = 2031;

struct CallRecord {
    int recordType = 0;  // header byte 0, bits 7-4
    int callWay = 0;     // header byte 0, bits 3-0
    int callType = 0;    // header byte 1, bits 7-4
    std::uint32_t localId = 0;
    std::uint32_t otherId = 0;
    int century = 20, year = 24, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint16_t lengthTenths = 0;
    Bytes voice;  // coded voice, spread over blocks of 4,094 bytes
    // Stored in every voice block's "used" field instead of the true count (0xFFFF, say).
    std::optional<std::uint16_t> usedField;
};

struct RecordAreaLayout {
    int firstDirectory = 3;   // n of the 0xA5 directory block at base + n * 4,096; 0 = none
    int secondDirectory = 4;  // n of the 0xA6 directory block; 0 = none
    // Calls listed in the first directory; the rest go into the second.
    std::size_t firstDirectoryEntries = kDirectoryEntries;
    // Block number (address / 4,096) of the first call header; 0 = base / 4,096 + 9.
    std::uint32_t firstBlock = 0;
};

// Writes the area into flash. The base is taken down to a 4,096-byte boundary. Returns an
// empty text, or why the calls do not fit (block numbers must stay within 24-bit addresses
// and below 0x4081; a directory holds 2,047 calls, a header 2,031 voice blocks).
std::string writeRecordArea(Flash& flash, std::uint32_t base, const std::vector<CallRecord>& calls,
                            const RecordAreaLayout& layout);

// Deterministic voice bytes for a call of n bytes (seeded so calls differ).
Bytes voicePattern(std::size_t n, std::uint32_t seed);

}  // namespace cw::radiosim
