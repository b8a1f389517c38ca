// Zones, scan lists, roaming channels and roaming zones: the lists that group channels.

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"

namespace cw {

namespace {

// Channel numbers start at 1. Channel 1 is also the value put in place of any stored or given
// number that is out of range.
constexpr int kFirstChannelNumber = 1;

// A channel number is valid from 1 to CHANNEL_CAPACITY inclusive, so 0 is never a channel.
bool isChannelNumber(int n) {
    return n >= kFirstChannelNumber && n <= CHANNEL_CAPACITY;
}

}  // namespace

// --- zones -----------------------------------------------------------------------------------

std::string CDMRDoc::GetZoneName(int i) const {
    return listName(ListId::Zones, i);
}

void CDMRDoc::SetZoneName(int i, std::string_view text) {
    setListName(ListId::Zones, i, text);
}

// The getter repairs the image through the reference, so reading can modify the document. A stored
// count of 0, or one above kMaxMembers, is overwritten with 1 and 1 is returned.
int CDMRDoc::GetZoneMemberCount(int i) {
    std::uint8_t& n = ref(listRecord(ListId::Zones, i), ZoneRecord::MemberCount);
    if (n < 1 || n > ZoneRecord::kMaxMembers) n = 1;
    return n;
}

// An out-of-range count is replaced, not clamped. For example, kMaxMembers + 1 is stored as 1, not
// as kMaxMembers.
void CDMRDoc::SetZoneMemberCount(int i, int n) {
    if (n < 1 || n > ZoneRecord::kMaxMembers) n = 1;
    set(listRecord(ListId::Zones, i), ZoneRecord::MemberCount, static_cast<std::uint8_t>(n));
}

// A member that is not a valid channel number, such as a stored 0, is rewritten to channel 1 in
// the image before 1 is returned.
int CDMRDoc::GetZoneMember(int i, int j) {
    std::uint8_t* rec = listRecord(ListId::Zones, i);
    const int channel = get(rec, ZoneRecord::Members[j]);
    if (isChannelNumber(channel)) return channel;
    set(rec, ZoneRecord::Members[j], kFirstChannelNumber);
    return kFirstChannelNumber;
}

// The setter uses the same rule as the getter: an invalid channel becomes 1 before it is stored as
// a 16-bit value.
void CDMRDoc::SetZoneMember(int i, int j, int channel) {
    if (!isChannelNumber(channel)) channel = kFirstChannelNumber;
    set(listRecord(ListId::Zones, i), ZoneRecord::Members[j], static_cast<std::uint16_t>(channel));
}

// This copies record i+1 over record i. Record i+1 itself is left unchanged.
void CDMRDoc::CopyNextZone(int i) {
    copyNextListRecord(ListId::Zones, i);
}

// --- scan lists ------------------------------------------------------------------------------

std::string CDMRDoc::GetScanListName(int i) const {
    return listName(ListId::ScanLists, i);
}

void CDMRDoc::SetScanListName(int i, std::string_view text) {
    setListName(ListId::ScanLists, i, text);
}

// Bit b of MemberFlags marks member b. Any b outside 0..kMaxMembers-1 reads as false instead of
// shifting past the field.
bool CDMRDoc::IsScanMemberFlagSet(int i, int b) const {
    if (b < 0 || b >= ScanListRecord::kMaxMembers) return false;
    return (get(listRecord(ListId::ScanLists, i), ScanListRecord::MemberFlags) >> b) & 1u;
}

// --- roaming ---------------------------------------------------------------------------------

std::string CDMRDoc::GetRoamChannelName(int i) const {
    return listName(ListId::RoamChannels, i);
}

void CDMRDoc::SetRoamChannelName(int i, std::string_view text) {
    setListName(ListId::RoamChannels, i, text);
}

// A nonzero receive selects the RX frequency field and zero selects the TX field. The field's get
// returns the text directly.
std::string CDMRDoc::GetRoamChannelFreqText(int i, int receive) const {
    return get(listRecord(ListId::RoamChannels, i),
               receive ? RoamChannelRecord::RxFreq : RoamChannelRecord::TxFreq);
}

std::string CDMRDoc::GetRoamZoneName(int i) const {
    return listName(ListId::RoamZones, i);
}

void CDMRDoc::SetRoamZoneName(int i, std::string_view text) {
    setListName(ListId::RoamZones, i, text);
}

}  // namespace cw
