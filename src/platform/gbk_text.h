#pragma once
// Byte-level rules of the multibyte (GBK) texts kept in the image, the settings and the
// language files. Texts stay bytes everywhere; these helpers only find character edges.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cw::gbk {

// A GBK lead byte starts a two-byte character.
constexpr bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Length of the longest prefix of `text` that holds at most `maxBytes` bytes and ends on a
// character edge, so that cutting a name never splits a double-byte character. A lead byte at
// the very end of the text (a broken character) counts as one byte.
constexpr std::size_t wholeCharPrefix(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t w =
            (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
        if (i + w > maxBytes) break;
        i += w;
    }
    return i;
}

// ASCII-only case folding: a trail byte of a double-byte character is never folded.
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace cw::gbk
