/*
 * Tests the WAV output path: wavHeader builds the 44-byte header for a given count of PCM bytes,
 * playbackLengthMs turns that count into milliseconds, writeWavFile puts that header in front of a
 * PCM file's bytes and reports the count through its out parameter, and saveWavFileAs copies a
 * finished WAV to a chosen path. The save test injects an error at one FileStep at a time through
 * a process-wide hook, so the hook has to be cleared before any other test runs.
 */
#include "record/wav_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_step_names.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;

// Narrows int literals to bytes so the expected header can mix characters and hex values in one
// list.
std::vector<std::uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> v;
    for (int b : list) v.push_back(static_cast<std::uint8_t>(b));
    return v;
}

TEST(WavFile, HeaderForTenSecondsOfPcm) {
    // The header declares mono 16-bit samples at 8,000 a second, so 160,000 PCM bytes are ten
    // seconds; the RIFF size is the PCM size plus 36.
    const auto h = cw::wavHeader(160000);
    // 160,036 = 0x00027124, 160,000 = 0x00027100.
    const auto
        expected = bytes({'R',  'I',  'F', 'F', 0x24, 0x71, 0x02, 0x00, 'W',  'A',  'V',  'E',
                          'f',  'm',  't', ' ', 16,   0,    0,    0,    1,    0,    1,    0,
                          0x40, 0x1F, 0,   0,  // 8,000 samples a second
                          0x80, 0x3E, 0,   0,  // 16,000 bytes a second
                          2,    0,    16,  0,   'd',  'a',  't',  'a',  0x00, 0x71, 0x02, 0x00});
    EXPECT_EQ(std::vector<std::uint8_t>(h.begin(), h.end()), expected);
    EXPECT_EQ(cw::playbackLengthMs(160000), 10000u);
}

TEST(WavFile, HeaderForNoPcm) {
    const auto h = cw::wavHeader(0);
    // Bytes 4 to 8 hold the RIFF size (36 plus the PCM size) and bytes 40 to 44 hold the data
    // size, so empty PCM gives 36 and 0.
    EXPECT_EQ(std::vector<std::uint8_t>(h.begin() + 4, h.begin() + 8), bytes({36, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(h.begin() + 40, h.end()), bytes({0, 0, 0, 0}));
    EXPECT_EQ(cw::playbackLengthMs(0), 0u);
    // At 16 bytes a millisecond, 15 bytes give 0 and 17 give 1, so a partial millisecond is
    // dropped rather than rounded up.
    EXPECT_EQ(cw::playbackLengthMs(15), 0u);
    EXPECT_EQ(cw::playbackLengthMs(17), 1u);
}

TEST(WavFile, WritesTheHeaderAndThePcmUnchanged) {
    TempDir dir;
    std::string pcm(160000, '\0');
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<char>(i * 31 % 251);
    writeFile(dir / "temp.dat", pcm);
    // A longer file already at the target shows whether the output is cut to its new size; with no
    // truncation the size check below would fail.
    writeFile(dir / "temp.wav", std::string(300000, 'x'));  // the last call's longer file
    std::uint32_t t = 0;
    const cw::FileStatus st =
        cw::writeWavFile((dir / "temp.dat").string(), (dir / "temp.wav").string(), t);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(t, 160000u);
    const std::string wav = readFile(dir / "temp.wav");
    // The 44-byte header plus the 160,000 PCM bytes.
    ASSERT_EQ(wav.size(), 160044u);
    const auto h = cw::wavHeader(160000);
    EXPECT_EQ(wav.substr(0, 44), std::string(h.begin(), h.end()));
    EXPECT_TRUE(wav.substr(44) == pcm);
}

TEST(WavFile, EmptyPcmGivesAHeaderOnly) {
    TempDir dir;
    writeFile(dir / "temp.dat", "");
    // Starts at 99 so the test shows that writeWavFile sets the count to 0 rather than leaving it
    // untouched.
    std::uint32_t t = 99;
    ASSERT_TRUE(cw::writeWavFile((dir / "temp.dat").string(), (dir / "temp.wav").string(), t));
    EXPECT_EQ(t, 0u);
    EXPECT_EQ(readFile(dir / "temp.wav").size(), 44u);
}

TEST(WavFile, MissingPcmIsAFailure) {
    TempDir dir;
    std::uint32_t t = 0;
    const cw::FileStatus st =
        cw::writeWavFile((dir / "temp.dat").string(), (dir / "temp.wav").string(), t);
    EXPECT_EQ(st.step(), cw::FileStep::Open);
    // A failed open of the PCM file must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "temp.wav"));
}

}  // namespace

namespace {

// Save As replaces an existing file without asking; a save that fails at any step is
// reported with that step and leaves the old file whole, with no temporary file beside it.
class WavSaveAsFault : public ::testing::TestWithParam<cw::test::FaultStep> {
  protected:
    // The fault hook is process-wide; clearing it here also runs when an ASSERT ends the test
    // early.
    ~WavSaveAsFault() override { cw::setFileFaultHookForTesting({}); }
};

TEST_P(WavSaveAsFault, ReplacesOrReportsAndKeepsTheOldFile) {
    TempDir dir;
    fs::create_directory(dir / "out");
    const auto h = cw::wavHeader(6);
    const std::string wav = std::string(h.begin(), h.end()) + "abcdef";
    writeFile(dir / "temp.wav", wav);
    writeFile(dir / "out" / "call.wav", "the old file");
    const cw::FileStep step = GetParam();
    // Only the step under test fails with EACCES; with FileStep::None as the parameter the save is
    // expected to succeed.
    cw::setFileFaultHookForTesting([step](cw::FileStep s) { return s == step ? EACCES : 0; });

    const cw::FileStatus st =
        cw::saveWavFileAs((dir / "temp.wav").string(), (dir / "out" / "call.wav").string());
    // Cleared right after the save so that none of the checks below runs into the injected fault.
    cw::setFileFaultHookForTesting({});
    if (step == cw::FileStep::None) {
        ASSERT_TRUE(st.ok()) << st.message();
        EXPECT_EQ(readFile(dir / "out" / "call.wav"), wav);
    } else {
        EXPECT_EQ(st.step(), step);
        EXPECT_EQ(readFile(dir / "out" / "call.wav"), "the old file");
    }
    // The target is the only entry left in the folder, so no temporary file remains after either a
    // success or a failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, WavSaveAsFault,
                         ::testing::Values(cw::FileStep::None, cw::FileStep::Open,
                                           cw::FileStep::Read, cw::FileStep::Write,
                                           cw::FileStep::Sync, cw::FileStep::Rename),
                         cw::test::faultStepName);

}  // namespace
