// 2-tone systems and list: timings and tones through their tenths edits, the polite wait
// time's own byte, the decode rows' rule and the repairs and enables of showing a system, and
// the list entries' fields.

#include "rules/signalling/two_tone_rules.h"

#include <gtest/gtest.h>

#include "image/list_edit.h"
#include "image/list_settings_records.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

// Each test starts with three systems named T1 to T3 and two list entries, so list references to
// systems 0 to 2 have names to show.
class TwoToneRulesTest : public ChannelGroupTest {
  protected:
    void SetUp() override {
        byteAt(kTwoToneSystemCountAt) = 3;
        byteAt(kTwoToneListCountAt) = 2;
        for (int s = 0; s < 3; ++s) doc.SetTwoToneSystemName(s, "T" + std::to_string(s + 1));
    }
    std::uint8_t* sys(int i) { return doc.listRecord(ListId::TwoToneSystems, i); }
    std::uint8_t* entry(int i) { return doc.listRecord(ListId::TwoToneList, i); }
    // Decode row k of system s is three bytes at 0x31 + 3k: format, call type and reply.
    std::uint8_t* row(int s, int k) { return sys(s) + 0x31 + 3 * k; }
    // Writes the rows in order from row 0 and leaves rows past the given ones untouched.
    void putRows(int s, std::initializer_list<TwoToneDecodeRow> rows) {
        int k = 0;
        for (const TwoToneDecodeRow& r : rows) {
            row(s, k)[0] = static_cast<std::uint8_t>(r.format);
            row(s, k)[1] = static_cast<std::uint8_t>(r.callType);
            row(s, k)[2] = r.reply ? 1 : 0;
            ++k;
        }
    }
};

// An edit of a system: the stored byte is shown, the shown text typed (or kept) and
// validated, the result stored.
struct TimingCase {
    // The case name, the timing, the byte stored first, the text it must show, the typed text and
    // the byte expected after storing.
    const char* name;
    TwoToneTiming timing;
    int before;
    const char* shownBefore;
    const char* typed;  // null: left unchanged
    int stored;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoToneTimingCases : public TwoToneRulesTest,
                           public ::testing::WithParamInterface<TimingCase> {};

// The byte is shown as tenths of a second, the shown or typed text is parsed back through the
// timing's span and the result is stored.
TEST_P(TwoToneTimingCases, ShowThenStore) {
    const TimingCase& c = GetParam();
    const std::uint32_t at = twoToneTimingSpec(c.timing).field.offset;
    sys(1)[at] = static_cast<std::uint8_t>(c.before);
    const std::string shown = tenthsText(twoToneTimingTenths(doc, 1, c.timing));
    EXPECT_EQ(shown, c.shownBefore);
    const std::string typed = c.typed ? c.typed : shown;
    // PreCarrier traced: a stored 27 shows "0.5", and saving that text writes 25, so the remainder
    // is lost; a typed "1.26" for SecondTone rounds to 1.3 s and stores 65.
    setTwoToneTimingTenths(doc, 1, c.timing, spanStepTenths(twoToneTimingSpan(c.timing), typed, 0));
    EXPECT_EQ(sys(1)[at], c.stored);
}

using T = TwoToneTiming;
// LongTone starts at 5.0 s: byte 0 shows 5.0, 125 is 7.5 s and 250 is 10.0 s; a typed 3 lies below
// the range and stores 0.
INSTANTIATE_TEST_SUITE_P(
    Timings, TwoToneTimingCases,
    ::testing::Values(TimingCase{"PreCarrierRemainderShownRoundedDown", T::PreCarrier, 27, "0.5",
                                 nullptr, 25},
                      TimingCase{"PreCarrierTop", T::PreCarrier, 0, "0.0", "9", 250},
                      TimingCase{"FirstToneBelowRange", T::FirstTone, 50, "1.0", "0.2", 25},
                      TimingCase{"SecondToneRounded", T::SecondTone, 150, "3.0", "1.26", 65},
                      TimingCase{"LongToneZeroIsFiveSeconds", T::LongTone, 0, "5.0", nullptr, 0},
                      TimingCase{"LongToneTop", T::LongTone, 250, "10.0", nullptr, 250},
                      TimingCase{"LongTone7_5", T::LongTone, 0, "5.0", "7.5", 125},
                      TimingCase{"LongToneBelowFive", T::LongTone, 100, "7.0", "3", 0},
                      TimingCase{"IntervalTop", T::Interval, 0, "0.0", "3", 100},
                      TimingCase{"PoliteWaitTop", T::PoliteWait, 0, "0.0", "5.0", 250}),
    [](const auto& info) { return std::string(info.param.name); });

// Interval (byte 0x25) and polite wait (byte 0x26) each have their own byte at five steps per
// tenth: 10 reads 2 tenths, 75 reads 15.
TEST_F(TwoToneRulesTest, PoliteWaitAndIntervalKeepTheirOwnBytes) {
    sys(0)[0x25] = 10;  // 0.2 s
    sys(0)[0x26] = 75;  // 1.5 s
    EXPECT_EQ(twoToneTimingTenths(doc, 0, T::PoliteWait), 15);
    EXPECT_EQ(twoToneTimingTenths(doc, 0, T::Interval), 2);
    // Forty tenths writes 200 to the polite-wait byte only; 20 tenths then writes 100 to the
    // interval byte.
    setTwoToneTimingTenths(doc, 0, T::PoliteWait, 40);
    EXPECT_EQ(sys(0)[0x26], 200);
    EXPECT_EQ(sys(0)[0x25], 10) << "the interval is not the polite wait";
    setTwoToneTimingTenths(doc, 0, T::Interval, 20);
    EXPECT_EQ(sys(0)[0x25], 100);
    EXPECT_EQ(sys(0)[0x26], 200);
}

// Tones are stored as tenths of a hertz in little-endian words, rounded to the nearest tenth and
// kept between 2885 and 31068.
TEST_F(TwoToneRulesTest, TonesRoundToTheNearestTenthInsideTheirRange) {
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    const SpanSettings span = twoToneToneSpan();
    for (const Case& c : {Case{"3200", 31068, "3106.8"}, Case{"321.74", 3217, "321.7"},
                          Case{"321.76", 3218, "321.8"}, Case{"250", 2885, "288.5"},
                          Case{"1000.04", 10000, "1000.0"}, Case{"1000.06", 10001, "1000.1"}}) {
        // System tone 3 lies at 0x27 + 2 * 3 = 0x2D; the list entry's tone B lies at 0x24 beside
        // tone A at 0x22.
        setTwoToneSystemTone(doc, 2, 3, spanStepTenths(span, c.typed, 0));
        EXPECT_EQ(u16le(sys(2) + 0x2D), c.stored) << c.typed;
        EXPECT_EQ(tenthsText(twoToneSystemTone(doc, 2, 3)), c.shown) << c.typed;
        setTwoToneListTone(doc, 1, true, spanStepTenths(span, c.typed, 0));
        EXPECT_EQ(u16le(entry(1) + 0x24), c.stored) << c.typed;
    }
    EXPECT_EQ(u16le(sys(2) + 0x2B), 0) << "tone C untouched";
    EXPECT_EQ(u16le(entry(1) + 0x22), 0) << "tone A untouched";
    // Even a direct store of 100 tenths is raised to the 2885 minimum.
    setTwoToneSystemTone(doc, 0, 0, 100);
    EXPECT_EQ(u16le(sys(0) + 0x27), 2885) << "the setter keeps the range";
}

// A nonzero format may appear in one row of a system only: format 2 in row 0 refuses it for row 2,
// after which row 2's format reads 0.
TEST_F(TwoToneRulesTest, EachNonZeroFormatStandsInOneRow) {
    putRows(0, {{2, 3, true}, {0, 0, false}, {5, 1, true}, {0, 0, false}});
    EXPECT_FALSE(setTwoToneDecodeFormat(doc, 0, 2, 2)) << "row 1 has format 2";
    EXPECT_EQ(row(0, 2)[0], 0);
    // The show then clears row 2's call type and reply and disables its call type.
    const TwoToneSystemShown shown = showTwoToneDecodeRows(doc, 0);
    EXPECT_EQ(row(0, 2)[1], 0) << "showing clears its call type";
    EXPECT_EQ(row(0, 2)[2], 0) << "and its reply";
    EXPECT_FALSE(shown.callTypeEnabled[2]);

    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 0, 1, 0));
    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 0, 3, 0)) << "format 0 in several rows";
    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 0, 0, 2)) << "a row may keep its own format";
    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 0, 3, 7));
    EXPECT_EQ(row(0, 3)[0], 7);
    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 0, 3, -1)) << "no selection is no refusal";
    EXPECT_EQ(row(0, 3)[0], 7) << "and stores nothing";
    EXPECT_TRUE(setTwoToneDecodeFormat(doc, 1, 0, 2)) << "another system's rows do not count";
}

// Showing repairs each row: format 0 clears the whole row, and a call type of 0 clears the reply;
// call type is enabled by a nonzero format, reply by a nonzero call type.
TEST_F(TwoToneRulesTest, ShowingRepairsRowsAndEnablesByThem) {
    putRows(1, {{0, 3, true}, {4, 0, true}, {6, 2, false}, {9, 1, true}});
    sys(1)[0x2F] = 0x01;
    TwoToneSystemShown s = showTwoToneDecodeRows(doc, 1);
    const std::uint8_t expect[4][3] = {{0, 0, 0}, {4, 0, 0}, {6, 2, 0}, {9, 1, 1}};
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(row(1, k)[b], expect[k][b]) << k << "/" << b;
    EXPECT_EQ(s.callTypeEnabled, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(s.replyEnabled, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_TRUE(s.idleReplyEnabled);

    // Once no row replies, the idle reply box is disabled but its stored bit stays set.
    setTwoToneDecodeReply(doc, 1, 3, false);
    s = showTwoToneDecodeRows(doc, 1);
    EXPECT_FALSE(s.idleReplyEnabled) << "no row replies";
    EXPECT_TRUE(twoToneIdleReply(doc, 1)) << "the idle reply bit keeps its state";
    EXPECT_EQ(sys(1)[0x2F], 0x01);

    sys(1)[0x2F] = 0xF0;
    // The idle reply is bit 0 of byte 0x2F, so 0xF0 becomes 0xF1; the reply byte likewise changes
    // bit 0 only, 0xFE becoming 0xFF.
    setTwoToneIdleReply(doc, 1, true);
    EXPECT_EQ(sys(1)[0x2F], 0xF1);
    setTwoToneDecodeCallType(doc, 1, 0, -1);
    EXPECT_EQ(row(1, 0)[1], 0) << "no selection stores nothing";
    row(1, 3)[2] = 0xFE;
    setTwoToneDecodeReply(doc, 1, 3, true);
    EXPECT_EQ(row(1, 3)[2], 0xFF) << "the other bits of the reply byte stay";
}

TEST_F(TwoToneRulesTest, SystemCountIsUsedWithoutRepair) {
    // Reading the count clamps a stored 200 to 15 without rewriting either count byte.
    for (auto [stored, read] : {std::pair{0, 0}, {15, 15}, {200, 15}}) {
        byteAt(kTwoToneSystemCountAt) = static_cast<std::uint8_t>(stored);
        byteAt(kTwoToneListCountAt) = 9;
        EXPECT_EQ(doc.listCount(ListId::TwoToneSystems), read);
        EXPECT_EQ(byteAt(kTwoToneSystemCountAt), stored);
        EXPECT_EQ(byteAt(kTwoToneListCountAt), 9);
    }
}

TEST_F(TwoToneRulesTest, ListEntryFields) {
    // Byte 0x21 is a 0-based system index, so 2 shows T3; 3 exceeds the three systems and is
    // neither stored nor shown.
    entry(0)[0x21] = 2;
    EXPECT_EQ(twoToneListSystemText(doc, 0), "T3");
    setTwoToneListSystem(doc, 0, 3);
    EXPECT_EQ(entry(0)[0x21], 2) << "no such system";
    setTwoToneListSystem(doc, 0, -1);
    EXPECT_EQ(entry(0)[0x21], 2) << "no selection";
    setTwoToneListSystem(doc, 0, 1);
    EXPECT_EQ(twoToneListSystem(doc, 0), 1);
    entry(1)[0x21] = 3;
    EXPECT_EQ(twoToneListSystemText(doc, 1), "") << "an index past the systems shows nothing";

    setU16le(entry(1) + 0x24, 12345);
    // Format 1 makes tone B read-only; returning to format 0 leaves its 12345 as stored.
    setTwoToneListFormat(doc, 1, 1);
    EXPECT_FALSE(twoToneListToneBEditable(doc, 1));
    setTwoToneListFormat(doc, 1, -1);
    EXPECT_EQ(twoToneListFormat(doc, 1), 1) << "no selection stores nothing";
    setTwoToneListFormat(doc, 1, 0);
    EXPECT_TRUE(twoToneListToneBEditable(doc, 1));
    EXPECT_EQ(twoToneListTone(doc, 1, true), 12345) << "tone B kept through both";
}

TEST_F(TwoToneRulesTest, NewListEntry) {
    // The record is filled with 0xAB so the test can see which bytes init writes: name, bytes 0x20
    // and 0x21, and tones 5000 and 10000.
    std::fill_n(entry(1), 40, 0xAB);
    doc.Init2ToneListEntry(1);
    EXPECT_EQ(doc.GetTwoToneListName(1), "2-Tone Call 1");
    EXPECT_EQ(entry(1)[0x20], 0);
    EXPECT_EQ(entry(1)[0x21], 0);
    EXPECT_EQ(twoToneListTone(doc, 1, false), 5000);
    EXPECT_EQ(twoToneListTone(doc, 1, true), 10000);
    EXPECT_EQ(entry(1)[0x26], 0xAB) << "the unused bytes stay";
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Deleting system index 1 of four moves names T3 and T4 down; list references to it become 0 and
// higher ones drop by one, as {0, 1, 2, 3, 1} becomes {0, 0, 1, 2, 0}.
TEST_F(TwoToneRulesTest, DeletingASystemMovesTheListEntriesWithIt) {
    byteAt(kTwoToneSystemCountAt) = 4;
    byteAt(kTwoToneListCountAt) = 5;
    doc.SetTwoToneSystemName(3, "T4");
    const int systems[] = {0, 1, 2, 3, 1};
    for (int i = 0; i < 5; ++i) entry(i)[0x21] = static_cast<std::uint8_t>(systems[i]);
    EXPECT_EQ(deleteListEntry(doc, ListId::TwoToneSystems, 1), 1);
    EXPECT_EQ(byteAt(kTwoToneSystemCountAt), 3);
    EXPECT_EQ(doc.GetTwoToneSystemName(1), "T3");
    EXPECT_EQ(doc.GetTwoToneSystemName(2), "T4");
    const int after[] = {0, 0, 1, 2, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(entry(i)[0x21], after[i]) << i;
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::TwoToneSystems));

    // The added system lands at index 3 with default timings, tones, decode rows and the name
    // "2-Tone System 1".
    EXPECT_EQ(addListEntry(doc, ListId::TwoToneSystems), 3);
    EXPECT_EQ(doc.GetTwoToneSystemName(3), "2-Tone System 1");
    EXPECT_EQ(twoToneTimingTenths(doc, 3, TwoToneTiming::SecondTone), 30);
    EXPECT_EQ(twoToneSystemTone(doc, 3, 3), 20438);
    EXPECT_EQ(twoToneDecodeRow(doc, 3, 1).format, 13);
}

// One-touch calls of mode 2 target list entries; deleting entry 1 lowers targets 2 to 4 by one and
// sends target 1 to 0, while the mode-3 call keeps its 4.
TEST_F(TwoToneRulesTest, DeletingAListEntryMovesTheOneTouchCalls) {
    byteAt(kTwoToneListCountAt) = 5;
    for (int e = 0; e < 5; ++e) {
        std::uint8_t* call = doc.at(oneTouchAddress(e));
        call[0] = e == 4 ? 3 : 2;  // the last one calls a 5-tone telegram
        call[1] = static_cast<std::uint8_t>(e);
    }
    EXPECT_EQ(deleteListEntry(doc, ListId::TwoToneList, 1), 1);
    const int targets[] = {0, 0, 1, 2, 4};
    for (int e = 0; e < 5; ++e) EXPECT_EQ(doc.at(oneTouchAddress(e))[1], targets[e]) << e;
    EXPECT_EQ(byteAt(kTwoToneListCountAt), 4);
}

// An empty list refuses a delete and takes entry 0 with the default name and tones on Add.
TEST_F(TwoToneRulesTest, AnEmptyListTakesItsFirstEntry) {
    byteAt(kTwoToneListCountAt) = 0;
    EXPECT_EQ(doc.listCount(ListId::TwoToneList), 0);
    EXPECT_FALSE(deleteListEntry(doc, ListId::TwoToneList, 0));
    EXPECT_EQ(addListEntry(doc, ListId::TwoToneList), 0);
    EXPECT_EQ(byteAt(kTwoToneListCountAt), 1);
    EXPECT_EQ(doc.GetTwoToneListName(0), "2-Tone Call 1");
    EXPECT_EQ(twoToneListTone(doc, 0, false), 5000);
    EXPECT_EQ(twoToneListTone(doc, 0, true), 10000);
}

}  // namespace
}  // namespace cw::test
