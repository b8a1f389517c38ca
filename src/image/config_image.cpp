#include "image/config_image.h"

#include <cassert>
#include <cstring>
#include <new>

namespace cw {

namespace {

std::uint8_t* allocate(bool zero) {
    // calloc hands out fresh zero pages lazily: a new document costs no 46 MB memset.
    void* p = zero ? std::calloc(IMAGE_SIZE, 1) : std::malloc(IMAGE_SIZE);
    if (!p) throw std::bad_alloc();
    return static_cast<std::uint8_t*>(p);
}

}  // namespace

ConfigImage::ConfigImage() : bytes_(allocate(true)) {}

ConfigImage::ConfigImage(Uninitialised) : bytes_(allocate(false)) {}

ConfigImage ConfigImage::clone() const {
    assert(valid());
    ConfigImage copy{Uninitialised{}};
    std::memcpy(copy.data(), data(), IMAGE_SIZE);
    return copy;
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
