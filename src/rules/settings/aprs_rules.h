#pragma once
// The APRS page's rules, kept apart from its widgets: the list fields of the APRS record with
// the repairs showing makes, the latitude and longitude texts scaled from what was typed, the
// upload ID, the report-channel position table, the sub-audio tone and the transmit
// frequencies moved to the nearest band limit. The page moves these results into its widgets.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class CDMRDoc;
class ConfigImage;
struct LangSource;

namespace aprs {
inline constexpr int kDialog = 103;
inline constexpr int kFocusLabel = 1325;
inline constexpr int kCallType = 1326;
inline constexpr int kFirstReportChannel = 1470;  // list of report channel k: + k
inline constexpr int kReportChannelCount = 8;
inline constexpr int kAutoReportTime = 1330;
inline constexpr int kPttInterval = 1332;
inline constexpr int kFixedBeacon = 1341;
inline constexpr int kLatitude = 1339;
inline constexpr int kNorthSouth = 1343;
inline constexpr int kLongitude = 1345;
inline constexpr int kEastWest = 1350;
inline constexpr int kUploadId = 1354;
inline constexpr int kCallSign = 2413;
inline constexpr int kCallSignShown = 2460;
inline constexpr int kSsid = 2415;
inline constexpr int kPath1Number = 2417;
inline constexpr int kPath1 = 2418;
inline constexpr int kPath2Number = 2420;
inline constexpr int kPath2 = 2421;
inline constexpr int kSymbolTable = 2423;
inline constexpr int kSymbol = 1922;
inline constexpr int kDescription = 2426;
inline constexpr int kTxDelay = 2429;
inline constexpr int kTone = 2431;
inline constexpr int kPreCarrier = 2433;
inline constexpr int kPower = 2435;
inline constexpr int kBandwidth = 2437;
inline constexpr int kSideTone = 2439;
inline constexpr int kFirstTxFrequency = 2450;  // edit of transmit frequency k: + k
inline constexpr int kSymbolCount = 94;
inline constexpr int kToneChars = 5;
inline constexpr int kFrequencyChars = 9;
// What a report channel stores for the two VFOs (channel index + 1).
inline constexpr int kVfoAValue = 1025;
inline constexpr int kVfoBValue = 1026;
}  // namespace aprs

// --- drop-down lists -------------------------------------------------------------------------

// The lists the set-up fills, in its order (the report channels and the symbols are built by
// their own rules, the tone box by the tone list).
std::span<const int> AprsLists();
// The entries of one of those lists.
std::vector<std::string> AprsListEntries(int control, const LangSource& lang);
// The position a list shows, with the repairs showing writes back (a symbol table above 1 and
// a symbol above 93 become 0); an automatic report time above 240 shows as 1 without a write.
// Nothing for a control that is no list field.
std::optional<int> AprsListValue(ConfigImage& image, int control);
// Stores a list's position (or the side tone's check state) by its field's rule; no selection
// stores nothing. Returns whether anything was stored.
bool StoreAprsList(ConfigImage& image, int control, int position);
// Whether the position controls (latitude, longitude and their direction lists) are usable:
// the fixed beacon bit.
bool AprsFixedBeacon(const ConfigImage& image);
inline constexpr int kAprsPositionControls[] = {aprs::kLatitude, aprs::kNorthSouth,
                                                aprs::kLongitude, aprs::kEastWest};

// --- latitude, longitude, upload ID ------------------------------------------------------------

// The text typed scaled to millionths (latitude) or hundred-thousandths (longitude) of a degree
// as the record keeps them: digits beyond those dropped, read without overflow, held to 0..90
// or 0..180 degrees, and written "%d.%06d" or "%d.%05d".
std::string AprsLatitudeText(std::string_view typed);
std::string AprsLongitudeText(std::string_view typed);
void StoreAprsLatitude(CDMRDoc& doc, std::string_view typed);
void StoreAprsLongitude(CDMRDoc& doc, std::string_view typed);

// The upload ID as shown: 0 or above 16,776,415 shows as 1 (nothing written).
std::string AprsUploadIdText(const CDMRDoc& doc);
// Reads the typed ID (without overflow) and stores it when it lies within 1..16,776,415;
// refuses any other, storing nothing.
bool StoreAprsUploadId(CDMRDoc& doc, std::string_view typed);

// --- report channels -----------------------------------------------------------------------------

// Position -> stored value for the eight report-channel lists: 0 (the selected channel), then
// channel index + 1 of every channel of type 1 in channel order, then 1,025 and 1,026 for VFO A
// and VFO B when they are of type 1. Reads the channel count with its repair.
std::vector<int> AprsReportPositions(CDMRDoc& doc);
// The entries of those lists: the selected-channel text, then "VFO A", "VFO B" or the
// channel's name.
std::vector<std::string> AprsReportEntries(const CDMRDoc& doc, const std::vector<int>& positions,
                                           const LangSource& lang);
// The position report channel k shows; a stored value above 1,026 or one not in the table is
// written back as 0 (the selected channel).
int ShowAprsReportChannel(ConfigImage& image, int k, const std::vector<int>& positions);
// Stores the table value of a position; no selection stores nothing.
bool StoreAprsReportChannel(ConfigImage& image, int k, const std::vector<int>& positions,
                            int position);

// --- tone and transmit frequencies ---------------------------------------------------------------

// The tone box's text: the stored tone, or the "none" text.
std::string AprsToneShown(const CDMRDoc& doc, const LangSource& lang);
// Leaving the tone box: the "none" entry (recognised by its position, whatever its text) or
// an empty text stores no tone; any other text goes through SetAprsToneText.
void StoreAprsTone(CDMRDoc& doc, std::string_view text, bool noneSelected);
// Leaving transmit frequency k: a text outside the bands is replaced by the nearest band
// limit, then stored (an empty text: unset). Returns the text that was stored.
std::string StoreAprsTxFrequency(CDMRDoc& doc, int k, std::string_view typed);

}  // namespace cw
