#pragma once
// Hexadecimal digit texts kept in list records: encryption key digits packed two per byte,
// and the four-nibble signalling IDs (ZDC1200 systems and contacts, analog emergency alarm
// IDs). Texts are ASCII; every function works on a place given by the caller.

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

// n digits: digit k is the high nibble of byte k/2 for even k, the low nibble for odd k;
// 10 to 15 as "A" to "F".
std::string FormatHexDigits(const std::uint8_t* bytes, int n);

// Zeroes the first n/2 bytes, then packs the text's hexadecimal digits (either case) into
// nibbles in the same order. The first other character, the end of the text or the n-th
// digit ends the packing, so nothing is written past the n digits.
void SetHexDigits(int n, std::uint8_t* destination, std::string_view text);

// The `digits` low nibbles of `value`, most significant first. 0-9 as digits, 10-15 as "A" to
// "F"; with `hideF` a nibble of 15 gives no character (an unset digit).
std::string nibbleText(std::uint16_t value, int digits, bool hideF);

// The value of one ID character: "0"-"9", and letters up to `maxDigit` in either case ("A"-"E"
// with 14, "A"-"F" with 15). Any other character counts as 0.
unsigned idDigitValue(char c, unsigned maxDigit);

// The text left-padded with "0" to `width` characters, or its first `width` characters.
std::string padIdText(std::string_view text, std::size_t width);

// The four-digit signalling ID range, by byte-wise text comparison: above "DEEE" becomes
// "DEEE", below "0001" becomes "0001".
std::string limitIdText(std::string text);

// Packs the characters of `text` (at most four) into a 16-bit value, the first character
// into the top nibble of its length.
std::uint16_t packIdText(std::string_view text, unsigned maxDigit);

}  // namespace cw
