/*
 * Converts the image's stored encodings to their text forms and back: fixed-width GBK texts,
 * packed-BCD frequencies, DTMF digit bytes, 5-tone symbol bytes and calibration values. Each
 * function reads or writes a place the caller gives and keeps no state. Every frequency text goes
 * through textToFixedPoint, so setters, range checks and comparisons agree on a text's value, and
 * a refused text has no value anywhere. The check functions return small result codes, which
 * FormatBandLimit and FormatOffsetLimit turn into the replacement text.
 */
#include "image/encodings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/byte_view.h"
#include "platform/gbk_text.h"

namespace cw {

namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only a-z change, so the bytes of GBK double-byte characters lie outside that range and pass
// through unchanged.
constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = upperAscii(c);
    return s;
}

template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char buf[64];
    // snprintf returns the length it would have written, and a negative result gives an empty
    // string.
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    return std::string(buf, static_cast<std::size_t>(std::max(n, 0)));
}

// The frequency text rule with `decimals` decimals: append the zeros, move the point
// `decimals` places to the right, read the digits up to the first non-digit. More than three
// integer digits are refused: the frequencies of this radio have at most three, and more
// would overflow 32 bits.
std::optional<std::int32_t> textToFixedPoint(std::string_view text, int decimals) {
    std::size_t lead = 0;
    while (lead < text.size() && isDigit(text[lead])) ++lead;
    // Only leading digits count here, so at most three integer digits and `decimals` decimal
    // digits are ever read: with five decimals the largest value is 99,999,999, which fits in 32
    // bits.
    if (lead > 3) return std::nullopt;

    std::string s(text);
    const std::string zeros(static_cast<std::size_t>(decimals), '0');
    // The appended zeros give every text at least `decimals` digits after its point, and a text
    // without a point gets one, so 145 becomes 145.00000.
    s += s.find('.') == std::string::npos ? "." + zeros : zeros;
    const std::size_t p = s.find('.');
    // For 145.5: 145.500000, then a point inserted five digits after the first (145.50000.0), then
    // the first point erased (14550000.0), so reading stops at the remaining point with
    // 14,550,000. Inserting before erasing keeps p on the original point.
    s.insert(p + static_cast<std::size_t>(decimals) + 1, 1, '.');
    s.erase(p, 1);
    std::int32_t value = 0;
    for (char c : s) {
        if (!isDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The lower bound of the frequency test: 113 MHz for the model family whose code starts with
// "KT5510", else the VHF low edge.
std::int32_t lowerBound(const BandLimits& limits, std::string_view modelText) {
    return modelText.substr(0, 6) == "KT5510" ? 11'300'000 : limits.vhfLow;
}

constexpr std::int32_t kOffsetLimit = 9'999'000;  // 99.99000 MHz
constexpr std::int32_t kAmBandTop = 13'599'999;   // 135.99999 MHz

}  // namespace

// --- fixed-width texts ---------------------------------------------------------------------

std::string_view FixedTextView(std::size_t width, const std::uint8_t* place) {
    // The view points into place and is valid only while those bytes are. A field with no zero
    // byte yields all width bytes.
    if (width == 0 || place[0] == 0x00 || place[0] == 0xFF) return {};
    const auto* end = std::find(place, place + width, std::uint8_t{0});
    return {reinterpret_cast<const char*>(place), static_cast<std::size_t>(end - place)};
}

std::string GetFixedText(std::size_t width, const std::uint8_t* place) {
    return std::string(FixedTextView(width, place));
}

void SetFixedText(std::string_view text, std::size_t width, std::uint8_t* place) {
    if (width == 0) return;
    // Clearing only the first byte is enough, because every reader treats a first byte of 0 as
    // empty.
    if (text.empty()) {
        place[0] = 0;
        return;
    }
    // Zero-filling first leaves a terminator after a shorter text. A text filling the whole width
    // has none, and readers then stop at the width.
    std::memset(place, 0, width);
    const std::size_t n = gbk::wholeCharPrefix(text, width);
    std::memcpy(place, text.data(), n);
}

// --- frequencies ---------------------------------------------------------------------------

std::string formatFreqUnits(std::int32_t units) {
    return format("%03d.%05d", units / 100'000, units % 100'000);
}

std::optional<std::int32_t> freqTextToUnits(std::string_view text) {
    return textToFixedPoint(text, 5);
}

std::string FormatFreqBcdRaw(const std::uint8_t* place) {
    const unsigned b0 = place[0], b1 = place[1], b2 = place[2], b3 = place[3];
    // Digit pairs are printed in hex so each nibble shows as its digit: 14,550,000 is stored 00 00
    // 55 14 and reads 145.50000. When byte 3 is 0 that pair is dropped, so 440,000 (00 00 44 00)
    // reads 4.40000.
    if (b3 == 0) return format("%x.%x%02x%02x", b2 >> 4, b2 & 0xF, b1, b0);
    return format("%x%x.%x%02x%02x", b3, b2 >> 4, b2 & 0xF, b1, b0);
}

std::string FormatFreqBcd(const std::uint8_t* place) {
    // 0xFF, the byte SetFreqText writes for an empty text, is above 0x99 and so reads as unset.
    if (place[3] > 0x99) return {};
    return FormatFreqBcdRaw(place);
}

void FreqToBcd(std::int32_t units, std::uint8_t* place) {
    auto v = static_cast<std::uint32_t>(std::max<std::int32_t>(units, 0));
    for (int k = 0; k < 4; ++k) {
        // The digit pairs go from the lowest up. Digits above the eighth are dropped, and the
        // parser's three-integer-digit limit never produces any.
        place[k] = toBcdByte(v % 100);
        v /= 100;
    }
}

bool SetFreqText(std::string_view text, std::uint8_t* place) {
    if (text.empty()) {
        std::memset(place, 0xFF, 4);
        return true;
    }
    const auto units = freqTextToUnits(text);
    if (!units) return false;
    FreqToBcd(*units, place);
    return true;
}

int CheckFreqText(std::string_view text, const BandLimits& limits, std::string_view modelText) {
    if (text.empty()) return 0;
    const auto t = freqTextToUnits(text);
    if (!t) return 0;
    // The tests run in this order with strict comparisons, so vhfHigh and uhfLow themselves pass,
    // and a value above uhfHigh gives 2 before the lower bound is checked.
    if (limits.vhfHigh < *t && *t < limits.uhfLow) return 1;
    if (*t > limits.uhfHigh) return 2;
    return *t >= lowerBound(limits, modelText) ? 0 : 3;
}

std::string FormatBandLimit(int result, const BandLimits& limits, std::string_view modelText) {
    switch (result) {
        case 1:
            return formatFreqUnits(limits.uhfLow);
        case 2:
            return formatFreqUnits(limits.uhfHigh);
        case 3:
            return formatFreqUnits(std::max(limits.vhfLow, lowerBound(limits, modelText)));
        default:
            return {};
    }
}

int CheckOffsetText(std::string_view text) {
    if (text.empty()) return 0;
    const auto v = freqTextToUnits(text);
    // A refused text has no value and gives 0, like an empty one.
    return v && *v > kOffsetLimit ? 1 : 0;
}

std::string FormatOffsetLimit(int result) {
    if (result != 1) return {};
    return format("%02d.%05d", kOffsetLimit / 100'000, kOffsetLimit % 100'000);
}

int CompareFreqText(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty()) return 0;
    const auto a = freqTextToUnits(first);
    const auto b = freqTextToUnits(second);
    if (!a || !b || *a == *b) return 0;
    return *a > *b ? 1 : -1;
}

bool IsAmFreqText(std::string_view text) {
    if (text.empty()) return true;
    const auto v = freqTextToUnits(text);
    // An empty text counts as inside the band, but a refused text does not.
    return v && *v <= kAmBandTop;
}

// --- DTMF ----------------------------------------------------------------------------------

std::string FormatDtmfCode(const std::uint8_t* place) {
    std::string s;
    for (std::size_t k = 0; k < kDtmfCodeSize; ++k) {
        const std::uint8_t b = place[k];
        // Reading stops at the first byte above 16, such as the 0xFF filler ParseDtmfCode leaves
        // after the last digit. A code filling all 16 bytes gives 16 characters.
        if (b > 16) break;
        if (b < 10)
            s += char('0' + b);
        else if (b < 16)
            s += char('A' + (b - 10));
        else
            s += 'P';
    }
    return s;
}

void ParseDtmfCode(std::string_view text, std::uint8_t* place) {
    std::memset(place, 0xFF, kDtmfCodeSize);
    const std::size_t n = std::min(text.size(), kDtmfCodeSize);
    for (std::size_t k = 0; k < n; ++k) {
        const char c = upperAscii(text[k]);
        // An unknown character ends the number and the bytes after it keep 0xFF, so 12#4 stores 01
        // 02 followed by FF and reads back as 12.
        if (isDigit(c))
            place[k] = static_cast<std::uint8_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            place[k] = static_cast<std::uint8_t>(c - 'A' + 10);
        else if (c == 'P')
            place[k] = 16;
        else
            break;
    }
}

// --- 5-tone --------------------------------------------------------------------------------

namespace {

constexpr bool isPlainSymbol(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'G') || c == 'R';
}

// A group symbol that needs its predecessor among the stored symbols: (A2)-(A8), (S2), (S3).
constexpr bool needsPredecessor(char c) {
    // The predecessor is the byte one below: H, that is (A1), for I, and X, that is (S1), for Y.
    return (c >= 'I' && c <= 'O') || c == 'Y' || c == 'Z';
}

}  // namespace

std::string Format5ToneCode(const std::uint8_t* place, std::size_t width) {
    if (width == 0 || place[0] == 0 || place[0] == 0xFF) return {};
    std::string s;
    // Unknown bytes, the zero padding among them, are skipped rather than ending the text, so all
    // width bytes are looked at.
    for (std::size_t k = 0; k < width; ++k) {
        const char c = static_cast<char>(place[k]);
        if (isPlainSymbol(c)) {
            s += c;
        } else if (c >= 'H' && c <= 'O') {
            s += "(A";
            s += char('1' + (c - 'H'));
            s += ')';
        } else if (c >= 'X' && c <= 'Z') {
            s += "(S";
            s += char('1' + (c - 'X'));
            s += ')';
        }
    }
    return s;
}

bool Parse5ToneCode(std::string_view text, std::uint8_t* place, std::size_t width) {
    if (width == 0) return false;
    if (text.empty()) {
        std::memset(place, 0, width);
        return true;
    }
    if (text.size() > kFiveToneTextMax) return false;

    const std::string s = upperAscii(text);
    std::vector<char> symbols;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '(') {
            // A group is exactly four characters, such as (A3). Testing i + 3 first keeps s[i + 3]
            // inside the text.
            if (i + 3 >= s.size() || s[i + 3] != ')') return false;
            const char letter = s[i + 1];
            const char digit = s[i + 2];
            // Adding 0x17 turns '1'..'8' into H..O, and adding 0x27 turns '1'..'3' into X..Z, the
            // bytes Format5ToneCode shows as groups.
            if (letter == 'A' && digit >= '1' && digit <= '8')
                symbols.push_back(char(digit + 0x17));
            else if (letter == 'S' && digit >= '1' && digit <= '3')
                symbols.push_back(char(digit + 0x27));
            else
                return false;  // a wrong digit, or a group letter other than A and S
            i += 4;
        } else if (isPlainSymbol(c)) {
            symbols.push_back(c);
            ++i;
        } else {
            return false;
        }
    }

    // At most width-1 symbols are kept, leaving a zero at the end, and with width 1 nothing is
    // kept. The predecessor test looks only among the kept symbols, in any order: (A2)(A1) passes,
    // but (A3) alone fails, and so does an (A2) whose (A1) was cut off.
    const std::size_t n = std::min(symbols.size(), width - 1);
    const auto first = symbols.begin();
    const auto last = symbols.begin() + static_cast<std::ptrdiff_t>(n);
    for (auto it = first; it != last; ++it) {
        if (needsPredecessor(*it) && std::find(first, last, char(*it - 1)) == last) return false;
    }
    // Nothing is written until every check has passed, so a refused text leaves the field as it
    // was.
    std::memset(place, 0, width);
    std::copy(first, last, place);
    return true;
}

// --- calibration ---------------------------------------------------------------------------

std::string FormatCalibTenths(const std::uint8_t* place) {
    // The high digit pair sits in place[1]: bytes 00 40 give 4000 tenths, shown as 400.0.
    const unsigned v = 1000 * highNibble(place[1]) + 100 * lowNibble(place[1]) +
                       10 * highNibble(place[0]) + lowNibble(place[0]);
    return format("%u.%u", v / 10, v % 10);
}

std::string FormatCalibMHz(const std::uint8_t* place) {
    if (place[3] > 0x99) return {};
    // Byte 3's high nibble is not shown. SetCalibMHzText keeps it 0, because its value never
    // exceeds 9900.
    return format("%x%x.%x%x", lowNibble(place[3]), highNibble(place[2]), lowNibble(place[2]),
                  highNibble(place[1]));
}

bool SetCalibMHzText(std::string_view text, std::uint8_t* place) {
    if (text.empty()) {
        std::memset(place, 0xFF, 4);
        return true;
    }
    // 14.5 gives 1450, counted in 10 kHz units.
    const auto v = textToFixedPoint(text, 2);  // 10 kHz units
    if (!v) return false;
    // Out-of-range values are pulled in: 5.00 stores 10.00 and 120.00 stores 99.00.
    const auto value = static_cast<unsigned>(std::clamp<std::int32_t>(*v, 1'000, 9'900));
    // Five digits d0..d4 of "%05d": a FreqBcd of value x 1,000 units.
    const unsigned d0 = value / 10000, d1 = value / 1000 % 10, d2 = value / 100 % 10,
                   d3 = value / 10 % 10, d4 = value % 10;
    // The value lands as a FreqBcd of value x 1,000 units, lowest pair first. 1455 stores 00 50 45
    // 01, the FreqBcd of 14.55000 MHz, and FormatCalibMHz reads it back as 14.55.
    place[0] = 0;
    place[1] = static_cast<std::uint8_t>(d4 << 4);
    place[2] = static_cast<std::uint8_t>((d2 << 4) | d3);
    place[3] = static_cast<std::uint8_t>((d0 << 4) | d1);
    return true;
}

}  // namespace cw
