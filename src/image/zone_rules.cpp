/*
 * Keeps the zone list and each band's current-zone and current-channel values consistent inside
 * the document. The readers repair a stored value that is out of range to 1 as they read it, so
 * they take a non-const document. The setters store a 0-based selection as a 1-based number.
 * deleteZone moves the later zones down and renumbers both bands' current-zone bytes to match.
 */
#include "image/zone_rules.h"

#include <utility>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

const MemberLayout kZoneMembers{
    ListId::Zones,
    ZoneRecord::MemberCount,
    ZoneRecord::Members,
    2,
    ZoneRecord::kMaxMembers,
    0,
    1,
    CHANNEL_CAPACITY,
    true,
    std::nullopt,
};

MemberList zoneMembers(CDMRDoc& doc, int zone) {
    return MemberList(doc, kZoneMembers, zone);
}

namespace {

std::uint8_t& zoneByteAt(CDMRDoc& doc, Band band) {
    return *doc.at(band == Band::A ? kCurrentZoneAAt : kCurrentZoneBAt);
}

std::uint8_t* channelPositionAt(CDMRDoc& doc, Band band) {
    return doc.at(band == Band::A ? kCurrentChannelAAt : kCurrentChannelBAt);
}

bool inRange(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// Zone numbers are stored 1-based. A byte of 0 or above kZoneCapacity is rewritten to 1 before it
// is returned.
int zoneByte(CDMRDoc& doc, Band band) {
    std::uint8_t& z = zoneByteAt(doc, band);
    if (!inRange(z, 1, kZoneCapacity)) z = 1;
    return z;
}

int currentZoneIndex(CDMRDoc& doc, Band band) {
    const int index = zoneByte(doc, band) - 1;
    // A number within capacity can still name a zone past the current count. For example, a byte
    // of 5 with 3 zones gives index 4, which is not below 3, so the byte is reset to 1 and index 0
    // is returned.
    if (index < doc.listCount(ListId::Zones)) return index;
    zoneByteAt(doc, band) = 1;
    return 0;
}

int currentChannelPosition(CDMRDoc& doc, Band band) {
    std::uint8_t* at = channelPositionAt(doc, band);
    // The position is a 1-based little-endian 16-bit value. A position of 0 or one above
    // CHANNEL_CAPACITY is rewritten to 1.
    const int position = u16le(at);
    if (inRange(position, 1, CHANNEL_CAPACITY)) return position;
    setU16le(at, 1);
    return 1;
}

void setCurrentZone(CDMRDoc& doc, Band band, int selection) {
    // A negative selection means nothing is selected and leaves the stored value as it is. A
    // selection past capacity stores zone 1.
    if (selection < 0) return;
    const int zone = selection + 1;
    zoneByteAt(doc, band) = static_cast<std::uint8_t>(inRange(zone, 1, kZoneCapacity) ? zone : 1);
}

void setCurrentChannel(CDMRDoc& doc, Band band, int selection) {
    if (selection < 0) return;
    const int position = selection + 1;
    setU16le(channelPositionAt(doc, band),
             static_cast<std::uint16_t>(inRange(position, 1, CHANNEL_CAPACITY) ? position : 1));
}

std::optional<int> addZone(CDMRDoc& doc) {
    const int count = doc.listCount(ListId::Zones);
    // Returns the new zone's 0-based index, or nothing when the list is already at kZoneCapacity.
    if (count >= kZoneCapacity) return std::nullopt;
    doc.setListCount(ListId::Zones, count + 1);
    doc.SetZoneName(count, {});
    // Only the first member slot is written; the others are not counted.
    doc.SetZoneMemberCount(count, 1);
    doc.SetZoneMember(count, 0, 1);
    return count;
}

std::optional<int> deleteZone(CDMRDoc& doc, int current) {
    // A count out of range reads (and is stored) as 1, so it deletes nothing either.
    const int n = doc.listCount(ListId::Zones);
    // The only remaining zone is never deleted.
    if (n == 1) return std::nullopt;
    doc.setListCount(ListId::Zones, n - 1);
    const int a = zoneByte(doc, Band::A) - 1;
    const int b = zoneByte(doc, Band::B) - 1;

    // The current-zone bytes are the only references to zones: no other record is renumbered.
    if (current >= n - 1) {
        // The last zone: nothing moves; a band on it goes to zone 1.
        for (auto [band, index] : {std::pair{Band::A, a}, std::pair{Band::B, b}})
            if (index == n - 1) zoneByteAt(doc, band) = 1;
        // After the last zone is deleted, the new last index is returned: with n = 5 and current =
        // 4, the result is 3.
        return n - 2;
    }
    // Runs in rising order from current up to n - 2. For example, with n = 5 and current = 1 it
    // visits 1, 2 and 3.
    for (int i = current; i <= n - 2; ++i) doc.CopyNextZone(i);
    // a and b were read before the zones moved, so they still hold the old indices.
    for (auto [band, index] : {std::pair{Band::A, a}, std::pair{Band::B, b}}) {
        // A band on the deleted zone goes to zone 1. A band above it moves down one: with current
        // 1, index 3 (byte 4) becomes byte 3.
        if (index == current)
            zoneByteAt(doc, band) = 1;
        else if (index > current)
            zoneByteAt(doc, band) = static_cast<std::uint8_t>(index);  // number index + 1, lowered
    }
    return current;
}

}  // namespace cw
