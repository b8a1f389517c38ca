#pragma once
// The radio's flash as 4,096-byte sectors. Only sectors that were ever written take memory;
// the rest read as erased (0xFF), as a blank chip does.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "radiosim/lib/bytes.h"

namespace cw::radiosim {

class Flash {
  public:
    static constexpr std::uint32_t kSectorSize = 4096;

    Flash() = default;
    Flash(const Flash& other);
    Flash& operator=(const Flash& other);
    Flash(Flash&&) = default;
    Flash& operator=(Flash&&) = default;

    std::uint8_t at(std::uint64_t address) const;
    void read(std::uint64_t address, std::uint8_t* out, std::size_t n) const;
    Bytes read(std::uint64_t address, std::size_t n) const;
    void write(std::uint64_t address, const std::uint8_t* data, std::size_t n);
    void write(std::uint64_t address, const Bytes& data) {
        write(address, data.data(), data.size());
    }
    void fill(std::uint64_t address, std::size_t n, std::uint8_t value);

    // The last byte of sector s, where the configuration keeps its block tag.
    std::uint8_t tag(std::uint32_t sector) const {
        return at(std::uint64_t{sector} * kSectorSize + kSectorSize - 1);
    }
    void eraseSector(std::uint32_t sector) { sectors_.erase(sector); }
    bool touched(std::uint32_t sector) const { return sectors_.count(sector) != 0; }

  private:
    using Sector = std::array<std::uint8_t, kSectorSize>;
    std::uint8_t* sectorFor(std::uint32_t sector);

    std::unordered_map<std::uint32_t, std::unique_ptr<Sector>> sectors_;
};

}  // namespace cw::radiosim
