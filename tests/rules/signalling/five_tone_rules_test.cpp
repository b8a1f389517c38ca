// The 5-tone lists as their pages edit them: counts, Add and Delete with the renumbering of
// every reference, the repairs of showing an entry, and the stores of drop-downs, check
// boxes and code texts.

#include "rules/signalling/five_tone_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/encodings.h"
#include "image/list_edit.h"
#include "image/list_settings_records.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

namespace ft = five_tone;

// Each test works on the fixture's `doc` image through `byteAt` and the list helpers, so a count
// is set by writing its single byte before the list functions read it.
class FiveToneRulesTest : public ChannelGroupTest {
  protected:
    std::uint8_t* rec(ListId list, int i) { return doc.listRecord(list, i); }
    // The count is written as one byte, so only 0 to 255 can be set; the tests use at most 250,
    // which lies above every capacity tested here.
    void setCount(std::uint32_t at, int n) { byteAt(at) = static_cast<std::uint8_t>(n); }
    std::string code(const std::uint8_t* field, std::size_t width) {
        return Format5ToneCode(field, width);
    }
    // A snapshot of the whole image from address 0, taken before an edit and compared afterwards
    // with firstChangeOutside.
    std::vector<std::uint8_t> imageCopy() {
        return std::vector<std::uint8_t>(doc.at(0), doc.at(0) + IMAGE_SIZE);
    }
    // The first byte where the image differs from `before`, leaving out the count byte at
    // `countAt` and the bytes from `from` up to `to`; -1 when there is none.
    long firstChangeOutside(const std::vector<std::uint8_t>& before, std::uint32_t countAt,
                            std::uint32_t from, std::uint32_t to) {
        const std::uint8_t* now = doc.at(0);
        auto it = before.begin();
        while (true) {
            // The live image is indexed at the same offset as `it`, so both ranges stay aligned
            // after each restart.
            auto [a, b] = std::mismatch(it, before.end(), now + (it - before.begin()));
            if (a == before.end()) return -1;
            const auto i = static_cast<std::uint32_t>(a - before.begin());
            // A difference at the count byte or inside [from, to) is stepped over by restarting
            // one byte past it; with countAt 0 and an empty range, as in the code-system test,
            // only byte 0 is ignored.
            if (i != countAt && (i < from || i >= to)) return i;
            it = a + 1;
        }
    }
};

// --- counts, Add and Delete -------------------------------------------------------------------

struct CountCase {
    // The list under test, the image address of its one-byte count, and the most entries listCount
    // reports for it.
    ListId list;
    std::uint32_t countAt;
    int capacity;
};

// Names each case by its list in gtest output.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << listSpec(c.list).name;
}

class FiveToneCountTest : public FiveToneRulesTest,
                          public ::testing::WithParamInterface<CountCase> {};

// The count byte goes from 0 to 250, so both edges are covered: an empty list with nothing to
// delete, and a stored count above the capacity, which reads as the capacity.
TEST_P(FiveToneCountTest, NoEntryAtZeroAndTheCapacityAboveIt) {
    const CountCase c = GetParam();
    setCount(c.countAt, 0);
    EXPECT_EQ(doc.listCount(c.list), 0);
    EXPECT_FALSE(deleteListEntry(doc, c.list, 0));

    const auto before = imageCopy();
    // Add on an empty list returns the index of the new entry.
    ASSERT_EQ(addListEntry(doc, c.list), 0) << "Add makes entry 0";
    // The new record's image offset bounds the only region, apart from the count, that Add may
    // change.
    const auto first = static_cast<std::uint32_t>(rec(c.list, 0) - doc.at(0));
    EXPECT_EQ(firstChangeOutside(before, c.countAt, first, first + listSpec(c.list).recordSize), -1)
        << "nothing outside the new entry and the count";
    EXPECT_EQ(byteAt(c.countAt), 1);

    // 250 lies above every capacity listed below, so listCount reports the capacity while the byte
    // keeps 250.
    setCount(c.countAt, 250);
    EXPECT_EQ(doc.listCount(c.list), c.capacity);
    EXPECT_FALSE(addListEntry(doc, c.list)) << "full";
    EXPECT_EQ(byteAt(c.countAt), 250) << "the stored count is not rewritten";
    // The delete counts from the capacity and not from the stored 250: for sequences (32) deleting
    // entry 31 returns 30, the new last entry, and writes a count of 31.
    EXPECT_EQ(deleteListEntry(doc, c.list, c.capacity - 1), c.capacity - 2);
    EXPECT_EQ(byteAt(c.countAt), c.capacity - 1);
}

// Each list with its count address and capacity; test names come from the list names.
INSTANTIATE_TEST_SUITE_P(
    Lists, FiveToneCountTest,
    ::testing::Values(CountCase{ListId::FiveToneCodeSystems, kFiveToneCodeSystemCountAt, 8},
                      CountCase{ListId::FiveToneUserSystems, kFiveToneUserSystemCountAt, 2},
                      CountCase{ListId::FiveToneSequences, kFiveToneSequenceCountAt, 32},
                      CountCase{ListId::FiveToneTelegrams, kFiveToneTelegramCountAt, 32},
                      CountCase{ListId::FiveToneDecodes, kFiveToneDecodeCountAt, 16},
                      CountCase{ListId::FiveToneAutoAcks, kFiveToneAutoAckCountAt, 16},
                      CountCase{ListId::Personalities, kPersonalityCountAt, 64},
                      CountCase{ListId::FiveToneContacts, kFiveToneContactCountAt, 200},
                      CountCase{ListId::FiveToneStatus, kFiveToneStatusCountAt, 200}),
    [](const auto& info) { return caseName(listSpec(info.param.list).name); });

// Add sets some bytes of the new record and leaves the rest as found, so each record is first
// filled with marker bytes to show which bytes Add writes.
TEST_F(FiveToneRulesTest, AddKeepsTheBytesNoFieldNames) {
    setCount(kFiveToneCodeSystemCountAt, 1);
    // Byte 3 is prefilled to show it survives Add; byte 0's 7 is overwritten to 0.
    rec(ListId::FiveToneCodeSystems, 1)[3] = 0x5A;
    rec(ListId::FiveToneCodeSystems, 1)[0] = 7;
    ASSERT_EQ(addListEntry(doc, ListId::FiveToneCodeSystems), 1);
    const std::uint8_t* cs = rec(ListId::FiveToneCodeSystems, 1);
    EXPECT_EQ((std::vector<int>{cs[0], cs[1], cs[2], cs[3]}), (std::vector<int>{0, 14, 10, 0x5A}));

    setCount(kFiveToneTelegramCountAt, 1);
    std::uint8_t* t = rec(ListId::FiveToneTelegrams, 1);
    // All eight telegram bytes start at 0xFF; afterwards bytes 0 to 5 hold 1, 0, 0, 10, 0xF0, 0
    // and bytes 6 and 7 keep 0xFF.
    for (int k = 0; k < 8; ++k) t[k] = 0xFF;
    ASSERT_EQ(addListEntry(doc, ListId::FiveToneTelegrams), 1);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]}),
              (std::vector<int>{1, 0, 0, 10, 0xF0, 0, 0xFF, 0xFF}));

    setCount(kFiveToneAutoAckCountAt, 1);
    std::uint8_t* a = rec(ListId::FiveToneAutoAcks, 1);
    // Bytes 0 to 2 are written to 0, 0, 0xFE, and byte 3 keeps 0xFF.
    for (int k = 0; k < 4; ++k) a[k] = 0xFF;
    ASSERT_EQ(addListEntry(doc, ListId::FiveToneAutoAcks), 1);
    EXPECT_EQ((std::vector<int>{a[0], a[1], a[2], a[3]}), (std::vector<int>{0, 0, 0xFE, 0xFF}));

    setCount(kFiveToneUserSystemCountAt, 1);
    std::uint8_t* u = rec(ListId::FiveToneUserSystems, 1);
    u[1] = 0x11;
    ASSERT_EQ(addListEntry(doc, ListId::FiveToneUserSystems), 1);
    EXPECT_EQ(u[0], 7);
    EXPECT_EQ(u[1], 0x11);
    // Sixteen little-endian tone words start at offset 4; the sixteenth is at 4 + 2 * 15 = 34.
    EXPECT_EQ(u16le(u + 4), 815);
    EXPECT_EQ(u16le(u + 4 + 2 * 15), 2750);
}

// --- code systems -----------------------------------------------------------------------------

TEST_F(FiveToneRulesTest, TypeNineOnlyWithTwoUserSystems) {
    // The number of type entries depends on the user-system count: 10 entries with two user
    // systems and 9 with one, so a stored type 9 is kept only while two exist.
    setCount(kFiveToneCodeSystemCountAt, 2);
    rec(ListId::FiveToneCodeSystems, 0)[0] = 9;
    rec(ListId::FiveToneCodeSystems, 1)[0] = 8;
    setCount(kFiveToneUserSystemCountAt, 2);
    EXPECT_EQ(codeSystemTypeEntries(doc), 10);
    showCodeSystemRepairs(doc);
    EXPECT_EQ(showPick(rec(ListId::FiveToneCodeSystems, 0), ft::kCodeSystemType), 9);

    setCount(kFiveToneUserSystemCountAt, 1);
    EXPECT_EQ(codeSystemTypeEntries(doc), 9);
    // With one user system, the repair resets record 0's type 9 to 0 and leaves record 1's type 8
    // alone.
    showCodeSystemRepairs(doc);
    EXPECT_EQ(showPick(rec(ListId::FiveToneCodeSystems, 0), ft::kCodeSystemType), 0);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 0)[0], 0);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 1)[0], 8);
}

// showPick returns a drop-down position, which can differ from the byte: a tone duration stored as
// 1 shows position 5 and is rewritten to 7, and a first telegram sequence of 40 shows 0 and is
// rewritten to 1.
TEST_F(FiveToneRulesTest, ShowingRepairsAndCommitsFallBack) {
    struct Case {
        PickRule rule;
        // stored is the byte before the show, shows is the position returned, written is the byte
        // after; -1 means no position.
        int stored, shows, written;
    };
    const Case cases[] = {
        {ft::kRepeatTone, 16, 14, 14},      {ft::kGroupTone, 16, 10, 10},
        {ft::kCodeSystemType, 12, 0, 0},    {ft::kToneDuration, 1, 5, 7},
        {ft::kTelegramFirst, 40, 0, 1},     {ft::kTelegramSecond, 33, 0, 0},
        {ft::kAutoAckTelegram, 32, 0, 0},   {ft::kDecodeType, 7, 0, 0},
        {ft::kKeyUpTelegram, 0, 0, 1},      {ft::kDeKeyTelegram, 40, 0, 0},
        {ft::kKeyUpMode, 3, 1, 1},          {ft::kSequencePretime, 14, 0, 14},
        {ft::kSequenceTimeout, 0, -1, 0},  // no entry, nothing repaired
        {ft::kAutoAckTelegram, 20, 20, 20},
    };
    for (const Case& c : cases) {
        // A fresh zeroed buffer per case, with the record at its start so rule.offset indexes the
        // byte directly; showPick gets no list counts, so an auto-acknowledge telegram of 20 stays
        // while 32 becomes 0.
        std::vector<std::uint8_t> buffer(0x30000);
        std::uint8_t* record = buffer.data();
        const std::uint32_t at = c.rule.offset;
        record[at] = static_cast<std::uint8_t>(c.stored);
        EXPECT_EQ(showPick(record, c.rule), c.shows) << "offset " << at << " stored " << c.stored;
        EXPECT_EQ(record[at], c.written) << "offset " << at << " stored " << c.stored;
        // The value written by the first show must show the same position again, so repeated shows
        // do not drift.
        EXPECT_EQ(showPick(record, c.rule), c.shows) << "a second show changes nothing";
    }
}

// storePick turns a position into a byte: a first telegram sequence at position 0 stores 1, and a
// sequence pretime at 241 stores 255; -1, no selection, stores nothing for some rules and writes a
// default for others, such as a hold of 10 or a tone duration of 7.
TEST_F(FiveToneRulesTest, StoresOfListPositions) {
    struct Case {
        PickRule rule;
        int position;
        int stored;  // -1: nothing stored (the byte keeps 0xAB)
    };
    const Case cases[] = {
        {ft::kSequencePretime, 241, 255},                                  // "2550"
        {ft::kSequencePretime, -1, -1},   {ft::kSequenceFirstTone, 0, 0},  // "IDS_Close"
        {ft::kSequenceFirstTone, 3, 3},                                    // "30"
        {ft::kTelegramFirst, -1, -1},  // the first sequence has no "none"
        {ft::kTelegramFirst, 0, 1},       {ft::kTelegramSecond, 0, 0},
        {ft::kTelegramSecond, -1, 0},     {ft::kTelegramHold, 255, 255},
        {ft::kTelegramHold, -1, 10},      {ft::kAutoAckDelay, 0, 0},         // "IDS_Close"
        {ft::kAutoAckDelay, 5, 5},                                           // "100"
        {ft::kAutoAckDelay, 255, 255},    {ft::kSequenceTimeout, 254, 255},  // "5100"
        {ft::kSequenceTimeout, -1, -1},   {ft::kCarrierDetectWait, 0, 0},
        {ft::kCarrierDetectWait, 1, 1},   {ft::kAckExpectedDuration, 0, 1},
        {ft::kTelegramRepeatTimes, 0, 1}, {ft::kKeyUpMode, -1, 1},
        {ft::kKeyUpTelegram, -1, 1},      {ft::kDeKeyTelegram, -1, 0},
        {ft::kRepeatTone, -1, 14},        {ft::kGroupTone, -1, 10},
        {ft::kToneDuration, 253, 255},    {ft::kToneDuration, -1, 7},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> buffer(0x30000);
        std::uint8_t* record = buffer.data();
        // 0xAB marks the byte so a store of nothing can be told apart from a stored 0.
        record[c.rule.offset] = 0xAB;
        storePick(record, c.rule, c.position);
        EXPECT_EQ(record[c.rule.offset], c.stored < 0 ? 0xAB : c.stored)
            << "offset " << c.rule.offset << " position " << c.position;
    }
}

// The acknowledge-expected pick and the repeat bit share byte 4: position 5 turns 0xF8 into 0xFD,
// and clearing repeat removes bit 3 (0xFD to 0xF5) without changing the pick.
TEST_F(FiveToneRulesTest, AcknowledgeExpectedKeepsTheOtherBits) {
    std::uint8_t t[8] = {1, 0, 0, 10, 0xF8, 0, 0, 0};
    storePick(t, ft::kTelegramAckExpected, 5);
    EXPECT_EQ(t[4], 0xFD);
    storeBit(t, ft::kTelegramRepeat, false);
    EXPECT_EQ(t[4], 0xF5);
    EXPECT_EQ(showPick(t, ft::kTelegramAckExpected), 5);
}

// Deleting code system 2 of 0 to 4 must renumber every list that refers to code systems:
// references 0 and 1 stay, the deleted 2 becomes 0, and 3 and 4 drop to 2 and 3.
TEST_F(FiveToneRulesTest, DeletingCodeSystemThreeOfFiveRenumbersEveryReference) {
    setCount(kFiveToneCodeSystemCountAt, 5);
    // Byte 1 tags each code-system record with its old index, so the move-down can be seen after
    // the delete.
    for (int i = 0; i < 5; ++i) rec(ListId::FiveToneCodeSystems, i)[1] = std::uint8_t(i);
    struct Referrer {
        ListId list;
        std::uint32_t countAt;
        Field<U8> field;
    };
    const Referrer referrers[] = {
        {ListId::FiveToneSequences, kFiveToneSequenceCountAt, FiveToneSequenceRecord::CodeSystem},
        {ListId::FiveToneTelegrams, kFiveToneTelegramCountAt,
         FiveToneTelegramRecord::CodeSystemType},
        {ListId::FiveToneDecodes, kFiveToneDecodeCountAt, FiveToneDecodeRecord::CodeSystem},
        {ListId::Personalities, kPersonalityCountAt, PersonalityRecord::CodeSystem},
    };
    for (const Referrer& r : referrers) {
        setCount(r.countAt, 5);
        for (int i = 0; i < 5; ++i) set(rec(r.list, i), r.field, std::uint8_t(i));
        rec(r.list, 0)[0x00] = 1;  // a telegram's first sequence, a personality's key-up mode
    }
    setCount(kFiveToneSequenceCountAt, 5);
    // The delete returns 2, the entry to show next, which now holds old code system 3.
    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneCodeSystems, 2), 2);
    EXPECT_EQ(byteAt(kFiveToneCodeSystemCountAt), 4);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 2)[1], 3) << "code system 4 moved down";
    for (const Referrer& r : referrers) {
        std::vector<int> got;
        for (int i = 0; i < 5; ++i) got.push_back(get(rec(r.list, i), r.field));
        EXPECT_EQ(got, (std::vector<int>{0, 1, 0, 2, 3})) << listSpec(r.list).name;
    }
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::FiveToneCodeSystems], 8) << "at rest";

    // With every marker at rest, repeated shows leave the references where they are; one
    // above the capacity becomes 0 once.
    set(rec(ListId::FiveToneSequences, 4), FiveToneSequenceRecord::CodeSystem, 200);
    // Three whole-image validations stand in for repeated shows: the out-of-range 200 becomes 0 on
    // the first pass and the other references must stay as the delete left them.
    for (int pass = 0; pass < 3; ++pass) doc.ValidateImage();
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(get(rec(ListId::FiveToneSequences, i), FiveToneSequenceRecord::CodeSystem));
    EXPECT_EQ(got, (std::vector<int>{0, 1, 0, 2, 0}));
    // After the passes settle, a further run of every fix must leave the image unchanged, byte 0
    // aside.
    const auto settled = imageCopy();
    doc.FixFiveToneSequenceCodeSystems();
    doc.FixFiveToneTelegramReferences();
    doc.FixPersonalityReferences();
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(firstChangeOutside(settled, 0, 0, 0), -1) << "no drift on repeated shows";
}

// With three entries, deleting index 2 returns 1, the new last entry.
TEST_F(FiveToneRulesTest, DeletingTheLastCodeSystemMakesTheNewLastCurrent) {
    setCount(kFiveToneCodeSystemCountAt, 3);
    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneCodeSystems, 2), 1);
    EXPECT_EQ(byteAt(kFiveToneCodeSystemCountAt), 2);
}

// --- user tone systems ------------------------------------------------------------------------

TEST_F(FiveToneRulesTest, ToneFrequencyTexts) {
    // Typed frequencies are parsed and kept inside 310 to 3000: "5000" stores 3000, "12", "" and
    // "-5" store 310, and " 2000x" reads as 2000 despite the space and the trailing letter.
    setCount(kFiveToneUserSystemCountAt, 1);
    const std::pair<const char*, int> cases[] = {
        {"5000", 3000}, {"12", 310}, {"", 310}, {"1500", 1500}, {" 2000x", 2000}, {"-5", 310},
    };
    for (auto [text, hz] : cases) {
        storeUserToneFrequency(doc, 0, 3, text);
        EXPECT_EQ(showUserToneFrequency(doc, 0, 3), hz) << '"' << text << '"';
    }
    // A raw 9000 written straight into tone 0 is clamped when shown, and the clamped value is
    // stored back.
    setU16le(rec(ListId::FiveToneUserSystems, 0) + 4, 9000);
    EXPECT_EQ(showUserToneFrequency(doc, 0, 0), 3000);
    EXPECT_EQ(u16le(rec(ListId::FiveToneUserSystems, 0) + 4), 3000) << "written back";
}

TEST_F(FiveToneRulesTest, FirstStandardForSystemTwoWritesRecordOneOnly) {
    setCount(kFiveToneUserSystemCountAt, 2);
    // Record 0 is initialised and its first 36 bytes, the header and the sixteen tone words, are
    // kept to prove that applying a standard to system index 1 leaves them alone.
    initFiveToneUserSystem(doc, 0);
    const std::vector<std::uint8_t> first(rec(ListId::FiveToneUserSystems, 0),
                                          rec(ListId::FiveToneUserSystems, 0) + 36);
    // The standard fills record 1 only: byte 0 becomes 7 and the sixteen words take the table
    // below.
    doc.ApplyFiveToneStandard(0, 1);
    const std::uint8_t* u = rec(ListId::FiveToneUserSystems, 1);
    EXPECT_EQ(u[0], 7);
    const int expected[16] = {2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830,
                              2000, 2200, 2800, 810,  970,  885,  2600, 930};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(u16le(u + 4 + 2 * k), expected[k]) << k;
    EXPECT_TRUE(std::equal(first.begin(), first.end(), rec(ListId::FiveToneUserSystems, 0)));
}

// Deleting user system 0 moves record 1 (tagged 33) down and leaves one user system, so both code
// systems of type 9 fall back to 0 while type 8 stays.
TEST_F(FiveToneRulesTest, DeletingUserSystemOneMovesTwoAndDropsTypeNine) {
    setCount(kFiveToneUserSystemCountAt, 2);
    rec(ListId::FiveToneUserSystems, 1)[0] = 33;
    setCount(kFiveToneCodeSystemCountAt, 3);
    const int types[] = {9, 8, 9};
    for (int i = 0; i < 3; ++i) rec(ListId::FiveToneCodeSystems, i)[0] = std::uint8_t(types[i]);
    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneUserSystems, 0), 0);
    EXPECT_EQ(byteAt(kFiveToneUserSystemCountAt), 1);
    EXPECT_EQ(rec(ListId::FiveToneUserSystems, 0)[0], 33);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 0)[0], 0);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 1)[0], 8);
    EXPECT_EQ(rec(ListId::FiveToneCodeSystems, 2)[0], 0);
}

// --- sequences and their codes ----------------------------------------------------------------

TEST_F(FiveToneRulesTest, SequenceCodeTexts) {
    // Each case starts from "999"; a refused text keeps that code, an empty text stores the
    // default, and a 20-digit text is cut to 15 digits.
    struct Case {
        const char* text;
        bool stored;
        const char* shows;
    };
    const Case cases[] = {
        {"", true, "12345"},
        {"(A2)1", false, "999"},
        {"(A1)(A2)", true, "(A1)(A2)"},
        {"12345678901234567890", true, "123456789012345"},
        {"1(S1)(S2)R", true, "1(S1)(S2)R"},
        {"1S", false, "999"},
        {"(X1)", false, "999"},
    };
    setCount(kFiveToneSequenceCountAt, 1);
    for (const Case& c : cases) {
        // The code field of sequence 0 in the image, kSequenceCodeWidth bytes wide.
        std::uint8_t* field = sequenceCodeField(doc, 0);
        ASSERT_TRUE(Parse5ToneCode("999", field, kSequenceCodeWidth));
        EXPECT_EQ(
            storeFiveToneCodeText(field, kSequenceCodeWidth, c.text, ft::kDefaultSequenceCode),
            c.stored)
            << c.text;
        EXPECT_EQ(doc.GetFiveToneSequenceCodeText(0), c.shows) << c.text;
        // Even the over-long text leaves the field's final byte at 0.
        EXPECT_EQ(field[kSequenceCodeWidth - 1], 0) << "the last byte stays 0";
    }
}

// Telegram bytes 0 to 2 name sequences; deleting sequence index 1 lowers 3 and 4 to 2 and 3, turns
// a first sequence of 2 into 1 and a second of 2 into 0, and a second of 0 then clears the third.
TEST_F(FiveToneRulesTest, DeletingSequenceTwoOfFourRenumbersTelegrams) {
    setCount(kFiveToneSequenceCountAt, 4);
    setCount(kFiveToneTelegramCountAt, 3);
    const int telegrams[3][3] = {{2, 3, 4}, {1, 2, 4}, {4, 0, 3}};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            rec(ListId::FiveToneTelegrams, t)[k] = std::uint8_t(telegrams[t][k]);
    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneSequences, 1), 1);
    // Row 3 traced: {4, 0, 3} gives 3 for the first, the second stays 0, and the third, which the
    // delete would make 2, is cleared because no second sequence remains.
    const int expected[3][3] = {{1, 2, 3}, {1, 0, 0}, {3, 0, 0}};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rec(ListId::FiveToneTelegrams, t)[k], expected[t][k]) << t << "," << k;
}

// --- telegrams --------------------------------------------------------------------------------

TEST_F(FiveToneRulesTest, NoSecondSequenceClearsTheThird) {
    // Storing position 0 for the second sequence writes 0; the fix then clears the third and
    // replaces the first sequence's 40 with 1.
    setCount(kFiveToneTelegramCountAt, 1);
    std::uint8_t* t = rec(ListId::FiveToneTelegrams, 0);
    t[0] = 40;
    t[1] = 2;
    t[2] = 3;
    storePick(t, ft::kTelegramSecond, 0);
    doc.FixFiveToneTelegramReferences();
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[0], 1) << "a first sequence of 40 is 1";
}

// Deleting telegram index 2 renumbers auto-acknowledges, personalities' key-up and de-key
// telegrams and one-touch calls of mode 3; each reference to the deleted telegram gets its list's
// fallback and each higher one drops by one.
TEST_F(FiveToneRulesTest, DeletingTelegramThreeOfFiveRenumbersItsReferrers) {
    setCount(kFiveToneTelegramCountAt, 5);
    setCount(kFiveToneAutoAckCountAt, 3);
    // Auto-acknowledge byte 0 is a 0-based telegram position: 2 is the deleted one and becomes 0,
    // 4 becomes 3, 1 stays.
    const int acks[] = {2, 4, 1};  // positions
    for (int a = 0; a < 3; ++a) rec(ListId::FiveToneAutoAcks, a)[0] = std::uint8_t(acks[a]);
    setCount(kPersonalityCountAt, 3);
    // Key-up 3 names the deleted telegram and becomes 1, 5 becomes 4; de-key 3 becomes 0, 4
    // becomes 3, and 0 stays.
    const int keyUp[] = {3, 5, 2};
    const int deKey[] = {3, 4, 0};
    for (int p = 0; p < 3; ++p) {
        rec(ListId::Personalities, p)[2] = std::uint8_t(keyUp[p]);
        rec(ListId::Personalities, p)[3] = std::uint8_t(deKey[p]);
    }
    // One-touch entry 0 calls target 4 with mode 3 and ends on 3; entry 1 calls the deleted target
    // 2 and ends on 0.
    std::uint8_t* touch = doc.at(oneTouchAddress(0));
    set(touch, OneTouchEntry::CallMode, 3);
    set(touch, OneTouchEntry::Target, 4);
    std::uint8_t* touch2 = doc.at(oneTouchAddress(1));
    set(touch2, OneTouchEntry::CallMode, 3);
    set(touch2, OneTouchEntry::Target, 2);

    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneTelegrams, 2), 2);
    EXPECT_EQ(rec(ListId::FiveToneAutoAcks, 0)[0], 0);
    EXPECT_EQ(rec(ListId::FiveToneAutoAcks, 1)[0], 3);
    EXPECT_EQ(rec(ListId::FiveToneAutoAcks, 2)[0], 1);
    const int keyUpAfter[] = {1, 4, 2};
    const int deKeyAfter[] = {0, 3, 0};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rec(ListId::Personalities, p)[2], keyUpAfter[p]) << p;
        EXPECT_EQ(rec(ListId::Personalities, p)[3], deKeyAfter[p]) << p;
    }
    EXPECT_EQ(get(touch, OneTouchEntry::Target), 3);
    EXPECT_EQ(get(touch2, OneTouchEntry::Target), 0);
}

// With only two telegrams, a stored 20 survives both the fix and a show; compare the stored 32
// that a show turns to 0.
TEST_F(FiveToneRulesTest, AutoAckTelegramBeyondTheCountStays) {
    setCount(kFiveToneTelegramCountAt, 2);
    setCount(kFiveToneAutoAckCountAt, 1);
    rec(ListId::FiveToneAutoAcks, 0)[0] = 20;
    doc.FixFiveToneAutoAcks();
    EXPECT_EQ(showPick(rec(ListId::FiveToneAutoAcks, 0), ft::kAutoAckTelegram), 20);
    EXPECT_EQ(rec(ListId::FiveToneAutoAcks, 0)[0], 20);
}

// --- decode definitions -----------------------------------------------------------------------

class DecodeTest : public FiveToneRulesTest {
  protected:
    // One decode definition, freshly initialised, and four auto-acknowledge entries for it to
    // name.
    void SetUp() override {
        setCount(kFiveToneDecodeCountAt, 1);
        setCount(kFiveToneAutoAckCountAt, 4);
        doc.Init5ToneDecodeDefinition(0);
    }
    std::uint8_t* def() { return rec(ListId::FiveToneDecodes, 0); }
    // Sequence q of the definition is a 20-byte block starting at offset 4.
    std::uint8_t* seq(int q) { return def() + 4 + 20 * q; }
    // Each sequence's group-box mask is a 16-bit little-endian word at bytes 18 and 19 of its
    // block.
    int mask(int q) { return u16le(seq(q) + 18); }
};

// The type decides what the fix enforces: type 4 raises an auto-acknowledge of 0 to 1, and type 2
// clears the low two timer bits of byte 2.
TEST_F(DecodeTest, TypeRulesOnShow) {
    def()[0] = 4;
    def()[1] = 0;
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(def()[1], 1) << "type 4 always names an auto-acknowledge entry";

    def()[0] = 2;
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(def()[2] & 3, 0) << "timers off from type 2";
    const DecodeEnables e = decodeEnables(doc, 0);
    EXPECT_FALSE(e.timers);
    EXPECT_TRUE(e.autoAck);
    // Returning to type 0 does not set the timer bits again; it only enables their boxes.
    def()[0] = 0;
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(def()[2] & 3, 0) << "they stay off until checked";
    EXPECT_TRUE(decodeEnables(doc, 0).timers);
}

// Setting sequence 0's type to position 0 marks it unused; the fix then clears its mask and zeroes
// sequences 1 and 2, and the enables turn their controls and sequence 0's code off.
TEST_F(DecodeTest, UnusedFirstSequenceClearsItsMaskAndTheLaterSequences) {
    storeDecodeGroupBit(doc, 0, 0, 2, true);
    storePick(def(), ft::decodeSequenceType(0), 0);
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(mask(0), 0);
    EXPECT_EQ(seq(1)[0], 0);
    EXPECT_EQ(seq(2)[0], 0);
    const DecodeEnables e = decodeEnables(doc, 0);
    EXPECT_FALSE(e.sequenceType[1]);
    EXPECT_FALSE(e.sequenceType[2]);
    EXPECT_FALSE(e.code[0]);
    EXPECT_EQ(e.groupBoxes[0], 0);
}

// The mask keeps one bit per code digit: five set bits (0x1F) shrink to 0x07 once the code has
// three digits.
TEST_F(DecodeTest, GroupBoxesFollowTheCodeLength) {
    for (int i = 0; i < 5; ++i) storeDecodeGroupBit(doc, 0, 0, i, true);
    EXPECT_EQ(mask(0), 0x1F);
    ASSERT_TRUE(storeFiveToneCodeText(decodeCodeField(doc, 0, 0), kDecodeCodeWidth, "123",
                                      ft::kDefaultSequenceCode));
    doc.FixFiveToneDecodeDefinitions();
    EXPECT_EQ(mask(0), 0x07) << "bits 3 and 4 cleared";
    EXPECT_EQ(decodeEnables(doc, 0).groupBoxes[0], 3);

    ASSERT_TRUE(storeFiveToneCodeText(decodeCodeField(doc, 0, 0), kDecodeCodeWidth,
                                      "1234567890123456789", ft::kDefaultSequenceCode));
    // A 19-digit code counts as 16, so mask bits up to 15 become usable.
    EXPECT_EQ(doc.GetFiveToneDecodeCodeLength(0, 0), 16) << "at most 16 codes";
    storeDecodeGroupBit(doc, 0, 0, 8, true);  // box 6530
    // Bit 8 is bit 0 of the mask's second byte, 1 << 8 = 0x0100 stored little-endian.
    EXPECT_EQ(seq(0)[19], 0x01) << "the mask's second byte, bit 0";
}

// Byte 1 names an auto-acknowledge entry; deleting entry index 1 lowers higher references by one,
// and a reference to the deleted entry becomes 0, except under type 4, which takes 1.
TEST_F(DecodeTest, DeletingAutoAckTwoRenumbersDefinitionsByType) {
    struct Case {
        int type, ack, after;
    };
    const Case cases[] = {{0, 2, 0}, {4, 2, 1}, {1, 3, 2}, {4, 4, 3}, {0, 1, 1}, {3, 0, 0}};
    // Six definitions, one per case, each initialised before its type and reference are written.
    setCount(kFiveToneDecodeCountAt, std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        doc.Init5ToneDecodeDefinition(static_cast<int>(i));
        rec(ListId::FiveToneDecodes, static_cast<int>(i))[0] = std::uint8_t(cases[i].type);
        rec(ListId::FiveToneDecodes, static_cast<int>(i))[1] = std::uint8_t(cases[i].ack);
    }
    EXPECT_EQ(deleteListEntry(doc, ListId::FiveToneAutoAcks, 1), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rec(ListId::FiveToneDecodes, static_cast<int>(i))[1], cases[i].after)
            << "type " << cases[i].type << " entry " << cases[i].ack;
}

// --- personalities ----------------------------------------------------------------------------

TEST_F(FiveToneRulesTest, PersonalityDecoderBoxes) {
    // Byte 3 of each definition is its code system; with no box chosen, all four definitions up to
    // the decode count are offered (0x000F).
    setCount(kPersonalityCountAt, 1);
    doc.InitPersonality(0);
    setCount(kFiveToneDecodeCountAt, 4);
    const int systems[] = {1, 2, 1, 9};  // 9 reads as 0
    for (int d = 0; d < 4; ++d) rec(ListId::FiveToneDecodes, d)[3] = std::uint8_t(systems[d]);
    EXPECT_EQ(personalityDecoderEnables(doc, 0), 0x000F) << "nothing chosen: up to the count";

    std::uint8_t* p = rec(ListId::Personalities, 0);
    // The fix keeps bit 0 only: definition 1 uses code system 2, and bit 15 lies past the count of
    // four.
    setU16le(p + 14, 0x8003);  // definitions 0 and 1 (another system) and 15 (beyond the count)
    doc.FixPersonalityReferences();
    EXPECT_EQ(u16le(p + 14), 0x0001);
    // Definitions 0 and 2 share code system 1 and stay offered (0x0005); definition 3's 9 is
    // repaired to 0 and is not offered.
    EXPECT_EQ(personalityDecoderEnables(doc, 0), 0x0005);
    EXPECT_EQ(rec(ListId::FiveToneDecodes, 3)[3], 0) << "a code system above 7 is 0";

    // Setting bit 2 and clearing bit 0 leave 0x0004 in the word at offset 14.
    storePersonalityDecoderBit(doc, 0, 2, true);
    EXPECT_TRUE(personalityDecoderBit(doc, 0, 2));
    storePersonalityDecoderBit(doc, 0, 0, false);
    EXPECT_EQ(u16le(p + 14), 0x0004);
}

// Deleting telegram index 1 lowers key-up 3 to 2; key-up 2 names the deleted telegram and falls
// back to 1.
TEST_F(FiveToneRulesTest, DeletingTelegramTwoLowersKeyUpTelegrams) {
    setCount(kFiveToneTelegramCountAt, 4);
    setCount(kPersonalityCountAt, 2);
    rec(ListId::Personalities, 0)[2] = 3;
    rec(ListId::Personalities, 1)[2] = 2;
    deleteListEntry(doc, ListId::FiveToneTelegrams, 1);
    EXPECT_EQ(rec(ListId::Personalities, 0)[2], 2);
    EXPECT_EQ(rec(ListId::Personalities, 1)[2], 1);
}

// --- contact and status lists -----------------------------------------------------------------

struct NamedListCase {
    // The list under test, its count address, the index of the first entry whose record starts in
    // the next kBlockSize block, the default code text and the language key of default names.
    ListId list;
    std::uint32_t countAt;
    int firstInNextBlock;
    const char* defaultCode;
    const char* nameKey;
};

void PrintTo(const NamedListCase& c, std::ostream* os) {
    *os << listSpec(c.list).name;
}

// Contacts and status entries are read and written through their own document methods; these
// helpers choose by the case's list so one test body covers both.
class FiveToneNamedListTest : public FiveToneRulesTest,
                              public ::testing::WithParamInterface<NamedListCase> {
  protected:
    std::string name(int i) {
        return GetParam().list == ListId::FiveToneContacts ? doc.GetFiveToneContactName(i)
                                                           : doc.GetFiveToneStatusName(i);
    }
    std::string codeText(int i) {
        return GetParam().list == ListId::FiveToneContacts ? doc.GetFiveToneContactCodeText(i)
                                                           : doc.GetFiveToneStatusCodeText(i);
    }
    bool setCode(int i, std::string_view t) {
        return GetParam().list == ListId::FiveToneContacts ? doc.SetFiveToneContactCodeText(i, t)
                                                           : doc.SetFiveToneStatusCodeText(i, t);
    }
};

// The count is set so that Add's new entry is the first one in the next block, and the image must
// change only at that record and at the count.
TEST_P(FiveToneNamedListTest, AddPastTheFirstBlock) {
    const NamedListCase c = GetParam();
    const int n = c.firstInNextBlock;
    setCount(c.countAt, n);
    doc.setListName(c.list, 0, "first");
    const auto before = imageCopy();
    ASSERT_EQ(addListEntry(doc, c.list), n);
    EXPECT_EQ(byteAt(c.countAt), n + 1);
    EXPECT_EQ(name(0), "first");
    const std::uint32_t at = static_cast<std::uint32_t>(rec(c.list, n) - doc.at(0));
    const auto previous = static_cast<std::uint32_t>(rec(c.list, n - 1) - doc.at(0));
    // The new record must start exactly one block past the previous entry's block.
    EXPECT_EQ(at / kBlockSize, previous / kBlockSize + 1) << "the new entry lies in the next block";
    EXPECT_EQ(firstChangeOutside(before, c.countAt, at, at + listSpec(c.list).recordSize), -1);
    EXPECT_EQ(codeText(n), c.defaultCode);
    // A new entry's default name is the language text followed by " 1".
    EXPECT_EQ(name(n), std::string(g_Setting.GetLangString(c.nameKey)) + " 1");
}

// Deletes return the entry to show next; after two deletes one entry remains, and deleting it is
// refused.
TEST_P(FiveToneNamedListTest, DeleteMovesLaterEntriesDown) {
    const NamedListCase c = GetParam();
    setCount(c.countAt, 3);
    for (int i = 0; i < 3; ++i) doc.setListName(c.list, i, "N" + std::to_string(i));
    EXPECT_EQ(deleteListEntry(doc, c.list, 0), 0);
    EXPECT_EQ(name(0), "N1");
    EXPECT_EQ(name(1), "N2");
    EXPECT_EQ(deleteListEntry(doc, c.list, 1), 0) << "the last one went";
    EXPECT_FALSE(deleteListEntry(doc, c.list, 0)) << "one entry stays";
}

// An empty name shows the lowest free default: entry 0 already holds text " 1", so entry 2 shows
// text " 2".
TEST_P(FiveToneNamedListTest, NamesAndCodes) {
    const NamedListCase c = GetParam();
    setCount(c.countAt, 3);
    const std::string text = g_Setting.GetLangString(c.nameKey);
    doc.setListName(c.list, 0, text + " 1");
    doc.setListName(c.list, 1, "B");
    doc.setListName(c.list, 2, "");
    EXPECT_EQ(name(2), text + " 2") << "the lowest free default";
    EXPECT_TRUE(setCode(1, ""));
    EXPECT_EQ(codeText(1), c.defaultCode);
    // A refused code returns false and leaves the stored code as it was.
    EXPECT_FALSE(setCode(1, "(A2)"));
    EXPECT_EQ(codeText(1), c.defaultCode) << "refused: the old code stays";
    EXPECT_TRUE(setCode(1, "(A1)(A2)"));
    EXPECT_EQ(codeText(1), "(A1)(A2)") << "a group is one tone";
}

// Contacts move to the next block at entry 92 and status at 101, with defaults "12345" and "123".
INSTANTIATE_TEST_SUITE_P(
    Lists, FiveToneNamedListTest,
    ::testing::Values(NamedListCase{ListId::FiveToneContacts, kFiveToneContactCountAt, 92, "12345",
                                    "IDS_5TCONTACT"},
                      NamedListCase{ListId::FiveToneStatus, kFiveToneStatusCountAt, 101, "123",
                                    "IDS_5TSTATUS"}),
    [](const auto& info) { return caseName(listSpec(info.param.list).name); });

// --- multicall --------------------------------------------------------------------------------

TEST_F(FiveToneRulesTest, MulticallRanges) {
    // Group 1 of the address range is rewritten per case; the maximum shows as typed only when it
    // has the minimum's length and is not below it, and otherwise shows the minimum, as with 123
    // and 99 or "0012" and "012".
    struct Case {
        const char* min;
        const char* max;
        const char* shows;
    };
    const Case cases[] = {{"123", "99", "123"},    {"123", "122", "123"}, {"123", "124", "124"},
                          {"0012", "012", "0012"}, {"", "55", ""},        {"7", "", "7"}};
    for (const Case& c : cases) {
        storeMulticallRange(doc, kMulticallAddress, 1, false, c.min);
        storeMulticallRange(doc, kMulticallAddress, 1, true, c.max);
        const MulticallView v = showMulticallGroup(doc, kMulticallAddress);
        EXPECT_EQ(v.rangeMin[1], c.min);
        EXPECT_EQ(v.rangeMax[1], c.shows) << c.min << " / " << c.max;
    }
    // A Status range holds three digits.
    EXPECT_FALSE(storeMulticallRange(doc, kMulticallStatus, 2, false, "1x"));
    storeMulticallRange(doc, kMulticallStatus, 2, false, "12");
    storeMulticallRange(doc, kMulticallStatus, 2, true, "9");
    EXPECT_EQ(showMulticallGroup(doc, kMulticallStatus).rangeMax[2], "12");
    storeMulticallRange(doc, kMulticallStatus, 2, true, "98765");
    EXPECT_EQ(showMulticallGroup(doc, kMulticallStatus).rangeMax[2], "12") << "length differs";
}

TEST_F(FiveToneRulesTest, MulticallDigitsPositionsAndBits) {
    // Out-of-range values are repaired when shown and written back: a general digit of 12 becomes
    // 0, and a Status position of 5 becomes 1.
    byteAt(kMulticallAddress.generalDigit) = 12;
    byteAt(kMulticallStatus.position) = 5;
    const MulticallView a = showMulticallGroup(doc, kMulticallAddress);
    const MulticallView s = showMulticallGroup(doc, kMulticallStatus);
    EXPECT_EQ(a.generalDigit, 0);
    EXPECT_EQ(byteAt(kMulticallAddress.generalDigit), 0);
    EXPECT_EQ(s.position, 1);
    EXPECT_EQ(byteAt(kMulticallStatus.position), 1);

    byteAt(0x25435) = 0x81;
    storeMulticallGroupPosition(doc, kMulticallAddress, 3, true);  // box 6417
    // Position 3 sets bit 3 and keeps the others: 0x81 becomes 0x89.
    EXPECT_EQ(byteAt(0x25435), 0x89);
    storeMulticallGroupPosition(doc, kMulticallStatus, 3, true);
    EXPECT_EQ(byteAt(kMulticallStatus.groupPositions), 0) << "Status has three positions";

    byteAt(kMulticallAddress.flags) = 0xF0;
    // The flag sets bit 1 only: 0xF0 becomes 0xF2.
    storeMulticallFlag(doc, kMulticallAddress, MulticallFlag::GeneralLockout, true);
    EXPECT_EQ(byteAt(kMulticallAddress.flags), 0xF2);
    // A digit of -1, no selection, stores 0.
    storeMulticallDigit(doc, kMulticallAddress, true, -1);
    EXPECT_EQ(byteAt(kMulticallAddress.positionDigit), 0);
    // Status position 7 stores 1, while address position 7 stores 8.
    storeMulticallPosition(doc, kMulticallStatus, 7);
    EXPECT_EQ(byteAt(kMulticallStatus.position), 1);
    storeMulticallPosition(doc, kMulticallAddress, 7);
    EXPECT_EQ(byteAt(kMulticallAddress.position), 8);
}

}  // namespace
}  // namespace cw::test
