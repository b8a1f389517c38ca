// libFuzzer target: the boot picture text parser over arbitrary bytes. Whatever the text, a
// picture the parser accepts is exactly its header and the data length the header announces,
// and never more than the radio's buffer holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/boot_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cw::BootPicture picture = cw::ParseBootPictureText(text);
    if (picture.status != cw::BootPicture::Status::Ok) return 0;
    if (picture.announced > cw::kBootPictureMaxData) __builtin_trap();
    if (picture.bytes.size() != cw::kBootPictureHeaderSize + picture.announced) __builtin_trap();
    if (picture.bytes.size() > cw::kBootPictureBufferSize) __builtin_trap();
    return 0;
}
