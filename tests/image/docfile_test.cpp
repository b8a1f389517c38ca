// The document's file side: ".dat" load and save, the date stamp, band limits.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "platform/page_memory.h"
#include "platform/safe_file.h"
#include "settings/setting.h"
#include "support/doc_fixture.h"
#include "support/file_step_names.h"
#include "support/test_support.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Installs a file-fault hook for as long as it lives and removes it in the destructor, so an
// injected error cannot leak into later tests, even when an assertion returns early. The hook is
// given each file step and returns an errno to fail that step, or 0 to let it run.
class FaultGuard {
  public:
    explicit FaultGuard(FileFaultHook hook) { setFileFaultHookForTesting(std::move(hook)); }
    ~FaultGuard() { setFileFaultHookForTesting({}); }
};

// Members are built in declaration order before the constructor body runs, so the settings guard,
// the temporary directory and both clocks exist by the time the settings file is pointed into the
// directory and the document is started for 2020-01-02. They are destroyed in reverse order, so
// the document goes before the directory and the settings guard.
class DocFileTest : public ::testing::Test {
  protected:
    DocFileTest() {
        g_Setting.sSettingFile = (dir / "setting.txt").string();
        doc->OnNewDocument(newDay);
    }
    test::SettingGuard settings;
    test::TempDir dir;
    test::FixedDateClock newDay{2020, 1, 2};
    test::FixedDateClock saveDay{2024, 3, 5};
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

// --- save ----------------------------------------------------------------------------------

TEST(DocFilePath, DatAppendedUnlessExactlyDat) {
    // ".dat" is added unless the path ends in exactly ".dat": an upper-case ".DAT", a shorter
    // ".da" and a bare "dat" with no dot all get the suffix.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/x/radio", "/x/radio.dat"},         {"/x/radio.dat", "/x/radio.dat"},
        {"/x/radio.DAT", "/x/radio.DAT.dat"},  // the test is case-sensitive
        {"/x/radio.da", "/x/radio.da.dat"},   {"dat", "dat.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(CDMRDoc::datPath(c.in), c.out) << c.in;
}

TEST_F(DocFileTest, SaveStampsTodayAndWritesTheWholeImage) {
    // The fixture's new document carries the date of the day it was created until a save stamps a
    // new one.
    EXPECT_EQ(doc->GetProgrammedDateText(), "2020-01-02");
    const auto base = (dir / "radio").string();
    // Saving to a path with no extension writes base.dat, stamps the save day into the document
    // itself and stores the file's directory as sBinDir.
    ASSERT_TRUE(doc->OnSaveDocument(base, saveDay));

    EXPECT_EQ(doc->GetProgrammedDateText(), "2024-03-05");  // kept in the document
    EXPECT_EQ(g_Setting.sBinDir, dir.path().string());
    ASSERT_EQ(fs::file_size(base + ".dat"), IMAGE_SIZE);
    CDMRDoc reread;
    std::size_t n = 0;
    // Reading the raw file into a second document shows that the date was written too, as ten
    // characters followed by two zero bytes, and that the file image and the document image match
    // byte for byte.
    ASSERT_TRUE(readFileInto(base + ".dat", reread.image().bytes(), n));
    EXPECT_EQ(reread.GetProgrammedDateText(), "2024-03-05");
    EXPECT_EQ(std::memcmp(reread.at(kProgramDateAt) + 10, "\0\0", 2), 0);
    EXPECT_TRUE(reread.image() == doc->image());
    // No file is created under the name without the suffix.
    EXPECT_FALSE(fs::exists(base));
}

class DocFileSaveFault : public DocFileTest,
                         public ::testing::WithParamInterface<test::FaultStep> {};

TEST_P(DocFileSaveFault, FailedSaveKeepsOldFileAndDocument) {
    const auto path = (dir / "old.dat").string();
    test::writeFile(path, "previous save");
    // A save writes nothing into the image but the date, which lies in the first blocks.
    const std::vector<std::uint8_t> before(doc->at(0), doc->at(0) + kLocalContactAreaAt);
    const FileStep failing = GetParam();
    // Only the chosen step fails, with EIO, and every other step runs normally, so each parameter
    // checks a failure at a different point of the save.
    FaultGuard guard([failing](FileStep s) { return s == failing ? EIO : 0; });

    const FileStatus status = doc->OnSaveDocument(path, saveDay);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.step(), failing);
    EXPECT_EQ(test::readFile(path), "previous save");
    EXPECT_EQ(std::memcmp(doc->at(0), before.data(), before.size()), 0);  // not even the date
    // The directory holds exactly one entry, the old file, so no temporary file is left after a
    // failed save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Runs the case once for each step at which a save can fail: open, write, sync and rename.
INSTANTIATE_TEST_SUITE_P(EachStep, DocFileSaveFault,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Sync,
                                           FileStep::Rename),
                         test::faultStepName);

// --- open ----------------------------------------------------------------------------------

TEST_F(DocFileTest, SavedFileOpensAsTheSameImage) {
    const auto path = (dir / "a.dat").string();
    ASSERT_TRUE(doc->OnSaveDocument(path, saveDay));
    // The flags are first set to the opposite of what a successful open leaves, so the checks
    // below show that the open changed them.
    g_Setting.bDataLoaded = 0;
    g_Setting.bSaveAsNeeded = 1;

    CDMRDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_TRUE(opened.image() == doc->image());
    EXPECT_EQ(g_Setting.bDataLoaded, 1);
    EXPECT_EQ(g_Setting.bSaveAsNeeded, 0);
    // Band limits come from the image's edges (whole MHz), not from a fresh document.
    EXPECT_EQ(opened.bandLimits().uhfHigh, 52'000'000);
    EXPECT_EQ(opened.bandLimits().vhfLow, 10'800'000);  // the defaults set the 108 MHz flag
}

TEST_F(DocFileTest, ShortFileFillsTheFrontOfAZeroImage) {
    // A 100-byte file with the pattern 0x40 + i % 50 is shorter than the image.
    std::string head(100, '\0');
    for (std::size_t i = 0; i < head.size(); ++i) head[i] = static_cast<char>(0x40 + i % 50);
    const auto path = (dir / "short.dat").string();
    test::writeFile(path, head);

    // The old image does not show through: every byte past the first 100 is zero and the date is
    // gone. The consistency pass stores a channel count of 1 where the zero bytes held none.
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(std::memcmp(doc->at(0), head.data(), head.size()), 0);
    EXPECT_EQ(*doc->at(100), 0);
    EXPECT_EQ(u16le(doc->at(kChannelCountAt)), 1);  // repaired and stored by the pass
    EXPECT_EQ(doc->channelCount(), 1);
    EXPECT_EQ(u32le(doc->at(kLocalContactCountAt)), 0u);
    EXPECT_EQ(doc->GetProgrammedDateText(), "");  // nothing of the old image remains
}

TEST_F(DocFileTest, LongFileLoadsTheImageAndIgnoresTheRest) {
    // The source is started on a different day from the fixture's document, so the two images
    // differ at least in the date, and a load that kept the old image would be caught.
    CDMRDoc source;
    source.OnNewDocument(saveDay);
    const auto path = (dir / "long.dat").string();
    ASSERT_TRUE(replaceFile(path, source.image().bytes()));
    {
        // Appends 4096 bytes of 0xAB after a full image; the load must take only IMAGE_SIZE bytes
        // and ignore the rest.
        std::ofstream more(path, std::ios::binary | std::ios::app);
        more << std::string(4096, '\xAB');
    }
    ASSERT_EQ(fs::file_size(path), IMAGE_SIZE + 4096u);

    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_TRUE(doc->image() == source.image());
}

// The checksum taken as the file is loaded is the image's own once the consistency pass has
// run, whatever the length of the file (the file is read in pieces of 2 MB) and whatever the
// pass repaired.
TEST_F(DocFileTest, ChecksumTakenAtLoadIsTheLoadedImages) {
    // The lengths sit on boundaries: empty, short, just before and a little past the local contact
    // area, on both sides of one huge page, past three pages, and just below, at and above the
    // image size.
    const std::size_t lengths[] = {0,
                                   100,
                                   kLocalContactAreaAt - 1,
                                   kLocalContactAreaAt + 3 * kBlockSize + 17,
                                   kHugePageBytes - 1,
                                   kHugePageBytes,
                                   3 * kHugePageBytes + 1,
                                   IMAGE_SIZE - 5,
                                   IMAGE_SIZE,
                                   IMAGE_SIZE + 100};
    std::string bytes(IMAGE_SIZE + 100, '\0');
    // Each byte depends on its position, and i / 4096 shifts the pattern for each 4096-byte block,
    // so the blocks differ from one another.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
    const auto path = (dir / "file.dat").string();
    for (std::size_t length : lengths) {
        test::writeFile(path, bytes.substr(0, length));
        CDMRDoc opened;
        // A document that has not loaded a file has no checksum.
        EXPECT_FALSE(opened.loadedChecksum());
        ASSERT_TRUE(opened.OnOpenDocument(path)) << length;
        ASSERT_TRUE(opened.loadedChecksum()) << length;
        // The stored checksum must match the checksum of the document's image and also the
        // checksum of a copy of it.
        EXPECT_EQ(*opened.loadedChecksum(), opened.image().checksum()) << length;
        EXPECT_EQ(*opened.loadedChecksum(), opened.image().clone().checksum()) << length;
    }
}

TEST_F(DocFileTest, FileThatCannotBeReadKeepsTheDocument) {
    // A full copy of the image is kept so the test can show that each failed open leaves the
    // document as it was.
    const ConfigImage before = doc->image().clone();
    g_Setting.bDataLoaded = 0;
    g_Setting.bSaveAsNeeded = 1;

    // A file that does not exist fails at the open step.
    FileStatus st = doc->OnOpenDocument((dir / "missing.dat").string());
    EXPECT_EQ(st.step(), FileStep::Open);

    const auto path = (dir / "unreadable.dat").string();
    test::writeFile(path, std::string(5000, '\x11'));
    {
        // The guard lasts for this one open only, so the next open reaches the read step with no
        // injected EIO.
        FaultGuard guard([](FileStep s) { return s == FileStep::Read ? EIO : 0; });
        st = doc->OnOpenDocument(path);
    }
    EXPECT_EQ(st.step(), FileStep::Read);
    EXPECT_TRUE(doc->image() == before);

    // No memory for the image the file is read into.
    setImageRoomHookForTesting([] { return true; });
    // While the room hook reports no memory, the open fails at the read step with ENOMEM; the hook
    // is removed right after, so later opens get memory.
    st = doc->OnOpenDocument(path);
    setImageRoomHookForTesting({});
    EXPECT_EQ(st.step(), FileStep::Read);
    EXPECT_EQ(st.error(), ENOMEM);
    EXPECT_TRUE(doc->image() == before);
    EXPECT_FALSE(doc->loadedChecksum());
    // None of the three failed opens set a loaded checksum or changed the loaded and save-as
    // flags.
    EXPECT_EQ(g_Setting.bDataLoaded, 0);
    EXPECT_EQ(g_Setting.bSaveAsNeeded, 1);
}

// --- band limits ---------------------------------------------------------------------------

struct ModelCase {
    const char* name;
    const char* uhfValue;  // "value0" of [modelU]; null: no key
    const char* vhfValue;  // "value0" of [modelV]; null: no key
    bool vhf108;           // bit 3 of image byte 0x20
    // The edges LoadBandLimits must produce; the first two members are not compared.
    BandLimits expected;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

class BandModelTest : public DocFileTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(BandModelTest, LimitsFromTheChosenModels) {
    const ModelCase& c = GetParam();
    // The settings file gets a [setup] section and, depending on the case, a value0 key for the
    // UHF model and for the VHF model; model 0 is chosen for both bands so those keys are read.
    std::string text = "[setup]\nlanguage=lang_en\n";
    if (c.uhfValue) text += std::string("[modelU]\nvalue0=") + c.uhfValue + "\n";
    if (c.vhfValue) text += std::string("[modelV]\nvalue0=") + c.vhfValue + "\n";
    test::writeFile(g_Setting.sSettingFile, text);
    *doc->at(kVhf108FlagAt) = c.vhf108 ? 0xFF : 0x00;
    doc->bandLimits().uhfModel = 0;
    doc->bandLimits().vhfModel = 0;

    doc->LoadBandLimits();
    const BandLimits& b = doc->bandLimits();
    EXPECT_EQ(b.uhfLow, c.expected.uhfLow);
    EXPECT_EQ(b.uhfHigh, c.expected.uhfHigh);
    EXPECT_EQ(b.vhfLow, c.expected.vhfLow);
    EXPECT_EQ(b.vhfHigh, c.expected.vhfHigh);
}

// Edges as {-, -, uhfLow, uhfHigh, vhfLow, vhfHigh}.
constexpr BandLimits edges(std::int32_t ul, std::int32_t uh, std::int32_t vl, std::int32_t vh) {
    // Leaves the first two members at 0, since the test never compares them.
    return BandLimits{0, 0, ul, uh, vl, vh};
}

// Each value holds two 8-digit BCD edges, lowest pair first, the low edge and then the high one:
// "00501413" is the bytes 00 50 14 13, which read as 131.45000 MHz, hence 13'145'000. With the 108
// MHz flag set, the VHF low edge is 108 MHz whatever the key says. A top byte of A0 is not BCD, so
// that edge becomes 0 while the high edge is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandModelTest,
    ::testing::Values(
        ModelCase{"no_keys", nullptr, nullptr, false,
                  edges(40'000'000, 52'000'000, 13'600'000, 17'400'000)},
        ModelCase{"uhf_400_470", "00000040000000470000000000000000", nullptr, false,
                  edges(40'000'000, 47'000'000, 13'600'000, 17'400'000)},
        ModelCase{"vhf_model_and_108_flag", nullptr, "00006013000040170000000000000000", true,
                  edges(40'000'000, 52'000'000, 10'800'000, 17'400'000)},
        ModelCase{"vhf_model", nullptr, "00501413000040170000000000000000", false,
                  edges(40'000'000, 52'000'000, 13'145'000, 17'400'000)},
        // Only the first 32 characters count; fewer, or a non-hex one, is no key at all.
        ModelCase{"longer_value", "00000040000000470000000000000000ZZ", nullptr, false,
                  edges(40'000'000, 47'000'000, 13'600'000, 17'400'000)},
        ModelCase{"short_value", "0000004000000047", nullptr, false,
                  edges(40'000'000, 52'000'000, 13'600'000, 17'400'000)},
        ModelCase{"non_hex", "000000400000004700000000000000G0", nullptr, false,
                  edges(40'000'000, 52'000'000, 13'600'000, 17'400'000)},
        // An edge whose BCD top byte is above 0x99 reads as no frequency: 0.
        ModelCase{"unset_edge", "000000A0000000470000000000000000", nullptr, false,
                  edges(0, 47'000'000, 13'600'000, 17'400'000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocFileTest, NoModelChosenKeepsTheBuiltInEdges) {
    // The key would give 470 MHz, but with uhfModel -1 no model is chosen and the built-in UHF
    // high edge of 520 MHz stays.
    test::writeFile(g_Setting.sSettingFile, "[modelU]\nvalue0=00000040000000470000000000000000\n");
    doc->bandLimits().uhfModel = -1;
    doc->LoadBandLimits();
    EXPECT_EQ(doc->bandLimits().uhfHigh, 52'000'000);
}

TEST_F(DocFileTest, NewDocumentChoosesModelZero) {
    // With bNewDocOnFileNew set, a new document clears the flag, chooses model 0 and takes 430 to
    // 450 MHz from that model's key.
    test::writeFile(g_Setting.sSettingFile, "[modelU]\nvalue0=00000043000000450000000000000000\n");
    g_Setting.bNewDocOnFileNew = 1;
    doc->OnNewDocument(newDay);
    EXPECT_EQ(g_Setting.bNewDocOnFileNew, 0);
    EXPECT_EQ(doc->bandLimits().uhfModel, 0);
    EXPECT_EQ(doc->bandLimits().uhfLow, 43'000'000);
    EXPECT_EQ(doc->bandLimits().uhfHigh, 45'000'000);
    // The defaults follow the limits: the UHF edges in the settings block, channel 0.
    EXPECT_EQ(doc->GetUhfLimitText(0), "430.00000");
    EXPECT_EQ(doc->GetChannelFreqText(0, true), "430.00000");
}

TEST_F(DocFileTest, LimitsFromTheImageInWholeMegahertz) {
    // The image edges are BCD, lowest pair first. The loaded limits keep only whole megahertz, so
    // 401.25 becomes 401 and 499.99999 becomes 499, not 500, while the text shown for the edge
    // keeps every digit. All-0xFF bytes are an unset edge: its text is empty and its limit is 0.
    const std::uint8_t uhfLow[] = {0x00, 0x50, 0x12, 0x40};   // 401.25000
    const std::uint8_t uhfHigh[] = {0x99, 0x99, 0x99, 0x49};  // 499.99999
    const std::uint8_t vhfLow[] = {0xFF, 0xFF, 0xFF, 0xFF};   // unset
    const std::uint8_t vhfHigh[] = {0x00, 0x00, 0x00, 0x17};  // 170.00000
    std::memcpy(doc->at(kUhfLowEdgeAt), uhfLow, 4);
    std::memcpy(doc->at(kUhfHighEdgeAt), uhfHigh, 4);
    std::memcpy(doc->at(kVhfLowEdgeAt), vhfLow, 4);
    std::memcpy(doc->at(kVhfHighEdgeAt), vhfHigh, 4);
    *doc->at(kVhf108FlagAt) = 0;

    EXPECT_EQ(doc->GetUhfLimitText(0), "401.25000");
    EXPECT_EQ(doc->GetVhfLimitText(0), "");
    doc->LoadBandLimitsFromImage();
    EXPECT_EQ(doc->bandLimits().uhfLow, 40'100'000);
    EXPECT_EQ(doc->bandLimits().uhfHigh, 49'900'000);
    EXPECT_EQ(doc->bandLimits().vhfLow, 0);
    EXPECT_EQ(doc->bandLimits().vhfHigh, 17'000'000);

    *doc->at(kVhf108FlagAt) = 0x08;
    doc->LoadBandLimitsFromImage();
    EXPECT_EQ(doc->bandLimits().vhfLow, 10'800'000);
}

}  // namespace
}  // namespace cw
