// Every setter of the list records changes only its own bits: the record and its neighbours
// are filled with 0xA5 and then with 0x5A, the setter runs, and every byte outside the
// field, every bit of the field's byte outside its mask, must be as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"

namespace {

using namespace cw;

// Bytes a setter may change, and which bits of them.
struct Own {
    // Absolute address in the image of the first byte the setter may write; the test compares it
    // directly with the addresses it walks.
    std::uint32_t at;
    // Number of consecutive bytes from at that fall under mask.
    std::uint32_t size;
    // Bits of each covered byte that the setter may change. 0xFF allows the whole byte, and where
    // two ranges cover one byte the test ORs their masks.
    std::uint8_t mask = 0xFF;
};

// One setter under test: where to watch, which bits it owns, and the call that exercises it.
struct SetterCase {
    std::string name;
    std::uint32_t windowAt;  // the area watched: this, and 64 bytes either side
    // Length of the watched record or block starting at windowAt. The test adds 64 bytes on each
    // side, clamped to the image.
    std::uint32_t windowSize;
    // Every byte outside these ranges must keep its fill exactly, and at least one bit inside them
    // must change in one of the two passes.
    std::vector<Own> own;
    // Calls the setter on the shared document. Its index arguments must match the ones given to
    // the Own helpers, or the check looks at the wrong record.
    std::function<void(CDMRDoc&)> set;
};

// Address of record i of the list as its listSpec computes it; the helpers below all build on
// this.
std::uint32_t rec(ListId list, int i) {
    return listSpec(list).address(i);
}

// Owns a named field of record i, taking offset and width from the ByteField, with every bit
// allowed.
Own field(ListId list, int i, ByteField f) {
    return {rec(list, i) + f.offset, f.width};
}

// Owns raw bytes of record i where the case gives the offset as a number. For example, member 63
// of a zone is at 0x11 + 2 * 63 = 0x8F and is two bytes wide.
Own byteAt(ListId list, int i, std::uint32_t offset, std::uint32_t size = 1) {
    return {rec(list, i) + offset, size};
}

// Owns one byte of record i, but only the bits of the BitField: lowMask of its width shifted up by
// its shift. The other bits of that byte must survive.
Own bitsOf(ListId list, int i, BitField f) {
    return {rec(list, i) + f.byte, 1, static_cast<std::uint8_t>(lowMask(f.width) << f.shift)};
}

// Watches exactly one record, with address and recordSize from listSpec. With the 64-byte margins,
// a write that spills into the previous or next record is caught.
SetterCase recordCase(std::string name, ListId list, int i, std::vector<Own> own,
                      std::function<void(CDMRDoc&)> set) {
    return {std::move(name), rec(list, i), listSpec(list).recordSize, std::move(own),
            std::move(set)};
}

// Builds the table fresh on each call. Neighbouring indices such as 27 and 28, or 169 and 170,
// spread the cases over adjacent records of a list.
std::vector<SetterCase> cases() {
    using L = ListId;
    // Offsets of repeated slots step by their width: RX group member 31 is at 0x0B + 3 * 31 = 0x0B
    // + 93, three bytes, and column index 3 of a local contact is at 0x1C + 16 * 3 = 0x1C + 48,
    // sixteen bytes. Call type 2 on contact 88 may also write the ID field, and
    // ApplyFiveToneStandard may write byte 0 and 32 bytes from offset 4 of user system 1. The last
    // cases give absolute addresses, and the radio ID setter may also touch the console IP and
    // subnet bytes.
    return {
        recordCase("zone name", L::Zones, 27, {field(L::Zones, 27, ZoneRecord::Name)},
                   [](CDMRDoc& d) { d.SetZoneName(27, "Z"); }),
        recordCase("zone member count", L::Zones, 28, {byteAt(L::Zones, 28, 0x10)},
                   [](CDMRDoc& d) { d.SetZoneMemberCount(28, 5); }),
        recordCase("zone member", L::Zones, 249, {byteAt(L::Zones, 249, 0x11 + 2 * 63, 2)},
                   [](CDMRDoc& d) { d.SetZoneMember(249, 63, 0x0305); }),
        recordCase("scan list name", L::ScanLists, 31,
                   {field(L::ScanLists, 31, ScanListRecord::Name)},
                   [](CDMRDoc& d) { d.SetScanListName(31, "S"); }),
        recordCase("roaming channel name", L::RoamChannels, 149,
                   {field(L::RoamChannels, 149, RoamChannelRecord::Name)},
                   [](CDMRDoc& d) { d.SetRoamChannelName(149, "R"); }),
        recordCase("roaming zone name", L::RoamZones, 63,
                   {field(L::RoamZones, 63, RoamZoneRecord::Name)},
                   [](CDMRDoc& d) { d.SetRoamZoneName(63, "R"); }),
        recordCase("DMR contact name", L::DmrContacts, 169,
                   {field(L::DmrContacts, 169, DmrContactRecord::Name)},
                   [](CDMRDoc& d) { d.SetDmrContactName(169, "C"); }),
        recordCase("DMR contact ID", L::DmrContacts, 170,
                   {field(L::DmrContacts, 170, DmrContactRecord::CallId)},
                   [](CDMRDoc& d) { d.SetDmrContactId(170, 0xFF123456); }),
        recordCase("RX group name", L::RxGroupLists, 13,
                   {field(L::RxGroupLists, 13, RxGroupRecord::Name)},
                   [](CDMRDoc& d) { d.SetRxGroupListName(13, "G"); }),
        recordCase("RX group member", L::RxGroupLists, 14,
                   {byteAt(L::RxGroupLists, 14, 0x0B + 93, 3)},
                   [](CDMRDoc& d) { d.SetRxGroupMember(14, 31, 0x0C0B0A); }),
        recordCase("quick text", L::QuickTexts, 19, {byteAt(L::QuickTexts, 19, 0, 129)},
                   [](CDMRDoc& d) { d.SetQuickText(19, "hello"); }),
        recordCase("encryption key name", L::EncryptKeys, 15,
                   {field(L::EncryptKeys, 15, EncryptKeyRecord::Name)},
                   [](CDMRDoc& d) { d.SetEncryptKeyName(15, "K"); }),
        recordCase("DMR ID value", L::DmrIds, 249, {field(L::DmrIds, 249, DmrIdRecord::Id)},
                   [](CDMRDoc& d) { d.SetDmrIdValue(249, 0x7F010203); }),
        recordCase("DMR ID name", L::DmrIds, 249, {field(L::DmrIds, 249, DmrIdRecord::Name)},
                   [](CDMRDoc& d) { d.SetDmrIdName(249, "I"); }),
        recordCase("local contact name", L::LocalContacts, 43,
                   {field(L::LocalContacts, 43, LocalContactRecord::Name)},
                   [](CDMRDoc& d) { d.SetLocalContactName(43, "L"); }),
        recordCase("local contact ID", L::LocalContacts, 44,
                   {field(L::LocalContacts, 44, LocalContactRecord::Id)},
                   [](CDMRDoc& d) { d.SetLocalContactId(44, 0x123456); }),
        recordCase("local contact call type", L::LocalContacts, 43,
                   {bitsOf(L::LocalContacts, 43, LocalContactRecord::CallType)},
                   [](CDMRDoc& d) { d.SetLocalContactCallType(43, 1); }),
        recordCase("local contact all call", L::LocalContacts, 88,
                   {bitsOf(L::LocalContacts, 88, LocalContactRecord::CallType),
                    field(L::LocalContacts, 88, LocalContactRecord::Id)},
                   [](CDMRDoc& d) { d.SetLocalContactCallType(88, 2); }),
        recordCase("local contact column 5", L::LocalContacts, 43,
                   {field(L::LocalContacts, 43, LocalContactRecord::Column5Text)},
                   [](CDMRDoc& d) { d.SetLocalContactColumn5Text(43, "col5"); }),
        recordCase("local contact column 9", L::LocalContacts, 43,
                   {byteAt(L::LocalContacts, 43, 0x1C + 48, 16)},
                   [](CDMRDoc& d) { d.SetLocalContactColumnText(43, 3, "col9"); }),
        recordCase("DTMF system name", L::DtmfSystems, 3,
                   {field(L::DtmfSystems, 3, DtmfSystemRecord::Name)},
                   [](CDMRDoc& d) { d.SetDtmfSystemName(3, "D"); }),
        recordCase("phone entry name", L::PhoneList, 73,
                   {field(L::PhoneList, 73, PhoneListEntry::Name)},
                   [](CDMRDoc& d) { d.SetPhoneEntryName(73, "P"); }),
        recordCase("ZDC1200 system name", L::Zdc1200Systems, 3,
                   {field(L::Zdc1200Systems, 3, Zdc1200SystemRecord::Name)},
                   [](CDMRDoc& d) { d.SetZdc1200SystemName(3, "Z"); }),
        recordCase("ZDC1200 primary ID", L::Zdc1200Systems, 3,
                   {byteAt(L::Zdc1200Systems, 3, 0x11, 2)},
                   [](CDMRDoc& d) { d.SetZdc1200PrimaryIdText(3, "1234"); }),
        recordCase("ZDC1200 group ID", L::Zdc1200Systems, 0,
                   {byteAt(L::Zdc1200Systems, 0, 0x13, 2)},
                   [](CDMRDoc& d) { d.SetZdc1200GroupIdText(0, "123"); }),
        recordCase("ZDC1200 contact name", L::Zdc1200Contacts, 179,
                   {field(L::Zdc1200Contacts, 179, Zdc1200ContactRecord::Name)},
                   [](CDMRDoc& d) { d.SetZdc1200ContactName(179, "Z"); }),
        recordCase("ZDC1200 contact ID", L::Zdc1200Contacts, 179,
                   {byteAt(L::Zdc1200Contacts, 179, 0x0D, 2)},
                   [](CDMRDoc& d) { d.SetZdc1200ContactIdText(179, "BEEF"); }),
        recordCase("2-tone system name", L::TwoToneSystems, 14,
                   {field(L::TwoToneSystems, 14, TwoToneSystemRecord::Name)},
                   [](CDMRDoc& d) { d.SetTwoToneSystemName(14, "T"); }),
        recordCase("2-tone list name", L::TwoToneList, 31,
                   {field(L::TwoToneList, 31, TwoToneListEntry::Name)},
                   [](CDMRDoc& d) { d.SetTwoToneListName(31, "T"); }),
        recordCase("5-tone contact name", L::FiveToneContacts, 91,
                   {field(L::FiveToneContacts, 91, FiveToneContactRecord::Name)},
                   [](CDMRDoc& d) { d.SetFiveToneContactName(91, "F"); }),
        recordCase("5-tone contact code", L::FiveToneContacts, 92,
                   {field(L::FiveToneContacts, 92, FiveToneContactRecord::Code)},
                   [](CDMRDoc& d) { d.SetFiveToneContactCodeText(92, "1(A1)2"); }),
        recordCase("5-tone status name", L::FiveToneStatus, 100,
                   {field(L::FiveToneStatus, 100, FiveToneStatusRecord::Name)},
                   [](CDMRDoc& d) { d.SetFiveToneStatusName(100, "S"); }),
        recordCase("5-tone status code", L::FiveToneStatus, 101,
                   {field(L::FiveToneStatus, 101, FiveToneStatusRecord::Code)},
                   [](CDMRDoc& d) { d.SetFiveToneStatusCodeText(101, "77"); }),
        recordCase("5-tone standard", L::FiveToneUserSystems, 1,
                   {byteAt(L::FiveToneUserSystems, 1, 0), byteAt(L::FiveToneUserSystems, 1, 4, 32)},
                   [](CDMRDoc& d) { d.ApplyFiveToneStandard(3, 1); }),
        recordCase("DMR emergency name", L::DmrEmergencySystems, 7,
                   {field(L::DmrEmergencySystems, 7, DmrEmergencySystem::Name)},
                   [](CDMRDoc& d) { d.SetDmrEmergencyName(7, "E"); }),
        recordCase("analog emergency name", L::AnalogEmergencySystems, 3,
                   {field(L::AnalogEmergencySystems, 3, AnalogEmergencySystem::Name)},
                   [](CDMRDoc& d) { d.SetEmergencyName(3, "E"); }),
        recordCase("analog emergency ID", L::AnalogEmergencySystems, 3,
                   {byteAt(L::AnalogEmergencySystems, 3, 0x14, 2)},
                   [](CDMRDoc& d) { d.SetEmergencyIdText(3, "12"); }),
        {"one-touch contact 4",
         0x1E800,
         30,
         {{0x1E808, 2}},
         [](CDMRDoc& d) { d.SetOneTouchContact(4, 777); }},
        // Settings-block setters: the whole block is watched.
        {"radio ID",
         0x5000,
         0x500,
         {{0x5030, 4},
          {NetworkSettings::ConsoleIp.offset, 4},
          {NetworkSettings::RadioSubnet.offset, 1}},
         [](CDMRDoc& d) { d.SetRadioId(0x00ABCDEF); }},
        {"service radio ID",
         0x5000,
         0x500,
         {{0x5450, 3}},
         [](CDMRDoc& d) { d.SetServiceRadioId(0x12345); }},
        {"lowest radio ID",
         0x5000,
         0x500,
         {{0x51B2, 3}},
         [](CDMRDoc& d) { d.SetMinRadioId(0x00FEDCBA); }},
        {"highest radio ID",
         0x5000,
         0x500,
         {{0x51B5, 3}},
         [](CDMRDoc& d) { d.SetMaxRadioId(0x00FEDCBA); }},
        {"APRS target ID",
         0x5700,
         0x100,
         {{0x5718, 3}},
         [](CDMRDoc& d) { d.SetAprsTargetId(4242); }},
        {"APRS tone", 0x5700, 0x100, {{0x574A, 2}}, [](CDMRDoc& d) { d.SetAprsToneText("88.5"); }},
    };
}

// Runs every case twice, with fills 0xA5 and 0x5A. Because these are bitwise complements, any bit
// the setter stores differs from the fill in exactly one pass, so a value that happens to match
// one fill is still seen.
TEST(ListSetters, EachChangesOnlyItsOwnBits) {
    // One document serves all cases. Each pass rewrites the whole watched range before the setter
    // runs, so earlier cases do not affect the comparison.
    CDMRDoc doc;
    for (const auto& c : cases()) {
        // Collected over both passes, so a store that equals the fill in one pass still counts.
        bool changedOwn = false;
        for (std::uint8_t fill : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
            // The margin is clamped at the image start so the unsigned subtraction cannot wrap:
            // windowAt 0x5000 gives first 0x4FC0, and windowAt 0x20 gives 0.
            const std::uint32_t first = c.windowAt - std::min<std::uint32_t>(64, c.windowAt);
            // Clamped to IMAGE_SIZE so the fill and the scan stay inside the image; the settings
            // block gives 0x5000 + 0x500 + 64 = 0x5540.
            const std::uint32_t last = std::min(c.windowAt + c.windowSize + 64, IMAGE_SIZE);
            std::memset(doc.at(first), fill, last - first);
            c.set(doc);
            for (std::uint32_t a = first; a < last; ++a) {
                // Union of the masks of every Own range covering address a. It is zero for bytes
                // no range covers, so any change there fails.
                std::uint8_t allowed = 0;
                for (const Own& o : c.own)
                    if (a >= o.at && a < o.at + o.size) allowed |= o.mask;
                // Bits at a that now differ from the fill, that is, the bits the setter wrote with
                // the opposite value.
                const std::uint8_t diff = static_cast<std::uint8_t>(*doc.at(a) ^ fill);
                // Changed bits outside the allowed ones fail, reported with the case name and the
                // hexadecimal address.
                EXPECT_EQ(diff & ~allowed, 0) << c.name << ": byte 0x" << std::hex << a;
                changedOwn |= (diff & allowed) != 0;
            }
        }
        // Fails a setter that changed no allowed bit in either pass, so a setter that stores
        // nothing cannot pass on the neighbour check alone.
        EXPECT_TRUE(changedOwn) << c.name << " stored nothing";
    }
}

}  // namespace
