/*
 * Builds, at compile time, the table that ListSpec describes, one row per ListId. Each row gives
 * the records' placement and size, the count rule and where the count is stored, and the name
 * field. It also gives the default-name rule and, for editable lists, the deletion marker, the
 * ordered reference repairs, the new-entry initialiser and any after-delete or own add and delete
 * hooks. Small constexpr helpers compose DefaultName values, and constant arrays of CDMRDoc member
 * pointers fix the order in which a delete runs its repairs. A static check ties each row to its
 * enum value, so the two accessors can index the table directly.
 */
#include "image/list_table.h"

#include <array>
#include <cassert>

#include "image/dmr_contact_list.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_entries.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using C = CountRule;
using S = NameScope;
using B = NameBound;

// A zero offset and zero width, which the header reads as records without a name; every row using
// it also takes kNoDefault, so those lists never get a default name.
constexpr ByteField kNoName{0, 0};

// Starts a searching default name: blank stays true ("%s %d"), search stays true, boundRule stays
// Fixed so `bound` is the last number tried, and scope defaults to the counted entries. For
// example named("IDS_Zone", kZoneCapacity) tries numbers up to the zone capacity.
constexpr DefaultName named(const char* key, int bound, S scope = S::CountedEntries) {
    DefaultName d;
    d.key = key;
    d.bound = bound;
    d.scope = scope;
    return d;
}

// The modifiers take a DefaultName by value and return the changed copy, so they nest; the local
// contacts row applies ownFirst over boundBy over named.
constexpr DefaultName ownFirst(DefaultName d) {
    d.ownNumberFirst = true;
    return d;
}

constexpr DefaultName noBlank(DefaultName d) {
    // Switches the format from "%s %d" to "%s%d"; only the scan lists row uses it.
    d.blank = false;
    return d;
}

constexpr DefaultName boundBy(DefaultName d, B rule) {
    // Replaces the fixed bound with the list's count or the radio's local contact capacity; the
    // rows using it pass 0 to named, a bound that NameBound::Fixed alone would read.
    d.boundRule = rule;
    return d;
}

// Takes the entry's own number at once with no search; only the analog emergency systems, a
// Fixed-count list, use it.
constexpr DefaultName ownNumberOnly(const char* key) {
    DefaultName d;
    d.key = key;
    d.search = false;
    return d;
}

// A null key, meaning the list stores no name. The FM channels row pairs it with a real name
// field, so those entries have names but never get a default one.
constexpr DefaultName kNoDefault{};

// The reference repairs each list's delete runs while its marker names the deleted entry, in
// this order.
using D = CDMRDoc;
// Each array becomes a row's repairs span and runs front to back. kChannelRefs is one object
// shared by the scan lists, encryption keys, DMR IDs and DTMF systems rows.
constexpr FixUp kChannelRefs[] = {&D::FixChannelReferences};
// The DMR contacts add and delete by their own hooks, yet still list these four repairs, which the
// header says the shared delete protocol runs.
constexpr FixUp kDmrContactRepairs[] = {&D::FixChannelReferences, &D::FixRxGroupMembers,
                                        &D::FixOneTouchReferences, &D::FixDmrEmergencyChannels};
// RX group lists repair the channels first, then the group members.
constexpr FixUp kRxGroupRepairs[] = {&D::FixChannelReferences, &D::FixRxGroupMembers};
// Shared by the quick texts and the 2-tone list rows.
constexpr FixUp kOneTouchRepairs[] = {&D::FixOneTouchReferences};
constexpr FixUp kEmergencyRepairs[] = {&D::FixChannelReferences, &D::FixDmrEmergencyChannels};
// A 2-tone system delete renumbers the systems of the 2-tone list; the channels' repair runs
// as after any delete of a list the channels name.
constexpr FixUp kTwoToneSystemRepairs[] = {&D::FixChannelReferences, &D::FixTwoToneListSystems};
// Personality delete: channel references, then personality references.
constexpr FixUp kPersonalityRepairs[] = {&D::FixChannelReferences, &D::FixPersonalityReferences};
// No channel repair here: the sequences' code systems are fixed before the telegram references.
constexpr FixUp kSequenceRepairs[] = {&D::FixFiveToneSequenceCodeSystems,
                                      &D::FixFiveToneTelegramReferences};
// Telegram delete touches four places, ending with the auto-acknowledge entries.
constexpr FixUp kTelegramRepairs[] = {&D::FixFiveToneTelegramReferences, &D::FixOneTouchReferences,
                                      &D::FixPersonalityReferences, &D::FixFiveToneAutoAcks};
constexpr FixUp kDecodeRepairs[] = {&D::FixFiveToneDecodeDefinitions, &D::FixPersonalityReferences};
constexpr FixUp kAutoAckRepairs[] = {&D::FixFiveToneAutoAcks, &D::FixFiveToneDecodeDefinitions};
// The code systems run five repairs, the most in the table, beginning with the code system types.
constexpr FixUp kCodeSystemRepairs[] = {
    &D::FixFiveToneCodeSystemTypes, &D::FixFiveToneSequenceCodeSystems,
    &D::FixFiveToneTelegramReferences, &D::FixFiveToneDecodeDefinitions,
    &D::FixPersonalityReferences};
constexpr FixUp kUserSystemRepairs[] = {&D::FixFiveToneCodeSystemTypes};
// Only the ZDC1200 contacts follow a system delete; channels and analog emergency systems
// keep the system numbers they hold.
constexpr FixUp kZdc1200SystemRepairs[] = {&D::FixZdc1200ContactSystems};
// Shared by roaming channels and roaming zones, so deleting from either list fixes the roam zone
// members; roam zones also run roamZoneAfterDelete.
constexpr FixUp kRoamingRepairs[] = {&D::FixRoamZoneMembers};

using M = MarkedList;

// clang-format off
constexpr std::array<ListSpec, kListCount> kSpecs = {{
    {ListId::Zones, "zones", kZoneCapacity, kZoneRecordSize, &zoneAddress,
     C::RepairedToOne, kZoneCountAt, 1, ZoneRecord::Name, false,
     ownFirst(named("IDS_Zone", kZoneCapacity)),
     std::nullopt, {}, &initZone, &zoneAfterDelete},
    {ListId::ScanLists, "scan lists", kScanListCapacity, kScanListRecordSize, &scanListAddress,
     C::RepairedToOne, kScanListCountAt, 1, ScanListRecord::Name, false,
     noBlank(named("IDS_SCANLIST", kScanListCapacity)),
     M::ScanLists, kChannelRefs, [](CDMRDoc& doc, int i) { doc.InitScanList(i); }},
    {ListId::RoamChannels, "roaming channels", kRoamChannelCapacity, kRoamChannelRecordSize,
     &roamChannelAddress, C::RepairedToOne, kRoamChannelCountAt, 1, RoamChannelRecord::Name,
     false, named("IDS_RoamCH_ALIAS", kRoamChannelCapacity),
     M::RoamChannels, kRoamingRepairs, [](CDMRDoc& doc, int i) { doc.InitRoamChannel(i); }},
    {ListId::RoamZones, "roaming zones", kRoamZoneCapacity, kRoamZoneRecordSize,
     &roamZoneAddress, C::RepairedToOne, kRoamZoneCountAt, 1, RoamZoneRecord::Name, false,
     named("IDS_RoamZone", kRoamZoneCapacity),
     M::RoamZones, kRoamingRepairs, &initRoamZone, &roamZoneAfterDelete},
    {ListId::DmrContacts, "DMR contacts", kDmrContactCapacity, kDmrContactRecordSize,
     &dmrContactAddress, C::SlotMap, kDmrContactSlotMapAt, 0, DmrContactRecord::Name, false,
     named("IDS_DMRCONTACT", kDmrContactCapacity, S::UsedSlots),
     M::DmrContacts, kDmrContactRepairs, nullptr, nullptr, &addDmrContactEntry,
     &deleteDmrContactEntry},
    {ListId::RxGroupLists, "RX group lists", kRxGroupCapacity, kRxGroupRecordSize,
     &rxGroupAddress, C::UsedMap, kRxGroupUsedMapAt, 0, RxGroupRecord::Name, false,
     named("IDS_RXGROUP", kRxGroupCapacity),
     M::RxGroupLists, kRxGroupRepairs, nullptr, nullptr, &addRxGroupList, &deleteRxGroupList},
    {ListId::QuickTexts, "quick texts", kQuickTextCapacity, kQuickTextRecordSize,
     &quickTextAddress, C::RepairedToOne, kQuickTextCountAt, 1, QuickTextRecord::Text, true,
     named("IDS_MESSAGE", kQuickTextCapacity),
     M::QuickTexts, kOneTouchRepairs},
    {ListId::EncryptKeys, "encryption keys", kEncryptKeyCapacity, kEncryptKeyRecordSize,
     &encryptKeyAddress, C::KeyIds, 0, 0, EncryptKeyRecord::Name, false,
     boundBy(named("IDS_ENCRYPTKEY", 0), B::ListCount),
     M::EncryptKeys, kChannelRefs, nullptr, nullptr, &addEncryptKey, &deleteEncryptKey},
    {ListId::LocalContacts, "local contacts", kLocalContactMax, kLocalContactRecordSize,
     &localContactAddress, C::LocalContacts, kLocalContactCountAt, 4, LocalContactRecord::Name,
     false, ownFirst(boundBy(named("IDS_LCONTACT", 0), B::RadioCapacity))},
    {ListId::DmrIds, "DMR IDs", kDmrIdCapacity, kDmrIdRecordSize, &dmrIdAddress,
     C::ReadAsOne, kDmrIdCountAt, 1, DmrIdRecord::Name, false,
     boundBy(named("IDS_Radio", 0), B::ListCount), std::nullopt, kChannelRefs, &initDmrId},
    {ListId::DtmfSystems, "DTMF systems", kDtmfSystemCapacity, kDtmfSystemRecordSize,
     &dtmfSystemAddress, C::RepairedToOne, kDtmfSystemCountAt, 1, DtmfSystemRecord::Name, false,
     named("IDS_PHONE_SYSTEM", kDtmfSystemCapacity),
     M::DtmfSystems, kChannelRefs, [](CDMRDoc& doc, int i) { doc.InitDtmfSystem(i); }},
    // The phone list holds the entries that fit in its block before the block's tag byte;
    // default names still search the numbers a count byte can reach.
    {ListId::PhoneList, "phone list", kPhoneListCapacity, kPhoneListRecordSize,
     &phoneListAddress, C::ZeroRepaired, kPhoneListCountAt, 1, PhoneListEntry::Name, false,
     named("IDS_PHONE_LIST", 256), std::nullopt, {},
     [](CDMRDoc& doc, int i) { doc.InitPhoneEntry(i); }},
    {ListId::Zdc1200Systems, "ZDC1200 systems", kZdc1200SystemCapacity,
     kZdc1200SystemRecordSize, &zdc1200SystemAddress, C::RepairedToOne, kZdc1200SystemCountAt,
     1, Zdc1200SystemRecord::Name, false,
     named("IDS_ZDC1200SYSTEM", kZdc1200SystemCapacity),
     M::Zdc1200Systems, kZdc1200SystemRepairs,
     [](CDMRDoc& doc, int i) { doc.InitZdc1200System(i); }},
    // A new contact takes the first free group ID, and the count setter recounts the group
    // contacts after the defaults are written: rules of the list's own.
    {ListId::Zdc1200Contacts, "ZDC1200 contacts", kZdc1200ContactCapacity,
     kZdc1200ContactRecordSize, &zdc1200ContactAddress, C::Zdc1200Contacts,
     kZdc1200ContactCountAt, 2, Zdc1200ContactRecord::Name, false,
     named("IDS_ZDC1200CONTACT", kZdc1200ContactCapacity),
     std::nullopt, {}, nullptr, nullptr, &addZdc1200Contact, &deleteZdc1200Contact},
    {ListId::DmrEmergencySystems, "DMR emergency systems", kDmrEmergencyCapacity,
     kDmrEmergencyRecordSize, &dmrEmergencyAddress, C::RepairedToOne, kDmrEmergencyCountAt, 1,
     DmrEmergencySystem::Name, false,
     named("IDS_DMREMERGENCY", kDmrEmergencyCapacity, S::AllRecords),
     M::DmrEmergencySystems, kEmergencyRepairs,
     [](CDMRDoc& doc, int i) { doc.InitDmrEmergencySystem(i); }},
    {ListId::AnalogEmergencySystems, "analog emergency systems", kAnalogEmergencyCapacity,
     kAnalogEmergencyRecordSize, &analogEmergencyAddress, C::Fixed, 0, 0,
     AnalogEmergencySystem::Name, false, ownNumberOnly("IDS_EMERGENCY")},
    {ListId::TwoToneSystems, "2-tone systems", kTwoToneSystemCapacity, kTwoToneSystemRecordSize,
     &twoToneSystemAddress, C::AsStored, kTwoToneSystemCountAt, 1, TwoToneSystemRecord::Name,
     false, named("IDS_2TSYSTEM", kTwoToneSystemCapacity),
     M::TwoToneSystems, kTwoToneSystemRepairs,
     [](CDMRDoc& doc, int i) { doc.Init2ToneSystem(i); }},
    {ListId::TwoToneList, "2-tone list", kTwoToneListCapacity, kTwoToneListRecordSize,
     &twoToneListAddress, C::AsStored, kTwoToneListCountAt, 1, TwoToneListEntry::Name, false,
     named("IDS_2TLIST", kTwoToneListCapacity),
     M::TwoToneList, kOneTouchRepairs, [](CDMRDoc& doc, int i) { doc.Init2ToneListEntry(i); }},
    {ListId::Personalities, "personalities", kPersonalityCapacity, kPersonalityRecordSize,
     &personalityAddress, C::AsStored, kPersonalityCountAt, 1, kNoName, false, kNoDefault,
     M::Personalities, kPersonalityRepairs, [](CDMRDoc& doc, int i) { doc.InitPersonality(i); }},
    {ListId::FiveToneSequences, "5-tone sequences", kFiveToneSequenceCapacity,
     kFiveToneSequenceRecordSize, &fiveToneSequenceAddress, C::AsStored,
     kFiveToneSequenceCountAt, 1, kNoName, false, kNoDefault,
     M::FiveToneSequences, kSequenceRepairs,
     [](CDMRDoc& doc, int i) { doc.Init5ToneSequence(i); }},
    {ListId::FiveToneTelegrams, "5-tone telegrams", kFiveToneTelegramCapacity,
     kFiveToneTelegramRecordSize, &fiveToneTelegramAddress, C::AsStored,
     kFiveToneTelegramCountAt, 1, kNoName, false, kNoDefault,
     M::FiveToneTelegrams, kTelegramRepairs, &initFiveToneTelegram},
    {ListId::FiveToneDecodes, "5-tone decode definitions", kFiveToneDecodeCapacity,
     kFiveToneDecodeRecordSize, &fiveToneDecodeAddress, C::AsStored, kFiveToneDecodeCountAt, 1,
     kNoName, false, kNoDefault,
     M::FiveToneDecodes, kDecodeRepairs,
     [](CDMRDoc& doc, int i) { doc.Init5ToneDecodeDefinition(i); }},
    {ListId::FiveToneAutoAcks, "5-tone auto-acknowledge", kFiveToneAutoAckCapacity,
     kFiveToneAutoAckRecordSize, &fiveToneAutoAckAddress, C::AsStored, kFiveToneAutoAckCountAt,
     1, kNoName, false, kNoDefault,
     M::FiveToneAutoAcks, kAutoAckRepairs, &initFiveToneAutoAck},
    {ListId::FiveToneCodeSystems, "5-tone code systems", kFiveToneCodeSystemCapacity,
     kFiveToneCodeSystemRecordSize, &fiveToneCodeSystemAddress, C::AsStored,
     kFiveToneCodeSystemCountAt, 1, kNoName, false, kNoDefault,
     M::FiveToneCodeSystems, kCodeSystemRepairs, &initFiveToneCodeSystem},
    {ListId::FiveToneUserSystems, "5-tone user systems", kFiveToneUserSystemCapacity,
     kFiveToneUserSystemRecordSize, &fiveToneUserSystemAddress, C::AsStored,
     kFiveToneUserSystemCountAt, 1, kNoName, false, kNoDefault,
     M::FiveToneUserSystems, kUserSystemRepairs, &initFiveToneUserSystem},
    {ListId::FiveToneContacts, "5-tone contacts", kFiveToneContactCapacity,
     kFiveToneContactRecordSize, &fiveToneContactAddress, C::AsStored, kFiveToneContactCountAt,
     1, FiveToneContactRecord::Name, false, named("IDS_5TCONTACT", kFiveToneContactCapacity),
     std::nullopt, {}, &initFiveToneContact},
    {ListId::FiveToneStatus, "5-tone status list", kFiveToneStatusCapacity,
     kFiveToneStatusRecordSize, &fiveToneStatusAddress, C::AsStored, kFiveToneStatusCountAt, 1,
     FiveToneStatusRecord::Name, false, named("IDS_5TSTATUS", kFiveToneStatusCapacity),
     std::nullopt, {}, &initFiveToneStatus},
    {ListId::FmChannels, "FM channels", kFmChannelCapacity, kFmChannelRecordSize,
     &fmChannelAddress, C::Fixed, 0, 0, FmChannelRecord::Name, false, kNoDefault},
    {ListId::OneTouchCalls, "one-touch calls", kOneTouchCapacity, kOneTouchRecordSize,
     &oneTouchAddress, C::Fixed, 0, 0, kNoName, false, kNoDefault},
}};
// clang-format on

constexpr bool tableInOrder() {
    // Compares each row's id, cast to an index, with the row's position.
    for (std::size_t i = 0; i < kSpecs.size(); ++i)
        if (static_cast<std::size_t>(kSpecs[i].id) != i) return false;
    return true;
}
// listSpec indexes kSpecs by the enum value, so a row out of place would hand out another list's
// description. std::array fills missing rows with value-initialised rows whose id is 0, which this
// check rejects past index 0, and surplus rows fail to compile: together, one row per list.
static_assert(tableInOrder(), "one row per list, in ListId order");

}  // namespace

// The span views the namespace-scope array, which lives for the whole program, so callers may keep
// it.
std::span<const ListSpec> listSpecs() {
    return kSpecs;
}

const ListSpec& listSpec(ListId id) {
    // Precondition: id below ListId::Count; the assert checks it only when NDEBUG is not defined.
    assert(id < ListId::Count);
    // Correct only because the static check keeps row i for ListId i.
    return kSpecs[static_cast<std::size_t>(id)];
}

}  // namespace cw
