// Scan list rules: the priority lists as one table, the VFO scan limits and their bytes, flag
// bits that travel with their members, the member count kept inside the record, dwell times.

#include "rules/channels/scan_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/consistency.h"
#include "image/list_edit.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

// Plain fixture for scan list rules on the shared channel-group image.
class ScanRulesTest : public ChannelGroupTest {};

// --- priority lists ------------------------------------------------------------------------

using E = PriorityEntry;
// Priority entries pair a kind with a channel number. kNone and kSel carry channel 0, and ch
// builds a member entry naming channel n.
constexpr E kNone{kPriorityNone, 0};
constexpr E kSel{kPrioritySelected, 0};
constexpr E ch(int n) {
    return {kPriorityMember, n};
}

// members are the channel numbers stored after the fixed head (member 0), and p1 and p2 are the
// stored priority choices before loading. first, second and their selections are the option lists
// expected from loading. stored1 and stored2 are what the record must hold afterwards.
struct PriorityCase {
    const char* what;
    std::vector<int> members;  // channels behind the head
    E p1, p2;                  // stored
    std::vector<E> first;
    int firstSel;
    bool secondEnabled;
    std::vector<E> second;
    int secondSel;
    E stored1, stored2;
};

void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.what;
}

class PriorityListTest : public ScanRulesTest,
                         public ::testing::WithParamInterface<PriorityCase> {};

// Builds list 0 from the row. The member count includes the head, so members {3,5} give a count of
// 3.
TEST_P(PriorityListTest, BuildsBothListsAndSettlesTheStoredChoices) {
    const PriorityCase& c = GetParam();
    byteAt(kScanListCountAt) = 1;
    std::uint8_t* r = scanRecord(0);
    putScanList(0, {});
    set(r, ScanListRecord::MemberCount, static_cast<std::uint8_t>(c.members.size() + 1));
    for (std::size_t j = 0; j < c.members.size(); ++j)
        set(r, ScanListRecord::Members[static_cast<int>(j) + 1],
            static_cast<std::uint16_t>(c.members[j]));
    // Byte 0x0E holds the priority 1 kind in its low nibble and the priority 2 kind in its high
    // nibble.
    r[0x0E] = static_cast<std::uint8_t>(c.p1.kind | (c.p2.kind << 4));
    set(r, ScanListRecord::Priority1Channel, static_cast<std::uint16_t>(c.p1.channel));
    set(r, ScanListRecord::Priority2Channel, static_cast<std::uint16_t>(c.p2.channel));

    // Loading both builds the two option lists and writes back any choice it had to clear.
    const PriorityLists lists = LoadPriorityLists(doc, 0);

    EXPECT_EQ(lists.first, c.first);
    EXPECT_EQ(lists.firstSelection, c.firstSel);
    EXPECT_EQ(lists.secondEnabled, c.secondEnabled);
    EXPECT_EQ(lists.second, c.second);
    EXPECT_EQ(lists.secondSelection, c.secondSel);
    const E stored1{static_cast<int>(r[0x0E] & 0x0F), get(r, ScanListRecord::Priority1Channel)};
    const E stored2{static_cast<int>(r[0x0E] >> 4), get(r, ScanListRecord::Priority2Channel)};
    EXPECT_EQ(stored1, c.stored1);
    EXPECT_EQ(stored2, c.stored2);
}

// Each list offers None, then Selected unless the other priority holds it, then the members not
// named by the other priority. Priority 2 is disabled while priority 1 is None. For example,
// members {3,5,7} with p1=ch(3) and p2=ch(7) give first {None,Sel,3,5} at 2 and second
// {None,Sel,5,7} at 3. If p1 names a non-member, or both choose Selected, both are cleared. A
// channel above 1,024 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PriorityListTest,
    ::testing::Values(PriorityCase{"nothing chosen: priority 2 offers none only",
                                   {3, 5},
                                   kNone,
                                   kNone,
                                   {kNone, kSel, ch(3), ch(5)},
                                   0,
                                   false,
                                   {kNone},
                                   0,
                                   kNone,
                                   kNone},
                      PriorityCase{"priority 1 the selected channel: priority 2 lists members only",
                                   {3, 5},
                                   kSel,
                                   kNone,
                                   {kNone, kSel, ch(3), ch(5)},
                                   1,
                                   true,
                                   {kNone, ch(3), ch(5)},
                                   0,
                                   kSel,
                                   kNone},
                      PriorityCase{"priority 2 the selected channel: priority 1 cannot take it",
                                   {3, 5},
                                   ch(5),
                                   kSel,
                                   {kNone, ch(3), ch(5)},
                                   2,
                                   true,
                                   {kNone, kSel, ch(3)},
                                   1,
                                   ch(5),
                                   kSel},
                      PriorityCase{"the two never name the same channel",
                                   {3, 5, 7},
                                   ch(3),
                                   ch(7),
                                   {kNone, kSel, ch(3), ch(5)},
                                   2,
                                   true,
                                   {kNone, kSel, ch(5), ch(7)},
                                   3,
                                   ch(3),
                                   ch(7)},
                      PriorityCase{"priority 1 no longer a member: both cleared",
                                   {5},
                                   ch(3),
                                   ch(5),
                                   {kNone, kSel},
                                   0,
                                   false,
                                   {kNone, kSel, ch(5)},
                                   0,
                                   kNone,
                                   kNone},
                      PriorityCase{"priority 2 no longer a member: only it is cleared",
                                   {3},
                                   ch(3),
                                   ch(9),
                                   {kNone, kSel, ch(3)},
                                   2,
                                   true,
                                   {kNone, kSel},
                                   0,
                                   ch(3),
                                   kNone},
                      PriorityCase{"both the selected channel: priority 1 loses it, so both clear",
                                   {3},
                                   kSel,
                                   kSel,
                                   {kNone, ch(3)},
                                   0,
                                   false,
                                   {kNone, kSel, ch(3)},
                                   0,
                                   kNone,
                                   kNone},
                      PriorityCase{"channel number above 1,024 reads as 0",
                                   {3},
                                   {kPriorityMember, 2000},
                                   kNone,
                                   {kNone, kSel, ch(3)},
                                   0,
                                   false,
                                   {kNone, kSel, ch(3)},
                                   0,
                                   kNone,
                                   kNone},
                      PriorityCase{"only the head: no member to choose",
                                   {},
                                   kSel,
                                   kNone,
                                   {kNone, kSel},
                                   1,
                                   true,
                                   {kNone},
                                   0,
                                   kSel,
                                   kNone}),
    [](const auto& info) { return caseName(info.param.what); });

// Only the nibble of the named priority changes: 0x20 keeps its high nibble and takes the member
// kind in the low one. A channel of 5000, being out of range, is stored as 0.
TEST_F(ScanRulesTest, SetPriorityStoresKindAndChannelInItsOwnNibble) {
    byteAt(kScanListCountAt) = 1;
    putScanList(0, {3});
    scanRecord(0)[0x0E] = 0x20;
    setPriority(doc, 0, 1, {kPriorityMember, 3});
    EXPECT_EQ(scanRecord(0)[0x0E], 0x22);
    EXPECT_EQ(get(scanRecord(0), ScanListRecord::Priority1Channel), 3);
    setPriority(doc, 0, 2, {kPriorityMember, 5000});
    EXPECT_EQ(get(scanRecord(0), ScanListRecord::Priority2Channel), 0);
}

// --- members -------------------------------------------------------------------------------

TEST_F(ScanRulesTest, FlagBitsFollowTheirMembers) {
    // Each position has one bit in the member flags word, with bit n for position n. Moves carry a
    // member's bit along with it, and bit 15 has no member here.
    byteAt(kScanListCountAt) = 1;
    //                       pos:  1  2  3  4      bits: 1 and 3 set, bit 15 stray
    putScanList(0, {10, 20, 30, 40}, 0b1000'0000'0000'1010);
    MemberList m = scanListMembers(doc, 0);

    // Swapping positions 1 and 2 moves the bit from position 1 to 2: 0b1010 becomes 0b1100.
    ASSERT_TRUE(m.moveDown(1));  // 20, 10, 30, 40
    EXPECT_EQ(scanMember(0, 1), 20);
    EXPECT_EQ(scanMember(0, 2), 10);
    EXPECT_EQ(scanFlags(0), 0b1000'0000'0000'1100);

    // Swapping positions 3 and 4 moves bit 3 to bit 4, giving 0b1'0100.
    ASSERT_TRUE(m.moveUp(4));  // 20, 10, 40, 30
    EXPECT_EQ(scanMember(0, 3), 40);
    EXPECT_EQ(scanFlags(0), 0b1000'0000'0001'0100);

    // Removing position 1 shifts 10, 40 and 30 down with their bits (set, clear, set → 0b1010).
    // The count drops from 5 to 4, head included.
    ASSERT_TRUE(m.moveOut(1));  // 10, 40, 30
    EXPECT_EQ(scanMember(0, 1), 10);
    EXPECT_EQ(scanMember(0, 3), 30);
    EXPECT_EQ(get(scanRecord(0), ScanListRecord::MemberCount), 4);
    EXPECT_EQ(scanFlags(0) & 0x0F, 0b1010);

    set(scanRecord(0), ScanListRecord::MemberFlags,
        static_cast<std::uint16_t>(scanFlags(0) | 1u << 4));  // the freed position's bit
    // Index 49 stores channel 50 in the freed position 4. The bit set there beforehand stays set.
    ASSERT_TRUE(m.moveIn(49));
    EXPECT_EQ(scanMember(0, 4), 50);
    EXPECT_TRUE(m.flag(4)) << "a member moved in keeps its position's bit";
    EXPECT_EQ(scanFlags(0) >> 15, 1) << "bits of other positions are untouched";
}

// Position 0 is the fixed head. It can be neither removed nor swapped, and the last member cannot
// move down past the end.
TEST_F(ScanRulesTest, TheFixedHeadNeverMoves) {
    byteAt(kScanListCountAt) = 1;
    putScanList(0, {1, 2}, 0b001);
    set(scanRecord(0), ScanListRecord::Members[0], 3);
    MemberList m = scanListMembers(doc, 0);
    EXPECT_FALSE(m.moveOut(0));
    EXPECT_FALSE(m.moveUp(1));
    EXPECT_FALSE(m.moveDown(0));
    EXPECT_FALSE(m.moveDown(2));
    EXPECT_EQ(scanMember(0, 0), 3);
    EXPECT_EQ(scanFlags(0), 0b001);
    // Members 1 and 2 take indices 0 and 1. The head holds 3, but that does not count as a member,
    // so index 2 stays available.
    EXPECT_EQ(m.available(3), (std::vector<int>{2})) << "the head's value is no member";
}

// Stored counts of 0, 17 and 200 fall outside 1..16. Each is read as the head alone, and the count
// 1 is written back.
TEST_F(ScanRulesTest, AMemberCountOutsideTheRecordIsUsedAsTheHeadAlone) {
    byteAt(kScanListCountAt) = 2;
    putScanList(0, {10});
    putScanList(1, {10});
    for (int stored : {0, 17, 200}) {
        set(scanRecord(0), ScanListRecord::MemberCount, static_cast<std::uint8_t>(stored));
        EXPECT_EQ(scanListMembers(doc, 0).count(), 1) << stored;
        EXPECT_EQ(get(scanRecord(0), ScanListRecord::MemberCount), 1) << stored;
    }
    set(scanRecord(0), ScanListRecord::MemberCount, 0);
    // A member moved in lands at position 1 as channel 5 (index 4 + 1), never at the head.
    ASSERT_TRUE(scanListMembers(doc, 0).moveIn(4));
    EXPECT_EQ(scanMember(0, 0), 0) << "\"->\" never writes over the head";
    EXPECT_EQ(scanMember(0, 1), 5);

    set(scanRecord(0), ScanListRecord::MemberCount, 16);
    // Sixteen positions, head included, is full. The refused move leaves list 1 as it was, with
    // its head and channel 10.
    EXPECT_FALSE(scanListMembers(doc, 0).moveIn(7)) << "16 positions with the head";
    EXPECT_EQ(scanMember(1, 0), 0) << "the next list is untouched";
    EXPECT_EQ(get(scanRecord(1), ScanListRecord::MemberCount), 2);
}

// --- single fields -------------------------------------------------------------------------

TEST(ScanFieldTest, DwellTimeTextsAndSteps) {
    // Dwell times are stored in half-second steps from 1 to 20: 6 shows as 3.0. Typed text is
    // turned into a step and kept within 1..20, so 2.3 gives 5, 0 gives 1 and 99 gives 20. A
    // direction of +1 or -1 steps once, wrapping from 20 to 1 and back.
    EXPECT_EQ(dwellTimeText(6), "3.0");
    EXPECT_EQ(dwellTimeText(1), "0.5");
    struct {
        const char* text;
        int direction;
        int stored;
    } cases[] = {{"2.3", 0, 5},   {"3", 0, 6},     {"0", 0, 1},    {"99", 0, 20},
                 {"10.0", +1, 1}, {"0.5", -1, 20}, {"2.5", +1, 6}, {"2.5", -1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(dwellTimeFromText(c.text, c.direction), c.stored) << c.text << " " << c.direction;
}

// The sweep time table starts at 500 ms and 800 ms, and its last entry is 19400 ms.
TEST(ScanFieldTest, SweepTimes) {
    EXPECT_EQ(sweepTimeText(0), "500 ms");
    EXPECT_EQ(sweepTimeText(1), "800 ms");
    EXPECT_EQ(sweepTimeText(kSweepTimeCount - 1), "19400 ms");
}

// --- VFO scan limits -----------------------------------------------------------------------

TEST(VfoLimitBytesTest, TensAndUnitsInBcdThenHundreds) {
    // The first byte holds the tens and units as BCD, and the second holds the hundreds as a plain
    // number. 136 gives 0x36 and 1, 480 gives 0x80 and 4.
    struct {
        int mhz;
        std::uint8_t low, high;
    } cases[] = {{136, 0x36, 1}, {174, 0x74, 1}, {400, 0x00, 4},
                 {480, 0x80, 4}, {9, 0x09, 0},   {0, 0, 0}};
    for (const auto& c : cases) {
        const auto b = vfoLimitBytes(c.mhz);
        EXPECT_EQ(b[0], c.low) << c.mhz;
        EXPECT_EQ(b[1], c.high) << c.mhz;
        EXPECT_EQ(vfoLimitFromBytes(c.low, c.high), c.mhz);
    }
    // A negative value gives 0 for the hundreds byte rather than a wrapped value.
    EXPECT_EQ(vfoLimitBytes(-1)[1], 0) << "never a wrapped byte";
}

// One commit row: the limit to edit, the typed text, and the value expected both as the return and
// in the image.
struct LimitCase {
    const char* name;
    VfoLimit which;
    const char* text;
    int stored;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class VfoLimitCommitTest : public ScanRulesTest, public ::testing::WithParamInterface<LimitCase> {
  protected:
    // Each limit is two bytes, written at its address and the one after it in vfoLimitBytes
    // layout.
    void SetUp() override {
        // VHF 140..170, UHF 410..470
        for (auto [at, v] : {std::pair{kVfoScanVhfLowAt, 140},
                             {kVfoScanVhfHighAt, 170},
                             {kVfoScanUhfLowAt, 410},
                             {kVfoScanUhfHighAt, 470}}) {
            const auto b = vfoLimitBytes(v);
            byteAt(at) = b[0];
            byteAt(at + 1) = b[1];
        }
    }
};

// The corrected value is returned, stored, and shown again as plain decimal text.
TEST_P(VfoLimitCommitTest, CorrectsAndStores) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(commitVfoLimit(doc, c.which, c.text), c.stored);
    EXPECT_EQ(vfoLimit(doc, c.which), c.stored);
    EXPECT_EQ(vfoLimitText(doc, c.which), std::to_string(c.stored));
}

// Values are clamped to the band, VHF 136..174 and UHF 400..480. A low limit is also kept at least
// one below the stored high limit, and a high limit one above the stored low limit. So 170 for VHF
// low becomes 169, and an empty UHF high becomes 411. Text without a number takes the band floor,
// and an eleven-digit number ends at 469.
INSTANTIATE_TEST_SUITE_P(
    Table, VfoLimitCommitTest,
    ::testing::Values(LimitCase{"VhfLowBelowTheBand", VfoLimit::VhfLow, "100", 136},
                      LimitCase{"VhfLowInside", VfoLimit::VhfLow, "150", 150},
                      LimitCase{"VhfLowAtTheHighLimit", VfoLimit::VhfLow, "170", 169},
                      LimitCase{"VhfLowWithoutNumber", VfoLimit::VhfLow, "abc", 136},
                      LimitCase{"VhfHighAboveTheBand", VfoLimit::VhfHigh, "200", 174},
                      LimitCase{"VhfHighAtTheLowLimit", VfoLimit::VhfHigh, "140", 141},
                      LimitCase{"UhfLowOfElevenDigits", VfoLimit::UhfLow, "99999999999", 469},
                      LimitCase{"UhfHighAboveTheBand", VfoLimit::UhfHigh, "500", 480},
                      LimitCase{"UhfHighEmpty", VfoLimit::UhfHigh, "", 411},
                      LimitCase{"UhfHighInside", VfoLimit::UhfHigh, "420", 420}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry 0 is stored as 0xA5 and entry 1 as 0x01, while -1 stores nothing. 0x33, which is neither
// stored value, reads as entry 1.
TEST_F(ScanRulesTest, ScanBackStatusEntries) {
    setScanBackStatus(doc, 0);
    EXPECT_EQ(byteAt(kScanBackStatusAt), 0xA5);
    EXPECT_EQ(scanBackStatusEntry(doc), 0);
    setScanBackStatus(doc, 1);
    EXPECT_EQ(byteAt(kScanBackStatusAt), 0x01);
    setScanBackStatus(doc, -1);
    EXPECT_EQ(byteAt(kScanBackStatusAt), 0x01);
    byteAt(kScanBackStatusAt) = 0x33;
    EXPECT_EQ(scanBackStatusEntry(doc), 1);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// --- Add and Delete ------------------------------------------------------------------------

TEST_F(ScanRulesTest, DeleteRenumbersTheChannelsScanList) {
    // Channels refer to scan lists by 1-based number, with 0 for none.
    byteAt(kScanListCountAt) = 4;
    for (int i = 0; i < 4; ++i) putScanList(i, {i + 1});
    setChannelCount(6);
    const int uses[] = {0, 1, 2, 3, 4, 2};  // scan list of channels 0..5 (1-based, 0 none)
    for (int c = 0; c < 6; ++c) doc.SetChannelScanList(c, uses[c]);

    // Deleting index 1 (list 2) clears the two channels that used it, moves lists 3 and 4 down to
    // 2 and 3, and returns 1.
    ASSERT_EQ(deleteListEntry(doc, ListId::ScanLists, 1), 1);

    EXPECT_EQ(byteAt(kScanListCountAt), 3);
    const int expected[] = {0, 1, 0, 2, 3, 0};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(doc.GetChannelScanList(c), expected[c]) << c;
    EXPECT_EQ(doc.GetScanListName(1), "S3");
    EXPECT_EQ(doc.GetScanListName(2), "S4");
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::ScanLists));

    // With three lists left, deleting index 2 (the last) returns 1. At a count of 1 the delete is
    // refused.
    EXPECT_EQ(deleteListEntry(doc, ListId::ScanLists, 2), 1)
        << "the last list: the one before becomes current";
    EXPECT_EQ(byteAt(kScanListCountAt), 2);
    byteAt(kScanListCountAt) = 1;
    EXPECT_FALSE(deleteListEntry(doc, ListId::ScanLists, 0));
}

// The new list at index 1 gets the default name and a count of 1, which is the head alone. At
// capacity the add is refused.
TEST_F(ScanRulesTest, AddWritesTheDefaultList) {
    byteAt(kScanListCountAt) = 1;
    putScanList(0, {4, 5});
    ASSERT_EQ(addListEntry(doc, ListId::ScanLists), 1);
    EXPECT_EQ(byteAt(kScanListCountAt), 2);
    EXPECT_EQ(doc.GetScanListName(1), "ScanList1");
    EXPECT_EQ(scanListMembers(doc, 1).count(), 1) << "the head alone";
    byteAt(kScanListCountAt) = kScanListCapacity;
    EXPECT_FALSE(addListEntry(doc, ListId::ScanLists));
}

// Deleting channel 1 through the delete protocol renumbers members but never the head, whatever
// the head holds, nor the head's flag bit. List 0 goes from {1,2,3} to {1,2}, and list 1 loses its
// only member.
TEST_F(ScanRulesTest, DeletingChannelOneKeepsEveryScanListsHead) {
    setChannelCount(5);
    byteAt(kScanListCountAt) = 2;
    putScanList(0, {1, 2, 3}, 0b0001);
    putScanList(1, {1}, 0b0011);
    set(scanRecord(0), ScanListRecord::Members[0], 7);  // whatever the head holds
    set(scanRecord(1), ScanListRecord::Members[0], 1);

    runDeleteProtocol(doc, MarkedList::Channels, 0, [&] { setChannelCount(4); });

    EXPECT_EQ(scanMember(0, 0), 7);
    EXPECT_EQ(scanMember(1, 0), 1) << "a head naming channel 1 is no member";
    EXPECT_EQ(scanFlags(0) & 1, 1);
    EXPECT_EQ(scanFlags(1) & 1, 1);
    EXPECT_EQ(get(scanRecord(0), ScanListRecord::MemberCount), 3)
        << "channel 1 left, 2 and 3 moved";
    EXPECT_EQ(scanMember(0, 1), 1);
    EXPECT_EQ(scanMember(0, 2), 2);
    EXPECT_EQ(get(scanRecord(1), ScanListRecord::MemberCount), 1) << "only the head is left";
}

}  // namespace
}  // namespace cw::test
