#include "image/config_image.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "platform/page_memory.h"
#include "platform/parallel.h"

namespace cw {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kExactBounds = true;
#elif defined(__has_feature)
constexpr bool kExactBounds = __has_feature(address_sanitizer);
#else
constexpr bool kExactBounds = false;
#endif

// A zero-filled block whose image part starts at a 2 MB boundary, so that the kernel can back
// all of it but the last stretch with huge pages: a full read or write then costs a few dozen
// page faults, not eleven thousand. A block this large comes fresh from the kernel, so calloc
// hands it out without touching it: its pages read as zero and cost nothing until they are
// used. (Under the address checker the block is the image exactly, so that a step past its
// end is reported.)
std::uint8_t* allocate(void*& block) {
    const std::size_t slack = kExactBounds ? 0 : kHugePageBytes;
    block = std::calloc(IMAGE_SIZE + slack, 1);
    if (!block) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    auto* bytes = reinterpret_cast<std::uint8_t*>(slack ? (at + slack - 1) / slack * slack : at);
    preferHugePages(std::span<std::uint8_t>(bytes, IMAGE_SIZE));
    return bytes;
}

// The passes over the whole image (backing its pages, the checksum) go in parts of 6 MB, a
// few at a time on their own threads; the parts start at huge-page boundaries.
constexpr std::size_t kPartBytes = 3 * kHugePageBytes;
constexpr std::size_t kParts = (IMAGE_SIZE + kPartBytes - 1) / kPartBytes;

// Each part's checksum has lanes that take every kLanes-th 8-byte word: independent lanes let
// the processor work on several words at once.
constexpr std::size_t kLanes = 32;
static_assert(kPartBytes % (8 * kLanes) == 0 && (IMAGE_SIZE % kPartBytes) % (8 * kLanes) == 0);

// A one-to-one 64-bit mix (the finaliser of splitmix64).
constexpr std::uint64_t mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t partChecksum(const std::uint8_t* p, std::size_t bytes, std::size_t part) {
    std::uint64_t lane[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) lane[k] = mix(part * kLanes + k + 1);
    for (std::size_t at = 0; at < bytes; at += sizeof lane) {
        std::uint64_t w[kLanes];
        std::memcpy(w, p + at, sizeof w);
        // Odd multiplier and xor-shift: each step is one-to-one in the lane's state, so the
        // change of one word always reaches the lane's end value.
        for (std::size_t k = 0; k < kLanes; ++k) {
            const std::uint64_t x = (lane[k] ^ w[k]) * 0x9E3779B97F4A7C15ull;
            lane[k] = x ^ (x >> 29);
        }
    }
    // One-to-one in each lane's end value, the others held: a lane that changed is never lost.
    std::uint64_t sum = mix(part + 1);
    for (std::size_t k = 0; k < kLanes; ++k) sum = mix(sum ^ lane[k]);
    return sum;
}

}  // namespace

ConfigImage::ConfigImage() : bytes_(nullptr, Free{nullptr}) {
    void* block = nullptr;
    std::uint8_t* bytes = allocate(block);
    bytes_ = std::unique_ptr<std::uint8_t[], Free>(bytes, Free{block});
}

ConfigImage ConfigImage::clone() const {
    assert(valid());
    ConfigImage copy;
    std::memcpy(copy.data(), data(), IMAGE_SIZE);
    return copy;
}

void ConfigImage::backPages(std::size_t count) {
    assert(valid());
    const std::size_t end = std::min<std::size_t>(count, IMAGE_SIZE);
    runInParallel((end + kPartBytes - 1) / kPartBytes, [&](std::size_t part) {
        const std::size_t from = part * kPartBytes;
        cw::backPages(std::span<std::uint8_t>(data() + from, std::min(kPartBytes, end - from)));
    });
}

std::uint64_t ConfigImage::checksum() const {
    assert(valid());
    std::uint64_t parts[kParts];
    runInParallel(kParts, [&](std::size_t part) {
        const std::size_t from = part * kPartBytes;
        parts[part] = partChecksum(data() + from, std::min(kPartBytes, IMAGE_SIZE - from), part);
    });
    std::uint64_t sum = 0;
    for (std::uint64_t part : parts) sum = mix(sum ^ part);
    return sum;
}

std::uint8_t* ConfigImage::at(std::uint32_t offset) {
    assert(valid() && offset < IMAGE_SIZE);
    return bytes_.get() + offset;
}

const std::uint8_t* ConfigImage::at(std::uint32_t offset) const {
    assert(valid() && offset < IMAGE_SIZE);
    return bytes_.get() + offset;
}

std::span<std::uint8_t, kBlockSize> ConfigImage::block(std::uint32_t n) {
    assert(n < kBlockCount);
    return std::span<std::uint8_t, kBlockSize>(at(blockStart(n)), kBlockSize);
}

std::span<const std::uint8_t, kBlockSize> ConfigImage::block(std::uint32_t n) const {
    assert(n < kBlockCount);
    return std::span<const std::uint8_t, kBlockSize>(at(blockStart(n)), kBlockSize);
}

bool ConfigImage::operator==(const ConfigImage& other) const {
    if (!valid() || !other.valid()) return valid() == other.valid();
    return std::memcmp(data(), other.data(), IMAGE_SIZE) == 0;
}

}  // namespace cw
