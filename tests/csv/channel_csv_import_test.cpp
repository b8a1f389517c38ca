// Reading channel CSV files back into the document: the round trip, what each cell stores,
// and that a failed import leaves the document exactly as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "csv/channel_csv.h"
#include "csv/csv_import.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "settings/setting.h"
#include "support/channel_doc_fixture.h"
#include "support/patience.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// The twelve cell texts of channel i. Channels are compared across documents by what the grid
// shows, not by stored bytes.
std::vector<std::string> rowTexts(CDMRDoc& doc, int i) {
    std::vector<std::string> row;
    for (int c = 0; c < kChannelCsvColumns; ++c) row.push_back(GetChannelCellText(doc, c, i));
    return row;
}

// A fresh document as File New makes it, plus the lists channels refer to.
std::unique_ptr<CDMRDoc> newDoc() {
    auto doc = std::make_unique<CDMRDoc>();
    doc->InitDefaults();
    test::addChannelReferenceLists(*doc);
    return doc;
}

// What the page's timer does: once the job has a final status, apply it on success.
int finishImport(CDMRDoc& doc, CsvImportJob& import) {
    // Polls finish every millisecond until it returns a final status or the patience runs out. On
    // a timeout the last status, possibly kImportRunning, is returned and the caller's check
    // fails.
    const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
    int status = kImportRunning;
    while ((status = import.finish([&](CsvListParser& p) {
               // The job holds the parser as a CsvListParser. The cast recovers the
               // ChannelCsvParser given to start, to reach its staged records.
               applyChannelCsv(doc, dynamic_cast<ChannelCsvParser&>(p).records());
           })) == kImportRunning &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return status;
}

class ChannelCsvImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::openEnglishLanguage();
        // The header is built from the open English language file, so the texts the tests write
        // carry a header the parser accepts.
        header_ = channelCsvHeaderLine(g_Setting);
    }
    // Parses `text` as a file's bytes and applies the staged channels to `doc`.
    void importText(CDMRDoc& doc, const std::string& text) {
        ChannelCsvParser parser(channelCsvLookups(doc, g_Setting));
        // The bytes are parsed on this thread, with no worker. The ASSERT leaves only this helper,
        // so the calling test goes on after a failure.
        ASSERT_EQ(runCsvImportOnBytes(text, parser), kImportComplete);
        applyChannelCsv(doc, parser.records());
    }
    std::string header_;
};

TEST_F(ChannelCsvImportTest, ExportThenImportRestoresTheTwelveColumns) {
    auto src = newDoc();
    CDMRDoc& s = *src;
    // Fields cycle by index modulo 2, 3, 4 and 5, so every list position appears, and both set and
    // empty tones appear in each direction.
    const int n = 30;
    s.setChannelCount(n);
    for (int i = 0; i < n; ++i) {
        s.InitChannel(i);
        s.SetChannelName(i, "Ch-" + std::to_string(i));
        s.SetChannelFreqText(i, true, i % 5 == 4 ? "118.25000" : "440.01250");
        s.SetChannelFreqText(i, false, "445.00000");
        s.SetChannelType(i, i % 3);
        s.SetChannelRxGroupList(i, i % 3);
        s.SetChannelPowerLevel(i, i % 3);
        s.SetChannelWideNarrow(i, i % 2);
        s.SetToneText(i, true, i % 4 == 0 ? "" : "88.5");
        s.SetToneText(i, false, i % 4 == 1 ? "D411I" : "");
        s.SetChannelContact(i, i % 2 ? 5 : 9);
        s.SetChannelDmrId(i, i % 3);
        s.SetChannelScanList(i, 3);  // outside the twelve columns
    }
    test::TempDir dir;
    const std::string path = (dir / "channels.csv").string();
    ASSERT_TRUE(exportChannelCsv(s, path).ok());

    auto dst = newDoc();
    ChannelCsvParser parser(channelCsvLookups(*dst, g_Setting));
    // Reading the exported file, rather than its text, covers the write and the file read
    // together.
    ASSERT_EQ(runCsvImport(path, parser), kImportComplete);
    applyChannelCsv(*dst, parser.records());
    ASSERT_EQ(dst->channelCount(), n);
    for (int i = 0; i < n; ++i) {
        // Each channel is compared column by column through its shown texts.
        EXPECT_EQ(rowTexts(*dst, i), rowTexts(s, i)) << "channel " << i;
        // Fields outside the twelve columns come back as a new channel has them.
        EXPECT_EQ(dst->GetChannelScanList(i), 0);
    }
    // Matching the whole export text also covers the header and the line ends.
    EXPECT_EQ(channelCsvText(*dst), channelCsvText(s));
}

TEST_F(ChannelCsvImportTest, ShortLineStoresDefaultsInTheMissingColumns) {
    auto doc = newDoc();
    // Only cells 0 to 4 are given. The other columns store 0 and empty tones, as a new channel has
    // them.
    importText(*doc, header_ + "1,Five,145.00000,145.60000,Digital\r\n");
    CDMRDoc& d = *doc;
    EXPECT_EQ(d.channelCount(), 1);
    EXPECT_EQ(d.GetChannelName(0), "Five");
    EXPECT_EQ(d.GetChannelType(0), 1);
    EXPECT_EQ(d.GetChannelRxGroupList(0), 0);
    EXPECT_EQ(d.GetChannelPowerLevel(0), 0);
    EXPECT_EQ(d.GetChannelWideNarrow(0), 0);
    EXPECT_EQ(d.FormatToneWord(0, true), "");
    EXPECT_EQ(d.FormatToneWord(0, false), "");
    EXPECT_EQ(d.GetChannelContact(0), 0);
    EXPECT_EQ(d.GetChannelDmrId(0), 0);
}

TEST_F(ChannelCsvImportTest, CellsMapToListPositions) {
    auto doc = newDoc();
    importText(*doc,
               header_ +
                   "1,A,430.00000,430.00000,Mixed,Grp2,Middle,Wide,67.0,D023N,Al,Home,\r\n"
                   "2,B,430.00000,430.00000,Bogus,Nope,Max,Huge,None,x,Carl,Elsewhere,\r\n"
                   "3,C,430.00000,430.00000,AM,None,High,Narrow,D754i,300,None,Local ID,\r\n");
    CDMRDoc& d = *doc;
    struct Want {
        int type, group, power, wide, contact, dmrId;
        const char *rxTone, *txTone;
    };
    // Cells map to positions in the fixture's lists: Mixed 2, Grp2 2, Middle 1, Wide 1, contact Al
    // 9, Home 1. Unknown words (Bogus, Nope, Max, Huge, x, Carl, Elsewhere) store 0, and None as a
    // tone stores empty. A lower-case D754i is stored as D754I, and a tone of 300 comes back as
    // 260.0.
    const Want want[] = {
        {2, 2, 1, 1, 9, 1, "67.0", "D023N"},
        {0, 0, 0, 0, 0, 0, "", ""},
        {0, 0, 2, 0, 0, 0, "D754I", "260.0"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.GetChannelType(i), want[i].type);
        EXPECT_EQ(d.GetChannelRxGroupList(i), want[i].group);
        EXPECT_EQ(d.GetChannelPowerLevel(i), want[i].power);
        EXPECT_EQ(d.GetChannelWideNarrow(i), want[i].wide);
        EXPECT_EQ(d.GetChannelContact(i), want[i].contact);
        EXPECT_EQ(d.GetChannelDmrId(i), want[i].dmrId);
        EXPECT_EQ(d.FormatToneWord(i, true), want[i].rxTone);
        EXPECT_EQ(d.FormatToneWord(i, false), want[i].txTone);
    }
}

TEST_F(ChannelCsvImportTest, DuplicateNamesAndOutOfBandFrequenciesAreStoredAsGiven) {
    auto doc = newDoc();
    // The import checks neither unique names nor band limits. The receive texts of 999.99999 and
    // 12.50000 are stored as written, and an empty transmit cell stays empty.
    importText(*doc, header_ + "1,Same,999.99999,12.50000,\r\n2,Same,430.00000,,\r\n");
    EXPECT_EQ(doc->GetChannelName(0), "Same");
    EXPECT_EQ(doc->GetChannelName(1), "Same");
    EXPECT_EQ(doc->GetChannelFreqText(0, true), "999.99999");
    EXPECT_EQ(doc->GetChannelFreqText(0, false), "12.50000");
    EXPECT_EQ(doc->GetChannelFreqText(1, false), "");
}

TEST_F(ChannelCsvImportTest, OverlongFrequencyCellStoresNothing) {
    auto doc = newDoc();
    importText(*doc, header_ + "1,A,1234.00000,430.00000,\r\n");
    // The cell resets the channel first, so what stays is the new channel's frequency.
    EXPECT_EQ(doc->GetChannelFreqText(0, true), "400.00000");
    // One rejected cell does not drop the line: the transmit cell of the same line is still
    // stored.
    EXPECT_EQ(doc->GetChannelFreqText(0, false), "430.00000");
}

TEST_F(ChannelCsvImportTest, EmptyNamesAreUniqueOnlyAgainstChannelZero) {
    auto doc = newDoc();
    // Three lines with empty name cells. The first becomes the alias with " 1". Each later one is
    // only made different from channel 0's name, so channels 1 and 2 both become the alias with "
    // 2".
    importText(*doc, header_ + "1,,430.00000,\r\n2,,430.00000,\r\n3,,430.00000,\r\n");
    const std::string alias = g_Setting.GetLangString("IDS_DCH_ALIAS");
    EXPECT_EQ(doc->GetChannelName(0), alias + " 1");
    EXPECT_EQ(doc->GetChannelName(1), alias + " 2");
    EXPECT_EQ(doc->GetChannelName(2), alias + " 2");
    EXPECT_EQ(doc->channelCount(), 3);
}

TEST_F(ChannelCsvImportTest, AFullFileStoresNoNameOutsideTheNameTable) {
    auto doc = newDoc();
    // The bytes around the end of the name table: block 0x37's tag and the local contact
    // header right after it.
    const std::uint32_t guardAt = 0x37FF0;
    // 32 bytes from guardAt are filled with one pattern. A name stored past the name table would
    // change at least one of them.
    std::memset(doc->at(guardAt), 0xA5, 0x20);
    std::string text = header_;
    // 1,025 lines, one more than the 1,024 channels kept.
    for (int k = 1; k <= 1025; ++k)
        text += std::to_string(k) + ",Name" + std::to_string(k) + ",430.00000,,\r\n";
    importText(*doc, text);
    EXPECT_EQ(doc->channelCount(), 1024);
    // Index 1004 still has a name place and 1005 has none, so its name reads empty. That channel's
    // other cells are stored anyway, as the frequency of index 1023 shows.
    EXPECT_EQ(doc->GetChannelName(1004), "Name1005");
    EXPECT_EQ(doc->GetChannelName(1005), "");
    for (std::uint32_t b = 0; b < 0x20; ++b) EXPECT_EQ(*doc->at(guardAt + b), 0xA5) << b;
    EXPECT_EQ(doc->GetChannelFreqText(1023, true), "430.00000");
}

TEST_F(ChannelCsvImportTest, HeaderOnlyLeavesOneChannel) {
    auto doc = newDoc();
    doc->setChannelCount(12);
    // The header alone leaves one channel, not zero and not the twelve there were before.
    importText(*doc, header_);
    EXPECT_EQ(doc->channelCount(), 1);
}

// The worker's outcome is applied when the job finishes; only success changes anything.
TEST_F(ChannelCsvImportTest, FailedImportLeavesTheDocumentByteIdentical) {
    auto doc = newDoc();
    doc->setChannelCount(5);
    for (int i = 0; i < 5; ++i) doc->SetChannelName(i, "Keep" + std::to_string(i));
    // A digest of the whole image, taken before any import. After each refused import it must
    // match byte for byte.
    const std::size_t before = test::imageDigest(*doc);

    test::TempDir dir;
    const std::string wrong = (dir / "wrong.csv").string();
    // Semicolons and other words, so the header's first bytes differ from the expected header.
    test::writeFile(wrong, "Nr.;Kanal;Frequenz\r\n1,X,430.00000,\r\n");
    const std::string shortFile = (dir / "short.csv").string();
    // The file ends before the header's compared prefix is complete.
    test::writeFile(shortFile, "No.,Ch");

    for (const std::string& path :
         {wrong, shortFile, (dir / "absent.csv").string(), std::string()}) {
        CsvImportJob import;
        import.start(path, std::make_unique<ChannelCsvParser>(channelCsvLookups(*doc, g_Setting)));
        const int status = finishImport(*doc, import);
        EXPECT_TRUE(status == kImportWrongHeader || status == kImportNoFile) << path;
        EXPECT_EQ(test::imageDigest(*doc), before) << path;
    }
}

TEST_F(ChannelCsvImportTest, AFinishedImportIsAppliedOnce) {
    auto doc = newDoc();
    test::TempDir dir;
    const std::string path = (dir / "two.csv").string();
    test::writeFile(path, header_ + "1,A,430.00000,\r\n2,B,430.00000,\r\n");

    CsvImportJob import;
    doc->setChannelCount(3);
    // finish on a job that was never started reports kImportComplete and calls nothing, so the
    // count stays 3.
    EXPECT_EQ(finishImport(*doc, import), kImportComplete);  // never started
    EXPECT_EQ(doc->channelCount(), 3);

    import.start(path, std::make_unique<ChannelCsvParser>(channelCsvLookups(*doc, g_Setting)));
    import.join();
    // The first finish after the run applies the two staged lines.
    EXPECT_EQ(finishImport(*doc, import), kImportComplete);
    EXPECT_EQ(doc->channelCount(), 2);
    doc->setChannelCount(5);
    // The count is changed by hand, then finish is called again. It reports complete but does not
    // apply the records a second time, so the count stays 5.
    EXPECT_EQ(finishImport(*doc, import), kImportComplete);
    EXPECT_EQ(doc->channelCount(), 5);
}

// Files whose header matches, through the page's path (worker, then apply on success), into
// a list of 50 channels: what the status is and how many channels stay.
struct RefusedCase {
    const char* name;
    std::string body;        // after the header line
    std::uint64_t fileSize;  // 0: as written; else the file is extended (sparse) to this size
    int status;
    int channels;
};

// gtest prints a test parameter through PrintTo. Printing only the name keeps the bodies, some of
// them binary, out of test names and failure messages.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds n lines of the form "k,Ck,430.00000,", numbered from 1, each ended by lineEnd.
std::string channelLines(int n, const char* lineEnd) {
    std::string s;
    for (int k = 1; k <= n; ++k)
        s += std::to_string(k) + ",C" + std::to_string(k) + ",430.00000," + lineEnd;
    return s;
}

// The binary body has its length given explicitly because it holds NUL bytes. Cell-0 texts of 0,
// x, a space and -1 each name no channel. A body with no channel line is refused as a wrong
// header, leaving the 50 channels. A body of lone CR line ends is accepted.
std::vector<RefusedCase> refusedCases() {
    return {
        {"HeaderOnly", "", 0, kImportComplete, 1},
        {"HeaderAndEmptyLines", "\r\n\r\n", 0, kImportComplete, 1},
        {"CarriageReturnsOnly", channelLines(3, "\r"), 0, kImportComplete, 3},
        {"BinaryBody", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,\x01\x02", 19), 0,
         kImportWrongHeader, 50},
        {"NoLineStartsWithAChannelNumber", "0,A,430.00000,\r\nx,B,\r\n ,C,\r\n-1,D,\r\n", 0,
         kImportWrongHeader, 50},
        // Larger than the machine's memory: read up to the last channel the list holds.
        {"LargerThanMemory", channelLines(1030, "\r\n"), std::uint64_t{64} << 30, kImportComplete,
         CHANNEL_CAPACITY},
    };
}

class ChannelCsvRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChannelCsvRefused, StatusAndChannelCount) {
    const RefusedCase& c = GetParam();
    test::openEnglishLanguage();
    auto doc = newDoc();
    // Fifty channels are set first, so a refused file can be seen to leave them.
    doc->setChannelCount(50);
    const std::size_t before = test::imageDigest(*doc);

    test::TempDir dir;
    const std::string path = (dir / "list.csv").string();
    std::string header = channelCsvHeaderLine(g_Setting);
    // The language's header line ends in a line feed. It is removed so that the file's header ends
    // in CR LF instead.
    header.pop_back();
    test::writeFile(path, header + "\r\n" + c.body);
    if (c.fileSize != 0) {
        // truncate to a larger size extends the file with zeros, so the 64 GiB file holds little
        // real data where the file system keeps holes.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.fileSize)), 0);
    }

    CsvImportJob import;
    import.start(path, std::make_unique<ChannelCsvParser>(channelCsvLookups(*doc, g_Setting)));
    EXPECT_EQ(finishImport(*doc, import), c.status);
    EXPECT_EQ(doc->channelCount(), c.channels);
    // Only refused files are also checked byte for byte; a completed import changes the channel
    // count.
    if (c.status != kImportComplete) {
        EXPECT_EQ(test::imageDigest(*doc), before);
    }
}

// Each case takes its name field as its test name.
INSTANTIATE_TEST_SUITE_P(Table, ChannelCsvRefused, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
