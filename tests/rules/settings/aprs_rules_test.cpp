// The APRS page's rules on an image made from the defaults: the coordinates scaled from typed
// text, the upload ID, the report-channel position table and its repairs, the list fields
// with theirs, the tone texts and the transmit frequencies moved to a band limit.

#include "rules/settings/aprs_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_settings_records.h"
#include "rules/settings/general_rules.h"

namespace {

using namespace cw;
using Aprs = AprsRecord;

// Language lookups for the tests: the first returns an empty string, the second wraps a key in
// angle brackets so checks can see which text key was picked.
LangSource fakeLang() {
    return {[](std::string_view, int) { return std::string(); },
            [](std::string_view key) { return "<" + std::string(key) + ">"; }};
}

class AprsRules : public ::testing::Test {
  protected:
    // Every test starts from the document defaults, changed only where the test writes.
    AprsRules() { doc.InitDefaults(); }
    std::uint8_t& byte(std::uint32_t at) { return *doc.at(at); }
    std::uint8_t* image() { return doc.image().data(); }
    // Report channel k is a 16-bit field of the APRS record in the image.
    std::uint16_t reportChannel(int k) { return get(image(), Aprs::ReportChannels[k]); }
    void setReportChannel(int k, std::uint16_t v) { set(image(), Aprs::ReportChannels[k], v); }
    CDMRDoc doc;
};

TEST_F(AprsRules, CoordinatesFromTypedText) {
    struct Case {
        const char* typed;
        const char* latitude;
        const char* longitude;
    };
    // Latitude is capped at 90 with six decimals and longitude at 180 with five; extra decimals
    // are cut, not rounded (1.23456789 gives 1.234567), and negative, empty or non-numeric text
    // gives 0.
    const Case cases[] = {
        {"45.5", "45.500000", "45.50000"},
        {"12", "12.000000", "12.00000"},
        {"91", "90.000000", "91.00000"},
        {"181", "90.000000", "180.00000"},
        {"-3.2", "0.000000", "0.00000"},
        {"1.23456789", "1.234567", "1.23456"},
        {"", "0.000000", "0.00000"},
        {"123456789012345678901234567890", "90.000000", "180.00000"},
        {"0.000001", "0.000001", "0.00000"},
        {"x", "0.000000", "0.00000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AprsLatitudeText(c.typed), c.latitude) << c.typed;
        EXPECT_EQ(AprsLongitudeText(c.typed), c.longitude) << c.typed;
    }
    // Storing applies the same cap, so 181 is written as 180.
    StoreAprsLatitude(doc, "45.5");
    StoreAprsLongitude(doc, "181");
    EXPECT_EQ(doc.GetAprsLatitudeText(), "45.500000");
    EXPECT_EQ(doc.GetAprsLongitudeText(), "180.00000");
}

TEST_F(AprsRules, UploadId) {
    set(doc.image().data(), Aprs::TargetId, 1234);
    struct Case {
        const char* typed;
        bool stored;
    };
    // IDs from 1 to 16776415 are stored; 0, 16776416, empty and overflowing text are refused and
    // leave the stored ID as it was.
    const Case cases[] = {{"0", false},       {"16776416", false},
                          {"", false},        {"99999999999999999999999", false},
                          {"16776415", true}, {"1", true}};
    for (const Case& c : cases) {
        const std::uint32_t before = get(doc.image().data(), Aprs::TargetId);
        EXPECT_EQ(StoreAprsUploadId(doc, c.typed), c.stored) << c.typed;
        if (c.stored) {
            EXPECT_EQ(AprsUploadIdText(doc), c.typed);
        } else {
            EXPECT_EQ(get(doc.image().data(), Aprs::TargetId), before) << c.typed;
        }
    }
    set(doc.image().data(), Aprs::TargetId, 0);
    // A stored 0 is shown as 1.
    EXPECT_EQ(AprsUploadIdText(doc), "1");
    EXPECT_EQ(get(doc.image().data(), Aprs::TargetId), 0u);  // shown, not written
}

TEST_F(AprsRules, ReportChannelPositions) {
    // Four channels with index 2 analog, plus the VFO entries at indices 1024 and 1025 set to
    // digital.
    doc.setChannelCount(4);
    for (int i = 0; i < 4; ++i) doc.SetChannelType(i, i == 2 ? 0 : 1);  // channel 3 analog
    doc.SetChannelType(1024, 1);
    doc.SetChannelType(1025, 1);
    // Position 0 is the selected channel, then come the 1-based numbers of the digital channels
    // (1, 2, 4; channel 3 is analog), then 1025 and 1026 for the VFOs.
    const std::vector<int> positions = AprsReportPositions(doc);
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 4, 1025, 1026}));
    const auto entries = AprsReportEntries(doc, positions, fakeLang());
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], "<IDS_SelectedChannel>");
    EXPECT_EQ(entries[4], "VFO A");
    EXPECT_EQ(entries[5], "VFO B");

    struct Case {
        std::uint16_t stored;
        int shown;
        std::uint16_t after;
    };
    // A stored value not in the table (1027, 3 for the analog channel, 0xFFFF) shows position 0
    // and is written back as 0; 4 shows position 3.
    const Case cases[] = {{1027, 0, 0},    {3, 0, 0},       {4, 3, 4},     {0, 0, 0},
                          {1025, 4, 1025}, {1026, 5, 1026}, {0xFFFF, 0, 0}};
    for (const Case& c : cases) {
        setReportChannel(5, c.stored);
        EXPECT_EQ(ShowAprsReportChannel(doc.image(), 5, positions), c.shown) << c.stored;
        EXPECT_EQ(reportChannel(5), c.after) << c.stored;
    }
    // Choosing VFO A or B stores 1,025 or 1,026 and shows it again.
    for (int position : {4, 5, 2, 0}) {
        // Storing position p writes positions[p]: 4 gives 1025, 5 gives 1026, 2 gives 2 and 0
        // gives 0.
        EXPECT_TRUE(StoreAprsReportChannel(doc.image(), 7, positions, position));
        EXPECT_EQ(reportChannel(7), positions[static_cast<std::size_t>(position)]);
        EXPECT_EQ(ShowAprsReportChannel(doc.image(), 7, positions), position);
    }
    // Positions outside 0 to 5 are refused.
    EXPECT_FALSE(StoreAprsReportChannel(doc.image(), 7, positions, -1));
    EXPECT_FALSE(StoreAprsReportChannel(doc.image(), 7, positions, 6));
}

// 1024 digital channels and both VFOs give 1027 positions: 0, then 1 to 1024, then 1025 and 1026.
TEST_F(AprsRules, EveryPositionFitsWithAllChannelsDigitalAndBothVfos) {
    doc.setChannelCount(1024);
    for (int i = 0; i < 1026; ++i) doc.SetChannelType(i, 1);
    const std::vector<int> positions = AprsReportPositions(doc);
    ASSERT_EQ(positions.size(), 1027u);
    EXPECT_EQ(positions[1024], 1024);
    EXPECT_EQ(positions[1026], 1026);
    EXPECT_TRUE(StoreAprsReportChannel(doc.image(), 0, positions, 1026));
    EXPECT_EQ(ShowAprsReportChannel(doc.image(), 0, positions), 1026);
}

TEST_F(AprsRules, ListFieldsAndTheirRepairs) {
    // Symbol 94 and symbol table 2 read as 0 and are written back as 0, while symbol 93 survives a
    // change of table.
    byte(0x5748) = 94;
    EXPECT_EQ(AprsListValue(doc.image(), aprs::kSymbol), 0);
    EXPECT_EQ(byte(0x5748), 0);
    byte(0x5747) = 2;
    EXPECT_EQ(AprsListValue(doc.image(), aprs::kSymbolTable), 0);
    EXPECT_EQ(byte(0x5747), 0);
    byte(0x5748) = 93;
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kSymbolTable, 1));
    EXPECT_EQ(AprsListValue(doc.image(), aprs::kSymbol), 93);  // the symbol number stays

    // 241 lies past the list's entries 0 to 240, so it is shown as 1, but unlike the symbol fields
    // it is not repaired.
    byte(0x5717) = 241;
    EXPECT_EQ(AprsListValue(doc.image(), aprs::kAutoReportTime), 1);
    EXPECT_EQ(byte(0x5717), 241);  // shown as 1, not written

    byte(Aprs::CallType.byte) = 0xF9;
    // Call type and fixed beacon share one byte: call type 1 turns 0xF9 into 0xFB, fixed beacon 0
    // then clears only bit 0x04, and the other bits stay.
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kCallType, 1));
    EXPECT_EQ(byte(Aprs::CallType.byte), 0xFB);
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kFixedBeacon, 0));
    EXPECT_EQ(byte(Aprs::CallType.byte), 0xFB & ~0x04);
    EXPECT_FALSE(AprsFixedBeacon(doc.image()));
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kFixedBeacon, 2));
    EXPECT_TRUE(AprsFixedBeacon(doc.image()));
    EXPECT_FALSE(StoreAprsList(doc.image(), aprs::kFixedBeacon, -1));

    set(image(), Aprs::NorthSouth, 'x');
    // 'x' is no hemisphere letter and reads as entry 1; entry 0 writes 'N' and east-west entry 1
    // writes 'W'.
    EXPECT_EQ(AprsListValue(doc.image(), aprs::kNorthSouth), 1);
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kNorthSouth, 0));
    EXPECT_EQ(get(image(), Aprs::NorthSouth), 'N');
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kEastWest, 1));
    EXPECT_EQ(get(image(), Aprs::EastWest), 'W');

    // Bandwidth 1 and side tone 1 set the two low bits of 0xF0, giving 0xF3 with the high nibble
    // kept.
    byte(0x574E) = 0xF0;
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kBandwidth, 1));
    EXPECT_TRUE(StoreAprsList(doc.image(), aprs::kSideTone, 1));
    EXPECT_EQ(byte(0x574E), 0xF3);

    // Tx delay has 101 entries ending at 5000, and auto-report time has 241 ending at 7200.
    const auto delays = AprsListEntries(aprs::kTxDelay, fakeLang());
    ASSERT_EQ(delays.size(), 101u);
    EXPECT_EQ(delays[100], "5000");
    const auto auto_ = AprsListEntries(aprs::kAutoReportTime, fakeLang());
    ASSERT_EQ(auto_.size(), 241u);
    EXPECT_EQ(auto_[240], "7200");
}

TEST_F(AprsRules, ToneTexts) {
    struct Case {
        const char* typed;
        std::uint16_t word;
        const char* shown;
    };
    const Case cases[] = {
        {"D023N", 0x8023, "D023N"}, {"D023I", 0xC023, "D023I"}, {"67.0", 0x0670, "67.0"},
        {"60", 0x0650, "65.0"},     {"300", 0x2600, "260.0"},   {"x", 0xFFFF, "<IDS_NONE>"},
        {"", 0xFFFF, "<IDS_NONE>"},
    };
    // Digital codes keep N (0x8000 base) or I (0x4000 more); analog tones are clamped to 65.0 to
    // 260.0 and stored digit by digit (67.0 as 0x0670); unreadable or empty text stores 0xFFFF,
    // which shows as the none entry.
    for (const Case& c : cases) {
        StoreAprsTone(doc, c.typed, false);
        EXPECT_EQ(get(image(), Aprs::Tone), c.word) << c.typed;
        EXPECT_EQ(AprsToneShown(doc, fakeLang()), c.shown) << c.typed;
    }
    // The "none" entry stores no tone whatever its text reads like.
    StoreAprsTone(doc, "D023N", false);
    // The third argument marks the none entry as chosen; it replaces a valid tone already stored.
    StoreAprsTone(doc, "Dnone", true);
    EXPECT_EQ(get(image(), Aprs::Tone), 0xFFFF);
}

TEST_F(AprsRules, TransmitFrequencyMovesToTheNearestBandLimit) {
    // The band limit text that an out-of-band frequency of 1.00000 is moved to.
    const std::string low = doc.FormatBandLimit(3);
    ASSERT_FALSE(low.empty());
    EXPECT_EQ(StoreAprsTxFrequency(doc, 2, "1.00000"), low);
    EXPECT_EQ(doc.GetAprsTxFreqText(2), low);
    // Empty text returns an empty string and sets all four frequency bytes to 0xFF.
    EXPECT_EQ(StoreAprsTxFrequency(doc, 2, ""), "");
    for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(*doc.at(Aprs::TxFrequency[2].offset + k), 0xFF);
}

}  // namespace
