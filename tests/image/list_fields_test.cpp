// Record fields with read rules of their own, the delete shift at block ends, and the list
// table against the image layout.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"

namespace {

using namespace cw;

// --- the list table --------------------------------------------------------------------------

TEST(ListTable, AgreesWithTheImageLayoutAndKeepsNamesInsideRecords) {
    // Each list's row must find the layout entry with the same address and agree with it on
    // capacity and record size; a name field whose offset plus width passed the record size would
    // spill into the next record.
    for (const ListSpec& spec : listSpecs()) {
        const ListLayout* layout = nullptr;
        for (const ListLayout& l : kListLayouts)
            if (l.address == spec.address) layout = &l;
        // ASSERT rather than EXPECT, so a row with no layout entry ends the test before layout is
        // dereferenced.
        ASSERT_NE(layout, nullptr) << spec.name;
        EXPECT_EQ(spec.capacity, layout->capacity) << spec.name;
        EXPECT_EQ(spec.recordSize, layout->recordSize) << spec.name;
        EXPECT_LE(spec.nameField.offset + spec.nameField.width, spec.recordSize) << spec.name;
        // A length-prefixed name cannot start at byte 0, so at least one byte of the record lies
        // before it.
        if (spec.lengthPrefixed) {
            EXPECT_GE(spec.nameField.offset, 1u) << spec.name;
        }
        // A list without a name field has no key to build a default name from.
        if (spec.nameField.width == 0) {
            EXPECT_EQ(spec.defaultName.key, nullptr) << spec.name;
        }
    }
}

// Lists whose count takes zero bytes keep no stored count and are skipped; every other count must
// lie wholly inside one fixed area, so a two-byte count starting on an area's last byte fails the
// end bound.
TEST(ListTable, StoredCountsLieInTheHeaderAreasNotOnRecords) {
    for (const ListSpec& spec : listSpecs()) {
        if (spec.countBytes == 0) continue;
        bool inHeader = false;
        for (const FixedArea& a : kFixedAreas)
            inHeader |= spec.countAt >= a.at && spec.countAt + spec.countBytes <= a.at + a.size;
        EXPECT_TRUE(inHeader) << spec.name << " count at 0x" << std::hex << spec.countAt;
    }
}

// --- delete shift at block ends --------------------------------------------------------------

struct ShiftCase {
    ListId list;
    int i;  // record i+1 is the first of a new block
};

// In each case record i ends one block and record i+1 begins the next, which the ASSERT checks
// before anything is copied.
TEST(DeleteShift, CopiesTheWholeNextRecordAcrossTheBlockEnd) {
    const ShiftCase cases[] = {{ListId::Zones, 27},           {ListId::FiveToneContacts, 91},
                               {ListId::FiveToneStatus, 100}, {ListId::LocalContacts, 43},
                               {ListId::DmrContacts, 169},    {ListId::RxGroupLists, 13}};
    CDMRDoc doc;
    for (const auto& c : cases) {
        const ListSpec& spec = listSpec(c.list);
        ASSERT_NE(blockOf(spec.address(c.i)), blockOf(spec.address(c.i + 1))) << spec.name;
        std::uint8_t* next = doc.listRecord(c.list, c.i + 1);
        // Bytes 1, 2, 3 and so on make the next record's bytes differ from their neighbours and
        // from the zeroed image, so a dropped or misplaced byte shows in the memcmp.
        for (std::uint32_t k = 0; k < spec.recordSize; ++k)
            next[k] = static_cast<std::uint8_t>(k + 1);
        // end is the address just past record i; the 0x77 there must survive, showing that the
        // copy writes exactly recordSize bytes and leaves whatever follows the record in the
        // block.
        const std::uint32_t end = spec.address(c.i) + spec.recordSize;
        *doc.at(end) = 0x77;  // the byte after record i (free bytes or the block's tag)
        doc.copyNextListRecord(c.list, c.i);
        EXPECT_EQ(std::memcmp(doc.listRecord(c.list, c.i), next, spec.recordSize), 0) << spec.name;
        EXPECT_EQ(*doc.at(end), 0x77) << spec.name;
    }
    // The named per-list copies give the same result across the same block ends: zone 28 reaches
    // 27, status 101 reaches 100 and contact 92 reaches 91.
    doc.SetZoneName(28, "moved");
    doc.CopyNextZone(27);
    EXPECT_EQ(doc.GetZoneName(27), "moved");
    doc.SetFiveToneStatusName(101, "status");
    doc.CopyNextFiveToneStatus(100);
    EXPECT_EQ(doc.GetFiveToneStatusName(100), "status");
    doc.SetFiveToneContactName(92, "contact");
    doc.CopyNextFiveToneContact(91);
    EXPECT_EQ(doc.GetFiveToneContactName(91), "contact");
}

// --- zones, scan lists, roaming --------------------------------------------------------------

TEST(Zones, MemberCountAndMembersOutOfRangeReadAsOneAndAreRepaired) {
    // Zone 30's stored member count of 0, 65 or 255 reads as 1 and the read writes 1 back, while
    // 64 reads unchanged; member numbers 0, 1025 and 0xFFFF likewise read and store as 1, and 1024
    // is kept.
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::Zones, 30);
    for (int stored : {0, 65, 255}) {
        set(rec, ZoneRecord::MemberCount, static_cast<std::uint8_t>(stored));
        EXPECT_EQ(doc.GetZoneMemberCount(30), 1) << stored;
        EXPECT_EQ(get(rec, ZoneRecord::MemberCount), 1) << stored;
    }
    set(rec, ZoneRecord::MemberCount, 64);
    EXPECT_EQ(doc.GetZoneMemberCount(30), 64);
    for (int stored : {0, 1025, 0xFFFF}) {
        set(rec, ZoneRecord::Members[5], static_cast<std::uint16_t>(stored));
        EXPECT_EQ(doc.GetZoneMember(30, 5), 1) << stored;
        EXPECT_EQ(get(rec, ZoneRecord::Members[5]), 1u) << stored;
    }
    set(rec, ZoneRecord::Members[0], 1024);
    EXPECT_EQ(doc.GetZoneMember(30, 0), 1024);
    // Setting an out-of-range member (2000) or a count of 0 stores 1; a count of 64 is stored as
    // given.
    doc.SetZoneMember(30, 1, 2000);
    EXPECT_EQ(get(rec, ZoneRecord::Members[1]), 1u);
    doc.SetZoneMemberCount(30, 0);
    EXPECT_EQ(get(rec, ZoneRecord::MemberCount), 1);
    doc.SetZoneMemberCount(30, 64);
    EXPECT_EQ(get(rec, ZoneRecord::MemberCount), 64);
}

// The member flags form a little-endian word at bytes 0x16 and 0x17: 0x02 in the high byte is flag
// 9, 0x80 in the low byte is flag 7, and flag 16 reads false with both bytes set.
TEST(ScanLists, MemberFlagBitsSpanTheFlagWord) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::ScanLists, 4);
    rec[0x17] = 0x02;
    EXPECT_TRUE(doc.IsScanMemberFlagSet(4, 9));
    EXPECT_FALSE(doc.IsScanMemberFlagSet(4, 1));
    rec[0x16] = 0x80;
    EXPECT_TRUE(doc.IsScanMemberFlagSet(4, 7));
    EXPECT_FALSE(doc.IsScanMemberFlagSet(4, 16));
}

// Direction 1 reads the receive frequency, 44'000'000 shown as 440.00000 with five digits after
// the point; direction 0 reads the transmit one, whose 0xFF bytes give empty text.
TEST(RoamChannels, FrequencyTextsOfEitherDirection) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::RoamChannels, 149);
    FreqToBcd(44'000'000, rec + RoamChannelRecord::RxFreq.offset);
    std::memset(rec + RoamChannelRecord::TxFreq.offset, 0xFF, 4);
    EXPECT_EQ(doc.GetRoamChannelFreqText(149, 1), "440.00000");
    EXPECT_EQ(doc.GetRoamChannelFreqText(149, 0), "");
}

// --- ZDC1200 and 5-tone ----------------------------------------------------------------------

TEST(Zdc1200Contacts, SettingTheCountRepairsCallTypesAndCountsTypeOne) {
    CDMRDoc doc;
    // type returns a reference into contact i's call-type byte, so the assignments below write the
    // image directly.
    const auto type = [&](int i) -> std::uint8_t& {
        return ref(doc.listRecord(ListId::Zdc1200Contacts, i), Zdc1200ContactRecord::CallType);
    };
    type(0) = 3;
    type(1) = 1;
    type(2) = 9;  // beyond the new count: left alone
    // A count of 0 is stored as 1, contact 0's type 3 is repaired to 1 and the type-one count
    // becomes 1; with count 2, contacts 0 and 1 are both type 1, giving 2, and contact 2 beyond
    // the count keeps its 9.
    doc.SetZdc1200ContactCount(0);
    EXPECT_EQ(u16le(doc.at(kZdc1200ContactCountAt)), 1u);
    EXPECT_EQ(type(0), 1);
    EXPECT_EQ(u16le(doc.at(kZdc1200Type1CountAt)), 1u);
    doc.SetZdc1200ContactCount(2);
    EXPECT_EQ(u16le(doc.at(kZdc1200Type1CountAt)), 2u);
    EXPECT_EQ(type(2), 9);
}

// Each case applies a standard to user system 1 and checks the duration in byte 0 and the 16-bit
// little-endian tones 7 and 14 at byte 4 plus twice the index; standards -1 and 20 give the same
// values as 12.
TEST(FiveTone, StandardsCopyDurationAndClampedTones) {
    struct Case {
        int standard;
        int duration;
        int tone7;
        int toneE;
    };
    const Case cases[] = {{3, 4, 1610, 2110}, {4, 7, 1640, 2110}, {7, 4, 1587, 459},
                          {12, 7, 310, 310},  {-1, 7, 310, 310},  {20, 7, 310, 310}};
    CDMRDoc doc;
    for (const auto& c : cases) {
        std::uint8_t* rec = doc.listRecord(ListId::FiveToneUserSystems, 1);
        set(rec, FiveToneUserSystemRecord::Standard, 0x42);
        doc.ApplyFiveToneStandard(c.standard, 1);
        EXPECT_EQ(rec[0], c.duration) << c.standard;
        EXPECT_EQ(u16le(rec + 4 + 2 * 7), c.tone7) << c.standard;
        EXPECT_EQ(u16le(rec + 4 + 2 * 14), c.toneE) << c.standard;
        // The copy writes neither the standard byte itself (0x42) nor the record of system 0.
        EXPECT_EQ(get(rec, FiveToneUserSystemRecord::Standard), 0x42) << c.standard;
        EXPECT_EQ(doc.listRecord(ListId::FiveToneUserSystems, 0)[0], 0) << c.standard;
    }
}

// The eight bytes stored for decode code (2, 1) read as six tone symbols, 12(A1)R(S1)(S3); a first
// byte of 0xFF reads as length 0.
TEST(FiveTone, DecodeCodeLengthCountsToneSymbols) {
    CDMRDoc doc;
    std::uint8_t* code = doc.at(0x254A5 + 64 * 2 + 20 * 1);
    std::memcpy(code, "12HR\0XZq", 8);
    EXPECT_EQ(doc.GetFiveToneDecodeCodeLength(2, 1), 6);
    EXPECT_EQ(doc.GetFiveToneDecodeCodeText(2, 1), "12(A1)R(S1)(S3)");
    code[0] = 0xFF;
    EXPECT_EQ(doc.GetFiveToneDecodeCodeLength(2, 1), 0);
}

// An empty text stores the default code (12345 for contacts, 123 for status); a text the parser
// refuses returns false and leaves the code as it was; a status code keeps only three tones, so
// 98765 stores 987.
TEST(FiveTone, EmptyCodeTextsTakeTheDefaultCodeAndRefusedTextsChangeNothing) {
    CDMRDoc doc;
    EXPECT_TRUE(doc.SetFiveToneContactCodeText(150, ""));
    EXPECT_EQ(doc.GetFiveToneContactCodeText(150), "12345");
    EXPECT_FALSE(doc.SetFiveToneContactCodeText(150, "1(A2)"));
    EXPECT_EQ(doc.GetFiveToneContactCodeText(150), "12345");
    EXPECT_TRUE(doc.SetFiveToneStatusCodeText(150, ""));
    EXPECT_EQ(doc.GetFiveToneStatusCodeText(150), "123");
    EXPECT_TRUE(doc.SetFiveToneStatusCodeText(150, "98765"));
    EXPECT_EQ(doc.GetFiveToneStatusCodeText(150), "987");  // three tones fit
}

// Stored digits read back as range texts, and the byte H reads as (A1), as in the decode code
// text.
TEST(FiveTone, MulticallRangeTexts) {
    CDMRDoc doc;
    std::memcpy(doc.at(0x25437 + 19 * 2), "123", 3);
    std::memcpy(doc.at(0x25440 + 19 * 2), "129", 3);
    std::memcpy(doc.at(0x25476 + 9 * 1), "45", 2);
    std::memcpy(doc.at(0x2547A + 9 * 1), "4H", 2);
    EXPECT_EQ(doc.GetAddressRangeMinText(2), "123");
    EXPECT_EQ(doc.GetAddressRangeMaxText(2), "129");
    EXPECT_EQ(doc.GetStatusRangeMinText(1), "45");
    EXPECT_EQ(doc.GetStatusRangeMaxText(1), "4(A1)");
}

// --- DTMF --------------------------------------------------------------------------------------

TEST(Dtmf, CodeTextsOfSystemsAndPhoneEntries) {
    // ParseDtmfCode writes codes into the Bot and Eot fields of DTMF system 3 and into phone entry
    // 73, and each getter renders them back to the same text, letters included.
    CDMRDoc doc;
    ParseDtmfCode("12AP",
                  doc.listRecord(ListId::DtmfSystems, 3) + DtmfSystemRecord::BotCode.offset);
    ParseDtmfCode("5678",
                  doc.listRecord(ListId::DtmfSystems, 3) + DtmfSystemRecord::EotCode.offset);
    ParseDtmfCode("999", doc.listRecord(ListId::PhoneList, 73) + PhoneListEntry::Number.offset);
    EXPECT_EQ(doc.GetDtmfBotCodeText(3), "12AP");
    EXPECT_EQ(doc.GetDtmfEotCodeText(3), "5678");
    EXPECT_EQ(doc.GetPhoneNumberText(73), "999");
}

// --- radio settings records ------------------------------------------------------------------

TEST(RadioRecords, RadioIdRepairsTheSubnetAndWritesSubnetDotIdAsTheConsoleAddress) {
    // The ID's top byte is dropped (0xFF123456 stores 0x123456); subnets 0, 127 and 255 are
    // repaired to 10 and 126 is kept, and the console address puts the subnet in the top byte over
    // the 24-bit ID: 10 and 0x123456 give 0x0A123456, 126 and 5 give 0x7E000005.
    CDMRDoc doc;
    set(doc.image().data(), NetworkSettings::ServerIp, 0xC0A80A02);
    for (int subnet : {0, 127, 255}) {
        ref(doc.image().data(), NetworkSettings::RadioSubnet) = static_cast<std::uint8_t>(subnet);
        doc.SetRadioId(0xFF123456);
        EXPECT_EQ(get(doc.image().data(), RadioSettings::RadioDmrId), 0x123456u);
        EXPECT_EQ(ref(doc.image().data(), NetworkSettings::RadioSubnet), 10) << subnet;
        EXPECT_EQ(get(doc.image().data(), NetworkSettings::ConsoleIp), 0x0A123456u) << subnet;
    }
    ref(doc.image().data(), NetworkSettings::RadioSubnet) = 126;
    doc.SetRadioId(5);
    EXPECT_EQ(ref(doc.image().data(), NetworkSettings::RadioSubnet), 126);
    EXPECT_EQ(get(doc.image().data(), NetworkSettings::ConsoleIp), 0x7E000005u);
    // The server address is not the radio's to change.
    EXPECT_EQ(get(doc.image().data(), NetworkSettings::ServerIp), 0xC0A80A02u);
}

// Service IDs below 1 become 1 and those above 16'776'415 become 16'776'415, while an APRS target
// ID above that bound becomes 1 instead.
TEST(RadioRecords, IdsOutsideTheRadiosRangeAreClamped) {
    CDMRDoc doc;
    const std::pair<std::int64_t, std::uint32_t> service[] = {
        {0, 1}, {-5, 1}, {16'777'215, 16'776'415}, {16'776'415, 16'776'415}, {4242, 4242}};
    for (const auto& [id, want] : service) {
        doc.SetServiceRadioId(id);
        EXPECT_EQ(get(doc.image().data(), NetworkSettings::ServiceRadioId), want) << id;
    }
    const std::pair<std::int64_t, std::uint32_t> target[] = {
        {0, 1}, {16'776'416, 1}, {16'776'415, 16'776'415}, {77, 77}};
    for (const auto& [id, want] : target) {
        doc.SetAprsTargetId(id);
        EXPECT_EQ(get(doc.image().data(), AprsRecord::TargetId), want) << id;
    }
}

// One-touch entry 2 is the 16-bit value at 0x1E804; 800 is stored as given, while 801 and -1 both
// store 0.
TEST(RadioRecords, OneTouchContactsOutside0To800StoreNone) {
    CDMRDoc doc;
    doc.SetOneTouchContact(2, 800);
    EXPECT_EQ(u16le(doc.at(0x1E804)), 800u);
    doc.SetOneTouchContact(2, 801);
    EXPECT_EQ(u16le(doc.at(0x1E804)), 0u);
    doc.SetOneTouchContact(2, -1);
    EXPECT_EQ(u16le(doc.at(0x1E804)), 0u);
}

// All 18 keys accept all 37 functions, and a key index of 18 or a function of 37 reads as not
// allowed (0).
TEST(RadioRecords, EveryKeyMayTakeEveryFunction) {
    CDMRDoc doc;
    for (int k = 0; k < 18; ++k)
        for (int c = 0; c < 37; ++c) ASSERT_EQ(doc.IsKeyFunctionAllowed(k, c), 1) << k << "," << c;
    EXPECT_EQ(doc.IsKeyFunctionAllowed(18, 0), 0);
    EXPECT_EQ(doc.IsKeyFunctionAllowed(0, 37), 0);
}

// Each text is written at its fixed place and read back through its getter; a 16-byte alias
// filling its field reads whole with 0xFF after it, GetRadioAliasText reads empty here, and
// 43'000'000 reads as 430.00000.
TEST(RadioRecords, TextsOfTheSettingsBlock) {
    CDMRDoc doc;
    SetFixedText("alias one", 16, doc.at(0x5180));
    SetFixedText(std::string(16, 'b'), 16, doc.at(0x51C0));
    *doc.at(0x51D0) = 0xFF;
    SetFixedText("12345678", 8, doc.at(0x5191));
    SetFixedText("wpw", 8, doc.at(0x519B));
    SetFixedText("rpw", 8, doc.at(0x51A3));
    SetFixedText("BG7ABC", 8, doc.at(0x5730));
    SetFixedText("33.123", 9, doc.at(0x5703));
    SetFixedText("WIDE1", 6, doc.at(0x5739));
    SetFixedText("FM One", 14, doc.at(0x5500 + 16 * 19 + 2));
    FreqToBcd(43'000'000, doc.at(0x5770 + 4 * 7));
    EXPECT_EQ(doc.GetRadioAlias1Text(), "alias one");
    EXPECT_EQ(doc.GetRadioAlias2Text(), std::string(16, 'b'));  // no zero after a full field
    EXPECT_EQ(doc.GetRadioAliasText(), "");
    EXPECT_EQ(doc.GetRadioPasswordText(), "12345678");
    EXPECT_EQ(doc.GetWritePasswordText(), "wpw");
    EXPECT_EQ(doc.GetReadPasswordText(), "rpw");
    EXPECT_EQ(doc.GetAprsCallSign(), "BG7ABC");
    EXPECT_EQ(doc.GetAprsLatitudeText(), "33.123");
    EXPECT_EQ(doc.GetAprsPath1(), "WIDE1");
    EXPECT_EQ(doc.GetFmChannelName(19), "FM One");
    EXPECT_EQ(doc.GetAprsTxFreqText(7), "430.00000");
}

}  // namespace
