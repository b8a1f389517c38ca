#pragma once
// The few encodings the image stores its values in (fixed-width texts, packed-BCD
// frequencies, DTMF digit strings, 5-tone codes, calibration values) and their text forms.
// Every function works on a place given by the caller (a pointer into the image or a record)
// and keeps no state. Texts are bytes (GBK) throughout.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/band_limits.h"
#include "image/byte_view.h"

namespace cw {

// --- fixed-width texts ---------------------------------------------------------------------

// Empty when the first byte is 0x00 or 0xFF; else the bytes up to the first zero or the width.
std::string GetFixedText(std::size_t width, const std::uint8_t* place);
// The same text as a view of the field's bytes, for readers that must not copy.
std::string_view FixedTextView(std::size_t width, const std::uint8_t* place);

// A non-empty text zero-fills the field and then takes as much of the text as fits, cut after
// the last whole character so that a double-byte character is never split. An empty text sets
// only the first byte to 0 and leaves the rest of the field as it was.
void SetFixedText(std::string_view text, std::size_t width, std::uint8_t* place);

// --- frequencies ---------------------------------------------------------------------------

// A frequency in 10 Hz units as "%03d.%05d" (MHz, five decimals).
std::string formatFreqUnits(std::int32_t units);

// The frequency text rule: the text's value in 10 Hz units, the integer digits followed by
// exactly five decimals (missing decimals are zeros, further ones are cut off), read up to the
// first non-digit. A text with more than three integer digits has no value: it is refused
// rather than overflowing.
std::optional<std::int32_t> freqTextToUnits(std::string_view text);

// FreqBcd (4 bytes, 8 BCD digits in 10 Hz units, lowest digit pair first) as text with five
// decimals and no leading zeros. Empty when byte 3 is above 0x99 (unset).
std::string FormatFreqBcd(const std::uint8_t* place);
// The same text without the empty-when-unset rule.
std::string FormatFreqBcdRaw(const std::uint8_t* place);
// Writes the value as 8 decimal digits, lowest pair first (negative values store 0).
void FreqToBcd(std::int32_t units, std::uint8_t* place);
// An empty text stores FF FF FF FF. Returns false, storing nothing, for a text the frequency
// text rule refuses.
bool SetFreqText(std::string_view text, std::uint8_t* place);

// Range test of a frequency text: 0 inside (or empty), 1 between the bands, 2 above UHF high,
// 3 below the lower bound (113 MHz for models whose code starts with "KT5510", else VHF low).
// A text the frequency text rule refuses gives 0: the setter then keeps the old value.
int CheckFreqText(std::string_view text, const BandLimits& limits, std::string_view modelText);
// The band edge that replaces a text rejected with `result`: 1 UHF low, 2 UHF high, 3 the
// larger of VHF low and the lower bound that the test applied (so the replacement always
// passes the test). Empty for any other result.
std::string FormatBandLimit(int result, const BandLimits& limits, std::string_view modelText);

// 1 when the text's value is above 99.99000 MHz, else 0 (empty and refused texts 0).
int CheckOffsetText(std::string_view text);
// "99.99000" for result 1, else empty.
std::string FormatOffsetLimit(int result);
// 1 when the first value is higher, -1 when lower, 0 when equal or either has no value.
int CompareFreqText(std::string_view first, std::string_view second);
// True when the text is empty or at most 135.99999 MHz (the AM air band).
bool IsAmFreqText(std::string_view text);

// --- DTMF digit strings --------------------------------------------------------------------

inline constexpr std::size_t kDtmfCodeSize = 16;

// One digit per byte: 0-9, A-F (10-15), P (16); the first byte above 16 ends the number.
std::string FormatDtmfCode(const std::uint8_t* place);
// Fills the 16 bytes with 0xFF, then stores the first 16 characters, read without regard to
// case; the first character that is not a DTMF digit ends the number.
void ParseDtmfCode(std::string_view text, std::uint8_t* place);

// --- 5-tone codes --------------------------------------------------------------------------

// Longest text the parser takes.
inline constexpr std::size_t kFiveToneTextMax = 255;

// Symbols 0-9, A-G and R as themselves, H-O as the groups (A1)-(A8), X-Z as (S1)-(S3).
std::string Format5ToneCode(const std::uint8_t* place, std::size_t width);
// Parses a code text (letters without regard to case) and stores its first width-1 symbols
// zero-filled. Returns false, leaving the field as it was, for an unknown character or group,
// a group (A2)-(A8), (S2) or (S3) without its predecessor, or a text over 255 characters.
bool Parse5ToneCode(std::string_view text, std::uint8_t* place, std::size_t width);

// --- calibration values --------------------------------------------------------------------

// A 4-digit BCD tenths value, lower digit pair first, as "400.0".
std::string FormatCalibTenths(const std::uint8_t* place);
// A FreqBcd of 10 kHz resolution as MHz with two decimals ("%x%x.%x%x"); empty when unset.
std::string FormatCalibMHz(const std::uint8_t* place);
// MHz text with two decimals, clamped to 10.00 .. 99.00, stored as a FreqBcd. An empty text
// stores FF FF FF FF. Returns false, storing nothing, for a text with more than three integer
// digits.
bool SetCalibMHzText(std::string_view text, std::uint8_t* place);

// --- codings of typed fields -----------------------------------------------------------------
// The encodings above as codings of a Field (byte_view.h): get gives the text, set stores it.

// A fixed-width GBK text of N bytes by the fixed-text rule.
template <std::uint32_t N>
struct GbkText {
    using Value = std::string;
    using Input = std::string_view;
    static constexpr std::uint32_t kWidth = N;
    static Value read(const std::uint8_t* at) { return GetFixedText(N, at); }
    static void write(std::uint8_t* at, Input text) { SetFixedText(text, N, at); }
};

// What get gives for a text field, as a view of the record's bytes.
template <std::uint32_t N>
std::string_view view(const std::uint8_t* record, Field<GbkText<N>> f) {
    return FixedTextView(N, record + f.offset);
}

// A FreqBcd as its text; empty when unset. Storing refuses what the frequency text rule
// refuses.
struct FreqBcd {
    using Value = std::string;
    using Input = std::string_view;
    static constexpr std::uint32_t kWidth = 4;
    static Value read(const std::uint8_t* at) { return FormatFreqBcd(at); }
    static bool write(std::uint8_t* at, Input text) { return SetFreqText(text, at); }
};

// A FreqBcd that always shows its digits, unset or not (an offset frequency).
struct FreqBcdDigits {
    using Value = std::string;
    using Input = std::string_view;
    static constexpr std::uint32_t kWidth = 4;
    static Value read(const std::uint8_t* at) { return FormatFreqBcdRaw(at); }
    static bool write(std::uint8_t* at, Input text) { return SetFreqText(text, at); }
};

// A DTMF number of up to 16 digits, one per byte.
struct DtmfCode {
    using Value = std::string;
    using Input = std::string_view;
    static constexpr std::uint32_t kWidth = kDtmfCodeSize;
    static Value read(const std::uint8_t* at) { return FormatDtmfCode(at); }
    static void write(std::uint8_t* at, Input text) { ParseDtmfCode(text, at); }
};

// A 5-tone code in N bytes (at most N - 1 symbols). Storing refuses a text the parser refuses.
template <std::uint32_t N>
struct FiveToneCode {
    using Value = std::string;
    using Input = std::string_view;
    static constexpr std::uint32_t kWidth = N;
    static Value read(const std::uint8_t* at) { return Format5ToneCode(at, N); }
    static bool write(std::uint8_t* at, Input text) { return Parse5ToneCode(text, at, N); }
};

}  // namespace cw
