#pragma once
// Byte strings and the little-endian numbers the radio's frames carry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw::radiosim {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t getLe(const std::uint8_t* p, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

inline void putLe(std::uint8_t* p, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void appendLe(Bytes& out, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// "06 50 41" style, for transcripts and test messages.
std::string toHex(const std::uint8_t* p, std::size_t n, std::size_t limit = SIZE_MAX);
inline std::string toHex(const Bytes& b, std::size_t limit = SIZE_MAX) {
    return toHex(b.data(), b.size(), limit);
}

// Parses hexadecimal byte pairs; spaces, commas and "0x" prefixes are allowed between them.
// Returns false on any other character or an odd digit.
bool parseHex(std::string_view text, Bytes& out);

}  // namespace cw::radiosim
