#include "record/decoder_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fake-decoder/exit_status.h"
#include "record/wav_file.h"
#include "record/wave_maker.h"
#include "record/work_folder.h"
#include "support/child_process.h"
#include "support/scoped_env.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cw::test::readFile;
using cw::test::ScopedEnv;
using cw::test::TempDir;
using cw::test::writeFile;

fs::path fakeDecoder() {
    return cw::test::binDir() / "fake-decoder";
}

// The PCM the stand-in decoder writes for some unpacked bits.
std::string pcmFor(const std::string& bits) {
    std::string out;
    for (char b : bits) {
        const auto s = static_cast<std::uint16_t>(b ? 1000 : -1000);
        out.push_back(static_cast<char>(s & 0xFF));
        out.push_back(static_cast<char>(s >> 8));
    }
    return out;
}

// The logged runs: for each, the working folder followed by the arguments.
std::vector<std::vector<std::string>> loggedRuns(const fs::path& log) {
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> run;
    const std::string text = readFile(log);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line == "end") {
            runs.push_back(run);
            run.clear();
        } else {
            run.push_back(line.substr(line.find('\t') + 1));
        }
    }
    return runs;
}

// A program folder with the decoder copied in as "ambep2" and a data file holding 0x0F 0xA5.
struct ProgramFolder {
    explicit ProgramFolder(const fs::path& where) : path(where) {
        fs::create_directories(path / "Data");
        fs::copy_file(fakeDecoder(), path / cw::kDecoderName);
        writeFile(path / "Data" / "Data.dat", "\x0F\xA5");
    }
    cw::WaveJob job(const std::string& workFolder) const {
        cw::WaveJob j;
        j.dataPath = (path / "Data" / "Data.dat").string();
        j.position = 0;
        j.length = 2;
        j.workFolder = workFolder;
        j.decoder = cw::findDecoder(path.string(), "", "").path;
        // The time limit stays the program's own, which no load comes near.
        return j;
    }
    fs::path path;
};

const std::string kBits = std::string("\0\0\0\0\1\1\1\1\1\0\1\0\0\1\0\1", 16);

struct ModeCase {
    const char* mode;
    cw::WaveError error;
    cw::DecodeError decode;
    int detail;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.mode;
}

class DecoderModes : public ::testing::TestWithParam<ModeCase> {};

// The limit of the slow decoder's row, and how long that decoder sleeps first.
constexpr std::chrono::milliseconds kShortLimit{500};
constexpr std::chrono::milliseconds kSlowPause{20'000};

TEST_P(DecoderModes, OnlyACompleteDecodeGivesASoundFile) {
    const ModeCase& c = GetParam();
    TempDir dir;
    ProgramFolder program(dir / "Record");
    cw::WorkFolder work;
    ScopedEnv mode("FAKE_DECODER_MODE", c.mode);
    ScopedEnv slow("FAKE_DECODER_SLOW_MS", std::to_string(kSlowPause.count()));
    ScopedEnv log("FAKE_DECODER_LOG", (dir / "decoder.log").string());
    // The last call's files must not survive a failed decode.
    writeFile(work.file("temp.wav"), "old sound");
    writeFile(work.file("temp.dat"), "old pcm");
    // Only the slow decoder meets a short limit: it sleeps 40 times as long before it starts
    // its work. Every other one keeps the program's limit and is judged by how it ends.
    const bool slowMode = std::string(c.mode) == "slow";
    cw::WaveJob job = program.job(work.path());
    if (slowMode) job.timeLimit = kShortLimit;

    const auto started = std::chrono::steady_clock::now();
    const cw::WaveResult r = cw::makeWaveFile(job);
    if (std::string(c.mode) == "device" && r.decode.error == cw::DecodeError::Failed &&
        r.decode.detail == cw::fake_decoder::kNoDeviceNode)
        GTEST_SKIP() << "the stand-in decoder may make no device node here";
    // Ended at its limit, not waited for.
    if (slowMode) {
        EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowPause);
    }

    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.decode.error, c.decode);
    EXPECT_EQ(r.decode.detail, c.detail);
    EXPECT_EQ(readFile(work.file("temp.bin")), kBits);
    if (c.error == cw::WaveError::None) {
        const std::string pcm = pcmFor(kBits);
        const auto h = cw::wavHeader(static_cast<std::uint32_t>(pcm.size()));
        EXPECT_EQ(r.wavPath, work.file("temp.wav"));
        EXPECT_EQ(r.dataBytes, 32u);
        EXPECT_EQ(r.lengthMs, 2u);
        EXPECT_EQ(readFile(work.file("temp.wav")), std::string(h.begin(), h.end()) + pcm);
    } else {
        EXPECT_TRUE(r.wavPath.empty());
        EXPECT_FALSE(fs::exists(work.file("temp.wav")));
    }

    // Every mode saw the same, fixed argument list in the private work folder.
    const auto runs = loggedRuns(dir / "decoder.log");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{work.path(), "-dec", "temp.bin", "temp.dat"}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DecoderModes,
    ::testing::Values(ModeCase{"normal", cw::WaveError::None, cw::DecodeError::None, 0},
                      ModeCase{"slow", cw::WaveError::Decoder, cw::DecodeError::TimedOut, 0},
                      ModeCase{"fail", cw::WaveError::Decoder, cw::DecodeError::Failed, 1},
                      ModeCase{"nooutput", cw::WaveError::Decoder, cw::DecodeError::NoOutput, 0},
                      ModeCase{"partial", cw::WaveError::Decoder, cw::DecodeError::Failed, 1},
                      ModeCase{"killed", cw::WaveError::Decoder, cw::DecodeError::Failed, 9},
                      // Never opened: a FIFO would block the reader, a device never ends.
                      ModeCase{"fifo", cw::WaveError::Decoder, cw::DecodeError::NoOutput, 0},
                      ModeCase{"socket", cw::WaveError::Decoder, cw::DecodeError::NoOutput, 0},
                      ModeCase{"device", cw::WaveError::Decoder, cw::DecodeError::NoOutput, 0}),
    [](const auto& info) { return std::string(info.param.mode); });

// No shell ever sees the program folder: quotes, ";", "$(...)" and back quotes in its name
// are just characters of a path.
TEST(DecoderRun, AProgramFolderNamedLikeAShellCommandChangesNothing) {
    TempDir dir;
    const std::string name = "Re cord 'q' \"dq\" ; touch pwned1 $(touch pwned2) `touch pwned3`";
    ProgramFolder program(dir / name);
    cw::WorkFolder work;
    ScopedEnv mode("FAKE_DECODER_MODE", "normal");
    ScopedEnv log("FAKE_DECODER_LOG", (dir / "decoder.log").string());

    const cw::WaveJob job = program.job(work.path());
    EXPECT_EQ(job.decoder, (program.path / cw::kDecoderName).string());
    const cw::WaveResult r = cw::makeWaveFile(job);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.dataBytes, 32u);
    const auto runs = loggedRuns(dir / "decoder.log");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{work.path(), "-dec", "temp.bin", "temp.dat"}));
    for (const fs::path& where :
         {dir.path(), program.path, fs::path(work.path()), fs::current_path()})
        for (const char* f : {"pwned1", "pwned2", "pwned3"})
            EXPECT_FALSE(fs::exists(where / f)) << where;
}

TEST(DecoderRun, AProgramThatCannotBeStartedIsReported) {
    TempDir dir;
    writeFile(dir / "ambep2", "not a program");
    ::chmod((dir / "ambep2").c_str(), 0644);
    const cw::DecodeResult r = cw::runDecoder((dir / "ambep2").string(), dir.path().string(), 1s);
    EXPECT_EQ(r.error, cw::DecodeError::CannotStart);
    EXPECT_NE(r.detail, 0);
    const cw::DecodeResult gone =
        cw::runDecoder((dir / "nothing").string(), dir.path().string(), 1s);
    EXPECT_EQ(gone.error, cw::DecodeError::CannotStart);
}

TEST(DecoderRun, NoDecoderFoundIsReportedBeforeAnythingRuns) {
    TempDir dir;
    ProgramFolder program(dir / "Record");
    cw::WorkFolder work;
    cw::WaveJob job = program.job(work.path());
    job.decoder.clear();
    EXPECT_EQ(cw::makeWaveFile(job).error, cw::WaveError::DecoderNotFound);
}

// Where the decoder is looked for, in order: the program folder, PATH, the setting.
TEST(FindDecoder, ProgramFolderThenPathThenSetting) {
    TempDir dir;
    for (const char* d : {"prog", "bin1", "bin2", "set", "empty"}) fs::create_directory(dir / d);
    auto install = [&](const fs::path& p, fs::perms perms) {
        writeFile(p, "#!/bin/sh\n");
        fs::permissions(p, perms);
    };
    const auto exec = fs::perms::owner_all;
    const auto noExec = fs::perms::owner_read | fs::perms::owner_write;
    install(dir / "bin1" / "ambep2", noExec);  // not executable: passed over
    install(dir / "bin2" / "ambep2", exec);
    install(dir / "set" / "mydecoder", exec);
    const std::string path =
        ":relative/dir:" + (dir / "bin1").string() + "::" + (dir / "bin2").string();
    const std::string prog = (dir / "prog").string();
    auto found = [&](const std::string& pathVariable, const std::string& setting) {
        return cw::findDecoder(prog, pathVariable, setting).path;
    };

    EXPECT_EQ(found(path, "../set/mydecoder"), (dir / "bin2" / "ambep2").string());
    EXPECT_EQ(found("", "../set/mydecoder"),
              fs::absolute(dir / "prog" / "../set/mydecoder").string());
    EXPECT_EQ(found("", (dir / "set" / "mydecoder").string()),
              (dir / "set" / "mydecoder").string());
    install(dir / "set" / "ambep2", exec);
    EXPECT_EQ(found("", (dir / "set").string()), (dir / "set" / "ambep2").string());
    EXPECT_EQ(found("", (dir / "empty").string()), "");
    EXPECT_EQ(found("", ""), "");

    install(dir / "prog" / "ambep2", exec);
    EXPECT_EQ(found(path, (dir / "set").string()), (dir / "prog" / "ambep2").string());
}

// A decoder named in the setting that cannot be run: when no decoder is found at all, the
// search gives that one and why, for the message. Nothing is named when a decoder is found
// elsewhere or none is named.
struct NamedCase {
    const char* name;
    const char* setting;  // relative to the program folder
    const char* named;    // relative to the program folder too; empty: nothing named
    cw::DecoderReason reason;
    // The folder "locked" holds a decoder but may not be searched: root may search any folder,
    // so the case is seen by an unprivileged user, in a child that gives up root.
    bool unprivileged = false;
};
void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

class FindNamedDecoder : public ::testing::TestWithParam<NamedCase> {};

TEST_P(FindNamedDecoder, GivesThePathAndWhyWhenNoneIsFound) {
    const NamedCase& c = GetParam();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);  // so that an unprivileged child fails on "locked" only
    for (const char* d : {"prog", "bin", "empty", "set", "set/ambep2", "noexec", "locked"})
        fs::create_directory(dir / d);
    const auto runnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    writeFile(dir / "locked" / "ambep2", "#!/bin/sh\n");
    fs::permissions(dir / "locked" / "ambep2", runnable);
    fs::permissions(dir / "locked", fs::perms::none);
    // Without an execute bit even root may not run it.
    writeFile(dir / "noexec" / "ambep2", "#!/bin/sh\n");
    fs::permissions(dir / "noexec" / "ambep2", fs::perms::owner_read | fs::perms::owner_write);
    writeFile(dir / "bin" / "ambep2", "#!/bin/sh\n");
    fs::permissions(dir / "bin" / "ambep2", runnable);
    const std::string prog = (dir / "prog").string();
    const std::string named = *c.named ? (dir / "prog" / c.named).string() : "";

    // 0 when the search gives what the row says; else which part differs.
    auto check = [&] {
        const cw::DecoderSearch none = cw::findDecoder(prog, "", c.setting);
        if (!none.path.empty()) return 3;
        if (none.named != named) return 4;
        if (!(none.reason == c.reason)) return 5;
        // A decoder on PATH is run: the setting is not looked at.
        const cw::DecoderSearch onPath = cw::findDecoder(prog, (dir / "bin").string(), c.setting);
        if (onPath.path != (dir / "bin" / "ambep2").string() || !onPath.named.empty() ||
            !(onPath.reason == cw::DecoderReason{}))
            return 6;
        return 0;
    };
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        if (c.unprivileged && !cw::test::becomeUnprivileged()) return 2;
        return check();
    });
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe()
        << " (2 no unprivileged user, 3 a decoder found, 4 another path named, 5 another "
           "reason, 6 the decoder on PATH not taken)";
    fs::permissions(dir / "locked", fs::perms::owner_all);  // so that it can be removed
}

using F = cw::DecoderFault;

INSTANTIATE_TEST_SUITE_P(Settings, FindNamedDecoder,
                         ::testing::Values(NamedCase{"nothing_named", "", "", {}},
                                           NamedCase{"not_executable",
                                                     "../noexec/ambep2",
                                                     "../noexec/ambep2",
                                                     {F::CannotStart, "Permission denied"}},
                                           NamedCase{"folder_holding_one_not_executable",
                                                     "../noexec",
                                                     "../noexec/ambep2",
                                                     {F::CannotStart, "Permission denied"}},
                                           NamedCase{"folder_without_the_decoder",
                                                     "../empty",
                                                     "../empty",
                                                     {F::FolderWithoutDecoder, ""}},
                                           NamedCase{"missing",
                                                     "../gone/mydecoder",
                                                     "../gone/mydecoder",
                                                     {F::CannotStart, "No such file or directory"}},
                                           NamedCase{"decoder_in_the_folder_is_a_folder",
                                                     "../set",
                                                     "../set/ambep2",
                                                     {F::NotARegularFile, ""}},
                                           NamedCase{"folder_that_cannot_be_searched",
                                                     "../locked",
                                                     "../locked",
                                                     {F::FolderNotSearchable, "Permission denied"},
                                                     true},
                                           NamedCase{"path_in_a_folder_that_cannot_be_searched",
                                                     "../locked/sub",
                                                     "../locked/sub",
                                                     {F::CannotBeLookedAt, "Permission denied"},
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkFolder, PrivateOnePerObjectAndRemovedWithItsFiles) {
    std::string first;
    {
        cw::WorkFolder a;
        cw::WorkFolder b;
        first = a.path();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(a.path(), first);  // made once
        EXPECT_NE(b.path(), first);
        struct stat st {};
        ASSERT_EQ(::stat(first.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        writeFile(a.file("temp.wav"), "x");
    }
    EXPECT_FALSE(fs::exists(first));
}

}  // namespace

// The README's steps for trying Play and Save As with the stand-in: the target they build is
// the stand-in, and the name they copy it to is the one record looks for in its folder.
TEST(DecoderRun, TheReadmeStepsPutTheStandInWhereRecordFindsIt) {
    const std::string readme = readFile(cw::test::sourceDir() / "README.md");
    ASSERT_NE(readme.find("cmake --build build --target fake-decoder\n"), std::string::npos);
    const std::string copy = "cp build/bin/fake-decoder build/bin/Record/";
    const std::size_t at = readme.find(copy);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = readme.find('\n', at);
    const std::string name = readme.substr(at + copy.size(), end - at - copy.size());

    TempDir dir;
    fs::create_directories(dir / "Record");
    fs::copy_file(fakeDecoder(), dir / "Record" / name);
    EXPECT_EQ(cw::findDecoder((dir / "Record").string(), "", "").path,
              (dir / "Record" / cw::kDecoderName).string());
}
