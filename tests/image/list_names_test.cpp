// Names and unique default names, the way every list shares them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "settings/setting.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// "区域" in GBK: the zone key text is double-byte, so name comparisons and cuts run on
// multibyte text.
const std::string kZoneText = "\xC7\xF8\xD3\xF2";

// A language file with the list keys, opened as the program's language for each test.
class DefaultNames : public ::testing::Test {
  protected:
    // Each test writes the language file, opens it and sets the global local-contact capacity to
    // kLocalContactMax; TearDown closes the file and restores the saved capacity, since g_Setting
    // outlives the test.
    void SetUp() override {
        test::writeFile(dir_ / "lang.lng",
                        "[String]\n"
                        "IDS_Zone=" +
                            kZoneText +
                            "\n"
                            "IDS_SCANLIST=Scan\n"
                            "IDS_DMRCONTACT=Contact\n"
                            "IDS_RXGROUP=Group\n"
                            "IDS_MESSAGE=Message\n"
                            "IDS_ENCRYPTKEY=Key\n"
                            "IDS_LCONTACT=Local\n"
                            "IDS_Radio=Radio\n"
                            "IDS_PHONE_LIST=Phone\n"
                            "IDS_ZDC1200CONTACT=Zdc\n"
                            "IDS_DMREMERGENCY=Alarm\n"
                            "IDS_EMERGENCY=Emergency\n"
                            "IDS_2TSYSTEM=Two\n"
                            "IDS_5TSTATUS=Status\n");
        // Open returning anything but 1 stops the test, as the default names come from these keys.
        ASSERT_EQ(g_Setting.LangReader.Open((dir_ / "lang.lng").string()), 1);
        savedCapacity_ = g_Setting.nLContactCapacity;
        g_Setting.nLContactCapacity = kLocalContactMax;
    }
    void TearDown() override {
        g_Setting.LangReader.Close();
        g_Setting.nLContactCapacity = savedCapacity_;
    }

    test::TempDir dir_;
    int savedCapacity_ = 0;
    CDMRDoc doc;
};

std::string zone(int n) {
    return kZoneText + " " + std::to_string(n);
}

// With count 6, zone 4 emptied takes its own number, place plus one: 5.
TEST_F(DefaultNames, AZoneTakesItsOwnNumberFirst) {
    *doc.at(kZoneCountAt) = 6;
    doc.SetZoneName(4, "");
    EXPECT_EQ(doc.GetZoneName(4), zone(5));
}

// 5 is held by zone 1, so the search runs from 1: zone 0 holds 1, and 2 is free.
TEST_F(DefaultNames, WhenItsOwnNumberIsTakenTheLowestFreeNumberFromOneIsUsed) {
    *doc.at(kZoneCountAt) = 6;
    doc.SetZoneName(1, zone(5));
    doc.SetZoneName(0, zone(1));
    doc.SetZoneName(4, "");
    EXPECT_EQ(doc.GetZoneName(4), zone(2));
}

// Place 4's own number 5 and the numbers 1 and 2 are taken; no lookalike equals zone(3), so 3
// stays free, and only once zone 3 holds exactly zone(3) does 4 come next.
TEST_F(DefaultNames, OnlyExactlyTheCandidateTextCountsAsTaken) {
    *doc.at(kZoneCountAt) = 5;
    doc.SetZoneName(0, zone(5));
    doc.SetZoneName(1, zone(1));
    doc.SetZoneName(2, zone(2));
    for (const std::string& lookalike : {kZoneText + " 03", zone(3) + "x", kZoneText + "3",
                                         kZoneText + "  3", std::string(" 3")}) {
        doc.SetZoneName(3, lookalike);
        doc.SetZoneName(4, "");
        EXPECT_EQ(doc.GetZoneName(4), zone(3)) << lookalike;
    }
    doc.SetZoneName(3, zone(3));
    doc.SetZoneName(4, "");
    EXPECT_EQ(doc.GetZoneName(4), zone(4));
}

// With count 2 only places 0 and 1 are compared, so the zone(1) at place 5 does not stop place 0
// taking 1.
TEST_F(DefaultNames, EntriesBeyondTheCountAreNotCompared) {
    *doc.at(kZoneCountAt) = 2;
    doc.SetZoneName(5, zone(1));  // a leftover name beyond the count
    doc.SetZoneName(1, zone(2));
    doc.SetZoneName(0, "");
    EXPECT_EQ(doc.GetZoneName(0), zone(1));
}

TEST_F(DefaultNames, TheZoneCountIsRepairedOnTheWay) {
    *doc.at(kZoneCountAt) = 0;
    doc.SetZoneName(0, "");
    EXPECT_EQ(*doc.at(kZoneCountAt), 1);
}

// Place 2 gets Scan1 rather than its own number 3, and the number follows the key text directly.
TEST_F(DefaultNames, ScanListsHaveNoBlankBeforeTheNumber) {
    *doc.at(kScanListCountAt) = 3;
    doc.SetScanListName(2, "");
    EXPECT_EQ(doc.GetScanListName(2), "Scan1");
}

// With count 2 both candidates are taken, so place 5 stores Radio 2 again; place 3's own number 4
// is held by place 4 and 1 to 3 are taken, so it stores Local 3 a second time.
TEST_F(DefaultNames, WhenEveryCandidateIsTakenTheLastOneIsStoredTwice) {
    // DMR IDs try the numbers 1 to the ID count only.
    *doc.at(kDmrIdCountAt) = 2;
    doc.SetDmrIdName(0, "Radio 1");
    doc.SetDmrIdName(1, "Radio 2");
    doc.SetDmrIdName(5, "");
    EXPECT_EQ(doc.GetDmrIdName(5), "Radio 2");

    // Local contacts try their own number, then 1 to the radio's capacity.
    g_Setting.nLContactCapacity = 3;
    setU32le(doc.at(kLocalContactCountAt), 5);
    for (int i : {0, 1, 2, 4}) doc.SetLocalContactName(i, "Local " + std::to_string(i + 1));
    doc.SetLocalContactName(4, "Local 4");
    doc.SetLocalContactName(3, "");
    EXPECT_EQ(doc.GetLocalContactName(3), "Local 3");
}

// Place 9's own number 10 is free and kept though the capacity is 3.
TEST_F(DefaultNames, ALocalContactKeepsItsOwnNumberEvenAboveTheBound) {
    g_Setting.nLContactCapacity = 3;
    setU32le(doc.at(kLocalContactCountAt), 10);
    doc.SetLocalContactName(9, "");
    EXPECT_EQ(doc.GetLocalContactName(9), "Local 10");
}

// The count of 600'000 becomes 0 before the search, so the Local 2 at place 0 is not compared and
// place 1 keeps its own number 2.
TEST_F(DefaultNames, ALocalContactCountTheImageCannotHoldEmptiesTheListFirst) {
    setU32le(doc.at(kLocalContactCountAt), 600'000);
    doc.SetLocalContactName(0, "Local 2");
    doc.SetLocalContactName(1, "");
    EXPECT_EQ(doc.GetLocalContactName(1), "Local 2");  // nothing left to compare with
    EXPECT_EQ(u32le(doc.at(kLocalContactCountAt)), 0u);
}

// Slot usage picks what is compared: the Contact 1 in free slot 5 is ignored and the Contact 2 in
// used slot 700 counts; once slot 5 is used and 1 and 2 are taken, it gets 3.
TEST_F(DefaultNames, DmrContactsCompareEveryUsedSlotAndNothingElse) {
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    doc.setDmrContactSlotUsed(0, true);
    doc.setDmrContactSlotUsed(700, true);
    doc.SetDmrContactName(5, "Contact 1");    // a free slot: ignored
    doc.SetDmrContactName(700, "Contact 2");  // used, far beyond the count of 2
    doc.SetDmrContactName(0, "");
    EXPECT_EQ(doc.GetDmrContactName(0), "Contact 1");
    doc.SetDmrContactName(0, "Contact 1");
    doc.setDmrContactSlotUsed(5, true);
    doc.SetDmrContactName(5, "");
    EXPECT_EQ(doc.GetDmrContactName(5), "Contact 3");
}

// The count of 1 does not limit the compare: Alarm 1 at place 7 is taken, so place 0 gets 2.
TEST_F(DefaultNames, DmrEmergencySystemsCompareAllEightWhateverTheirCount) {
    *doc.at(kDmrEmergencyCountAt) = 1;
    doc.SetDmrEmergencyName(7, "Alarm 1");
    doc.SetDmrEmergencyName(0, "");
    EXPECT_EQ(doc.GetDmrEmergencyName(0), "Alarm 2");
}

// With no bit set in the used map nothing is compared; once the map byte is 0x03 the Group 1 at
// place 1 counts and place 0 gets 2.
TEST_F(DefaultNames, AnRxGroupListWithNoListsTakesTheFirstCandidate) {
    doc.SetRxGroupListName(1, "Group 1");
    doc.SetRxGroupListName(0, "");
    EXPECT_EQ(doc.GetRxGroupListName(0), "Group 1");
    *doc.at(kRxGroupUsedMapAt) = 0x03;
    doc.SetRxGroupListName(0, "");
    EXPECT_EQ(doc.GetRxGroupListName(0), "Group 2");
}

// A stored count of 0 compares nothing, so Two 1 at place 1 does not stop place 0 taking 1.
TEST_F(DefaultNames, ARawCountOfZeroComparesNothing) {
    *doc.at(kTwoToneSystemCountAt) = 0;
    doc.SetTwoToneSystemName(1, "Two 1");
    doc.SetTwoToneSystemName(0, "");
    EXPECT_EQ(doc.GetTwoToneSystemName(0), "Two 1");
}

// Place i holds Phone i+2, so only 1 is free; the stored 200 is left as it was, while a stored 0
// is written back as 1.
TEST_F(DefaultNames, ThePhoneListComparesOnlyTheEntriesItsBlockHolds) {
    *doc.at(kPhoneListCountAt) = 200;  // used as 74
    for (int i = 0; i < kPhoneListCapacity; ++i)
        doc.SetPhoneEntryName(i, "Phone " + std::to_string(i + 2));
    doc.SetPhoneEntryName(5, "");
    EXPECT_EQ(doc.GetPhoneEntryName(5), "Phone 1");
    EXPECT_EQ(*doc.at(kPhoneListCountAt), 200);

    *doc.at(kPhoneListCountAt) = 0;  // read as 1 and repaired
    doc.SetPhoneEntryName(0, "");
    EXPECT_EQ(doc.GetPhoneEntryName(0), "Phone 1");
    EXPECT_EQ(*doc.at(kPhoneListCountAt), 1);
}

// Place 2's own number 3 lies beyond candidates 1 and 2, both taken, so Key 2 is stored twice.
TEST_F(DefaultNames, EncryptionKeysTryNumbersUpToTheKeyCount) {
    set(doc.listRecord(ListId::EncryptKeys, 1), EncryptKeyRecord::KeyId, 9);
    doc.SetEncryptKeyName(0, "Key 1");
    doc.SetEncryptKeyName(1, "Key 2");
    doc.SetEncryptKeyName(2, "");  // the key count is 2: candidates 1 and 2 only
    EXPECT_EQ(doc.GetEncryptKeyName(2), "Key 2");
}

// The count 999 is set to 1 first, so the Zdc 1 at contact 3 is not compared.
TEST_F(DefaultNames, AZdc1200ContactCountOutOfRangeIsRepairedFirst) {
    setU16le(doc.at(kZdc1200ContactCountAt), 999);
    doc.SetZdc1200ContactName(3, "Zdc 1");
    doc.SetZdc1200ContactName(0, "");
    EXPECT_EQ(doc.GetZdc1200ContactName(0), "Zdc 1");  // the count is now 1: only contact 0
    EXPECT_EQ(u16le(doc.at(kZdc1200ContactCountAt)), 1u);
}

// Place 2 takes Emergency 3 though place 0 already holds it.
TEST_F(DefaultNames, AnalogEmergencySystemsTakeTheirOwnNumberWithoutASearch) {
    doc.SetEmergencyName(0, "Emergency 3");
    doc.SetEmergencyName(2, "");
    EXPECT_EQ(doc.GetEmergencyName(2), "Emergency 3");
}

// A name of 0xFF bytes reads empty, so the getter writes Emergency 2 into the 16-byte field and
// leaves the byte after it; a full 16-byte name instead gets a zero in that byte.
TEST_F(DefaultNames, GettingAnEmptyAnalogEmergencyNameStoresTheDefault) {
    std::uint8_t* rec = doc.listRecord(ListId::AnalogEmergencySystems, 1);
    std::memset(rec, 0xFF, 17);
    EXPECT_EQ(doc.GetEmergencyName(1), "Emergency 2");
    EXPECT_EQ(GetFixedText(16, rec), "Emergency 2");
    EXPECT_EQ(get(rec, AnalogEmergencySystem::NameEnd), 0xFF);  // not touched on that path

    std::memset(rec, 'N', 17);  // a full 16-byte name: the byte after it ends it
    EXPECT_EQ(doc.GetEmergencyName(1), std::string(16, 'N'));
    EXPECT_EQ(get(rec, AnalogEmergencySystem::NameEnd), 0);
}

// The default text is stored with its length, 9 for Message 1.
TEST_F(DefaultNames, AnEmptiedQuickTextTakesADefaultTextAndItsLength) {
    *doc.at(kQuickTextCountAt) = 5;
    doc.SetQuickText(2, "");
    EXPECT_EQ(doc.GetQuickText(2), "Message 1");
    EXPECT_EQ(get(doc.listRecord(ListId::QuickTexts, 2), QuickTextRecord::Length), 9);
}

// Length 9 makes place 0 read as Message 1, so place 2 takes 2.
TEST_F(DefaultNames, QuickTextsCompareTheTextTheirLengthBytesShow) {
    *doc.at(kQuickTextCountAt) = 3;
    doc.SetQuickText(0, "Message 12");
    set(doc.listRecord(ListId::QuickTexts, 0), QuickTextRecord::Length, 9);  // shows "Message 1"
    doc.SetQuickText(2, "");
    EXPECT_EQ(doc.GetQuickText(2), "Message 2");
}

// --- names without defaults ----------------------------------------------------------------

TEST(ListNames, ANameIsCutAfterTheLastWholeCharacterThatFits) {
    // The two-byte character after fifteen 'a's does not fit whole, so it is dropped and a zero
    // goes to byte 15 over the 0x5A fill.
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::Zones, 3);
    std::memset(rec, 0x5A, ZoneRecord::Name.width);
    const std::string text = std::string(15, 'a') + "\xC7\xF8";
    doc.SetZoneName(3, text);
    EXPECT_EQ(doc.GetZoneName(3), std::string(15, 'a'));
    EXPECT_EQ(rec[15], 0);
}

// 200 characters keep 128 with length 128 and record 1 untouched; 127 plus a two-byte character
// would need 129, so the character goes and the length is 127.
TEST(ListNames, AQuickTextStoresTheLengthItKept) {
    CDMRDoc doc;
    doc.SetQuickText(0, std::string(200, 'q'));
    EXPECT_EQ(get(doc.listRecord(ListId::QuickTexts, 0), QuickTextRecord::Length), 128);
    EXPECT_EQ(doc.GetQuickText(0), std::string(128, 'q'));
    EXPECT_EQ(doc.listRecord(ListId::QuickTexts, 1)[0], 0);  // the next record untouched

    // A double-byte character that would not fit whole is left out of text and length.
    doc.SetQuickText(0, std::string(127, 'q') + "\xC7\xF8");
    EXPECT_EQ(get(doc.listRecord(ListId::QuickTexts, 0), QuickTextRecord::Length), 127);
    EXPECT_EQ(doc.GetQuickText(0), std::string(127, 'q'));
}

// A length byte of 200 reads as 128 characters from byte 1, ending before the x's at byte 129.
TEST(ListNames, AQuickTextLengthAbove128ReadsAs128) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::QuickTexts, 4);
    rec[0] = 200;
    std::memset(rec + 1, 't', 128);
    std::memset(rec + 129, 'x', 8);  // the next record must not show
    EXPECT_EQ(doc.GetQuickText(4), std::string(128, 't'));
}

// Personalities have no name field, so setting a name writes nothing to byte 0 and reading gives
// empty text.
TEST(ListNames, ListsWithoutANameFieldStoreNothing) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::Personalities, 0);
    doc.setListName(ListId::Personalities, 0, "name");
    EXPECT_EQ(rec[0], 0);
    EXPECT_EQ(doc.listName(ListId::Personalities, 0), "");
}

}  // namespace
