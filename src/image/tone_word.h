#pragma once
// ToneWord: a CTCSS or DCS tone in 16 bits, stored little-endian. High byte 0xFF: no tone.
// High byte 0x80..0xFE: a DCS code of three octal digits (first digit in the low nibble of the
// high byte, the other two in the low byte), inverted when bit 14 is also set. Below 0x80: a
// CTCSS tone as four BCD digits of tenths of a hertz (67.0 Hz is 0x0670).

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

inline constexpr std::uint16_t kNoTone = 0xFFFF;
inline constexpr std::uint16_t kDcs023Normal = 0x8023;

// "67.0", "D023N", "D754I"; empty for no tone. Digits that are not BCD show as stored (hex).
std::string FormatToneWord(std::uint16_t word);

// The word a tone text stands for: empty or unknown text is no tone; a text starting with 'D'
// is a DCS code of the exact form Dooo[N|I] (any other such text is D023 normal); a text
// starting with a digit is a CTCSS tone in tenths, held to 65.0 .. 260.0 Hz.
std::uint16_t ToneWordFromText(std::string_view text);

}  // namespace cw
