/*
 * Converts between hexadecimal digit texts and binary storage, in two forms: digits packed two per
 * byte, high nibble first, and 16-bit IDs of up to four nibbles. Each function reads or writes
 * only what its arguments name, and uses hexValue and kDigits as the two directions of one digit
 * mapping.
 */
#include "image/list_codes.h"

#include <algorithm>

namespace cw {

namespace {

// -1 for a character that is not a hexadecimal digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string FormatHexDigits(const std::uint8_t* bytes, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) {
        // Two digits share a byte: k = 3 reads the low nibble of bytes[1].
        const std::uint8_t b = bytes[k / 2];
        text += kDigits[(k % 2 == 0) ? (b >> 4) : (b & 0x0F)];
    }
    return text;
}

void SetHexDigits(int n, std::uint8_t* destination, std::string_view text) {
    if (n <= 0) return;
    // Odd n zeroes n/2 whole bytes: n = 5 clears bytes 0 and 1.
    std::fill(destination, destination + n / 2, std::uint8_t{0});
    const std::size_t digits = std::min(text.size(), static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < digits; ++k) {
        const int v = hexValue(text[k]);
        if (v < 0) break;
        std::uint8_t& b = destination[k / 2];
        // Each write keeps the other nibble of the byte, so digit k never disturbs digit k ^ 1.
        b = (k % 2 == 0) ? static_cast<std::uint8_t>((b & 0x0F) | (v << 4))
                         : static_cast<std::uint8_t>((b & 0xF0) | v);
    }
}

std::string nibbleText(std::uint16_t value, int digits, bool hideF) {
    std::string text;
    for (int k = digits - 1; k >= 0; --k) {
        const unsigned nibble = (value >> (4 * k)) & 0x0F;
        // A skipped nibble shortens the text, so the result can be shorter than `digits`.
        if (hideF && nibble == 0x0F) continue;
        text += kDigits[nibble];
    }
    return text;
}

unsigned idDigitValue(char c, unsigned maxDigit) {
    const int v = hexValue(c);
    return (v < 0 || static_cast<unsigned>(v) > maxDigit) ? 0u : static_cast<unsigned>(v);
}

std::string padIdText(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), '0') + std::string(text);
}

std::string limitIdText(std::string text) {
    // std::string compares bytes as unsigned characters.
    if (text > "DEEE") return "DEEE";
    if (text < "0001") return "0001";
    return text;
}

std::uint16_t packIdText(std::string_view text, unsigned maxDigit) {
    unsigned v = 0;
    // Each character shifts earlier ones up a nibble: "1A2" with maxDigit 14 gives 0x1A2; "F" with
    // 14 gives 0.
    for (char c : text.substr(0, 4)) v = (v << 4) | idDigitValue(c, maxDigit);
    return static_cast<std::uint16_t>(v);
}

}  // namespace cw
