/*
 * Lays a call-record area out in simulated flash. writeRecordArea gives each call a header block
 * followed directly by its voice blocks, all numbered upward from one starting block. It writes
 * each voice block, then the header that lists them, and finally one or two directory blocks near
 * the base that list the headers. voicePattern supplies repeatable voice bytes for the calls.
 */
#include "radiosim/lib/call_records.h"

#include <algorithm>

namespace cw::radiosim {
namespace {

constexpr std::uint32_t kMaxBlockNumber = 0x4080;
constexpr std::uint32_t kMaxAddressableBlock = 0xFFF;  // 'R' carries 24-bit addresses

// The first 32 bytes start at zero and the rest at 0xFF. Voice block numbers go two bytes each
// from byte 32, and the cap of 2,031 entries keeps the list within 4,094 bytes, so an FF FF always
// follows it.
Bytes headerBlock(const CallRecord& c, const std::vector<std::uint32_t>& voiceBlocks) {
    Bytes h(Flash::kSectorSize, 0xFF);
    std::fill(h.begin(), h.begin() + 32, 0);
    h[0] = static_cast<std::uint8_t>(((c.recordType & 0x0F) << 4) | (c.callWay & 0x0F));
    h[1] = static_cast<std::uint8_t>((c.callType & 0x0F) << 4);
    putLe(&h[2], c.localId, 3);
    putLe(&h[5], c.otherId, 3);
    h[11] = static_cast<std::uint8_t>(c.year);
    h[12] = static_cast<std::uint8_t>(c.century);
    h[13] = static_cast<std::uint8_t>(c.month);
    h[14] = static_cast<std::uint8_t>(c.day);
    h[15] = static_cast<std::uint8_t>(c.hour);
    h[16] = static_cast<std::uint8_t>(c.minute);
    h[17] = static_cast<std::uint8_t>(c.second);
    putLe(&h[18], c.lengthTenths, 2);
    for (std::size_t j = 0; j < voiceBlocks.size(); ++j) putLe(&h[32 + 2 * j], voiceBlocks[j], 2);
    return h;  // the list ends at the FF FF that follows
}

}  // namespace

Bytes voicePattern(std::size_t n, std::uint32_t seed) {
    Bytes v(n);
    // The seed is scrambled once, and then each step of a 32-bit linear congruential generator
    // yields one byte from bits 16 to 23 of its state; unsigned wrap-around makes the sequence the
    // same on every run.
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return v;
}

std::string writeRecordArea(Flash& flash, std::uint32_t base, const std::vector<CallRecord>& calls,
                            const RecordAreaLayout& layout) {
    base &= ~0xFFFu;
    // With no first directory, every call goes into the second; with the default layout, 3,000
    // calls split into 2,047 and 953.
    const std::size_t inFirst =
        layout.firstDirectory ? std::min(calls.size(), layout.firstDirectoryEntries) : 0;
    const std::size_t inSecond = calls.size() - inFirst;
    if (inFirst > kDirectoryEntries || inSecond > kDirectoryEntries ||
        (inSecond > 0 && !layout.secondDirectory))
        return "too many calls for the directories";

    std::uint32_t next = layout.firstBlock ? layout.firstBlock : base / Flash::kSectorSize + 9;
    std::vector<std::uint32_t> headers;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CallRecord& c = calls[i];
        // Rounded up: 10,000 voice bytes need 3 blocks, and the last of them holds 1,812 bytes.
        const std::size_t nBlocks =
            (c.voice.size() + kVoiceBytesPerBlock - 1) / kVoiceBytesPerBlock;
        if (nBlocks > kVoiceListEntries) return "call " + std::to_string(i) + " has too much voice";
        if (next + nBlocks > kMaxAddressableBlock || next + nBlocks > kMaxBlockNumber)
            return "the calls run past the addressable blocks";
        const std::uint32_t header = next++;
        std::vector<std::uint32_t> voiceBlocks;
        for (std::size_t k = 0; k < nBlocks; ++k) {
            const std::uint32_t vb = next++;
            voiceBlocks.push_back(vb);
            const std::size_t from = k * kVoiceBytesPerBlock;
            const std::size_t len = std::min(kVoiceBytesPerBlock, c.voice.size() - from);
            Bytes block(Flash::kSectorSize, 0xFF);
            std::copy_n(c.voice.begin() + static_cast<std::ptrdiff_t>(from), len, block.begin());
            // The two bytes after the voice data, at offsets 4,094 and 4,095, hold the byte count
            // unless usedField overrides it.
            putLe(&block[kVoiceBytesPerBlock],
                  c.usedField ? *c.usedField : static_cast<std::uint32_t>(len), 2);
            flash.write(std::uint64_t{vb} * Flash::kSectorSize, block);
        }
        flash.write(std::uint64_t{header} * Flash::kSectorSize, headerBlock(c, voiceBlocks));
        headers.push_back(header);
    }

    auto directory = [&](int n, std::uint8_t tag, std::size_t from, std::size_t count) {
        if (!n) return;
        Bytes d(Flash::kSectorSize, 0xFF);
        // Header numbers fill two bytes each from the start of the block and the tag takes the
        // last byte; everything between stays 0xFF.
        for (std::size_t i = 0; i < count; ++i) putLe(&d[2 * i], headers[from + i], 2);
        d[Flash::kSectorSize - 1] = tag;
        flash.write(base + static_cast<std::uint64_t>(n) * Flash::kSectorSize, d);
    };
    directory(layout.firstDirectory, 0xA5, 0, inFirst);
    directory(layout.secondDirectory, 0xA6, inFirst, inSecond);
    return {};
}

}  // namespace cw::radiosim
