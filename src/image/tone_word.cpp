/*
 * Converts between the 16-bit tone word and its text in both directions. FormatToneWord splits the
 * word into its high and low bytes and picks the no-tone, CTCSS or DCS layout from the high byte.
 * ToneWordFromText picks the kind from the text's first character and builds the same layout, with
 * ctcssTenths turning CTCSS text into a clamped number of tenths first.
 */
#include "image/tone_word.h"

#include <algorithm>
#include <cstdio>

namespace cw {

namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Every parsed CTCSS tone is held to these limits, in tenths of a hertz.
constexpr int kCtcssMin = 650;   // 65.0 Hz
constexpr int kCtcssMax = 2600;  // 260.0 Hz

// The digits before the first point followed by the first character after it ('0' when there
// is none), read up to the first non-digit: 67 and 67.05 both give 670.
int ctcssTenths(std::string_view text) {
    std::string s;
    const auto p = text.find('.');
    if (p == std::string_view::npos) {
        s = std::string(text) + '0';
    } else {
        s = std::string(text.substr(0, p));
        s += p + 1 < text.size() ? text[p + 1] : '0';
    }
    int v = 0;
    for (char c : s) {
        if (!isDigit(c)) break;
        v = std::min(v * 10 + (c - '0'), 100'000);  // far above the clamp; never overflows
    }
    // Out-of-range values go to the nearer limit: "300" reads as 3000 and becomes 2600, and "50"
    // reads as 500 and becomes 650.
    return std::clamp(v, kCtcssMin, kCtcssMax);
}

}  // namespace

std::string FormatToneWord(std::uint16_t word) {
    const unsigned h = word >> 8;
    const unsigned l = word & 0xFF;
    char buf[16];
    // Any word with high byte 0xFF is no tone, whatever its low byte.
    if (h == 0xFF) return {};
    if (h < 0x80) {
        // Each nibble prints as one hex digit, so 0x0670 gives "67.0" and 0x1318 gives "131.8".
        std::snprintf(buf, sizeof buf, "%x%x.%x", h, l >> 4, l & 0xF);
    } else {
        // The low nibble of the high byte is the first DCS digit and the low byte gives the other
        // two. 0x8023 gives "D023N", and 0xC754 gives "D754I" because its high byte is 0xC0 or
        // above.
        std::snprintf(buf, sizeof buf, h >= 0xC0 ? "D%x%02xI" : "D%x%02xN", h & 0xF, l);
    }
    return buf;
}

std::uint16_t ToneWordFromText(std::string_view text) {
    if (text.empty()) return kNoTone;
    const char first = text[0];
    if (first == 'D' || first == 'd') {
        if (text.size() != 5 || !isOctal(text[1]) || !isOctal(text[2]) || !isOctal(text[3]))
            return kDcs023Normal;
        // Any fifth character other than 'I' or 'i' gives a normal code.
        const unsigned high = ((text[4] == 'I' || text[4] == 'i') ? 0xC0u : 0x80u) |
                              static_cast<unsigned>(text[1] - '0');
        // The second and third digits become the two nibbles of the low byte, so "D754I" gives a
        // high byte of 0xC7, a low byte of 0x54 and the word 0xC754.
        const unsigned low = static_cast<unsigned>((text[2] - '0') * 16 + (text[3] - '0'));
        return static_cast<std::uint16_t>((high << 8) | low);
    }
    if (isDigit(first)) {
        const int v = ctcssTenths(text);
        // The decimal digits of the tenths become BCD nibbles: 670 becomes 0x0670. Because the
        // clamp keeps the thousands digit at 2 or below, the high byte always stays under 0x80.
        const unsigned bcd = static_cast<unsigned>((v / 1000) << 12 | (v / 100 % 10) << 8 |
                                                   (v / 10 % 10) << 4 | (v % 10));
        return static_cast<std::uint16_t>(bcd);
    }
    return kNoTone;
}

}  // namespace cw
