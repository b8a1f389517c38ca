/*
 * Binds the APRS page's controls to the APRS record of the configuration image. Drop-downs and the
 * side tone are driven by the kRows table: each row pairs a control with a coded field and an
 * optional entry builder, AprsListValue reads through it (writing back a few repairs) and
 * StoreAprsList writes through it. Latitude and longitude texts are parsed by scaledDecimal,
 * clamped and re-formatted by degreesText before being stored as text. The report-channel lists
 * share one position table from AprsReportPositions, which the entry, show and store functions
 * must all be given so positions line up.
 */
#include "rules/settings/aprs_rules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/field_coding.h"
#include "image/list_settings_records.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_form_rules.h"

namespace cw {

namespace {

using Aprs = AprsRecord;
using namespace aprs;

// Channel type value that qualifies a channel, or a VFO, for the report-channel lists.
constexpr int kDigitalChannelType = 1;
// Channel indexes asked of GetChannelType for the two VFOs; the report fields store them as index
// + 1 (kVfoAValue, kVfoBValue).
constexpr int kVfoA = 1024;
constexpr int kVfoB = 1025;
// Largest report-channel value kept; it equals VFO B's stored value 1,026.
constexpr int kMaxReportValue = 1026;
// The automatic report list has "off" plus 240 steps of 30 seconds, so position n means n * 30 s,
// e.g. position 2 is 60 s.
constexpr int kMaxAutoReport = 240;
constexpr int kAutoReportSeconds = 30;
constexpr int kStepMs = 50;
constexpr int kMaxStepPosition = 100;  // 5,000 ms
// Latitude is kept in millionths of a degree, 90 * 1,000,000.
constexpr std::int64_t kMaxLatitude = 90'000'000;
// Longitude is kept in hundred-thousandths of a degree, 180 * 100,000.
constexpr std::int64_t kMaxLongitude = 18'000'000;

// Entries are multiples of unit from 0, e.g. count 3 and unit 50 give "0", "50", "100".
std::vector<std::string> stepEntries(int count, int unit) {
    std::vector<std::string> entries;
    for (int n = 0; n < count; ++n) entries.push_back(std::to_string(n * unit));
    return entries;
}

// Letters stored for positions 0 and 1 of the direction lists, in the same order as their entries.
constexpr std::uint8_t kNorthSouthLetters[] = {'N', 'S'};
constexpr std::uint8_t kEastWestLetters[] = {'E', 'W'};

constexpr CodedField byteOf(Field<U8> at, FieldCoding coding = FieldCoding::Position) {
    return {.offset = at.offset, .coding = coding};
}
// For the automatic report time the limit 240 and fallback 1 give the header's rule that a value
// above 240 shows as 1.
constexpr CodedField upTo(Field<U8> at, int limit, int fallback) {
    return {.offset = at.offset,
            .coding = FieldCoding::Capped,
            .limit = limit,
            .fallback = static_cast<std::int16_t>(fallback)};
}
constexpr CodedField letters(Field<U8> at, std::span<const std::uint8_t> pair) {
    return {.offset = at.offset, .coding = FieldCoding::Letter, .values = pair};
}

// One list (or check box) of the page: its control, its field, and how the set-up fills it.
struct ListRow {
    int control;
    CodedField field;
    std::vector<std::string> (*entries)(const LangSource& lang) = nullptr;  // none: not filled
    bool repairedWhenShown = false;  // a stored value above the field's limit is written back
};

using LS = const LangSource&;

// In the order the set-up fills them.
const ListRow kRows[] = {
    {kCallType, codedBits(Aprs::CallType, FieldCoding::SetForOne),
     [](LS l) { return LangListEntries(l, "AprsIDType"); }},
    {kFixedBeacon, codedBits(Aprs::FixedBeacon, FieldCoding::SetAboveZero),
     [](LS l) { return LangListEntries(l, "FixedBeacon"); }},
    {kNorthSouth, letters(Aprs::NorthSouth, kNorthSouthLetters),
     [](LS) {
         // Entries follow kNorthSouthLetters, so position 0 is 'N'.
         return std::vector<std::string>{"N", "S"};
     }},
    {kEastWest, letters(Aprs::EastWest, kEastWestLetters),
     [](LS) {
         return std::vector<std::string>{"E", "W"};
     }},
    {kAutoReportTime, upTo(Aprs::AutoReportTime, kMaxAutoReport, 1),
     [](LS l) {
         // Entry 0 is the "off" text, then 240 time entries, 241 in all.
         std::vector<std::string> e{l.string("IDS_OFF")};
         for (int n = 1; n <= kMaxAutoReport; ++n)
             e.push_back(std::to_string(n * kAutoReportSeconds));
         return e;
     }},
    {kPttInterval, byteOf(Aprs::PttInterval), [](LS) { return NumberEntries(0, 255); }},
    {kSsid, byteOf(Aprs::Ssid), [](LS) { return NumberEntries(0, 15); }},
    {kPath1Number, byteOf(Aprs::Path1Number), [](LS) { return NumberEntries(0, 15); }},
    {kPath2Number, byteOf(Aprs::Path2Number), [](LS) { return NumberEntries(0, 15); }},
    {kSymbolTable, upTo(Aprs::SymbolTable, 1, 0),
     [](LS l) { return LangListEntries(l, "APRS Icon"); }, true},
    {kTxDelay, byteOf(Aprs::TxDelay),
     [](LS) { return stepEntries(kMaxStepPosition + 1, kStepMs); }},
    {kPreCarrier, byteOf(Aprs::PreCarrier),
     [](LS) { return stepEntries(kMaxStepPosition + 1, kStepMs); }},
    {kPower, byteOf(Aprs::Power), [](LS l) { return LangListEntries(l, "APRS Transmit Power"); }},
    {kBandwidth, codedBits(Aprs::Bandwidth, FieldCoding::SetForOne),
     [](LS l) { return LangListEntries(l, "WN"); }},
    // Filled with the icons of the symbol table shown.
    {kSymbol, upTo(Aprs::Symbol, kSymbolCount - 1, 0), nullptr, true},
    {kSideTone, codedBits(Aprs::SideTone, FieldCoding::Flag)},
};

// Linear search of kRows; null for any control with no row (the report channels, for one), which
// callers treat as no list field.
const ListRow* findRow(int control) {
    for (const ListRow& r : kRows)
        if (r.control == control) return &r;
    return nullptr;
}

const std::vector<int>& setUpLists() {
    // Built once on first use, in kRows order, skipping rows with no entry builder (the symbol and
    // side tone rows).
    static const std::vector<int> lists = [] {
        std::vector<int> ids;
        for (const ListRow& r : kRows)
            if (r.entries) ids.push_back(r.control);
        return ids;
    }();
    return lists;
}

// The text scaled by 10^places as the record's rule reads it: the point moved `places` to the
// right (missing decimals count as zeros, further ones are dropped) and the part before it
// read as a decimal number (sign and digits, stopping at anything else), saturating instead
// of overflowing.
std::int64_t scaledDecimal(std::string_view typed, std::size_t places) {
    // Example, places 6: "12.3456789" joins "12" and "345678" into 12345678; "45.5" with places 5
    // becomes "45" + "5" + "0000", i.e. 4550000. Without a point the whole text is kept and places
    // zeros appended.
    const std::size_t point = typed.find('.');
    std::string s(typed.substr(0, point));
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
        const std::string_view after = typed.substr(point + 1, places);
        s.append(after);
        decimals = after.size();
    }
    s.append(places - decimals, '0');
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Capping here keeps v * 10 + 9 within int64 on the next digit, so long inputs saturate rather
    // than overflow.
    constexpr std::int64_t kCap = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t v = 0;
    // Reading stops at the first character that is not a decimal digit.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), kCap);
    // A negative result is returned as is; the latitude and longitude callers clamp it to 0.
    return negative ? -v : v;
}

// "%d.%0Nd" of a non-negative value in 1/unit degrees, N = decimals (at most 6).
std::string degreesText(std::int64_t v, std::int64_t unit, int decimals) {
    char buf[32];
    // Example: v = 12345678, unit 1,000,000, decimals 6 gives "12.345678"; v = 4550000, unit
    // 100,000, decimals 5 gives "45.50000".
    std::snprintf(buf, sizeof buf, "%lld.%0*lld", static_cast<long long>(v / unit), decimals,
                  static_cast<long long>(v % unit));
    return buf;
}

// The leading decimal number of a text (blanks, sign, digits), saturating.
std::int64_t leadingNumber(std::string_view text) {
    // Only the part before the point is read with no places, so "123.9" reads 123 (no rounding)
    // and an empty text reads 0.
    return scaledDecimal(text.substr(0, text.find('.')), 0);
}

}  // namespace

// --- drop-down lists -------------------------------------------------------------------------

std::span<const int> AprsLists() {
    // The span views the function-local static vector, so it stays valid after the call.
    return setUpLists();
}

std::vector<std::string> AprsListEntries(int control, const LangSource& lang) {
    const ListRow* r = findRow(control);
    // Empty for an unknown control or for a row without an entry builder.
    return r && r->entries ? r->entries(lang) : std::vector<std::string>{};
}

std::optional<int> AprsListValue(ConfigImage& image, int control) {
    const ListRow* r = findRow(control);
    if (!r) return std::nullopt;
    // A reference into the image, so the repair below is written before the value is read.
    std::uint8_t& b = *image.at(r->field.offset);
    // Only the symbol table and symbol rows repair; a value above the field's limit is reset to 0.
    if (r->repairedWhenShown && b > r->field.limit) b = 0;
    return readFieldNumber(image.data(), r->field);
}

bool StoreAprsList(ConfigImage& image, int control, int position) {
    const ListRow* r = findRow(control);
    // A negative position (no selection) stores nothing; otherwise the result is whatever
    // writeFieldNumber reports.
    return r && position >= 0 && writeFieldNumber(image.data(), r->field, position);
}

bool AprsFixedBeacon(const ConfigImage& image) {
    // Any nonzero stored value counts as on.
    return get(image.data(), Aprs::FixedBeacon) != 0;
}

// --- latitude, longitude, upload ID ------------------------------------------------------------

std::string AprsLatitudeText(std::string_view typed) {
    // Example: "91" scales to 91,000,000, clamps to 90,000,000 and shows "90.000000"; "-5" clamps
    // to 0 and shows "0.000000".
    return degreesText(std::clamp<std::int64_t>(scaledDecimal(typed, 6), 0, kMaxLatitude),
                       1'000'000, 6);
}

std::string AprsLongitudeText(std::string_view typed) {
    // Example: "12.345678" keeps five decimals, 1234567, and shows "12.34567".
    return degreesText(std::clamp<std::int64_t>(scaledDecimal(typed, 5), 0, kMaxLongitude), 100'000,
                       5);
}

// The normalised text is stored, not what was typed, so the record holds clamped values only.
void StoreAprsLatitude(CDMRDoc& doc, std::string_view typed) {
    set(doc.image().data(), Aprs::Latitude, AprsLatitudeText(typed));
}

void StoreAprsLongitude(CDMRDoc& doc, std::string_view typed) {
    set(doc.image().data(), Aprs::Longitude, AprsLongitudeText(typed));
}

std::string AprsUploadIdText(const CDMRDoc& doc) {
    std::uint32_t id = get(doc.image().data(), Aprs::TargetId);
    // The out-of-range repair only changes what is shown; nothing is written back.
    if (id == 0 || id > kMaxRadioId) id = 1;
    return std::to_string(id);
}

bool StoreAprsUploadId(CDMRDoc& doc, std::string_view typed) {
    // "123abc" reads 123 and "1.9" reads 1; an empty or non-numeric text reads 0 and is refused.
    const std::int64_t id = leadingNumber(typed);
    if (id < 1 || id > kMaxRadioId) return false;
    doc.SetAprsTargetId(id);
    return true;
}

// --- report channels -----------------------------------------------------------------------------

std::vector<int> AprsReportPositions(CDMRDoc& doc) {
    // Position 0 is the selected channel and stores 0.
    std::vector<int> positions{0};
    const int count = doc.channelCount();
    // Room for the selected entry and the two VFOs besides the channels.
    positions.reserve(static_cast<std::size_t>(count) + 3);
    for (int i = 0; i < count; ++i)
        if (doc.GetChannelType(i) == kDigitalChannelType) positions.push_back(i + 1);
    // The VFOs are asked by index 1024 and 1025 but stored as 1,025 and 1,026.
    if (doc.GetChannelType(kVfoA) == kDigitalChannelType) positions.push_back(kVfoAValue);
    if (doc.GetChannelType(kVfoB) == kDigitalChannelType) positions.push_back(kVfoBValue);
    return positions;
}

std::vector<std::string> AprsReportEntries(const CDMRDoc& doc, const std::vector<int>& positions,
                                           const LangSource& lang) {
    std::vector<std::string> entries;
    entries.reserve(positions.size());
    // Entry 0 pairs with positions[0], the selected channel.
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
    const Field<U16le> channel = Aprs::ReportChannels[k];
    const int v = get(image.data(), channel);
    // 0 and values above 1,026 skip the search and fall through to the write-back.
    if (v > 0 && v <= kMaxReportValue) {
        // The search starts at position 1, so only value 0 can show position 0; a channel that is
        // no longer of type 1 is not found.
        const auto found = std::find(positions.begin() + 1, positions.end(), v);
        if (found != positions.end()) return static_cast<int>(found - positions.begin());
    }
    set(image.data(), channel, 0);
    return 0;
}

bool StoreAprsReportChannel(ConfigImage& image, int k, const std::vector<int>& positions,
                            int position) {
    // -1 (no selection) or a position past the table stores nothing.
    if (position < 0 || static_cast<std::size_t>(position) >= positions.size()) return false;
    int v = positions[static_cast<std::size_t>(position)];
    // Values out of 0..1,026 are stored as 0, keeping the field within the range
    // ShowAprsReportChannel accepts.
    if (v < 0 || v > kMaxReportValue) v = 0;
    set(image.data(), Aprs::ReportChannels[k], static_cast<std::uint16_t>(v));
    return true;
}

// --- tone and transmit frequencies ---------------------------------------------------------------

std::string AprsToneShown(const CDMRDoc& doc, const LangSource& lang) {
    std::string text = doc.GetAprsToneText();
    // An empty stored tone shows the "none" text instead.
    return text.empty() ? lang.string("IDS_NONE") : text;
}

void StoreAprsTone(CDMRDoc& doc, std::string_view text, bool noneSelected) {
    // The "none" entry passes an empty text, the same as an empty box.
    doc.SetAprsToneText(noneSelected ? std::string_view{} : text);
}

std::string StoreAprsTxFrequency(CDMRDoc& doc, int k, std::string_view typed) {
    std::string text(typed);
    // A nonzero check result is turned into the band-limit text by FormatBandLimit; zero keeps the
    // typed text.
    if (const int result = doc.CheckFreqText(text)) text = doc.FormatBandLimit(result);
    set(doc.image().data(), Aprs::TxFrequency[k], text);
    // Returns the text read back from the record, so the page shows what was stored rather than
    // what was typed.
    return doc.GetAprsTxFreqText(k);
}

}  // namespace cw
