// The channel cells as texts and the export file built from them.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "csv/channel_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "support/channel_doc_fixture.h"
#include "support/test_support.h"

namespace {

using namespace cw;

class ChannelCells : public ::testing::Test {
  protected:
    // Builds three channels. Channel 0 sets every reference. Channel 1 leaves power, bandwidth and
    // the references unset. Channel 2 points at a group list (40) and a contact (7) that the
    // expected texts show as None, and a DMR ID of 0 that shows as Local ID.
    void SetUp() override {
        test::openEnglishLanguage();
        doc_ = std::make_unique<CDMRDoc>();
        test::addChannelReferenceLists(*doc_);
        CDMRDoc& d = *doc_;
        d.setChannelCount(3);
        // 0: a digital channel with every reference set.
        d.storeChannelName(0, "Alpha");
        d.SetChannelFreqText(0, true, "430.00000");
        d.SetChannelFreqText(0, false, "435.12500");
        d.SetChannelType(0, 1);
        d.SetChannelRxGroupList(0, 2);
        d.SetChannelPowerLevel(0, 2);
        d.SetChannelWideNarrow(0, 1);
        d.SetToneText(0, true, "");
        d.SetToneText(0, false, "");
        d.SetChannelContact(0, 5);
        d.SetChannelDmrId(0, 2);
        // 1: an AM channel with tones.
        d.storeChannelName(1, "Air");
        d.SetChannelFreqText(1, true, "120.00000");
        d.SetChannelFreqText(1, false, "121.00000");
        d.SetChannelType(1, 0);
        d.SetToneText(1, true, "67.0");
        d.SetToneText(1, false, "D023N");
        // 2: references that name nothing.
        d.storeChannelName(2, "Odd");
        d.SetChannelFreqText(2, true, "145.00000");
        d.SetChannelFreqText(2, false, "");
        d.SetChannelType(2, 2);
        d.SetChannelRxGroupList(2, 40);
        d.SetChannelContact(2, 7);
        d.SetChannelDmrId(2, 0);
        d.SetToneText(2, true, "D754I");
        d.SetToneText(2, false, "254.1");
    }
    std::unique_ptr<CDMRDoc> doc_;
};

// An unset power shows as Low and an unset bandwidth as Narrow, the first entries of their lists.
// An empty TX frequency gives an empty cell, and empty tones show as None.
TEST_F(ChannelCells, TextsOfEveryColumn) {
    const char* expected[3][kChannelCsvColumns] = {
        {"1", "Alpha", "430.00000", "435.12500", "Digital", "Grp2", "High", "Wide", "None", "None",
         "Bob", "Site2"},
        {"2", "Air", "120.00000", "", "AM", "None", "Low", "Narrow", "67.0", "D023N", "None",
         "Local ID"},
        {"3", "Odd", "145.00000", "", "Mixed", "None", "Low", "Narrow", "D754I", "254.1", "None",
         "Local ID"},
    };
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < kChannelCsvColumns; ++c)
            EXPECT_EQ(GetChannelCellText(*doc_, c, i), expected[i][c])
                << "channel " << i << " column " << c;
}

TEST_F(ChannelCells, NameCellOfAChannelWithoutANamePlaceIsEmpty) {
    // Channel index 1005 has no name place, so the name cell reads empty rather than failing.
    EXPECT_EQ(GetChannelCellText(*doc_, 1, 1005), "");
    // Column 0 is the channel index plus one, here 1023 giving "1024", whether or not the channel
    // has a name place.
    EXPECT_EQ(GetChannelCellText(*doc_, 0, 1023), "1024");
}

TEST_F(ChannelCells, ContactIsFoundThroughTheIndexAndADamagedEntryIsRepairedByTheExport) {
    // Entry 0 (Al, slot 9) damaged: it names nothing; Bob is still found in entry 1. Showing
    // the cell writes nothing; the export's reading rewrites the entry as empty.
    std::uint8_t* entry0 = doc_->at(kDmrContactIndexAt);
    // The whole 16-bit entry is overwritten, so its slot bits name a slot beyond the contact list.
    entry0[0] = 0xFF;
    entry0[1] = 0x0F;  // 0xFFF: above 800
    EXPECT_EQ(GetChannelCellText(*doc_, 10, 0), "Bob");
    EXPECT_EQ(u16le(entry0), 0x0FFF) << "showing a cell writes nothing";
    // With the document passed as the fourth argument, the same lookup may write, and it clears
    // the damaged entry's slot bits, as the next check shows.
    EXPECT_EQ(GetChannelCellText(*doc_, 10, 0, doc_.get()), "Bob");
    EXPECT_EQ(u16le(entry0) & DmrContactIndexEntry::kSlotMask, 0u);
    // A contact that is no longer indexed shows as none.
    doc_->SetChannelContact(0, 9);
    EXPECT_EQ(GetChannelCellText(*doc_, 10, 0), "None");
}

TEST_F(ChannelCells, ExportTextHasTheHeaderAndOneLinePerChannel) {
    // The header comes from the English language file opened in SetUp. Every line, header
    // included, ends in a comma and CR LF.
    const std::string text = channelCsvText(*doc_);
    EXPECT_EQ(text,
              "No.,Channel Name,RX Frequency,TX Frequency,Channel Type,RX Group List,Power,"
              "Bandwidth,Decode,Encode,TX Contact,DMR ID,\r\n"
              "1,Alpha,430.00000,435.12500,Digital,Grp2,High,Wide,None,None,Bob,Site2,\r\n"
              "2,Air,120.00000,,AM,None,Low,Narrow,67.0,D023N,None,Local ID,\r\n"
              "3,Odd,145.00000,,Mixed,None,Low,Narrow,D754I,254.1,None,Local ID,\r\n");
}

TEST_F(ChannelCells, ExportRepairsABrokenCount) {
    // A count of 0 is broken. The export treats it as one channel, writes a single line after the
    // header, and stores the count back as 1.
    doc_->setChannelCount(0);
    const std::string text = channelCsvText(*doc_);
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, 8), "1,Alpha,");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(doc_->channelCount(), 1);
}

TEST_F(ChannelCells, ExportWritesThroughATemporaryFile) {
    test::TempDir dir;
    const std::string path = (dir / "list.csv").string();
    test::writeFile(path, "old contents");
    // A failed write leaves the old file and no temporary file behind.
    setFileFaultHookForTesting([](FileStep s) { return s == FileStep::Sync ? EIO : 0; });
    EXPECT_FALSE(exportChannelCsv(*doc_, path).ok());
    // An empty hook restores normal file steps for the second export.
    setFileFaultHookForTesting({});
    EXPECT_EQ(test::readFile(path), "old contents");
    // The directory holds only the old list.csv: the failed export left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    ASSERT_TRUE(exportChannelCsv(*doc_, path).ok());
    // The written bytes equal channelCsvText exactly, line ends included.
    EXPECT_EQ(test::readFile(path), channelCsvText(*doc_));
}

}  // namespace
