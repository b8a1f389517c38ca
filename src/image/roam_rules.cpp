/*
 * Reads and writes the roaming parts of the document: a roaming channel nibble, the roaming zones'
 * member layout, the auto-roaming bit, the roaming range and current roam zone bytes, and adding a
 * roaming zone. The range and current zone are stored one above the 0-based selection that the
 * getters return and the setters take.
 */
#include "image/roam_rules.h"

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

// --- roaming channels --------------------------------------------------------------------------

void setRoamChannelNibble(CDMRDoc& doc, int i, BitField field, int selection) {
    // A negative selection writes nothing.
    if (selection < 0) return;
    setBits(doc.listRecord(ListId::RoamChannels, i), field, static_cast<unsigned>(selection));
}

// --- roaming zones -----------------------------------------------------------------------------

const MemberLayout kRoamZoneMembers{
    ListId::RoamZones,
    RoamZoneRecord::MemberCount,
    RoamZoneRecord::Members,
    1,
    RoamZoneRecord::kMaxMembers,
    0,
    1,
    kRoamChannelCapacity,
    true,
    std::nullopt,
};

MemberList roamZoneMembers(CDMRDoc& doc, int zone) {
    return MemberList(doc, kRoamZoneMembers, zone);
}

bool autoRoaming(const CDMRDoc& doc) {
    return *doc.at(kAutoRoamingAt) & 1u;
}

void setAutoRoaming(CDMRDoc& doc, bool on) {
    std::uint8_t& b = *doc.at(kAutoRoamingAt);
    b = withBits(b, 0, 1, on ? 1u : 0u);
}

int roamRangeEntry(const CDMRDoc& doc) {
    const int v = *doc.at(kRoamingRangeAt);
    // Stored 0 and 1 both read as entry 0; stored 5 reads as 4.
    return v == 0 ? 0 : v - 1;
}

// Selection 254 stores 255; anything outside 0..254, such as -1 or 255, stores 1.
void setRoamRange(CDMRDoc& doc, int selection) {
    const int v = selection + 1;
    *doc.at(kRoamingRangeAt) = static_cast<std::uint8_t>(v >= 1 && v <= 255 ? v : 1);
}

int roamZoneEntry(CDMRDoc& doc) {
    const int r = *doc.at(kCurrentRoamZoneAt);
    // -1 when nothing is stored or the zone lies past the current count, e.g. 4 stored with 3
    // zones.
    if (r == 0 || r > doc.listCount(ListId::RoamZones)) return -1;
    return r - 1;
}

void setRoamZone(CDMRDoc& doc, int selection) {
    if (selection < 0) return;
    *doc.at(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(selection + 1);
}

// nullopt at capacity. Otherwise the count rises, the new zone at the old count's index gets an
// empty name, member count 1 and first member byte 1, and that index is returned.
std::optional<int> addRoamZone(CDMRDoc& doc) {
    const int count = doc.listCount(ListId::RoamZones);
    if (count >= kRoamZoneCapacity) return std::nullopt;
    doc.setListCount(ListId::RoamZones, count + 1);
    doc.SetRoamZoneName(count, {});
    std::uint8_t* record = doc.listRecord(ListId::RoamZones, count);
    record[RoamZoneRecord::MemberCount] = 1;
    record[RoamZoneRecord::Members] = 1;
    return count;
}

}  // namespace cw
