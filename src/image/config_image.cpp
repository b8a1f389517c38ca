#include "image/config_image.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <vector>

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
// all of it but the last stretch with huge pages when it is filled whole (backPages). A block
// this large comes fresh from the kernel, so calloc hands it out without touching it: its
// pages read as zero and cost nothing until they are used. (Under the address checker the
// block is the image exactly, so that a step past its end is reported.) Null when there is no
// memory for it.
std::uint8_t* allocate(void*& block) noexcept {
    constexpr std::size_t slack = kExactBounds ? 0 : kHugePageBytes;
    block = imageRoomRefused() ? nullptr : std::calloc(IMAGE_SIZE + slack, 1);
    if (!block) return nullptr;
    if constexpr (slack == 0) return static_cast<std::uint8_t*>(block);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return reinterpret_cast<std::uint8_t*>((at + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
}

// A one-to-one 64-bit mix (the finaliser of splitmix64).
constexpr std::uint64_t mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The checksum of one 4,096-byte block. Its lanes take every kLanes-th 8-byte word, so the
// processor works on several words at once. Each step (odd multiplier, xor-shift) is
// one-to-one in the lane's state, so the change of one word always reaches the lane's end
// value.
constexpr std::size_t kLanes = 32;
static_assert(kBlockSize % (8 * kLanes) == 0);

std::uint64_t blockChecksum(const std::uint8_t* block) {
    std::uint64_t lane[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) lane[k] = k + 1;
    for (std::size_t at = 0; at < kBlockSize; at += sizeof lane) {
        std::uint64_t w[kLanes];
        std::memcpy(w, block + at, sizeof w);
        for (std::size_t k = 0; k < kLanes; ++k) {
            const std::uint64_t x = (lane[k] ^ w[k]) * 0x9E3779B97F4A7C15ull;
            lane[k] = x ^ (x >> 29);
        }
    }
    // Odd multipliers keep the sum one-to-one in each lane, the others held.
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < kLanes; ++k) sum += lane[k] * (0x9E3779B97F4A7C15ull + 2 * k);
    return sum;
}

std::uint64_t zeroBlockChecksum() {
    static const std::uint64_t sum = [] {
        alignas(64) static const std::uint8_t zeros[kBlockSize] = {};
        return blockChecksum(zeros);
    }();
    return sum;
}

// What block n adds to the image's checksum: one-to-one in the block's own checksum and
// different for every place, so that moving bytes between blocks shows too.
std::uint64_t blockTerm(std::uint64_t blockSum, std::size_t n) {
    return mix(blockSum ^ mix(n + 1));
}

ImageRoomHook& roomHook() {
    static ImageRoomHook hook;
    return hook;
}

}  // namespace

void setImageRoomHookForTesting(ImageRoomHook hook) {
    roomHook() = std::move(hook);
}

bool imageRoomRefused() {
    const ImageRoomHook& hook = roomHook();
    return hook && hook();
}

ConfigImage::ConfigImage() : ConfigImage(std::nothrow) {
    if (!valid()) throw std::bad_alloc();
}

ConfigImage::ConfigImage(std::nothrow_t) noexcept : bytes_(nullptr, Free{nullptr}) {
    void* block = nullptr;
    if (std::uint8_t* bytes = allocate(block))
        bytes_ = std::unique_ptr<std::uint8_t[], Free>(bytes, Free{block});
}

ConfigImage ConfigImage::clone() const {
    assert(valid());
    ConfigImage copy;
    std::memcpy(copy.data(), data(), IMAGE_SIZE);
    return copy;
}

std::uint64_t ConfigImage::checksum() const {
    assert(valid());
    // Pages that were never written read as zero: their blocks are known without reading
    // them, which would fault in memory that a new or a short document never uses.
    std::vector<bool> untouched;
    const bool known = findUntouchedPages(bytes(), untouched);
    const std::size_t page = pageBytes();
    const std::size_t lead = reinterpret_cast<std::uintptr_t>(data()) % page;
    const std::uint64_t zero = zeroBlockChecksum();
    auto isZeroBlock = [&](std::size_t n) {
        if (!known) return false;
        const std::size_t from = (lead + n * kBlockSize) / page;
        const std::size_t to = (lead + (n + 1) * kBlockSize - 1) / page;
        for (std::size_t i = from; i <= to; ++i)
            if (!untouched[i]) return false;
        return true;
    };
    // The sum does not depend on the order of its terms: pieces of 2 MB are summed apart.
    constexpr std::size_t kPieceBlocks = kHugePageBytes / kBlockSize;
    std::vector<std::uint64_t> sums((kBlockCount + kPieceBlocks - 1) / kPieceBlocks, 0);
    forEachPiece(sums.size(), [&](std::size_t p) {
        const std::size_t last = std::min<std::size_t>(kBlockCount, (p + 1) * kPieceBlocks);
        std::uint64_t sum = 0;
        for (std::size_t n = p * kPieceBlocks; n < last; ++n)
            sum += blockTerm(isZeroBlock(n) ? zero : blockChecksum(data() + n * kBlockSize), n);
        sums[p] = sum;
    });
    std::uint64_t sum = 0;
    for (std::uint64_t s : sums) sum += s;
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
