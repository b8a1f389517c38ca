/*
 * Keeps a sparse map from sector number to a heap-allocated 4,096-byte array and creates a sector
 * only when write or fill touches it, so any address never written reads as 0xFF. read, write and
 * fill each split their range into per-sector pieces, so one call may cross any number of sector
 * boundaries.
 */
#include "radiosim/lib/flash.h"

#include <algorithm>
#include <cstring>

namespace cw::radiosim {

Flash::Flash(const Flash& other) {
    *this = other;
}

// Each sector is copied into a new allocation, so the two objects never share storage. The self
// check stops clear() from emptying the source before it is read.
Flash& Flash::operator=(const Flash& other) {
    if (this == &other) return *this;
    sectors_.clear();
    for (const auto& [n, s] : other.sectors_) {
        auto copy = std::make_unique<Sector>();
        *copy = *s;
        sectors_.emplace(n, std::move(copy));
    }
    return *this;
}

std::uint8_t* Flash::sectorFor(std::uint32_t sector) {
    auto& s = sectors_[sector];
    if (!s) {
        s = std::make_unique<Sector>();
        // A new sector starts erased, so a write that covers only part of it leaves the other
        // bytes reading 0xFF, as they did before.
        s->fill(0xFF);
    }
    return s->data();
}

std::uint8_t Flash::at(std::uint64_t address) const {
    auto it = sectors_.find(static_cast<std::uint32_t>(address / kSectorSize));
    return it == sectors_.end() ? 0xFF : (*it->second)[address % kSectorSize];
}

void Flash::read(std::uint64_t address, std::uint8_t* out, std::size_t n) const {
    while (n > 0) {
        const auto sector = static_cast<std::uint32_t>(address / kSectorSize);
        const std::size_t off = address % kSectorSize;
        // For example, address 4090 with n 10 takes 6 bytes from sector 0 at offset 4090, then 4
        // bytes from sector 1 at offset 0.
        const std::size_t take = std::min<std::size_t>(n, kSectorSize - off);
        auto it = sectors_.find(sector);
        if (it == sectors_.end())
            std::memset(out, 0xFF, take);
        else
            std::memcpy(out, it->second->data() + off, take);
        out += take;
        address += take;
        n -= take;
    }
}

Bytes Flash::read(std::uint64_t address, std::size_t n) const {
    Bytes b(n);
    read(address, b.data(), n);
    return b;
}

void Flash::write(std::uint64_t address, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const std::size_t off = address % kSectorSize;
        const std::size_t take = std::min<std::size_t>(n, kSectorSize - off);
        std::memcpy(sectorFor(static_cast<std::uint32_t>(address / kSectorSize)) + off, data, take);
        data += take;
        address += take;
        n -= take;
    }
}

void Flash::fill(std::uint64_t address, std::size_t n, std::uint8_t value) {
    while (n > 0) {
        const std::size_t off = address % kSectorSize;
        const std::size_t take = std::min<std::size_t>(n, kSectorSize - off);
        // fill allocates the sector even when value is 0xFF, so touched() reports that sector
        // afterwards.
        std::memset(sectorFor(static_cast<std::uint32_t>(address / kSectorSize)) + off, value,
                    take);
        address += take;
        n -= take;
    }
}

}  // namespace cw::radiosim
