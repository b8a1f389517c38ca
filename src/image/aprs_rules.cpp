/*
 * Shows and stores the APRS page of the radio image. Each drop-down list is driven by a table
 * entry that maps a list position to a byte, a bit or a letter. Latitude and longitude are
 * rewritten as fixed-point degree texts, and the upload ID is kept within 1 to kMaxRadioId.
 * Report-channel slots hold 16-bit values that map to list positions through one vector of values
 * built from the digital channels and the two VFOs. That same vector must be passed to
 * AprsReportEntries, ShowAprsReportChannel and StoreAprsReportChannel. Tone and transmit
 * frequencies go through the document's own text rules.
 */
#include "image/aprs_rules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/general_rules.h"
#include "image/list_settings_records.h"
#include "image/settings_form_rules.h"

namespace cw {

namespace {

using Aprs = AprsRecord;
using namespace aprs;

// The channel type that qualifies a channel, or a VFO, for the report-channel list.
constexpr int kDigitalChannelType = 1;
// Passed to GetChannelType as channel indices to ask about the two VFOs.
constexpr int kVfoA = 1024;
constexpr int kVfoB = 1025;
// A stored report value of 0 or above this shows as the selected channel and is reset to 0.
constexpr int kMaxReportValue = 1026;
// Positions 1 to 240 of the auto-report list read as 30 to 7,200 seconds; position 0 is off.
constexpr int kMaxAutoReport = 240;
constexpr int kAutoReportSeconds = 30;
// TX delay and pre-carrier positions 0 to 100 read as 0, 50, ..., 5,000 ms.
constexpr int kStepMs = 50;
constexpr int kMaxStepPosition = 100;  // 5,000 ms
// Latitude is kept in 1/1,000,000 degrees, up to 90; longitude in 1/100,000 degrees, up to 180.
constexpr std::int64_t kMaxLatitude = 90'000'000;
constexpr std::int64_t kMaxLongitude = 18'000'000;

// How a list field keeps its position.
enum class Rule : std::uint8_t {
    Byte,       // the position as stored
    SetForOne,  // one bit, set for position 1
    SetAbove0,  // one bit, set for any position above 0
    Letter,     // a letter: `first` for position 0, `second` for any other
    AutoTime,   // 0..240; any other position stores 1 and shows as 1
    UpTo,       // 0..limit; any other position stores 0, a stored value above it is repaired
    Check,      // a check box's bit
};

// One list control's place in the image: `at` is an image offset, and `bit` is the bit used by the
// bit rules.
struct ListField {
    int control;
    std::uint32_t at;
    Rule rule;
    std::uint8_t bit = 0;
    char first = 0, second = 0;  // Letter
    int limit = 0;               // UpTo
};

// findField takes the first entry with a control, so each control appears once. kBandwidth and
// kSideTone share byte 0x574E, using bits 0 and 1. kSymbol has a field here but is not one of the
// set-up lists.
constexpr ListField kFields[] = {
    {kCallType, Aprs::Flags, Rule::SetForOne, 1},
    {kFixedBeacon, Aprs::Flags, Rule::SetAbove0, 2},
    {kNorthSouth, Aprs::NorthSouth, Rule::Letter, 0, 'N', 'S'},
    {kEastWest, Aprs::EastWest, Rule::Letter, 0, 'E', 'W'},
    {kAutoReportTime, 0x5717, Rule::AutoTime},
    {kPttInterval, 0x572B, Rule::Byte},
    {kSsid, 0x5738, Rule::Byte},
    {kPath1Number, 0x573F, Rule::Byte},
    {kPath2Number, 0x5746, Rule::Byte},
    {kSymbolTable, 0x5747, Rule::UpTo, 0, 0, 0, 1},
    {kSymbol, 0x5748, Rule::UpTo, 0, 0, 0, kSymbolCount - 1},
    {kTxDelay, 0x5749, Rule::Byte},
    {kPreCarrier, 0x574C, Rule::Byte},
    {kPower, 0x574D, Rule::Byte},
    {kBandwidth, 0x574E, Rule::SetForOne, 0},
    {kSideTone, 0x574E, Rule::Check, 1},
};

// The lists the set-up fills, in its order.
constexpr int kSetUpLists[] = {
    kCallType,    kFixedBeacon, kNorthSouth,  kEastWest, kAutoReportTime, kPttInterval, kSsid,
    kPath1Number, kPath2Number, kSymbolTable, kTxDelay,  kPreCarrier,     kPower,       kBandwidth};

// Returns null for a control with no field, which makes the list read and store calls refuse it.
const ListField* findField(int control) {
    for (const ListField& f : kFields)
        if (f.control == control) return &f;
    return nullptr;
}

// For example, count 101 and unit 50 give "0", "50", ..., "5000".
std::vector<std::string> stepEntries(int count, int unit) {
    std::vector<std::string> entries;
    for (int n = 0; n < count; ++n) entries.push_back(std::to_string(n * unit));
    return entries;
}

// The text scaled by 10^places as the record's rule reads it: the point moved `places` to the
// right (missing decimals count as zeros, further ones are dropped) and the part before it
// read as a decimal number (sign and digits, stopping at anything else), saturating instead
// of overflowing.
std::int64_t scaledDecimal(std::string_view typed, std::size_t places) {
    // Worked example: "45.5" with 6 places becomes "45" + "5" + "00000", which reads as
    // 45,500,000. "12.3456789" keeps only "345678" and gives 12,345,678.
    const std::size_t point = typed.find('.');
    std::string s(typed.substr(0, point));
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
        const std::string_view after = typed.substr(point + 1, places);
        s.append(after);
        decimals = after.size();
    }
    // Never negative, because `after` holds at most `places` characters.
    s.append(places - decimals, '0');
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The cap keeps v * 10 + 9 inside the range of std::int64_t.
    constexpr std::int64_t kCap = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), kCap);
    return negative ? -v : v;
}

// "%d.%0Nd" of a non-negative value in 1/unit degrees, N = decimals (at most 6).
std::string degreesText(std::int64_t v, std::int64_t unit, int decimals) {
    char buf[32];
    // For example, v = 45,500,000 with unit 1,000,000 and 6 decimals gives "45.500000"; the
    // remainder is zero-padded.
    std::snprintf(buf, sizeof buf, "%lld.%0*lld", static_cast<long long>(v / unit), decimals,
                  static_cast<long long>(v % unit));
    return buf;
}

// The leading decimal number of a text (blanks, sign, digits), saturating.
std::int64_t leadingNumber(std::string_view text) {
    // Everything from the first point on is cut off, so "1234.9" reads as 1234.
    return scaledDecimal(text.substr(0, text.find('.')), 0);
}

}  // namespace

// --- drop-down lists -------------------------------------------------------------------------

std::span<const int> AprsLists() {
    return kSetUpLists;
}

// A list position is an index into the entries returned here. Controls without a list get none.
std::vector<std::string> AprsListEntries(int control, const LangSource& lang) {
    switch (control) {
        case kCallType:
            return LangListEntries(lang, "AprsIDType");
        case kFixedBeacon:
            return LangListEntries(lang, "FixedBeacon");
        case kNorthSouth:
            return {"N", "S"};
        case kEastWest:
            return {"E", "W"};
        case kAutoReportTime: {
            // Entry 0 is the off text, so the list has 241 entries in all.
            std::vector<std::string> e{lang.string("IDS_OFF")};
            for (int n = 1; n <= kMaxAutoReport; ++n)
                e.push_back(std::to_string(n * kAutoReportSeconds));
            return e;
        }
        case kPttInterval:
            return NumberEntries(0, 255);
        case kSsid:
        case kPath1Number:
        case kPath2Number:
            return NumberEntries(0, 15);
        case kSymbolTable:
            return LangListEntries(lang, "APRS Icon");
        case kTxDelay:
        case kPreCarrier:
            return stepEntries(kMaxStepPosition + 1, kStepMs);
        case kPower:
            return LangListEntries(lang, "APRS Transmit Power");
        case kBandwidth:
            return LangListEntries(lang, "WN");
        default:
            return {};
    }
}

// Returns nullopt for a control without a field. The image is non-const because an UpTo value
// above its limit is rewritten to 0 while being read.
std::optional<int> AprsListValue(ConfigImage& image, int control) {
    const ListField* f = findField(control);
    if (!f) return std::nullopt;
    std::uint8_t& b = *image.at(f->at);
    switch (f->rule) {
        case Rule::SetForOne:
        case Rule::SetAbove0:
        case Rule::Check:
            // Only one bit is read back, so a SetAbove0 position of 2 shows as 1.
            return static_cast<int>(bits(b, f->bit, 1));
        case Rule::Letter:
            // Any byte other than the `first` letter shows as position 1.
            return b == static_cast<std::uint8_t>(f->first) ? 0 : 1;
        case Rule::AutoTime:
            // A stored value above 240 shows as 1 but is left as it is.
            return b <= kMaxAutoReport ? b : 1;
        case Rule::UpTo:
            if (b > f->limit) b = 0;
            return b;
        case Rule::Byte:
            return b;
    }
    return std::nullopt;
}

// Refuses an unknown control or a negative position. Only the Byte rule refuses a value that is
// too large (above 255); the other rules fold an out-of-range position as the comments on Rule
// describe.
bool StoreAprsList(ConfigImage& image, int control, int position) {
    const ListField* f = findField(control);
    if (!f || position < 0) return false;
    std::uint8_t& b = *image.at(f->at);
    switch (f->rule) {
        case Rule::SetForOne:
            // Any position other than 1, such as 2, clears the bit.
            b = withBits(b, f->bit, 1, position == 1 ? 1 : 0);
            return true;
        case Rule::SetAbove0:
        case Rule::Check:
            b = withBits(b, f->bit, 1, position > 0 ? 1 : 0);
            return true;
        case Rule::Letter:
            b = static_cast<std::uint8_t>(position == 0 ? f->first : f->second);
            return true;
        case Rule::AutoTime:
            b = static_cast<std::uint8_t>(position <= kMaxAutoReport ? position : 1);
            return true;
        case Rule::UpTo:
            b = static_cast<std::uint8_t>(position <= f->limit ? position : 0);
            return true;
        case Rule::Byte:
            if (position > 0xFF) return false;
            b = static_cast<std::uint8_t>(position);
            return true;
    }
    return false;
}

// Reads the same bit that the kFixedBeacon list stores.
bool AprsFixedBeacon(const ConfigImage& image) {
    return bits(*image.at(Aprs::Flags), 2, 1) != 0;
}

// --- latitude, longitude, upload ID ------------------------------------------------------------

std::string AprsLatitudeText(std::string_view typed) {
    // Negative input clamps to 0, since the hemisphere comes from the N/S list. For example,
    // "123.4" becomes "90.000000".
    return degreesText(std::clamp<std::int64_t>(scaledDecimal(typed, 6), 0, kMaxLatitude),
                       1'000'000, 6);
}

std::string AprsLongitudeText(std::string_view typed) {
    return degreesText(std::clamp<std::int64_t>(scaledDecimal(typed, 5), 0, kMaxLongitude), 100'000,
                       5);
}

void StoreAprsLatitude(CDMRDoc& doc, std::string_view typed) {
    // Stores the normalized text, not the typed one, into the field's fixed width.
    SetFixedText(AprsLatitudeText(typed), Aprs::Latitude.width, doc.at(Aprs::Latitude.offset));
}

void StoreAprsLongitude(CDMRDoc& doc, std::string_view typed) {
    SetFixedText(AprsLongitudeText(typed), Aprs::Longitude.width, doc.at(Aprs::Longitude.offset));
}

std::string AprsUploadIdText(const CDMRDoc& doc) {
    std::uint32_t id = get(doc.image().data(), Aprs::TargetId);
    // A stored 0 or an out-of-range ID shows as 1; the image is not changed.
    if (id == 0 || id > kMaxRadioId) id = 1;
    return std::to_string(id);
}

bool StoreAprsUploadId(CDMRDoc& doc, std::string_view typed) {
    // A refused ID leaves the stored one unchanged. The part after a point is ignored.
    const std::int64_t id = leadingNumber(typed);
    if (id < 1 || id > kMaxRadioId) return false;
    doc.SetAprsTargetId(id);
    return true;
}

// --- report channels -----------------------------------------------------------------------------

std::vector<int> AprsReportPositions(CDMRDoc& doc) {
    // Value 0 at index 0 means the selected channel. Channel i is stored as i + 1, and the VFO
    // values come after all channels.
    std::vector<int> positions{0};
    const int count = doc.channelCount();
    positions.reserve(static_cast<std::size_t>(count) + 3);
    for (int i = 0; i < count; ++i)
        if (doc.GetChannelType(i) == kDigitalChannelType) positions.push_back(i + 1);
    if (doc.GetChannelType(kVfoA) == kDigitalChannelType) positions.push_back(kVfoAValue);
    if (doc.GetChannelType(kVfoB) == kDigitalChannelType) positions.push_back(kVfoBValue);
    return positions;
}

std::vector<std::string> AprsReportEntries(const CDMRDoc& doc, const std::vector<int>& positions,
                                           const LangSource& lang) {
    std::vector<std::string> entries;
    entries.reserve(positions.size());
    // positions[0] is not looked at; the first entry is always the selected-channel text.
    entries.push_back(lang.string("IDS_SelectedChannel"));
    for (std::size_t j = 1; j < positions.size(); ++j) {
        const int v = positions[j];
        entries.push_back(v == kVfoAValue   ? std::string("VFO A")
                          : v == kVfoBValue ? std::string("VFO B")
                                            : doc.GetChannelName(v - 1));
    }
    return entries;
}

int ShowAprsReportChannel(ConfigImage& image, int k, const std::vector<int>& positions) {
    // Slot k is the little-endian word at ReportChannels + 2k.
    std::uint8_t* place = image.at(Aprs::ReportChannels + 2u * static_cast<std::uint32_t>(k));
    const int v = u16le(place);
    if (v > 0 && v <= kMaxReportValue) {
        // The search starts at index 1, so that the zero at index 0 never matches. A value that is
        // no longer a digital channel falls through and is reset.
        const auto found = std::find(positions.begin() + 1, positions.end(), v);
        if (found != positions.end()) return static_cast<int>(found - positions.begin());
    }
    setU16le(place, 0);
    return 0;
}

bool StoreAprsReportChannel(ConfigImage& image, int k, const std::vector<int>& positions,
                            int position) {
    // Refuses a position outside the vector without touching the slot.
    if (position < 0 || static_cast<std::size_t>(position) >= positions.size()) return false;
    int v = positions[static_cast<std::size_t>(position)];
    if (v < 0 || v > kMaxReportValue) v = 0;
    setU16le(image.at(Aprs::ReportChannels + 2u * static_cast<std::uint32_t>(k)),
             static_cast<std::uint16_t>(v));
    return true;
}

// --- tone and transmit frequencies ---------------------------------------------------------------

std::string AprsToneShown(const CDMRDoc& doc, const LangSource& lang) {
    std::string text = doc.GetAprsToneText();
    // An empty tone text shows as the none text, and StoreAprsTone stores empty text when none is
    // selected.
    return text.empty() ? lang.string("IDS_NONE") : text;
}

void StoreAprsTone(CDMRDoc& doc, std::string_view text, bool noneSelected) {
    doc.SetAprsToneText(noneSelected ? std::string_view{} : text);
}

std::string StoreAprsTxFrequency(CDMRDoc& doc, int k, std::string_view typed) {
    std::string text(typed);
    // A non-zero check result replaces the typed text with the band-limit text for that result.
    if (const int result = doc.CheckFreqText(text)) text = doc.FormatBandLimit(result);
    SetFreqText(text, doc.at(Aprs::TxFrequencies + 4u * static_cast<std::uint32_t>(k)));
    // Returns the slot's frequency as the document now reads it, which can differ from the typed
    // text.
    return doc.GetAprsTxFreqText(k);
}

}  // namespace cw
