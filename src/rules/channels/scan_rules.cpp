/*
 * Implements the scan list page's rules directly on the image: the member layout with its fixed
 * head and flag bits, the two priority lists, the designated channel, dwell and sweep times, the
 * scan back status byte and the four VFO scan limits. LoadPriorityLists reads the scan list
 * record, collects the real members through MemberList, builds both lists with buildList and
 * writes back every choice it had to drop, so the lists are loaded again after each setPriority.
 * The VFO limits are shared by all scan lists and are corrected against each other rather than
 * refused.
 */
#include "rules/channels/scan_rules.h"

#include <algorithm>
#include <cstdio>

#include "image/byte_view.h"
#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "settings/span_step.h"

namespace cw {

const MemberLayout kScanListMembers{
    .list = ListId::ScanLists,
    .count = ScanListRecord::MemberCount,
    .first = ScanListRecord::Members[0],
    .maximum = ScanListRecord::kMaxMembers,
    .fixedHead = 1,
    .minimum = 1,
    .maxValue = CHANNEL_CAPACITY,
    .repairValues = false,
    .flags = ScanListRecord::MemberFlags,
};

MemberList scanListMembers(CDMRDoc& doc, int list) {
    return MemberList(doc, kScanListMembers, list);
}

std::uint8_t* scanListRecord(CDMRDoc& doc, int list) {
    return doc.listRecord(ListId::ScanLists, list);
}

// --- priority channels -------------------------------------------------------------------------

namespace {

struct PriorityField {
    BitField kind;
    Field<U16le> channel;
};

constexpr PriorityField kPriority[2] = {
    {ScanListRecord::Priority1Kind, ScanListRecord::Priority1Channel},
    {ScanListRecord::Priority2Kind, ScanListRecord::Priority2Channel},
};

void storePriority(std::uint8_t* record, int k, PriorityEntry e) {
    set(record, kPriority[k].kind, static_cast<unsigned>(e.kind));
    set(record, kPriority[k].channel, static_cast<std::uint16_t>(e.channel));
}

// One priority list: "none", the selected channel unless the other priority has it, then every
// member the other priority does not name. The selection is the entry matching `own`, else 0.
// Channel numbers are compared only for member choices: a stray number left beside the kind
// "none" or "selected channel" names no member.
void buildList(std::vector<PriorityEntry>& entries, int& selection, PriorityEntry own,
               PriorityEntry other, const std::vector<int>& members) {
    entries.clear();
    entries.push_back({kPriorityNone, 0});
    selection = 0;
    // At most one priority may be the selected channel: when the other already is, this list
    // offers no such entry.
    if (other.kind != kPrioritySelected) {
        entries.push_back({kPrioritySelected, 0});
        if (own.kind == kPrioritySelected) selection = 1;
    }
    for (int channel : members) {
        // A member the other priority names is skipped, so the two never share a channel. Example:
        // other = member 7, members {3, 7, 9}, own = member 9 gives none, selected, 3, 9 with
        // selection 3.
        if (other.kind == kPriorityMember && channel == other.channel) continue;
        entries.push_back({kPriorityMember, channel});
        if (own.kind == kPriorityMember && channel == own.channel)
            selection = static_cast<int>(entries.size()) - 1;
    }
}

}  // namespace

PriorityLists LoadPriorityLists(CDMRDoc& doc, int list) {
    std::uint8_t* record = scanListRecord(doc, list);
    PriorityEntry p[2];
    for (int k = 0; k < 2; ++k) {
        const Field<U16le> channel = kPriority[k].channel;
        // A channel number above the capacity is zeroed in the image before it is read, so p[]
        // never carries it.
        if (get(record, channel) > CHANNEL_CAPACITY) set(record, channel, 0);
        p[k] = {static_cast<int>(get(record, kPriority[k].kind)), get(record, channel)};
    }
    // Kept from before priority 1 may fall back to none below; whether the second list offers more
    // than none depends on this original kind.
    const int firstKindAsRead = p[0].kind;

    MemberList members = scanListMembers(doc, list);
    std::vector<int> channels;
    for (int pos = kScanListMembers.fixedHead, n = members.count(); pos < n; ++pos)
        channels.push_back(members.value(pos));

    PriorityLists out;
    buildList(out.first, out.firstSelection, p[0], p[1], channels);
    // Selection 0 means the stored choice was none or is no longer offered, so priority 1 is
    // written as none.
    if (out.firstSelection == 0) {
        p[0] = {kPriorityNone, 0};
        storePriority(record, 0, p[0]);
    }
    out.secondEnabled =
        out.first[static_cast<std::size_t>(out.firstSelection)].kind != kPriorityNone;
    if (!out.secondEnabled) {
        p[1] = {kPriorityNone, 0};
        storePriority(record, 1, p[1]);
    }

    // With priority 1 originally none, priority 2 offers only none; storing it as none follows
    // from selection 0 below.
    if (firstKindAsRead == kPriorityNone) {
        out.second = {{kPriorityNone, 0}};
        out.secondSelection = 0;
    } else {
        buildList(out.second, out.secondSelection, p[1], p[0], channels);
    }
    // Writes none whenever the second list selected nothing, including after priority 1 was
    // cleared.
    if (out.secondSelection == 0) storePriority(record, 1, {kPriorityNone, 0});
    return out;
}

void setPriority(CDMRDoc& doc, int list, int which, PriorityEntry entry) {
    if (which != 1 && which != 2) return;
    // which 1 or 2 picks kPriority index 0 or 1; any other value writes nothing.
    if (entry.channel < 0 || entry.channel > CHANNEL_CAPACITY) entry.channel = 0;
    storePriority(scanListRecord(doc, list), which - 1, entry);
}

// --- single fields -----------------------------------------------------------------------------

void setDesignatedChannel(CDMRDoc& doc, int list, int selection) {
    if (selection < 0) return;
    set(scanListRecord(doc, list), ScanListRecord::DesignatedChannel,
        static_cast<std::uint16_t>(selection + 1));
}

std::string dwellTimeText(int stored) {
    const int tenths = stored * kDwellStepTenths;
    char text[16];
    // Example: stored 3 is 15 tenths and shows as 1.5.
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}

int dwellTimeFromText(std::string_view text, int direction) {
    SpanSettings s;
    s.m_nKind = kSpanTenths;
    s.m_nMin = kDwellMinTenths;
    s.m_nMax = kDwellMaxTenths;
    s.m_nStep = kDwellStepTenths;
    s.m_bWrap = 1;
    // spanStepTenths gives tenths on the 5-tenth grid, and the division turns them into stored
    // units: 25 tenths stores 5.
    return spanStepTenths(s, text, direction) / kDwellStepTenths;
}

// Index 0 is 500 ms and index 63 is 500 + 18,900 = 19,400 ms.
int sweepTimeMs(int index) {
    return 500 + 300 * index;
}

std::string sweepTimeText(int index) {
    return std::to_string(sweepTimeMs(index)) + " ms";
}

namespace {
constexpr std::uint8_t kScanBackFirst = 0xA5;
constexpr std::uint8_t kScanBackOther = 0x01;
}  // namespace

int scanBackStatusEntry(const CDMRDoc& doc) {
    // Only 0xA5 reads as entry 0; every other byte reads as entry 1, and entry 1 writes 0x01.
    return *doc.at(kScanBackStatusAt) == kScanBackFirst ? 0 : 1;
}

void setScanBackStatus(CDMRDoc& doc, int selection) {
    if (selection < 0) return;
    *doc.at(kScanBackStatusAt) = selection == 0 ? kScanBackFirst : kScanBackOther;
}

// --- VFO scan limits ---------------------------------------------------------------------------

namespace {

// Largest value the two bytes can hold: 99 in the BCD byte and 255 hundreds.
constexpr int kVfoLimitMax = 255 * 100 + 99;

struct LimitRule {
    VfoLimit which;
    std::uint32_t at;
    bool lower;      // the band's lower limit
    int bandEdge;    // lowest (lower limit) or highest (upper limit) value allowed
    VfoLimit other;  // the band's other limit
};

// Indexed in VfoLimit's order; each row gives the band edge in MHz and the band's other limit.
constexpr LimitRule kLimits[] = {
    {VfoLimit::VhfLow, kVfoScanVhfLowAt, true, 136, VfoLimit::VhfHigh},
    {VfoLimit::VhfHigh, kVfoScanVhfHighAt, false, 174, VfoLimit::VhfLow},
    {VfoLimit::UhfLow, kVfoScanUhfLowAt, true, 400, VfoLimit::UhfHigh},
    {VfoLimit::UhfHigh, kVfoScanUhfHighAt, false, 480, VfoLimit::UhfLow},
};

const LimitRule& rule(VfoLimit which) {
    return kLimits[static_cast<int>(which)];
}

// The typed number, read like the C library's integer conversion (leading blanks, a sign,
// digits up to the first other character), saturating instead of overflowing.
int typedNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (text[i] - '0'), 1'000'000'000);
    return static_cast<int>(negative ? -v : v);
}

}  // namespace

std::array<std::uint8_t, 2> vfoLimitBytes(int mhz) {
    // A stray other limit can push a corrected value below 0; the bytes never take garbage.
    mhz = std::clamp(mhz, 0, kVfoLimitMax);
    // Example: 433 gives the BCD byte for 33 and the byte 4; vfoLimitFromBytes reads back 3 + 3 *
    // 10 + 400 = 433.
    return {toBcdByte(static_cast<unsigned>(mhz % 100)), static_cast<std::uint8_t>(mhz / 100)};
}

int vfoLimitFromBytes(std::uint8_t low, std::uint8_t high) {
    return static_cast<int>(lowNibble(low) + highNibble(low) * 10 + high * 100u);
}

int vfoLimit(const CDMRDoc& doc, VfoLimit which) {
    const std::uint8_t* at = doc.at(rule(which).at);
    return vfoLimitFromBytes(at[0], at[1]);
}

std::string vfoLimitText(const CDMRDoc& doc, VfoLimit which) {
    return std::to_string(vfoLimit(doc, which));
}

int commitVfoLimit(CDMRDoc& doc, VfoLimit which, std::string_view text) {
    const LimitRule& r = rule(which);
    const int other = vfoLimit(doc, r.other);
    int v = typedNumber(text);
    // The band edge is applied first and the other limit second, so the other limit wins. Example:
    // VhfLow typed 180 with VhfHigh at 174 becomes 173; typed 100 becomes 136.
    if (r.lower) {
        if (v < r.bandEdge) v = r.bandEdge;
        if (v >= other) v = other - 1;
    } else {
        if (v > r.bandEdge) v = r.bandEdge;
        if (v <= other) v = other + 1;
    }
    const auto bytes = vfoLimitBytes(v);
    std::uint8_t* at = doc.at(r.at);
    at[0] = bytes[0];
    at[1] = bytes[1];
    // Returns what the bytes hold, which differs from v when v fell outside 0..kVfoLimitMax.
    return vfoLimitFromBytes(bytes[0], bytes[1]);
}

}  // namespace cw
