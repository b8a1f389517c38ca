// DTMF encode systems and the phone list: the timings typed or stepped through their spin
// edits and stored in their encodings, the PTT ID and de-access halves of one byte, the codes,
// and the phone list's numbers and count.

#include "rules/signalling/dtmf_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/channel_record.h"
#include "image/encodings.h"
#include "image/list_edit.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

using Bytes = std::vector<int>;

// SetUp stores a DTMF system count of 2, so records 0 and 1 are in use; the tests write into
// record 1 and check record 0 for stray writes.
class DtmfRulesTest : public ChannelGroupTest {
  protected:
    void SetUp() override { byteAt(kDtmfSystemCountAt) = 2; }
    std::uint8_t* dtmf(int i) { return doc.listRecord(ListId::DtmfSystems, i); }
    // Copies the kDtmfCodeSize bytes of one stored code.
    Bytes code(const std::uint8_t* at) { return Bytes(at, at + kDtmfCodeSize); }
};

// Pads a digit list to the full code size with 0xFF, the value of every unused digit.
Bytes codeBytes(Bytes digits) {
    digits.resize(kDtmfCodeSize, 0xFF);
    return digits;
}

// What the page does with a timing edit: validate (0) or step the text, store the value,
// show what the image then holds.
struct TimingCase {
    const char* name;
    DtmfTiming timing;
    // Raw byte placed at the timing's offset before the edit.
    int before;  // stored byte
    const char* text;
    // 0 validates the typed text; +1 or -1 steps it the way the spin arrows do.
    int direction;
    // The raw byte expected in the record after the store.
    int stored;
    // The value expected back from dtmfTimingValue.
    int shown;
};

// Gives each case a readable name in gtest failure output.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class DtmfTimingCases : public DtmfRulesTest, public ::testing::WithParamInterface<TimingCase> {};

// The span's "Off" label is the text that spanStepInt accepts for the off value.
TEST_P(DtmfTimingCases, StoreAndShow) {
    const TimingCase& c = GetParam();
    const std::uint32_t at = dtmfTimingSpec(c.timing).field.offset;
    dtmf(1)[at] = static_cast<std::uint8_t>(c.before);
    const SpanSettings span = dtmfTimingSpan(c.timing, "Off");
    setDtmfTimingValue(doc, 1, c.timing, spanStepInt(span, c.text, c.direction));
    EXPECT_EQ(dtmf(1)[at], c.stored);
    EXPECT_EQ(dtmfTimingValue(doc, 1, c.timing), c.shown);
    EXPECT_EQ(dtmf(0)[at], 0) << "another system's byte";
}

using T = DtmfTiming;
// Worked encodings: digit timings store (ms - 20) / 20 rounded down, so 35 stores 0 and 3000
// stores 149. Pretime uses 20 ms steps from 0 (5000 stores 250), and live dial uses 25 ms steps
// from 25 (2500 stores 99). The PTT ID pause stores 5..75 raw with 0 as off; stepping up from 75
// wraps to off, and stepping down from off gives 75.
INSTANTIATE_TEST_SUITE_P(
    Timings, DtmfTimingCases,
    ::testing::Values(TimingCase{"DigitStoredZeroShows20", T::DigitDuration, 0, "20", 0, 0, 20},
                      TimingCase{"Typed35RoundsDownTo20", T::DigitDuration, 7, "35", 0, 0, 20},
                      TimingCase{"Typed3000Stores149", T::DigitDuration, 0, "3000", 0, 149, 3000},
                      TimingCase{"TypedAboveTheTop", T::DigitInterval, 0, "9999", 0, 149, 3000},
                      TimingCase{"PauseDigitUpFromTopWraps", T::PauseDigitDuration, 149, "3000", 1,
                                 0, 20},
                      TimingCase{"PretimeZero", T::Pretime, 9, "0", 0, 0, 0},
                      TimingCase{"Pretime5000", T::Pretime, 0, "5000", 0, 250, 5000},
                      TimingCase{"LiveDial25", T::LiveDialDuration, 9, "25", 0, 0, 25},
                      TimingCase{"LiveDial2500", T::LiveDialDuration, 0, "2500", 0, 99, 2500},
                      TimingCase{"PauseEmptyIsOff", T::PttIdPause, 30, "", 0, 0, 0},
                      TimingCase{"PauseOffTextIsOff", T::PttIdPause, 30, "Off", 0, 0, 0},
                      TimingCase{"PauseBelowRangeIsFive", T::PttIdPause, 30, "2", 0, 5, 5},
                      TimingCase{"PauseUpFrom75IsOff", T::PttIdPause, 75, "75", 1, 0, 0},
                      TimingCase{"PauseUpFromOffIs5", T::PttIdPause, 0, "Off", 1, 5, 5},
                      TimingCase{"PauseDownFromOffIs75", T::PttIdPause, 0, "Off", -1, 75, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// The setter clamps: 10 ms stores 0, the 20 ms bottom, and a pause of 200 stores 75; a pause of 0
// stays off.
TEST_F(DtmfRulesTest, SetterBringsAValueIntoItsRange) {
    setDtmfTimingValue(doc, 0, T::DigitDuration, 10);
    EXPECT_EQ(dtmf(0)[0x11], 0);
    setDtmfTimingValue(doc, 0, T::PttIdPause, 200);
    EXPECT_EQ(dtmf(0)[0x15], 75);
    setDtmfTimingValue(doc, 0, T::PttIdPause, 0);
    EXPECT_EQ(dtmf(0)[0x15], 0) << "off";
}

// Byte 0x1A holds the PTT ID in its low nibble and the de-access flag in bit 4; setting one keeps
// the other.
TEST_F(DtmfRulesTest, PttIdAndDeAccessShareTheirByte) {
    dtmf(0)[0x1A] = 0x13;
    setDtmfPttId(doc, 0, 2);
    EXPECT_EQ(dtmf(0)[0x1A], 0x12) << "the de-access half stays";
    setDtmfDeAccess(doc, 0, 0);
    EXPECT_EQ(dtmf(0)[0x1A], 0x02) << "the PTT ID half stays";
    setDtmfDeAccess(doc, 0, 1);
    EXPECT_EQ(dtmfDeAccess(doc, 0), 1);
    EXPECT_EQ(dtmfPttId(doc, 0), 2);

    // PTT ID values -1, 4 and 16 are refused, as are de-access values -1 and 2, so the byte keeps
    // 0x12.
    for (int none : {-1, 4, 16}) setDtmfPttId(doc, 0, none);
    for (int none : {-1, 2}) setDtmfDeAccess(doc, 0, none);
    EXPECT_EQ(dtmf(0)[0x1A], 0x12) << "no selection, or no entry, stores nothing";
}

TEST_F(DtmfRulesTest, Codes) {
    struct Case {
        const char* text;
        Bytes stored;
        const char* shown;
    };
    // Digits map 0-9 to themselves, A-F (either case) to 10-15 and P to 16. A character outside
    // these ends the code, as '#' does, and a text longer than 16 digits is cut to 16.
    for (const Case& c :
         {Case{"12P3", codeBytes({1, 2, 16, 3}), "12P3"}, Case{"12#3", codeBytes({1, 2}), "12"},
          Case{"", codeBytes({}), ""}, Case{"a0f", codeBytes({10, 0, 15}), "A0F"},
          Case{"12345678901234567", codeBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6}),
               "1234567890123456"}}) {
        setDtmfBotCodeText(doc, 1, c.text);
        EXPECT_EQ(code(dtmf(1) + 0x1B), c.stored) << c.text;
        EXPECT_EQ(doc.GetDtmfBotCodeText(1), c.shown) << c.text;
    }
    setDtmfEotCodeText(doc, 1, "5678");
    EXPECT_EQ(code(dtmf(1) + 0x2B), codeBytes({5, 6, 7, 8}));
    // Writing the end code at 0x2B leaves the start code at 0x1B as it was.
    EXPECT_EQ(code(dtmf(1) + 0x1B), codeBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6}))
        << "the start code is kept";
}

TEST_F(DtmfRulesTest, PhoneNumbers) {
    byteAt(kPhoneListCountAt) = 3;
    // Phone entry 2's number starts 0x11 bytes into its record; the count of 3 makes entry 2
    // valid.
    std::uint8_t* number = doc.listRecord(ListId::PhoneList, 2) + 0x11;
    // An empty text leaves the number reading 1234; '*' ends the code like any character outside
    // the digit set.
    for (auto [text, stored, shown] : {std::tuple{"", codeBytes({1, 2, 3, 4}), "1234"},
                                       {"9a*1", codeBytes({9, 10}), "9A"},
                                       {"p0", codeBytes({16, 0}), "P0"}}) {
        setPhoneNumberText(doc, 2, text);
        EXPECT_EQ(code(number), stored) << text;
        EXPECT_EQ(doc.GetPhoneNumberText(2), shown) << text;
    }
    EXPECT_EQ(number[-1], 0) << "the byte before the number";
    EXPECT_EQ(number[16], 0) << "the byte after it";
}

TEST_F(DtmfRulesTest, PhoneListCountStaysInsideItsBlock) {
    // A stored count of 0 reads as 1 and is written back as 1; a count of 200 reads as 74 but the
    // byte keeps 200.
    for (auto [stored, read, after] : {std::tuple{0, 1, 1}, {74, 74, 74}, {200, 74, 200}}) {
        byteAt(kPhoneListCountAt) = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(doc.listCount(ListId::PhoneList), read) << stored;
        EXPECT_EQ(byteAt(kPhoneListCountAt), after) << stored;
    }
    // The last entry the list holds ends before the block's tag byte.
    EXPECT_LT(phoneListAddress(kPhoneListCapacity - 1) + kPhoneListRecordSize, 0xEFFFu);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST_F(DtmfRulesTest, AddAndDeleteSystems) {
    byteAt(kDtmfSystemCountAt) = 3;
    // The 0x77 fill shows which bytes of the new record the defaults write.
    std::fill_n(dtmf(3), kDtmfSystemRecordSize, 0x77);
    // Returns the new entry's index.
    EXPECT_EQ(addListEntry(doc, ListId::DtmfSystems), 3);
    EXPECT_EQ(byteAt(kDtmfSystemCountAt), 4);
    EXPECT_EQ(doc.GetDtmfSystemName(3), "DTMF System 1") << "the lowest number no system has";
    for (const DtmfTimingSpec& t : dtmfTimings()) EXPECT_EQ(get(dtmf(3), t.field), 0);
    EXPECT_EQ(dtmf(3)[0x1A], 0);
    EXPECT_EQ(doc.GetDtmfBotCodeText(3), "1234");
    EXPECT_EQ(doc.GetDtmfEotCodeText(3), "5678");
    EXPECT_EQ(dtmf(3)[0x17], 0x77) << "bytes the defaults do not name stay";
    // The add is refused once four systems exist.
    EXPECT_FALSE(addListEntry(doc, ListId::DtmfSystems)) << "four systems at most";

    // Channels keep their DTMF system numbers across a delete.
    setChannelCount(2);
    doc.setChannelBits(0, ChannelRecord::DtmfSystem, 2);
    doc.setChannelBits(1, ChannelRecord::DtmfSystem, 4);
    doc.SetDtmfSystemName(2, "Third");
    // Deleting index 1 returns 1 and moves later systems down, yet the channels' stored system
    // numbers 2 and 4 stay as they were.
    EXPECT_EQ(deleteListEntry(doc, ListId::DtmfSystems, 1), 1);
    EXPECT_EQ(byteAt(kDtmfSystemCountAt), 3);
    EXPECT_EQ(doc.GetDtmfSystemName(1), "Third");
    EXPECT_EQ(doc.GetChannelDtmfSystem(0), 2);
    EXPECT_EQ(doc.GetChannelDtmfSystem(1), 4);
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::DtmfSystems));

    byteAt(kDtmfSystemCountAt) = 1;
    EXPECT_FALSE(deleteListEntry(doc, ListId::DtmfSystems, 0)) << "one system stays";
    // A count of 9 reads as 1 and is written back, so the delete is refused as if one system were
    // left.
    byteAt(kDtmfSystemCountAt) = 9;
    EXPECT_FALSE(deleteListEntry(doc, ListId::DtmfSystems, 0));
    EXPECT_EQ(byteAt(kDtmfSystemCountAt), 1) << "a count above four reads as 1, written back";
}

// Guard bytes at 0xEFFF and 0xF000 must survive filling the list to 74 entries; each new entry
// gets the name "Phone n" and the number 1234.
TEST_F(DtmfRulesTest, PhoneListAddStopsBeforeTheTagByteAndTheChannels) {
    byteAt(kPhoneListCountAt) = 1;
    doc.InitPhoneEntry(0);
    byteAt(0xEFFF) = 0x5A;
    byteAt(0xF000) = 0xA5;
    int added = 0;
    while (addListEntry(doc, ListId::PhoneList)) ++added;
    EXPECT_EQ(added, 73);
    EXPECT_EQ(byteAt(kPhoneListCountAt), 74);
    EXPECT_EQ(byteAt(0xEFFF), 0x5A);
    EXPECT_EQ(byteAt(0xF000), 0xA5);
    EXPECT_EQ(doc.GetPhoneEntryName(73), "Phone 74");
    EXPECT_EQ(doc.GetPhoneNumberText(73), "1234");

    // A count above 74 refuses adds and is left as stored; a delete works from the count read as
    // 74, returns the new last index 72, and writes back 73.
    byteAt(kPhoneListCountAt) = 200;
    EXPECT_FALSE(addListEntry(doc, ListId::PhoneList)) << "a stored count above 74 is full";
    EXPECT_EQ(byteAt(kPhoneListCountAt), 200);
    EXPECT_EQ(deleteListEntry(doc, ListId::PhoneList, 73), 72) << "the new last entry";
    EXPECT_EQ(byteAt(kPhoneListCountAt), 73);
    EXPECT_EQ(byteAt(0xEFFF), 0x5A);
}

}  // namespace
}  // namespace cw::test
