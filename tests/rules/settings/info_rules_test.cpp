// The radio information page's rules: the band model lists of the settings file, the serial
// number's store and the band model change.

#include "rules/settings/info_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "support/doc_fixture.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// Each test gets its own temporary directory, so setting files written by one test are never seen
// by another.
class InfoRules : public ::testing::Test {
  protected:
    // Writes the body to setting.txt in the test's directory and returns its path. Every call
    // rewrites the same file name.
    std::string settingFile(const std::string& body) {
        const auto path = dir / "setting.txt";
        test::writeFile(path, body);
        return path.string();
    }
    test::TempDir dir;
    test::SettingGuard guard;
};

// The rules the assertions pin down: a section's list stops at the first missing or empty fdispN
// key, holds at most 16 names, and cuts each name to 29 bytes. An unknown section or a missing
// file yields an empty list.
TEST_F(InfoRules, BandModelListsEndAtAGapAndHoldSixteenNamesOf29Bytes) {
    const std::string file = settingFile(
        "[modelU]\nfdisp0=400-480MHz\nfdisp1=400-470MHz\nfdisp3=430-440MHz\n"
        "[modelV]\n" +
        [] {
            // Builds the 17 keys fdisp0 to fdisp16 with the values V0 to V16, one more than a list
            // may hold.
            std::string keys;
            for (int i = 0; i <= 16; ++i)
                keys += "fdisp" + std::to_string(i) + "=V" + std::to_string(i) + "\n";
            return keys;
        }() +
        "[modelX]\nfdisp0=" + std::string(40, 'x') + "\nfdisp1=\nfdisp2=after\n");

    // fdisp2 is absent, so the list ends after fdisp1 and fdisp3 is never read.
    EXPECT_EQ(BandModelNames(file, "modelU"),
              (std::vector<std::string>{"400-480MHz", "400-470MHz"}));
    const auto vhf = BandModelNames(file, "modelV");
    // Seventeen keys were written but only sixteen are kept, so the last name is V15, not V16.
    ASSERT_EQ(vhf.size(), 16u);
    EXPECT_EQ(vhf.back(), "V15");
    // The 40-byte value is cut to 29 bytes. fdisp1 is empty, which ends the list, so "after" in
    // fdisp2 is dropped.
    EXPECT_EQ(BandModelNames(file, "modelX"), (std::vector<std::string>{std::string(29, 'x')}));
    EXPECT_TRUE(BandModelNames(file, "modelZ").empty());
    EXPECT_TRUE(BandModelNames((dir / "missing.txt").string(), "modelU").empty());
}

TEST_F(InfoRules, ShowsTheIdentityTextsTheDateAndTheChosenModels) {
    CDMRDoc doc;
    doc.SetModelText(std::string(64, 'M'));
    doc.SetSerialText("SN-0001");
    doc.SetFirmwareText("V1.02");
    // The program date is written straight into the fixed-width field, so the test covers the
    // reader's text extraction on its own.
    SetFixedText("2026-12-12", kProgramDateSize, doc.at(kProgramDateAt));
    // The chosen band model indexes are read back unchanged: UHF 3 and VHF 0 here.
    doc.bandLimits().uhfModel = 3;
    doc.bandLimits().vhfModel = 0;
    const InformationValues v = ShowInformationValues(doc);
    EXPECT_EQ(v.model, std::string(64, 'M'));
    EXPECT_EQ(v.serial, "SN-0001");
    EXPECT_EQ(v.hostVersion, "V1.02");
    EXPECT_EQ(v.programDate, "2026-12-12");
    EXPECT_EQ(v.uhfModel, 3);
    EXPECT_EQ(v.vhfModel, 0);
}

TEST_F(InfoRules, StoringTheShownSerialRewritesTheFieldInFixedWidthForm) {
    CDMRDoc doc;
    // The serial field is the 16 bytes at kEmbeddedInfoAt + 0x40.
    std::uint8_t* serial = doc.at(kEmbeddedInfoAt + 0x40);
    std::memset(serial, 0xFF, 16);
    // A field of all 0xFF shows as an empty serial. Storing that text back writes a terminating
    // zero at byte 0.
    CommitSerialText(doc, ShowInformationValues(doc).serial);
    EXPECT_EQ(serial[0], 0);
    EXPECT_EQ(ShowInformationValues(doc).serial, "");

    // Five 'A's, a zero, then ten more 'A's. The shown serial stops at the zero, giving "AAAAA".
    std::memset(serial, 'A', 16);
    serial[5] = 0;
    // Storing "AAAAA" keeps the five characters and zero-fills bytes 5 to 15, which wipes the
    // stray 'A's after the terminator.
    CommitSerialText(doc, ShowInformationValues(doc).serial);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(serial), 5), "AAAAA");
    for (int i = 5; i < 16; ++i) EXPECT_EQ(serial[i], 0) << i;
}

TEST_F(InfoRules, BandModelChangeLoadsTheLimitsAndWritesTheSixFrequencies) {
    g_Setting.sSettingFile = settingFile(
        "[modelU]\nfdisp0=400-480MHz\nvalue0=00000040000000480000000000000000\n"
        "fdisp1=430-440MHz\nvalue1=00000043000000440000000000000000\n"
        "[modelV]\nfdisp0=136-174MHz\nvalue0=00006013000040170000000000000000\n"
        "fdisp1=144-146MHz\nvalue1=00004014000060140000000000000000\n");
    CDMRDoc doc;
    doc.OnNewDocument();
    *doc.at(0x0020) &= ~0x08;  // a radio whose VHF band starts at the model's edge
    // This snapshot of the 0x100 bytes at 0x5000 lets the declined change below be checked for
    // writing nothing.
    const std::vector<std::uint8_t> before(doc.at(0x5000), doc.at(0x5000) + 0x100);

    int updates = 0;
    // The confirm callback returns false. The change is refused, the update callback never runs,
    // UHF model 0 stays, and the limit bytes stay as snapshotted.
    EXPECT_FALSE(ChangeBandModels(
        doc, 1, 1, [] { return false; }, [&] { ++updates; }));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(doc.bandLimits().uhfModel, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc.at(0x5000)));

    // Once confirmed, the update callback runs exactly once and both models become 1. Entry 1 of
    // each section supplies the limits: UHF 430 to 440 at 0x5004 and 0x5008, VHF 144 to 146 at
    // 0x5024 and 0x5028.
    EXPECT_TRUE(ChangeBandModels(
        doc, 1, 1, [] { return true; }, [&] { ++updates; }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(doc.bandLimits().uhfModel, 1);
    EXPECT_EQ(doc.bandLimits().vhfModel, 1);
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5004)), "430.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5008)), "440.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5024)), "144.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5028)), "146.00000");
    // 0x1080 receives the VHF lower edge (144) and 0x1084 the UHF upper edge (440).
    EXPECT_EQ(FormatFreqBcd(doc.at(0x1080)), "144.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x1084)), "440.00000");
    // CheckFreqText returns 0 for an accepted frequency. 435 lies inside the new 430 to 440 UHF
    // band and 450 lies outside it.
    EXPECT_EQ(doc.CheckFreqText("435.00000"), 0);
    EXPECT_NE(doc.CheckFreqText("450.00000"), 0);

    // A radio whose VHF band starts at 108 MHz keeps that edge whatever the model says.
    *doc.at(0x0020) |= 0x08;
    // UHF model 0 brings back its 400 MHz lower edge. The VHF lower edge becomes 108 MHz in both
    // places even though model 1 says 144.
    EXPECT_TRUE(ChangeBandModels(
        doc, 0, 1, [] { return true; }, [] {}));
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5024)), "108.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x1080)), "108.00000");
    EXPECT_EQ(FormatFreqBcd(doc.at(0x5004)), "400.00000");
}

}  // namespace
