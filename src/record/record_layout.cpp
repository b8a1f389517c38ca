/*
 * Decodes the record area from raw blocks: the addresses of directory slots and numbered blocks,
 * the range check for the 24-bit read frame, and the little-endian fields of directories, headers
 * and voice blocks.
 */
#include "record/record_layout.h"

#include <algorithm>
#include <cstdio>

namespace cw {
namespace {

std::uint32_t le(const std::uint8_t* at, int width) {
    std::uint32_t v = 0;
    // Builds the value from the highest byte down, so bytes 34 12 with width 2 give 0x1234.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}

}  // namespace

std::uint32_t RecordAreaBase(std::uint32_t reported) {
    // Keeps bits 12 to 23: a reported 0x123456 gives the base 0x123000.
    return reported & 0xFFF000u;
}

std::uint64_t DirectoryAddress(std::uint32_t base, int n) {
    return std::uint64_t{base} + static_cast<std::uint64_t>(n) * kRecordBlockSize;
}

std::uint64_t DirectoryTagAddress(std::uint32_t base, int n) {
    return DirectoryAddress(base, n) + kRecordBlockSize - 1;
}

std::uint64_t RecordBlockAddress(std::uint32_t blockNumber) {
    return std::uint64_t{blockNumber} * kRecordBlockSize;
}

bool FitsReadFrame(std::uint64_t address, std::size_t length) {
    // Comparing the last byte rather than address + length keeps 0xFFF000 with 4,096 bytes legal
    // (last byte 0xFFFFFF); a length of 0 never fits.
    return length > 0 && address + (length - 1) <= kLastReadAddress;
}

std::vector<std::uint16_t> DecodeRecordDirectory(std::span<const std::uint8_t> directory) {
    std::vector<std::uint16_t> entries;
    const std::size_t n = std::min(directory.size() / 2, kDirectoryEntries);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t k = le(directory.data() + 2 * i, 2);
        if (k > kLastRecordBlockNumber) break;
        entries.push_back(static_cast<std::uint16_t>(k));
    }
    return entries;
}

std::string FormatRecordTime(RecordBlock h) {
    char text[64];
    // Byte 12 is printed before byte 11, so the century byte comes first.
    std::snprintf(text, sizeof text, "%2.2d%2.2d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d", h[12], h[11],
                  h[13], h[14], h[15], h[16], h[17]);
    return text;
}

CallRecordHeader DecodeCallRecordHeader(RecordBlock h) {
    CallRecordHeader r;
    r.nRecordType = h[0] >> 4;
    r.nCallWay = h[0] & 0x0F;
    r.nCallType = h[1] >> 4;
    r.lLocal = static_cast<std::int32_t>(le(&h[2], 3));
    r.lOutlying = static_cast<std::int32_t>(le(&h[5], 3));
    r.sTime = FormatRecordTime(h);
    r.lLength = static_cast<std::int32_t>(le(&h[18], 2));
    for (std::size_t j = 0; j < kVoiceListEntries; ++j) {
        const std::uint32_t k = le(&h[kVoiceListAt + 2 * j], 2);
        if (k > kLastRecordBlockNumber) break;  // FF FF ends it too
        r.voiceBlocks.push_back(static_cast<std::uint16_t>(k));
    }
    return r;
}

std::size_t VoiceBlockUsed(RecordBlock voice) {
    // The count sits right after the 4,094 coded bytes and is clamped, so a bad count never
    // reaches past them.
    return std::min<std::size_t>(le(&voice[kVoiceBytesPerBlock], 2), kVoiceBytesPerBlock);
}

}  // namespace cw
