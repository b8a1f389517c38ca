#pragma once
// The scan list page's rules that need no window: the members behind the fixed head with
// their flag bits, the two priority lists, the dwell and sweep times, the scan back status
// and the VFO scan limits that all scan lists share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/channels/member_rules.h"

namespace cw {

class CDMRDoc;

// Scan lists hold channels 1..1,024 behind position 0, which stands for the radio's selected
// channel; 16 positions with the head; flag bits move with their members. Member values are
// used as stored (the document's repair removes the ones that name no channel).
extern const MemberLayout kScanListMembers;
MemberList scanListMembers(CDMRDoc& doc, int list);

std::uint8_t* scanListRecord(CDMRDoc& doc, int list);

// --- priority channels -----------------------------------------------------------------------

enum PriorityKind : int { kPriorityNone = 0, kPrioritySelected = 1, kPriorityMember = 2 };

// One entry of a priority drop-down list: its kind and, for a member, its channel number.
struct PriorityEntry {
    int kind = kPriorityNone;
    int channel = 0;
    bool operator==(const PriorityEntry&) const = default;
};

struct PriorityLists {
    std::vector<PriorityEntry> first;
    std::vector<PriorityEntry> second;
    int firstSelection = 0;
    int secondSelection = 0;
    bool secondEnabled = false;
};

// Builds both priority lists of a scan list from its members and settles the stored choices:
// a channel number above 1,024 becomes 0; a choice that is no longer offered (its member
// left, or the other priority took it) falls back to none; priority 2 exists only while
// priority 1 is set. The two never name the same channel and at most one is the selected
// channel. Every change is written to the image.
PriorityLists LoadPriorityLists(CDMRDoc& doc, int list);

// Stores the chosen entry of priority list `which` (1 or 2): its kind and channel number (a
// number outside 0..1,024 as 0). The caller rebuilds the lists afterwards.
void setPriority(CDMRDoc& doc, int list, int which, PriorityEntry entry);

// --- single fields ---------------------------------------------------------------------------

// Designated channel: selection + 1 as the 16-bit channel number; no selection stores nothing.
void setDesignatedChannel(CDMRDoc& doc, int list, int selection);

// Dwell time, stored in 0.5 s units (1..20). The edit works in tenths of a second (5..100,
// step 5, wrapping at the ends).
inline constexpr int kDwellMinTenths = 5;
inline constexpr int kDwellMaxTenths = 100;
inline constexpr int kDwellStepTenths = 5;
std::string dwellTimeText(int stored);  // "%d.%d" seconds
// The stored value for the edit's text: direction 0 validates the typed text (rounded to
// 0.5 s and kept within range), +1 and -1 step it by 0.5 s.
int dwellTimeFromText(std::string_view text, int direction);

// Priority sweep time: 64 entries, 500 ms and then every 300 ms up to 19,400 ms.
inline constexpr int kSweepTimeCount = 64;
int sweepTimeMs(int index);
std::string sweepTimeText(int index);  // "%d ms"

// Scan back status (byte 0xBF00): entry 0 is 0xA5, entry 1 anything else.
int scanBackStatusEntry(const CDMRDoc& doc);
void setScanBackStatus(CDMRDoc& doc, int selection);

// --- VFO scan limits -------------------------------------------------------------------------

enum class VfoLimit { VhfLow, VhfHigh, UhfLow, UhfHigh };

// A limit in whole MHz as its two bytes: the tens and units as two BCD digits, then the
// hundreds as a number.
std::array<std::uint8_t, 2> vfoLimitBytes(int mhz);
int vfoLimitFromBytes(std::uint8_t low, std::uint8_t high);

int vfoLimit(const CDMRDoc& doc, VfoLimit which);
std::string vfoLimitText(const CDMRDoc& doc, VfoLimit which);  // "%d"
// Stores the typed limit, corrected and never refused: a text that is not a number reads as 0;
// VHF stays within 136..174 MHz and UHF within 400..480 MHz, and each limit keeps at least one
// MHz away from the other limit of its band, on its own side. Returns the stored value.
int commitVfoLimit(CDMRDoc& doc, VfoLimit which, std::string_view text);

}  // namespace cw
