// The consistency pass and the reference fix-ups. Each fix-up walks one kind of reference
// over the entries in use, reads its list's DeletedIndexMarker, and writes its repairs into
// the image silently. Counts are read with their repair rules; the counts that the image keeps
// as stored (2-tone and 5-tone lists) are never walked past their list's capacity.

#include "image/consistency.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <string>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using R = ChannelRecord;

// Reads the global marker for a list. At rest it holds the list's capacity, the value
// DeletedIndexScope's destructor restores. While a delete runs it holds the zero-based index of
// the entry being removed.
int markerOf(MarkedList list) {
    return g_Setting.DeletedIndexMarker[list];
}
// The rest value doubles as the capacity, so a marker below it means a delete is under way.
// isDeleting and every renumbering call below rely on that equality.
constexpr int capacityOf(MarkedList list) {
    return DeletedIndexMarkers::restValue(list);
}

// A count byte read as stored, walked no further than the list holds.
int storedCount(const CDMRDoc& doc, std::uint32_t at, int capacity) {
    // Example: a stored 200 against a capacity of 32 walks 32 entries. The byte itself stays 200,
    // because nothing is written back.
    return std::min<int>(*doc.at(at), capacity);
}

// A count byte of the lists that keep at least one entry: 0 or above the capacity reads as 1,
// and 1 is written back.
int repairedCount(CDMRDoc& doc, std::uint32_t at, int capacity) {
    // The reference points into the image, so the repair is stored even if the caller then walks
    // no entries. Example: with capacity 16, a stored 0 or 40 becomes 1, and a stored 7 is
    // returned unchanged.
    std::uint8_t& n = *doc.at(at);
    if (n == 0 || n > capacity) n = 1;
    return n;
}

// Member removal shared by zones, scan lists and roaming zones: while a delete runs (marker d
// below the capacity) the deleted entry goes, and the count c is already the lowered one, so
// the old last entry (number c + 1) still counts; at rest every number past the count goes.
bool memberGone(int m, int d, int capacity, int count) {
    // m is the member's one-based channel number. Example, deleting the third channel (d = 2) with
    // c lowered to 4: member 3 goes, member 5 (the old last) stays, and member 6 goes. At rest
    // with c = 4, members 5 and above go.
    if (d >= 0 && d < capacity) return m - 1 >= count + 1 || m == d + 1;
    return m - 1 >= count;
}

// The members of a record's member array, viewed in place.
template <class Array>
struct MembersOf {
    std::uint8_t* record;
    Array array;
    // Reads widen the stored field to int. Writes narrow the int back to the array's stored type,
    // so callers pass only values the field can hold.
    int get(int j) const { return static_cast<int>(cw::get(record, array[j])); }
    void set(int j, int v) { cw::set(record, array[j], static_cast<typename Array::Value>(v)); }
};
// Deduction guide, so MembersOf{rec, SomeRecord::Members} picks the array type without naming it.
template <class Array>
MembersOf(std::uint8_t*, Array) -> MembersOf<Array>;

// A scan list's priority channel of this kind names one of the list's members.
constexpr unsigned kPriorityListed = 2;

// Largest code system number that decode, personality and related records may keep; any larger
// value is reset to 0.
constexpr int kMaxCodeSystem = 7;

// The code system of a decode definition; a value above 7 reads as 0 and is written back.
int decodeCodeSystem(CDMRDoc& doc, int d) {
    // Because the repair is written back, reading a decode's code system here (as
    // FixPersonalityReferences does) also repairs that decode record.
    std::uint8_t* rec = doc.at(fiveToneDecodeAddress(d));
    if (get(rec, FiveToneDecodeRecord::CodeSystem) > kMaxCodeSystem)
        set(rec, FiveToneDecodeRecord::CodeSystem, 0);
    return get(rec, FiveToneDecodeRecord::CodeSystem);
}

}  // namespace

// --- rules and delete protocol --------------------------------------------------------------

int renumberOneBased(int r, int d, int capacity, int deleted) {
    // During a delete, the deleted number maps to `deleted` and later numbers close the gap; 0
    // (none) is below every d + 1 and stays 0. At rest, only numbers past the capacity map to
    // `deleted`. Example with d = 4: 5 becomes `deleted`, 7 becomes 6 and 3 stays; at rest with
    // capacity 32, 40 becomes `deleted`.
    if (d >= 0 && d < capacity) {
        if (r == d + 1) return deleted;
        return r > d + 1 ? r - 1 : r;
    }
    return r > capacity ? deleted : r;
}

// The same rules for zero-based references, where the deleted entry is r == d. Example with d = 2:
// 2 becomes `deleted`, 5 becomes 4 and 1 stays. At rest, any r at or above the capacity becomes
// `deleted`.
int renumberZeroBased(int r, int d, int capacity, int deleted) {
    if (d >= 0 && d < capacity) {
        if (r == d) return deleted;
        return r > d ? r - 1 : r;
    }
    return r >= capacity ? deleted : r;
}

// True only while the marker has been set to an index in 0..capacity-1, as a DeletedIndexScope
// does.
bool isDeleting(MarkedList list) {
    const int d = markerOf(list);
    return d >= 0 && d < capacityOf(list);
}

// The marker stays set for the scope's lifetime, so fix-ups run inside it renumber references
// instead of only range-checking them. The destructor puts the rest value back on every exit from
// the scope.
DeletedIndexScope::DeletedIndexScope(MarkedList list, int index) : list_(list) {
    g_Setting.DeletedIndexMarker[list] = index;
}

DeletedIndexScope::~DeletedIndexScope() {
    g_Setting.DeletedIndexMarker[list_] = DeletedIndexMarkers::restValue(list_);
}

namespace {
// The repairs a channel delete needs: zone members, DMR emergency revert channels and scan-list
// members, each run while the channel marker is set.
constexpr FixUp kChannelRepairs[] = {&CDMRDoc::FixZoneMembers, &CDMRDoc::FixDmrEmergencyChannels,
                                     &CDMRDoc::FixScanListMembers};
}  // namespace

const std::span<const FixUp> kChannelDeleteRepairs = kChannelRepairs;

// Channels have their own table; other lists take the repairs from their ListSpec. A list with no
// spec gets an empty span, so deleting from it runs no fix-up.
std::span<const FixUp> deleteFixUps(MarkedList list) {
    if (list == MarkedList::Channels) return kChannelDeleteRepairs;
    for (const ListSpec& spec : listSpecs())
        if (spec.marker == list) return spec.repairs;
    return {};
}

// --- the pass -------------------------------------------------------------------------------

void CDMRDoc::ValidateImage() {
    // Band limits are loaded first, then each fix-up runs once with the current markers. When
    // every marker is at rest, renumbering reduces to clearing or resetting out-of-range
    // references. Later steps see earlier repairs; for example, FixDmrEmergencyChannels reads
    // channel contacts after FixChannelReferences has cleared bad ones.
    LoadBandLimitsFromImage();
    FixChannelReferences();
    FixZoneMembers();
    FixRxGroupMembers();
    FixDmrEmergencyChannels();
    FixScanListMembers();
    FixTwoToneDecodeRows();
    FixTwoToneListSystems();
    FixOneTouchReferences();
    FixPersonalityReferences();
    FixFiveToneSequenceCodeSystems();
    FixFiveToneTelegramReferences();
    FixFiveToneDecodeDefinitions();
    FixFiveToneAutoAcks();
    FixFiveToneCodeSystemTypes();
    FixZdc1200ContactSystems();
}

void CDMRDoc::ValidatePageData(PageId page) {
    struct PageRepair {
        PageId page;
        FixUp fix;
    };
    // Maps each editor page to the fix-up for the data it edits. Both channel pages share one
    // fix-up, and a page not listed triggers nothing.
    static constexpr PageRepair kRepairs[] = {
        {PageId::ChannelList, &CDMRDoc::FixChannelReferences},
        {PageId::ChannelEditor, &CDMRDoc::FixChannelReferences},
        {PageId::Zones, &CDMRDoc::FixZoneMembers},
        {PageId::OneTouch, &CDMRDoc::FixOneTouchReferences},
        {PageId::RxGroupLists, &CDMRDoc::FixRxGroupMembers},
        {PageId::DmrEmergency, &CDMRDoc::FixDmrEmergencyChannels},
        {PageId::ScanLists, &CDMRDoc::FixScanListMembers},
        {PageId::TwoToneSystems, &CDMRDoc::FixTwoToneDecodeRows},
        {PageId::TwoToneList, &CDMRDoc::FixTwoToneListSystems},
        {PageId::Personalities, &CDMRDoc::FixPersonalityReferences},
        {PageId::FiveToneSequences, &CDMRDoc::FixFiveToneSequenceCodeSystems},
        {PageId::FiveToneTelegrams, &CDMRDoc::FixFiveToneTelegramReferences},
        {PageId::FiveToneDecodes, &CDMRDoc::FixFiveToneDecodeDefinitions},
        {PageId::FiveToneAutoAcks, &CDMRDoc::FixFiveToneAutoAcks},
        {PageId::FiveToneCodeSystems, &CDMRDoc::FixFiveToneCodeSystemTypes},
        {PageId::Zdc1200Contacts, &CDMRDoc::FixZdc1200ContactSystems},
    };
    // Every entry whose page matches runs on this document through a pointer to member.
    for (const auto& r : kRepairs)
        if (r.page == page) (this->*r.fix)();
}

// --- channels -------------------------------------------------------------------------------

void CDMRDoc::FixChannelReferences() {
    // The slots that the first `count` entries of the display index name. Reading the entries
    // also empties any that name no slot; the index and the count do not change below.
    std::bitset<kDmrContactCapacity + 1> listed;
    // Only the first `count` index entries count as listed. The bitset has capacity + 1 bits, so
    // any slot number from 0 to the capacity can be marked.
    const int contactCount = GetDmrContactCount();
    for (int k = 0; k < contactCount; ++k) listed.set(GetDmrContactIndexEntry(k));

    // Read once. The contact marker is a zero-based slot, so the deleted contact's one-based
    // number is dmrMarker + 1.
    const int dmrMarker = markerOf(MarkedList::DmrContacts);
    for (int i = 0; i < channelCount(); ++i) {
        // 1. Scan list (the getter already clears a value above 32).
        SetChannelScanList(i,
                           renumberOneBased(GetChannelScanList(i), markerOf(MarkedList::ScanLists),
                                            capacityOf(MarkedList::ScanLists)));
        // 2. Talk-around only where it can apply: two different frequencies, transmit allowed.
        const bool rxOnly = GetChannelRxOnly(i) != 0;
        // Example: a receive-only channel, or one whose receive and transmit texts compare equal,
        // has talk-around turned off.
        if (CompareFreqText(GetChannelFreqText(i, true), GetChannelFreqText(i, false)) == 0 ||
            rxOnly)
            setChannelBits(i, R::TalkAround, 0);
        // 3. RX group list.
        setChannelBits(
            i, R::RxGroupList,
            renumberOneBased(channelBits(i, R::RxGroupList), markerOf(MarkedList::RxGroupLists),
                             capacityOf(MarkedList::RxGroupLists)));
        // 4. An alarm acknowledgement needs the alarm indication and a channel that transmits.
        if (!channelBits(i, R::EmergencyAlarmIndication) || rxOnly)
            setChannelBits(i, R::EmergencyAlarmAck, 0);
        // 5. Transmit contact: the deleted contact, or one the index does not list, goes
        // (with the word's type bits).
        const int n = GetChannelContact(i);
        // The range test comes before the bitset lookup, so listed is only indexed within
        // 0..capacity. At rest dmrMarker + 1 lies past the capacity, and that test adds nothing. A
        // bad contact is cleared, never renumbered.
        if (n == dmrMarker + 1 || n > kDmrContactCapacity || !listed[static_cast<std::size_t>(n)])
            setU16le(at(channelContactWordAddress(i)), 0);
        // 6, 7. DMR emergency system and encryption key.
        setChannelBits(i, R::EmergencySystem,
                       renumberOneBased(channelBits(i, R::EmergencySystem),
                                        markerOf(MarkedList::DmrEmergencySystems),
                                        capacityOf(MarkedList::DmrEmergencySystems)));
        setChannelBits(
            i, R::EncryptKey,
            renumberOneBased(channelBits(i, R::EncryptKey), markerOf(MarkedList::EncryptKeys),
                             capacityOf(MarkedList::EncryptKeys)));
        // 8. Signalling systems: none without a signalling type; with type 1 they name
        // ZDC1200 systems and follow that list. (Type 2 picks its DTMF system elsewhere.)
        const int signalingType = GetChannelSignalingType(i);
        // Signalling types other than 0 and 1 leave both system fields as they are.
        if (signalingType == 0) {
            setChannelBits(i, R::RxSignalingSystem, 0);
            setChannelBits(i, R::TxSignalingSystem, 0);
        } else if (signalingType == 1) {
            const int d = markerOf(MarkedList::Zdc1200Systems);
            const int cap = capacityOf(MarkedList::Zdc1200Systems);
            // Both fields follow the ZDC1200 system list's marker. A reference to the deleted
            // system takes renumberOneBased's default `deleted` value.
            for (BitField f : {R::RxSignalingSystem, R::TxSignalingSystem})
                setChannelBits(i, f, renumberOneBased(channelBits(i, f), d, cap));
        }
        // 9. No monitor squelch without a receive tone.
        if (FormatToneWord(i, true).empty()) setChannelBits(i, R::MonitorSquelchMode, 0);
    }
}

void CDMRDoc::FixZoneMembers() {
    const int d = markerOf(MarkedList::Channels);
    const int cap = capacityOf(MarkedList::Channels);
    // The zone count is repaired and written back, so at least one zone is always walked.
    const int zones = repairedCount(*this, kZoneCountAt, kZoneCapacity);
    for (int z = 0; z < zones; ++z) {
        std::uint8_t* rec = at(zoneAddress(z));
        // The member count is repaired only in k here. It is written once, after the removals.
        int k = get(rec, ZoneRecord::MemberCount);
        if (k == 0 || k > ZoneRecord::kMaxMembers) k = 1;
        MembersOf members{rec, ZoneRecord::Members};
        const int c = channelCount();

        // First pass: a member outside 1..CHANNEL_CAPACITY becomes channel 1, so the removal pass
        // sees only real channel numbers.
        for (int j = 0; j < k; ++j) {
            const int m = members.get(j);
            if (m == 0 || m > CHANNEL_CAPACITY) members.set(j, 1);
        }
        // A removal shifts the later members down one place without advancing j, so the member
        // moved into place j is tested too. The stale copy left past the new count is not cleared.
        for (int j = 0; j < k;) {
            if (!memberGone(members.get(j), d, cap, c)) {
                ++j;
                continue;
            }
            for (int t = j; t + 1 < k; ++t) members.set(t, members.get(t + 1));
            --k;
        }
        // A zone keeps at least one member: if every member went, it holds channel 1 alone.
        if (k == 0) {
            k = 1;
            members.set(0, 1);
        }
        set(rec, ZoneRecord::MemberCount, static_cast<std::uint8_t>(k));
        // After removal, members numbered past the deleted channel drop by one. Example with d =
        // 2, members {1, 3, 5} and c = 4: member 3 is removed, leaving {1, 5}, then 5 becomes 4,
        // giving {1, 4}.
        for (int j = 0; j < k; ++j) {
            const int m = members.get(j);
            if (m - 1 > d) members.set(j, m - 1);
        }
    }
}

void CDMRDoc::FixScanListMembers() {
    const int d = markerOf(MarkedList::Channels);
    const int cap = capacityOf(MarkedList::Channels);
    // Decides whether step 2 and the priority renumbering run. Step 1 goes through memberGone,
    // which already covers both the delete and the rest state.
    const bool deleting = isDeleting(MarkedList::Channels);
    const int lists = repairedCount(*this, kScanListCountAt, kScanListCapacity);
    for (int s = 0; s < lists; ++s) {
        std::uint8_t* rec = at(scanListAddress(s));
        MembersOf members{rec, ScanListRecord::Members};
        // One bit per member position. The bits are edited in this local copy and written back
        // once, after steps 1 and 2.
        std::uint16_t flags = get(rec, ScanListRecord::MemberFlags);
        const int c = channelCount();

        // 1. Position 0 is the fixed head that stands for the selected channel: it is never
        // removed, renumbered or re-flagged. A count above the 16 places is walked as 16.
        int k = std::min<int>(get(rec, ScanListRecord::MemberCount), ScanListRecord::kMaxMembers);
        // Unlike in zones, a member of 0 is kept rather than removed. Only positions from 1 on are
        // tested.
        for (int j = 1; j < k;) {
            const int m = members.get(j);
            if (m == 0 || !memberGone(m, d, cap, c)) {
                ++j;
                continue;
            }
            // Each shift moves bit t + 1 into bit t along with the member, so a flag stays with
            // its member. Bit k - 1 keeps its old value once the count drops.
            for (int t = j; t + 1 < k; ++t) {
                members.set(t, members.get(t + 1));
                const bool next = (flags >> (t + 1)) & 1u;
                flags = static_cast<std::uint16_t>(next ? flags | (1u << t) : flags & ~(1u << t));
            }
            --k;
        }
        // k was capped at 16, so a stored count above 16 is written back as 16 even when nothing
        // was removed.
        if (get(rec, ScanListRecord::MemberCount) != k)
            set(rec, ScanListRecord::MemberCount, static_cast<std::uint8_t>(k));

        // 2. Later members move down one channel; their flags follow the channel they name.
        if (deleting) {
            // Example with d = 2: member 7 becomes 6, and its flag is taken from
            // GetChannelType(5), the zero-based index of the new number 6. Members at or below d +
            // 1, and 0, are left alone.
            for (int j = 1; j < k; ++j) {
                const int m = members.get(j);
                if (m - 1 <= d) continue;
                members.set(j, m - 1);
                const bool typed = GetChannelType(m - 2) != 0;
                flags = static_cast<std::uint16_t>(typed ? flags | (1u << j) : flags & ~(1u << j));
            }
        }
        set(rec, ScanListRecord::MemberFlags, flags);

        // 3. Designated channel, when the transmit mode uses one.
        if (get(rec, ScanListRecord::ScanTxMode) != 0) {
            // The designated channel is checked only when the transmit mode is not 0; otherwise it
            // is left untouched.
            const int r = get(rec, ScanListRecord::DesignatedChannel);
            // Passing -1 as the deleted value marks both the deleted channel and, at rest, a
            // number past the capacity. Either case turns the mode off and resets the channel to
            // 1. A designated 0 stays 0.
            const int n = renumberOneBased(r, d, cap, -1);
            if (n < 0) {
                set(rec, ScanListRecord::ScanTxMode, 0);
                set(rec, ScanListRecord::DesignatedChannel, 1);
            } else {
                set(rec, ScanListRecord::DesignatedChannel, static_cast<std::uint16_t>(n));
            }
        }

        // 4. Priority channels: a listed one must still name a member.
        struct Priority {
            BitField kind;
            Field<U16le> channel;
        };
        for (const Priority& p :
             {Priority{ScanListRecord::Priority1Kind, ScanListRecord::Priority1Channel},
              Priority{ScanListRecord::Priority2Kind, ScanListRecord::Priority2Channel}}) {
            // A channel number past CHANNEL_CAPACITY is zeroed whatever the kind. Only a listed
            // kind is checked further.
            if (get(rec, p.channel) > CHANNEL_CAPACITY) set(rec, p.channel, 0);
            if (get(rec, p.kind) != kPriorityListed) continue;
            int r = get(rec, p.channel);
            bool keep = true;
            // The deleted channel drops the priority at once. A later channel is lowered by one
            // and stored before the membership check.
            if (deleting && r == d + 1) {
                keep = false;
            } else if (deleting && r > d + 1) {
                r -= 1;
                set(rec, p.channel, static_cast<std::uint16_t>(r));
            }
            // Membership is searched only in positions 1 to k - 1, so the head never satisfies a
            // listed priority. When the check fails, only the kind is reset and the channel number
            // stays.
            if (keep) {
                keep = false;
                for (int j = 1; j < k && !keep; ++j) keep = members.get(j) == r;
            }
            if (!keep) set(rec, p.kind, 0);
        }
    }
}

void CDMRDoc::FixDmrEmergencyChannels() {
    const int d = markerOf(MarkedList::Channels);
    const int cap = capacityOf(MarkedList::Channels);

    // Channels a DMR emergency call can revert to: transmitting, with a group-call contact.
    std::bitset<CHANNEL_CAPACITY> usable;
    const int c = channelCount();
    for (int i = 0; i < c; ++i) {
        if (GetChannelRxOnly(i)) continue;
        const int n = GetChannelContact(i);
        // A contact number outside 1..capacity (0 means none) makes the channel unusable without
        // any contact record being read.
        if (n < 1 || n > kDmrContactCapacity) continue;
        if (get(at(dmrContactAddress(n - 1)), DmrContactRecord::CallType) == kDmrCallGroup)
            usable.set(static_cast<std::size_t>(i));
    }

    // Every emergency system up to the capacity is walked, not a stored count.
    for (int e = 0; e < kDmrEmergencyCapacity; ++e) {
        std::uint8_t* rec = at(dmrEmergencyAddress(e));
        int r = get(rec, DmrEmergencySystem::RevertChannel);
        // With no usable channel at all, every revert channel is cleared, even one that is in
        // range.
        if (usable.none()) {
            r = 0;
        } else if (r > 0) {
            // The revert channel is renumbered for a channel delete, then dropped if the channel
            // it now names cannot revert. Example: r = 8 with d = 4 becomes 7, which is kept only
            // if usable bit 6 is set.
            r = renumberOneBased(r, d, cap);
            if (r > 0 && !usable[static_cast<std::size_t>(r - 1)]) r = 0;
        }
        set(rec, DmrEmergencySystem::RevertChannel, static_cast<std::uint16_t>(r));
        // When both fields hold 3, the automatic emergency call bit is forced on. This step never
        // clears it.
        if (get(rec, DmrEmergencySystem::AlarmType) == 3 &&
            get(rec, DmrEmergencySystem::AlarmMode) == 3)
            setBits(rec, DmrEmergencySystem::AutoEmergencyCall, 1);
    }
}

// --- DMR contacts and one-touch calls ----------------------------------------------------------

void CDMRDoc::FixRxGroupMembers() {
    // Call IDs of the group-call contacts the display index lists, sorted for lookup.
    std::array<std::uint32_t, kDmrContactCapacity> groupIds;
    // Empty index entries (slot 0) are skipped. Each listed group-call contact adds its call ID.
    std::size_t groups = 0;
    const int contactCount = GetDmrContactCount();
    for (int k = 0; k < contactCount; ++k) {
        const int slot = GetDmrContactIndexEntry(k);
        if (slot < 1) continue;
        const std::uint8_t* rec = at(dmrContactAddress(slot - 1));
        if (get(rec, DmrContactRecord::CallType) == kDmrCallGroup)
            groupIds[groups++] = get(rec, DmrContactRecord::CallId);
    }
    // Only the filled prefix is sorted, so binary_search can answer each membership test over
    // exactly the collected IDs.
    std::sort(groupIds.begin(), groupIds.begin() + static_cast<std::ptrdiff_t>(groups));
    auto isGroup = [&](std::uint32_t id) {
        return std::binary_search(groupIds.begin(),
                                  groupIds.begin() + static_cast<std::ptrdiff_t>(groups), id);
    };

    const int lists = GetRxGroupListCount();
    for (int g = 0; g < lists; ++g) {
        std::uint8_t* rec = at(rxGroupAddress(g));
        constexpr auto kMembers = RxGroupRecord::Members;
        int n = 0;
        while (n < kMembers.count && get(rec, kMembers[n]) != 0) ++n;
        // A removal shifts the whole array, including entries past the end, and zeroes the last
        // place, so the list stays 0-terminated. Example: {101, 202, 303, 0}, where 202 is not a
        // group ID, becomes {101, 303, 0, 0}.
        for (int j = 0; j < n;) {
            if (isGroup(get(rec, kMembers[j]))) {
                ++j;
                continue;
            }
            for (int t = j; t + 1 < kMembers.count; ++t)
                set(rec, kMembers[t], get(rec, kMembers[t + 1]));
            set(rec, kMembers[kMembers.count - 1], 0);
            --n;
        }
    }
}

void CDMRDoc::FixOneTouchReferences() {
    const int dmrMarker = markerOf(MarkedList::DmrContacts);
    // All entries up to the capacity are walked. The calling mode alone chooses which field is
    // checked.
    for (int e = 0; e < kOneTouchCapacity; ++e) {
        std::uint8_t* entry = at(oneTouchAddress(e));
        switch (static_cast<OneTouchCallMode>(get(entry, OneTouchEntry::CallMode))) {
            case OneTouchCallMode::TwoTone:
                // 2-tone and 5-tone targets are zero-based list indices. They are renumbered only
                // during a delete from their list and are not range-checked at rest.
                if (isDeleting(MarkedList::TwoToneList))
                    set(entry, OneTouchEntry::Target,
                        static_cast<std::uint8_t>(renumberZeroBased(
                            get(entry, OneTouchEntry::Target), markerOf(MarkedList::TwoToneList),
                            capacityOf(MarkedList::TwoToneList))));
                break;
            case OneTouchCallMode::FiveTone:
                if (isDeleting(MarkedList::FiveToneTelegrams))
                    set(entry, OneTouchEntry::Target,
                        static_cast<std::uint8_t>(
                            renumberZeroBased(get(entry, OneTouchEntry::Target),
                                              markerOf(MarkedList::FiveToneTelegrams),
                                              capacityOf(MarkedList::FiveToneTelegrams))));
                break;
            case OneTouchCallMode::Dmr: {
                std::uint8_t* word = at(oneTouchContactWordAddress(e));
                const int w = u16le(word);
                // The contact word is cleared for a slot past the capacity, for the contact being
                // deleted, or for a contact whose call type is kDmrCallAll. The w >= 1 test keeps
                // a word of 0 from addressing slot -1. The quick text is renumbered both during a
                // delete and at rest.
                if (w > kDmrContactCapacity || w == dmrMarker + 1 ||
                    (w >= 1 &&
                     get(at(dmrContactAddress(w - 1)), DmrContactRecord::CallType) == kDmrCallAll))
                    setU16le(word, 0);
                set(entry, OneTouchEntry::QuickText,
                    static_cast<std::uint8_t>(renumberOneBased(
                        get(entry, OneTouchEntry::QuickText), markerOf(MarkedList::QuickTexts),
                        capacityOf(MarkedList::QuickTexts))));
                break;
            }
            // Entries in any other mode are left unchanged.
            default:
                break;
        }
    }
}

// --- 2-tone ---------------------------------------------------------------------------------

void CDMRDoc::FixTwoToneDecodeRows() {
    // Read with storedCount, so a bad count byte is capped but not repaired.
    const int systems = storedCount(*this, kTwoToneSystemCountAt, kTwoToneSystemCapacity);
    for (int s = 0; s < systems; ++s) {
        std::uint8_t* rec = at(twoToneSystemAddress(s));
        bool anyReply = false;
        using S = TwoToneSystemRecord;
        for (int k = 0; k < S::DecodeRows.count; ++k) {
            std::uint8_t* row = rec + S::DecodeRows[k];
            // The two tests cascade within one row: a row with format 0 loses its call type, and
            // then, because the call type is now 0, its reply too.
            if (get(row, S::RowFormat) == 0) set(row, S::RowCallType, 0);
            if (get(row, S::RowCallType) == 0) set(row, S::RowReply, 0);
            anyReply = anyReply || get(row, S::RowReply);
        }
        // The idle reply is kept only if at least one row still replies after the cascade.
        if (!anyReply) set(rec, S::IdleReply, 0);
    }
}

void CDMRDoc::FixTwoToneListSystems() {
    const int entries = storedCount(*this, kTwoToneListCountAt, kTwoToneListCapacity);
    // Nothing is touched unless there are entries and a 2-tone system delete is under way. At rest
    // this pass does no range check.
    if (entries == 0 || !isDeleting(MarkedList::TwoToneSystems)) return;
    const int d = markerOf(MarkedList::TwoToneSystems);
    for (int i = 0; i < entries; ++i) {
        std::uint8_t* rec = at(twoToneListAddress(i));
        set(rec, TwoToneListEntry::System,
            static_cast<std::uint8_t>(renumberZeroBased(get(rec, TwoToneListEntry::System), d,
                                                        capacityOf(MarkedList::TwoToneSystems))));
    }
}

// --- 5-tone ---------------------------------------------------------------------------------

void CDMRDoc::FixPersonalityReferences() {
    const bool telegramDelete = isDeleting(MarkedList::FiveToneTelegrams);
    const int t = markerOf(MarkedList::FiveToneTelegrams);
    const int tcap = capacityOf(MarkedList::FiveToneTelegrams);
    // The decode count bounds both the code system comparisons and the final mask.
    const int decodes = storedCount(*this, kFiveToneDecodeCountAt, kFiveToneDecodeCapacity);
    const int count = storedCount(*this, kPersonalityCountAt, kPersonalityCapacity);
    for (int p = 0; p < count; ++p) {
        std::uint8_t* rec = at(personalityAddress(p));
        // 1. Telegrams, only while one is deleted.
        if (telegramDelete) {
            // The key-up telegram is required: an out-of-range value becomes 1, and the deleted
            // telegram also maps to 1. The de-key telegram is optional: past the capacity it
            // becomes 0, and the deleted one takes renumberOneBased's default.
            std::uint8_t& keyUp = ref(rec, PersonalityRecord::KeyUpTelegram);
            if (keyUp == 0 || keyUp > tcap) keyUp = 1;
            keyUp = static_cast<std::uint8_t>(renumberOneBased(keyUp, t, tcap, 1));
            std::uint8_t& deKey = ref(rec, PersonalityRecord::DeKeyTelegram);
            if (deKey > tcap) deKey = 0;
            deKey = static_cast<std::uint8_t>(renumberOneBased(deKey, t, tcap));
        }
        // 2. Decoder bits: the chosen definitions must share one code system.
        unsigned mask = get(rec, PersonalityRecord::DecoderBits);
        // Bit k survives only if its code system equals that of every lower bit still set. The
        // kept bits therefore share the system of the lowest chosen definition. Example: bits 0, 2
        // and 3 with systems 1, 2 and 1 leave bits 0 and 3.
        for (int k = 1; k < decodes; ++k) {
            if (!(mask & (1u << k))) continue;
            const int system = decodeCodeSystem(*this, k);
            for (int l = 0; l < k; ++l) {
                if ((mask & (1u << l)) && decodeCodeSystem(*this, l) != system) {
                    mask &= ~(1u << k);
                    break;
                }
            }
        }
        // Bits for definitions past the decode count are dropped. With a count of 0, the mask
        // becomes 0.
        mask &= (1u << decodes) - 1u;
        set(rec, PersonalityRecord::DecoderBits, static_cast<std::uint16_t>(mask));
        // 3. Code system.
        std::uint8_t& cs = ref(rec, PersonalityRecord::CodeSystem);
        // Clamped to 0..7 first, then renumbered for a code-system delete as a zero-based index.
        if (cs > kMaxCodeSystem) cs = 0;
        cs = static_cast<std::uint8_t>(
            renumberZeroBased(cs, markerOf(MarkedList::FiveToneCodeSystems),
                              capacityOf(MarkedList::FiveToneCodeSystems)));
    }
}

void CDMRDoc::FixFiveToneSequenceCodeSystems() {
    // Unlike the personality and decode fields, this value is not clamped to 7 first. Only
    // renumberZeroBased's rest rule catches values at or past the code-system list's capacity.
    const int count = storedCount(*this, kFiveToneSequenceCountAt, kFiveToneSequenceCapacity);
    for (int i = 0; i < count; ++i) {
        std::uint8_t& cs = ref(at(fiveToneSequenceAddress(i)), FiveToneSequenceRecord::CodeSystem);
        cs = static_cast<std::uint8_t>(
            renumberZeroBased(cs, markerOf(MarkedList::FiveToneCodeSystems),
                              capacityOf(MarkedList::FiveToneCodeSystems)));
    }
}

void CDMRDoc::FixFiveToneTelegramReferences() {
    const int d = markerOf(MarkedList::FiveToneSequences);
    const int cap = capacityOf(MarkedList::FiveToneSequences);
    const int count = storedCount(*this, kFiveToneTelegramCountAt, kFiveToneTelegramCapacity);
    for (int i = 0; i < count; ++i) {
        std::uint8_t* rec = at(fiveToneTelegramAddress(i));
        std::uint8_t& first = ref(rec, FiveToneTelegramRecord::FirstSequence);
        // The first sequence is required: past the capacity it becomes 1, and the deleted sequence
        // also maps to 1. A stored 0 is left as it is.
        if (first > cap) first = 1;
        first = static_cast<std::uint8_t>(renumberOneBased(first, d, cap, 1));
        auto optional = [&](std::uint8_t& seq) {
            if (seq > cap) seq = 0;
            seq = static_cast<std::uint8_t>(renumberOneBased(seq, d, cap));
        };
        optional(ref(rec, FiveToneTelegramRecord::SecondSequence));
        // A third sequence counts only after a second one. With no second, the third is cleared
        // rather than checked.
        if (get(rec, FiveToneTelegramRecord::SecondSequence) == 0)
            set(rec, FiveToneTelegramRecord::ThirdSequence, 0);
        else
            optional(ref(rec, FiveToneTelegramRecord::ThirdSequence));
        std::uint8_t& cs = ref(rec, FiveToneTelegramRecord::CodeSystemType);
        cs = static_cast<std::uint8_t>(
            renumberZeroBased(cs, markerOf(MarkedList::FiveToneCodeSystems),
                              capacityOf(MarkedList::FiveToneCodeSystems)));
    }
}

void CDMRDoc::FixFiveToneDecodeDefinitions() {
    const int ackMarker = markerOf(MarkedList::FiveToneAutoAcks);
    const int ackCap = capacityOf(MarkedList::FiveToneAutoAcks);
    const int count = storedCount(*this, kFiveToneDecodeCountAt, kFiveToneDecodeCapacity);
    for (int dd = 0; dd < count; ++dd) {
        std::uint8_t* rec = at(fiveToneDecodeAddress(dd));
        // 1. Decode type and whether it takes an auto-acknowledge.
        std::uint8_t& type = ref(rec, FiveToneDecodeRecord::DecodeType);
        // Types 0..6 are kept. Type 4 must name an auto-acknowledge, and types 5 and 6 must not.
        if (type >= 7) type = 0;
        std::uint8_t& ack = ref(rec, FiveToneDecodeRecord::AutoAck);
        if (type == 4 && (ack == 0 || ack > ackCap)) ack = 1;
        if (type == 5 || type == 6) ack = 0;
        // 2. Auto-acknowledge reference; type 4 must keep one.
        if (ack > ackCap) ack = 0;
        // The deleted value is type == 4 converted to int. A reference to the deleted ack becomes
        // 1 for type 4 and 0 for any other type.
        ack = static_cast<std::uint8_t>(renumberOneBased(ack, ackMarker, ackCap, type == 4));
        // Types above 1 have both timers cleared.
        if (type > 1) {
            set(rec, FiveToneDecodeRecord::AutoResetTimer, 0);
            set(rec, FiveToneDecodeRecord::CallAnswerTimer, 0);
        }
        // 3. Code system.
        std::uint8_t& cs = ref(rec, FiveToneDecodeRecord::CodeSystem);
        if (cs > kMaxCodeSystem) cs = 0;
        cs = static_cast<std::uint8_t>(
            renumberZeroBased(cs, markerOf(MarkedList::FiveToneCodeSystems),
                              capacityOf(MarkedList::FiveToneCodeSystems)));
        // 4. Sequence parts: a part in use keeps the group bits its code has; a part not in
        // use has none and ends the parts that follow.
        bool enabled = true;
        using D = FiveToneDecodeRecord;
        // Example: parts with types 1, 0, 1 leave the third part off, because the second ended the
        // run. A used part whose code length is 5 keeps only group bits 0..4; a length of 16 or
        // more leaves the mask whole.
        for (int q = 0; q < D::Parts.count; ++q) {
            std::uint8_t* part = rec + D::Parts[q];
            std::uint8_t& used = ref(part, D::PartType);
            if (!enabled || used > 1) used = 0;
            if (used == 1) {
                const int len = GetFiveToneDecodeCodeLength(dd, q);
                if (len < 16)
                    set(part, D::PartGroupMask,
                        static_cast<std::uint16_t>(get(part, D::PartGroupMask) &
                                                   ((1u << len) - 1u)));
            } else {
                set(part, D::PartGroupMask, 0);
                enabled = false;
            }
        }
    }
}

void CDMRDoc::FixFiveToneAutoAcks() {
    const int count = storedCount(*this, kFiveToneAutoAckCountAt, kFiveToneAutoAckCapacity);
    const bool telegramDelete = isDeleting(MarkedList::FiveToneTelegrams);
    for (int i = 0; i < count; ++i) {
        std::uint8_t& telegramIndex =
            ref(at(fiveToneAutoAckAddress(i)), FiveToneAutoAckRecord::Telegram);
        // Checked against the telegram list's capacity as a zero-based index. During a telegram
        // delete it is then renumbered.
        if (telegramIndex >= kFiveToneTelegramCapacity) telegramIndex = 0;
        if (telegramDelete)
            telegramIndex = static_cast<std::uint8_t>(
                renumberZeroBased(telegramIndex, markerOf(MarkedList::FiveToneTelegrams),
                                  capacityOf(MarkedList::FiveToneTelegrams)));
    }
}

void CDMRDoc::FixFiveToneCodeSystemTypes() {
    // When the byte at kFiveToneUserSystemCountAt holds 2 or more, the whole check is skipped.
    // Otherwise any type at 9 or above becomes 0.
    if (*at(kFiveToneUserSystemCountAt) >= 2) return;
    const int count = storedCount(*this, kFiveToneCodeSystemCountAt, kFiveToneCodeSystemCapacity);
    for (int i = 0; i < count; ++i) {
        std::uint8_t& type = ref(at(fiveToneCodeSystemAddress(i)), FiveToneCodeSystemRecord::Type);
        if (type >= 9) type = 0;
    }
}

void CDMRDoc::FixMulticallRanges() {
    for (const MulticallGroup& g : {kMulticallAddress, kMulticallStatus}) {
        for (int k = 0; k < MulticallGroup::kRangeCount; ++k) {
            std::uint8_t* max = at(multicallRangeMax(g, k));
            const std::string low = Format5ToneCode(at(multicallRangeMin(g, k)), g.codeWidth);
            const std::string high = Format5ToneCode(max, g.codeWidth);
            // A range is kept when both texts have the same length and max is not below min
            // numerically. Otherwise the min text is parsed into max, so max becomes equal to min.
            // Example: texts 120 and 95 differ in length, so max becomes 120.
            if (low.size() != high.size() || std::atol(high.c_str()) < std::atol(low.c_str()))
                Parse5ToneCode(low, max, g.codeWidth);
        }
    }
}

// --- ZDC1200 and roaming ------------------------------------------------------------------------

void CDMRDoc::FixZdc1200ContactSystems() {
    // The 16-bit count is repaired and written even at rest. The system references are touched
    // only during a ZDC1200 system delete.
    int count = u16le(at(kZdc1200ContactCountAt));
    if (count < 1 || count > kZdc1200ContactCapacity) {
        SetZdc1200ContactCount(1);
        count = 1;
    }
    if (!isDeleting(MarkedList::Zdc1200Systems)) return;
    const int d = markerOf(MarkedList::Zdc1200Systems);
    const int cap = capacityOf(MarkedList::Zdc1200Systems);
    for (int i = 0; i < count; ++i) {
        std::uint8_t& system = ref(at(zdc1200ContactAddress(i)), Zdc1200ContactRecord::System);
        // The system reference is required: 0 or a value past the capacity becomes 1, and the
        // deleted system also maps to 1.
        if (system == 0 || system > cap) system = 1;
        system = static_cast<std::uint8_t>(renumberOneBased(system, d, cap, 1));
    }
}

void CDMRDoc::FixRoamZoneMembers() {
    const int d = markerOf(MarkedList::RoamChannels);
    const int cap = capacityOf(MarkedList::RoamChannels);
    // Both counts are repaired and written back. The roaming channel count serves as memberGone's
    // count.
    const int channels = repairedCount(*this, kRoamChannelCountAt, kRoamChannelCapacity);
    const int zones = repairedCount(*this, kRoamZoneCountAt, kRoamZoneCapacity);
    for (int z = 0; z < zones; ++z) {
        std::uint8_t* rec = at(roamZoneAddress(z));
        std::uint8_t& countByte = ref(rec, RoamZoneRecord::MemberCount);
        // Repaired in the image at once through the reference, whereas zones write their count
        // only after removal.
        if (countByte == 0 || countByte > RoamZoneRecord::kMaxMembers) countByte = 1;
        MembersOf members{rec, RoamZoneRecord::Members};
        int k = countByte;
        // Members are range-checked against the roaming channel list's capacity rather than
        // CHANNEL_CAPACITY.
        for (int j = 0; j < k; ++j)
            if (members.get(j) == 0 || members.get(j) > cap) members.set(j, 1);
        for (int j = 0; j < k;) {
            if (!memberGone(members.get(j), d, cap, channels)) {
                ++j;
                continue;
            }
            for (int t = j; t + 1 < k; ++t) members.set(t, members.get(t + 1));
            --k;
        }
        if (k == 0) {
            k = 1;
            members.set(0, 1);
        }
        countByte = static_cast<std::uint8_t>(k);
        // Members past the deleted roaming channel drop by one, as in zones.
        for (int j = 0; j < k; ++j)
            if (members.get(j) - 1 > d) members.set(j, members.get(j) - 1);
    }
}

}  // namespace cw
