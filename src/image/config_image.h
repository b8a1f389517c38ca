#pragma once
// The configuration image: IMAGE_SIZE bytes in one heap allocation, zero-filled when made (its
// pages are faulted in only as they are used). It cannot be copied by accident (46 MB):
// moving is cheap, a copy is an explicit clone().
// A moved-from image holds nothing and must be assigned before it is used again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <span>

#include "image/layout.h"

namespace cw {

class ConfigImage {
  public:
    ConfigImage();  // zero-filled; throws std::bad_alloc when there is no memory for it
    // Zero-filled, or holding nothing (valid() false) when there is no memory for it: the
    // program's steps that need room for another whole image use this one and report the
    // lack instead of ending.
    explicit ConfigImage(std::nothrow_t) noexcept;
    ConfigImage(ConfigImage&&) noexcept = default;
    ConfigImage& operator=(ConfigImage&&) noexcept = default;
    ConfigImage(const ConfigImage&) = delete;
    ConfigImage& operator=(const ConfigImage&) = delete;

    // A byte-for-byte copy, for a staging image or a snapshot.
    ConfigImage clone() const;

    static constexpr std::size_t size() { return IMAGE_SIZE; }
    bool valid() const { return bytes_ != nullptr; }

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::span<std::uint8_t, IMAGE_SIZE> bytes() {
        return std::span<std::uint8_t, IMAGE_SIZE>(data(), IMAGE_SIZE);
    }
    std::span<const std::uint8_t, IMAGE_SIZE> bytes() const {
        return std::span<const std::uint8_t, IMAGE_SIZE>(data(), IMAGE_SIZE);
    }

    // A checksum of all the bytes, to tell whether the image changed since a moment (the
    // question about unsaved changes), read at the speed of memory; pages never written but
    // the first are known to be zero and are not read. A change that stays within one aligned
    // 8-byte word (any single byte) always changes it; wider changes leave it the same only by a
    // 64-bit coincidence.
    std::uint64_t checksum() const;

    // The byte at an image offset, as a place for the typed views.
    std::uint8_t* at(std::uint32_t offset);
    const std::uint8_t* at(std::uint32_t offset) const;

    // One 4,096-byte block.
    std::span<std::uint8_t, kBlockSize> block(std::uint32_t n);
    std::span<const std::uint8_t, kBlockSize> block(std::uint32_t n) const;

    bool operator==(const ConfigImage& other) const;

  private:
    // The image lies inside a larger allocated block, at its first 2 MB boundary.
    struct Free {
        void* block;
        void operator()(std::uint8_t*) const { std::free(block); }
    };
    std::unique_ptr<std::uint8_t[], Free> bytes_;
};

// Tests take away the room for whole images: the hook is asked before each allocation of one
// (an image, a staging copy of one), and true refuses it as the system would. Empty (the
// default): nothing is refused.
using ImageRoomHook = std::function<bool()>;
void setImageRoomHookForTesting(ImageRoomHook hook);
// Whether the hook refuses the next allocation; other allocations of room for an image ask
// it too.
bool imageRoomRefused();

}  // namespace cw
