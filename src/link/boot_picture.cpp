/*
 * Turns boot picture upload text into the bytes to send. The line loop passes each five-character
 * group to BootPictureGroup, which uses BootPictureDigit for each hex digit. Bytes from the first
 * line are written from offset 0, and bytes from all later lines continue from offset 16. The
 * length in header bytes 3 and 4 then decides how much of the buffer is kept.
 */
#include "link/boot_picture.h"

#include <array>

namespace cw {

namespace {
constexpr std::size_t kGroup = 5;
}

int BootPictureDigit(char c) {
    const int u = static_cast<unsigned char>(c);
    // For example, '7' gives 7, and 'A' (0x41) gives 0x41 - 0x37 = 10.
    if (u <= '9') return u - 0x30;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return u - 0x37;
}

int BootPictureGroup(std::string_view group) {
    if (group.size() != kGroup) return -1;
    if (group[0] != '0' || (group[1] != 'x' && group[1] != 'X') || group[4] != ',') return -1;
    // Characters outside the hexadecimal digits still make a byte, modulo 256.
    return (16 * BootPictureDigit(group[2]) + BootPictureDigit(group[3])) & 0xFF;
}

BootPicture ParseBootPictureText(std::string_view text) {
    BootPicture out;
    std::vector<std::uint8_t> buffer(kBootPictureBufferSize, 0);
    std::size_t headerPos = 0;                     // the first line fills from 0
    std::size_t dataPos = kBootPictureHeaderSize;  // the others from 16, one after another
    bool firstLine = true;

    std::size_t start = 0;
    // The test is <=, so empty text still runs once with an empty line. The break ends the loop
    // after the last line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Groups sit at fixed offsets 0, 5, 10 and so on. A rejected group yields nothing but does
        // not shift the groups after it, and fewer than five trailing characters are ignored.
        for (std::size_t g = 0; g + kGroup <= line.size(); g += kGroup) {
            const int byte = BootPictureGroup(line.substr(g, kGroup));
            if (byte < 0) continue;
            std::size_t& pos = firstLine ? headerPos : dataPos;
            if (pos >= kBootPictureBufferSize) {
                out.status = BootPicture::Status::TooLarge;
                return out;
            }
            buffer[pos++] = static_cast<std::uint8_t>(byte);
        }
        firstLine = false;
        if (end == text.size()) break;
        start = end + 1;
    }

    // The length is little-endian, so bytes 0x00 and 0x10 give 4096. A first line with fewer than
    // five groups leaves these bytes 0, which keeps only the header.
    out.announced = buffer[3] | (static_cast<std::size_t>(buffer[4]) << 8);
    if (out.announced > kBootPictureMaxData) {
        out.status = BootPicture::Status::TooLarge;
        return out;
    }
    // announced is at most 65,520 here, so this only shrinks the buffer. Data lines shorter than
    // announced leave zero bytes in the gap.
    buffer.resize(kBootPictureHeaderSize + out.announced);
    out.bytes = std::move(buffer);
    return out;
}

}  // namespace cw
