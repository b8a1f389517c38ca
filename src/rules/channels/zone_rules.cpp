#include "rules/channels/zone_rules.h"

#include <utility>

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

int zoneByte(CDMRDoc& doc, Band band) {
    std::uint8_t& z = zoneByteAt(doc, band);
    if (!inRange(z, 1, kZoneCapacity)) z = 1;
    return z;
}

int currentZoneIndex(CDMRDoc& doc, Band band) {
    const int index = zoneByte(doc, band) - 1;
    if (index < doc.listCount(ListId::Zones)) return index;
    zoneByteAt(doc, band) = 1;
    return 0;
}

int currentChannelPosition(CDMRDoc& doc, Band band) {
    std::uint8_t* at = channelPositionAt(doc, band);
    const int position = u16le(at);
    if (inRange(position, 1, CHANNEL_CAPACITY)) return position;
    setU16le(at, 1);
    return 1;
}

void setCurrentZone(CDMRDoc& doc, Band band, int selection) {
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

void initZone(CDMRDoc& doc, int index) {
    doc.SetZoneName(index, {});
    // Only the first member slot is written; the others are not counted.
    doc.SetZoneMemberCount(index, 1);
    doc.SetZoneMember(index, 0, 1);
}

void zoneAfterDelete(CDMRDoc& doc, int deleted, int n) {
    // The current-zone bytes are the only references to zones: no other record is renumbered.
    const int a = zoneByte(doc, Band::A) - 1;
    const int b = zoneByte(doc, Band::B) - 1;
    for (auto [band, index] : {std::pair{Band::A, a}, std::pair{Band::B, b}}) {
        if (deleted >= n - 1) {
            // The last zone: nothing moved; a band on it goes to zone 1.
            if (index == n - 1) zoneByteAt(doc, band) = 1;
        } else if (index == deleted) {
            zoneByteAt(doc, band) = 1;
        } else if (index > deleted) {
            zoneByteAt(doc, band) = static_cast<std::uint8_t>(index);  // number index + 1, lowered
        }
    }
}

}  // namespace cw
