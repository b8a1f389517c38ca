/*
 * Matches password frames and clears call-record directories, finding them through the record base
 * reported under InfoId 9.
 */
#include "radiosim/lib/radio.h"

#include <cstring>

namespace cw::radiosim {

bool Radio::passwordMatches(std::uint8_t direction, const std::uint8_t* eight) const {
    const std::string& pw = direction == 'R' ? readPassword : writePassword;
    std::uint8_t want[8] = {};
    // Zero-padded to 8 bytes; a longer password compares only its first 8 characters.
    std::memcpy(want, pw.data(), pw.size() < 8 ? pw.size() : 8);
    return std::memcmp(want, eight, 8) == 0;
}

std::uint32_t Radio::recordBase() const {
    auto it = info.find(9);
    if (it == info.end()) return 0;
    Bytes p = it->second;
    p.resize(3, 0);
    // A short payload counts as zero-padded; e.g. 0xA01234 gives 0xA01000.
    return getLe(p.data(), 3) & ~0xFFFu;
}

void Radio::eraseRecords() {
    ++recordErasures;
    const std::uint32_t base = recordBase();
    for (std::uint32_t n = 3; n <= 8; ++n) {
        const std::uint64_t block = base + n * Flash::kSectorSize;
        const std::uint8_t tag = flash.at(block + Flash::kSectorSize - 1);
        // The fill stops one byte short, so the tag survives.
        if (tag == 0xA5 || tag == 0xA6) flash.fill(block, Flash::kSectorSize - 1, 0xFF);
    }
}

}  // namespace cw::radiosim
