#pragma once
// BootPictureText: the text form of a boot picture upload file. Each line (ended by a line
// feed, which is not part of it) is cut into five-character groups from its first character;
// a group "0xHH," gives one byte and any other group gives nothing. The first line carries
// the 16-byte header (bytes 3 and 4: the length of the picture data, little-endian), the
// other lines the data, which follows the header. What is sent is the header and that many
// data bytes.
//
// The picture goes through a 65,536-byte buffer in the radio's format, so a text describing
// more than 65,520 data bytes, or a header announcing more, is refused rather than cut.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cw {

inline constexpr std::size_t kBootPictureBufferSize = 65536;
inline constexpr std::size_t kBootPictureHeaderSize = 16;
inline constexpr std::size_t kBootPictureMaxData = kBootPictureBufferSize - kBootPictureHeaderSize;

struct BootPicture {
    enum class Status {
        Ok,
        TooLarge,  // header length or data lines above 65,520 bytes, or a first line too long
    };
    Status status = Status::Ok;
    // Ok: the header and the announced data length, exactly the bytes to send.
    std::vector<std::uint8_t> bytes;
    // The data length the header announces (bytes 3 and 4).
    std::size_t announced = 0;
};

// One group's hexadecimal digit: "0".."9", "A".."F" and "a".."f" give 0..15. Other
// characters keep the rule the format has always had (c - 0x30 up to "9", c - 0x37 above),
// so a malformed file gives the same bytes it always did.
int BootPictureDigit(char c);

// The byte of one five-character group, or -1 when the group is not "0x..,"/"0X..,".
int BootPictureGroup(std::string_view group);

// Parses the whole file text.
BootPicture ParseBootPictureText(std::string_view text);

}  // namespace cw
