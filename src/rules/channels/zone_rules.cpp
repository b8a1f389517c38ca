/*
 * Keeps the zone page's values in the image: the zone member layout, and each band's current zone
 * byte and 16-bit current channel position, with Band choosing between A's and B's addresses. The
 * readers repair an out-of-range stored value in place as they read it; the setters turn a
 * selection into a 1-based number and store 1 for one out of range.
 */
#include "rules/channels/zone_rules.h"

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

const MemberLayout kZoneMembers{
    .list = ListId::Zones,
    .count = ZoneRecord::MemberCount,
    .first = ZoneRecord::Members[0],
    .maximum = ZoneRecord::kMaxMembers,
    .fixedHead = 0,
    .minimum = 1,
    .maxValue = CHANNEL_CAPACITY,
    .repairValues = true,
    .flags = std::nullopt,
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

int currentZoneIndex(CDMRDoc& doc, Band band) {
    const int index = zoneByte(doc, band) - 1;
    // The stored number less one; one at or beyond the zone count rewrites the byte to 1 and gives
    // index 0.
    if (index < doc.listCount(ListId::Zones)) return index;
    zoneByteAt(doc, band) = 1;
    return 0;
}

int currentChannelPosition(CDMRDoc& doc, Band band) {
    std::uint8_t* at = channelPositionAt(doc, band);
    const int position = u16le(at);
    // Read as little-endian 16 bits; 0 or a value above the capacity is replaced by 1 in the
    // image.
    if (inRange(position, 1, CHANNEL_CAPACITY)) return position;
    setU16le(at, 1);
    return 1;
}

void setCurrentZone(CDMRDoc& doc, Band band, int selection) {
    if (selection < 0) return;
    const int zone = selection + 1;
    // Example: selection 4 stores 5; a selection whose number passes the zone capacity stores 1.
    zoneByteAt(doc, band) = static_cast<std::uint8_t>(inRange(zone, 1, kZoneCapacity) ? zone : 1);
}

void setCurrentChannel(CDMRDoc& doc, Band band, int selection) {
    if (selection < 0) return;
    const int position = selection + 1;
    setU16le(channelPositionAt(doc, band),
             static_cast<std::uint16_t>(inRange(position, 1, CHANNEL_CAPACITY) ? position : 1));
}

}  // namespace cw
