// The record window's Play, Stop and Save As: a call decoded by the stand-in decoder, a fake
// player (CI has no sound device), and virtual time for the position bar. The decoder runs in
// real time under the program's own time limit, which no load comes near; only the row about
// the limit gives it a short one.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "fake-decoder/exit_status.h"
#include "platform/gbk.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "radiosim/lib/virtual_clock.h"
#include "record/decoder_run.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_playback.h"
#include "record/gui/record_player.h"
#include "record/record_message.h"
#include "record/wav_file.h"
#include "settings/user_files.h"
#include "support/record_fake_player.h"
#include "support/record_gui_env.h"
#include "support/scoped_env.h"
#include "support/shell_gui_env.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using cw::test::FakeRecordPlayer;
using cw::test::readFile;
using cw::test::ScopedEnv;
using cw::test::writeFile;
using D = cw::CRecordDlg;

// The stand-in decoder's PCM for a 1 bit and a 0 bit.
const std::string kOne("\xE8\x03", 2);
const std::string kZero("\x18\xFC", 2);

// record in a temporary program folder with the stand-in decoder as "ambep2" and three
// stored calls: row 0 has 10,000 voice bytes (160,000 bytes of PCM: 10 s), row 1 the two
// bytes F0 0F, row 2 none.
class RecordPlayTest : public ::testing::Test {
  protected:
    // Installed where the program folder may not be written: the settings file is the user's
    // copy in the XDG configuration folder, the store lies in the XDG data folder.
    virtual bool installed() const { return false; }
    // The language file the program is set to before it starts ("lang_cn"); empty: the
    // shipped setting.
    virtual std::string language() const { return {}; }
    void SetUp() override {
        cw::test::shellQtApp();
        if (!language().empty()) {
            ASSERT_TRUE(
                cw::profile::setString(folder_.settingFile(), "setup", "language", language()));
        }
        if (installed()) {
            configHome_.emplace("XDG_CONFIG_HOME", (home_ / "config").string());
            dataHome_.emplace("XDG_DATA_HOME", (home_ / "data").string());
            cw::setFolderWritableCheckForTesting(
                [program = folder_.path().string()](const std::string& dir) {
                    return dir != program && !dir.starts_with(program + "/");
                });
        }
        fs::copy_file(cw::test::binDir() / "fake-decoder", folder_.path() / "ambep2");
        app_ = std::make_unique<cw::CRecordApp>(folder_.options(&wallClock_));
        ASSERT_TRUE(app_->InitInstance());
        std::string data(10000, '\x5A');
        data += "\xF0\x0F";
        writeFile(app_->m_Setting.sDataFile, data);
        store(0, 10000);
        store(10000, 2);
        store(10002, 0);
        dlg().OnQueryAll();
        ASSERT_EQ(dlg().list()->model()->rowCount(), 3);
        dlg().playback().setClock(clock_);
        dlg().playback().setPlayer(std::make_unique<FakeRecordPlayer>(player_));
    }
    void TearDown() override {
        cw::setFolderWritableCheckForTesting({});
        cw::setSoundModuleLoaderForTesting({});
    }
    void store(std::int64_t position, std::int64_t length) {
        cw::CallRecord r;
        r.sTime = "2026-12-01 10:00:0" + std::to_string(++calls_);
        r.lDataPosition = position;
        r.lDataLength = length;
        r.nRecordType = 1;
        ASSERT_EQ(app_->m_DB.SaveRecord(r), 1);
    }
    D& dlg() { return *app_->dialog(); }
    cw::RecordPlayback& playback() { return dlg().playback(); }
    void select(int row) { dlg().list()->selectRow(row); }
    void click(int id) { dlg().form().item<QPushButton>(id)->click(); }
    int bar() { return dlg().form().item<QProgressBar>(D::kPlayProgress)->value(); }
    std::string text(const char* key) { return app_->m_Setting.GetLangString(key); }
    std::string wavPath() { return playback().workFolder() + "/temp.wav"; }
    bool played() const {
        return std::count(player_.calls.begin(), player_.calls.end(), "play") > 0;
    }
    void advanceMs(std::int64_t ms) { clock_.advanceUs(ms * 1000); }
    // Save As of the selected row after its Play failed: the same message once more, and the
    // chosen file keeps what it held.
    void expectSaveAsFailsAlike(const std::string& message) {
        const fs::path target = folder_.path() / "call.wav";
        writeFile(target, "old");
        files_.queueAnswer(target.string());
        const std::size_t shown = boxes_.shown().size();
        click(D::kSaveAs);
        ASSERT_EQ(boxes_.shown().size(), shown + 1);
        EXPECT_EQ(boxes_.shown().back().text, message);
        EXPECT_EQ(readFile(target), "old");
    }

    cw::test::RecordProgramFolder folder_;
    cw::test::TempDir home_;
    std::optional<ScopedEnv> configHome_;
    std::optional<ScopedEnv> dataHome_;
    cw::test::FixedWallClock wallClock_{cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
    cw::radiosim::VirtualClock clock_;
    FakeRecordPlayer::Log player_;
    cw::MessageBoxRecorder boxes_;
    cw::FileDialogAnswerer files_;
    std::unique_ptr<cw::CRecordApp> app_;
    int calls_ = 0;
};

TEST_F(RecordPlayTest, PlayWithoutASelectedRowOnlySaysSo) {
    for (int id : {D::kPlay, D::kSaveAs}) {
        boxes_.clear();
        click(id);
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, text("IDS_SELECT_RECORD"));
        EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Information);
    }
    EXPECT_TRUE(player_.calls.empty());
    EXPECT_TRUE(files_.asked().empty());
}

TEST_F(RecordPlayTest, PlaysTheCallAndTheBarFollowsTime) {
    advanceMs(123456);  // any start tick
    select(0);
    click(D::kPlay);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(player_.calls, (std::vector<std::string>{"close", "open " + wavPath(), "play"}));
    EXPECT_EQ(player_.openedSize, 160044u);
    EXPECT_EQ(playback().playLengthMs(), 10000u);
    EXPECT_EQ(dlg().form().item<QLabel>(D::kPlayStatus)->text(),
              cw::qtext(text("IDS_PLAY_RECORN") + ": 1"));
    EXPECT_TRUE(playback().timerRunning());

    advanceMs(5000);
    playback().OnTimer();
    EXPECT_EQ(bar(), 512);
    advanceMs(5000);  // exactly the length: not past it yet
    playback().OnTimer();
    EXPECT_EQ(bar(), 1024);
    EXPECT_TRUE(playback().timerRunning());
    advanceMs(1);
    playback().OnTimer();
    EXPECT_EQ(bar(), 1024);
    EXPECT_FALSE(playback().timerRunning());
    EXPECT_EQ(player_.calls.back(), "play");  // the end of the sound leaves the player open
}

TEST_F(RecordPlayTest, StopKeepsTheBarAndPlayTwiceStartsAgain) {
    select(0);
    click(D::kPlay);
    advanceMs(2500);
    playback().OnTimer();
    EXPECT_EQ(bar(), 256);
    click(D::kStop);
    EXPECT_FALSE(playback().timerRunning());
    EXPECT_FALSE(player_.isOpen);
    advanceMs(5000);
    EXPECT_EQ(bar(), 256);

    click(D::kPlay);
    advanceMs(3000);
    click(D::kPlay);  // the first stops; the second plays from the start
    EXPECT_EQ(std::count(player_.calls.begin(), player_.calls.end(), "play"), 3);
    EXPECT_EQ(player_.calls[player_.calls.size() - 3], "close");
    advanceMs(1000);
    playback().OnTimer();
    EXPECT_EQ(bar(), 102);  // 1,000 of 10,000 ms
}

TEST_F(RecordPlayTest, ACallWithoutVoiceEndsAtOnce) {
    select(2);
    click(D::kPlay);
    EXPECT_EQ(playback().playLengthMs(), 0u);
    EXPECT_EQ(player_.openedSize, 44u);
    playback().OnTimer();
    EXPECT_EQ(bar(), 1024);
    EXPECT_FALSE(playback().timerRunning());
}

TEST_F(RecordPlayTest, APlayerThatRefusesTheFileShowsItsOwnText) {
    player_.refuseOpens = 1;
    player_.refusal = "no such device";
    select(1);
    click(D::kPlay);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "no such device");
    EXPECT_EQ(boxes_.shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.shown()[0].buttons, cw::MsgButtons::Ok);
    EXPECT_FALSE(played());
    EXPECT_FALSE(playback().timerRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Without its sound module the player can only say why; the next Play looks for the module
// again (its libraries may have been installed meanwhile), and a player once loaded is kept.
TEST_F(RecordPlayTest, ASoundModuleThatCouldNotBeLoadedIsLookedForAgainAtTheNextPlay) {
    int loads = 0;
    bool libraries = false;
    const std::string module = "/opt/record/record-sound.so";
    const std::string why = "libQt6Multimedia.so.6: cannot open shared object file";
    cw::setSoundModuleLoaderForTesting(
        [&](cw::SoundModuleError& error) -> std::unique_ptr<cw::RecordPlayer> {
            ++loads;
            if (libraries) return std::make_unique<FakeRecordPlayer>(player_);
            error = {cw::PlayerFault::ModuleCannotLoad, module, why};
            return nullptr;
        });
    playback().setPlayer(nullptr);  // the program's own player, made through the loader
    select(1);
    click(D::kPlay);
    click(D::kPlay);
    EXPECT_EQ(loads, 2);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    for (const auto& box : boxes_.shown()) {
        EXPECT_EQ(box.text, text("IDS_SOUND_MODULE_LOAD_FAILED") + "\n" + module + "\n" + why);
        EXPECT_EQ(box.caption, "Error");
    }
    EXPECT_FALSE(played());

    libraries = true;
    click(D::kPlay);
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(boxes_.shown().size(), 2u);
    EXPECT_TRUE(played());
    click(D::kPlay);
    click(D::kStop);
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(std::count(player_.calls.begin(), player_.calls.end(), "play"), 2);
}

// A sound module without the player's entry point is let go of, so that a mended one copied
// over it is loaded at the next Play: through the real loader and dlopen, in a process of its
// own, since a module once loaded stays for the run.
TEST_F(RecordPlayTest, ASoundModuleWithoutAPlayerIsLoadedAfreshAtTheNextPlay) {
    const fs::path module = folder_.path() / cw::kSoundModule;
    // As an installer does: a new file renamed over the old, so the path has a new inode.
    auto install = [&](const char* built) {
        const fs::path next = module.string() + ".new";
        fs::copy_file(cw::test::binDir() / built, next, fs::copy_options::overwrite_existing);
        fs::rename(next, module);
    };
    // The checks run in the child: what went wrong is its error output and exit status.
    auto brokenThenMended = [&] {
        std::string wrong;
        auto expectBox = [&](std::size_t index, const std::string& text) {
            if (boxes_.shown().size() != index + 1)
                wrong += "boxes shown: " + std::to_string(boxes_.shown().size()) + "\n";
            else if (boxes_.shown()[index].text != text)
                wrong += "box " + std::to_string(index) + ": " + boxes_.shown()[index].text + "\n";
        };
        cw::setProgramDirForTesting(folder_.path().string());
        playback().setPlayer(nullptr);  // the program's own player, from the module
        install("test-sound-broken.so");
        select(1);
        click(D::kPlay);
        expectBox(0, text("IDS_SOUND_MODULE_NO_PLAYER") + "\n" + module.string());
        install("test-sound-mended.so");
        click(D::kPlay);
        expectBox(1, "test module player: " + wavPath());
        std::fputs(wrong.c_str(), stderr);
        std::fflush(stderr);
        ::_exit(wrong.empty() ? 0 : 1);
    };
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing loaded yet
    EXPECT_EXIT(brokenThenMended(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Every way the decoder can fail gives its message, naming the decoder or the file it should
// have written and why; without a decoder, the message names the settings file this program
// reads, wherever it lies, unless the settings name a decoder: then it names that one and why
// it cannot be run. Nothing is played and nothing saved. A player that refuses the decoded
// call for a reason of the program's own (no sound output device, a file it cannot play, a
// sound module that cannot be had) gives the program's words for it, the file it concerns and
// the player's or the system's words, under the multimedia caption "Error", and nothing is
// played.
enum class Named { Decoder, Output, SettingsFile, Setting, Nothing, SoundFile, SoundModule };
// Where the player comes from: the fake, or the program's own loader finding in the program
// folder no sound module, one without the player's entry point, or a file that is no module.
enum class Module { Fake, None, WithoutPlayer, NotAModule };
struct FailureCase {
    const char* name;
    const char* mode;  // FAKE_DECODER_MODE; "missing": no decoder anywhere; "garbage": an
                       // executable file that is no program; "named_not_executable": none
                       // but the one the setting names, which may not be run; "named_empty":
                       // none, and the setting names a folder without one
    const char* key;
    Named named;
    // The line after the file, in English, in Chinese (UTF-8 here), and with a language file
    // that lacks the words of the reasons: the system's words alone. Empty: no such line.
    // A player's refusal: the line before the file, and the player's words after it (what
    // dlopen says for a file that is no module) in every language.
    const char* reason;
    const char* reasonCn;
    const char* systemWords;
    bool installed = false;
    const char* setting = "";  // the "decoder" setting, relative to the program folder
    // The decoder does its work and the player refuses the call for this reason.
    cw::PlayerFault player = cw::PlayerFault::None;
    Module module = Module::Fake;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}
// The time limit of the row about the limit ("slow"); its texts name it.
constexpr std::chrono::milliseconds kShortDecoderLimit{500};

// The language the program runs in: one of the two shipped, or a copy of the English file
// without the words of the decoder's and the player's reasons.
enum class PlayLanguage { English, Chinese, WithoutReasonWords };
std::string languageName(PlayLanguage l) {
    switch (l) {
        case PlayLanguage::English:
            return "English";
        case PlayLanguage::Chinese:
            return "Chinese";
        default:
            return "WithoutReasonWords";
    }
}
void PrintTo(PlayLanguage l, std::ostream* os) {
    *os << languageName(l);
}

class RecordPlayFailure
    : public RecordPlayTest,
      public ::testing::WithParamInterface<std::tuple<FailureCase, PlayLanguage>> {
  protected:
    const FailureCase& row() const { return std::get<0>(GetParam()); }
    PlayLanguage lang() const { return std::get<1>(GetParam()); }
    bool installed() const override { return row().installed; }
    std::string language() const override {
        switch (lang()) {
            case PlayLanguage::English:
                return "lang_en";
            case PlayLanguage::Chinese:
                return "lang_cn";
            default:
                break;
        }
        // Every line of the English file but the words of the reasons.
        std::vector<std::string> reasonKeys;
        for (int f = 1; f <= static_cast<int>(cw::DecoderFault::OutputIsSpecial); ++f)
            reasonKeys.push_back(cw::decoderFaultKey(static_cast<cw::DecoderFault>(f)));
        for (int f = 1; f <= static_cast<int>(cw::PlayerFault::ModuleHasNoPlayer); ++f)
            reasonKeys.push_back(cw::playerFaultKey(static_cast<cw::PlayerFault>(f)));
        std::string kept;
        std::istringstream lines(readFile(folder_.data() / "lang_en.lng"));
        for (std::string line; std::getline(lines, line);) {
            const bool reasonWords =
                std::any_of(reasonKeys.begin(), reasonKeys.end(),
                            [&](const std::string& key) { return line.starts_with(key + "="); });
            if (!reasonWords) kept += line + "\n";
        }
        writeFile(folder_.data() / "lang_zz.lng", kept);
        return "lang_zz";
    }
    // The reason line as the row gives it in the language in use (language bytes).
    std::string reasonLine() const {
        switch (lang()) {
            case PlayLanguage::English:
                return row().reason;
            case PlayLanguage::Chinese:
                return cw::gbk::toGbk(row().reasonCn);
            default:
                return row().systemWords;
        }
    }
    // The file the message names, found independently of the program's own paths.
    std::string namedFile(Named named) {
        switch (named) {
            case Named::Decoder:
                return (folder_.path() / "ambep2").string();
            case Named::Output:
                return playback().workFolder() + "/temp.dat";
            case Named::SettingsFile:
                return installed()
                           ? (home_ / "config" / "chanwright" / "Record" / "setting.ini").string()
                           : folder_.settingFile();
            case Named::Setting:
                return (folder_.path() / row().setting).string();
            case Named::SoundFile:
                return wavPath();
            case Named::SoundModule:
                return (folder_.path() / cw::kSoundModule).string();
            case Named::Nothing:
                break;
        }
        return {};
    }
};

TEST_P(RecordPlayFailure, GivesAMessageAndNeitherPlaysNorSaves) {
    const FailureCase& c = row();
    ScopedEnv mode("FAKE_DECODER_MODE", c.mode);
    ScopedEnv slow("FAKE_DECODER_SLOW_MS", "20000");
    ScopedEnv path("PATH", "/nonexistent");
    const std::string modeName = c.mode;
    if (modeName == "device") {
        // The stand-in decoder's exit status says whether it may make a device node here.
        const fs::path probe = folder_.path() / "node-probe";
        fs::create_directory(probe);
        const cw::DecodeResult made = cw::runDecoder((folder_.path() / "ambep2").string(),
                                                     probe.string(), cw::kDecoderTimeLimit);
        if (made.error == cw::DecodeError::Failed && made.detail == cw::fake_decoder::kNoDeviceNode)
            GTEST_SKIP() << "the stand-in decoder may make no device node here";
    }
    // The slow decoder sleeps 40 times the short limit before it even starts its work: it is
    // ended at the limit however loaded the machine. Every other decoder keeps the program's
    // own limit, so that it is judged by how it ends, never by how fast it starts.
    if (modeName == "slow") playback().setDecoderTimeLimit(kShortDecoderLimit);
    if (modeName == "missing" || modeName == "named_empty") fs::remove(folder_.path() / "ambep2");
    if (modeName == "garbage") writeFile(folder_.path() / "ambep2", "not a program\n");
    if (modeName.starts_with("named_")) {
        fs::create_directory(folder_.path() / "tools");
        ASSERT_TRUE(
            cw::profile::setString(app_->m_Setting.sSettingFile, "setup", "decoder", c.setting));
    }
    if (modeName == "named_not_executable") {
        // Without an execute bit even root may not run it.
        fs::rename(folder_.path() / "ambep2", folder_.path() / c.setting);
        fs::permissions(folder_.path() / c.setting, fs::perms::owner_read);
    }
    const bool byPlayer = c.player != cw::PlayerFault::None;
    const std::string headline = byPlayer ? "" : text(c.key);
    ASSERT_EQ(headline.empty(), byPlayer);
    const std::string file = namedFile(c.named);
    std::string systemWords = c.systemWords;
    if (c.module == Module::WithoutPlayer)
        fs::copy_file(cw::test::binDir() / "test-sound-broken.so", file);
    if (c.module == Module::NotAModule) {
        writeFile(file, "not a module\n");
        ASSERT_EQ(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr);
        systemWords = ::dlerror();
    }
    if (byPlayer && c.module == Module::Fake) {
        player_.refuseOpens = 1;
        player_.refusal = systemWords;
        player_.fault = c.player;
        player_.faultFile = file;
    }
    std::string want;
    auto add = [&](const std::string& line) {
        if (!line.empty()) want += (want.empty() ? "" : "\n") + line;
    };
    if (c.named == Named::SettingsFile) {
        ASSERT_NE(headline.find("%s"), std::string::npos) << "the text has no place for it";
        want = cw::FormatRecordMessage(headline, file);
    } else if (byPlayer) {
        add(lang() == PlayLanguage::WithoutReasonWords ? "" : reasonLine());
        add(file);
        add(systemWords);
    } else {
        for (const std::string& line : {headline, file, reasonLine()}) add(line);
    }

    auto playAndCheck = [&] {
        select(1);
        click(D::kPlay);
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, want);
        EXPECT_EQ(boxes_.shown()[0].caption, byPlayer ? "Error" : app_->m_Setting.sTitle);
        EXPECT_FALSE(played());
        EXPECT_FALSE(playback().timerRunning());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    };
    if (c.module != Module::Fake) {
        // The program's own loader looks in the program folder, in a fresh process: a module
        // once loaded stays for the run. What went wrong is the child's exit status.
        auto inChild = [&] {
            cw::setProgramDirForTesting(folder_.path().string());
            playback().setPlayer(nullptr);
            playAndCheck();
            if (HasFailure() && !boxes_.shown().empty())
                std::fputs(("shown: " + boxes_.shown()[0].text + "\n").c_str(), stderr);
            std::fflush(stderr);
            ::_exit(HasFailure() ? 1 : 0);
        };
        const std::string style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(inChild(), ::testing::ExitedWithCode(0), "");
        GTEST_FLAG_SET(death_test_style, style);
        return;
    }
    playAndCheck();
    if (byPlayer) return;  // Save As needs no player
    expectSaveAsFailsAlike(want);
}

// clang-format off
const FailureCase kFailureCases[] = {
    {"slow", "slow", "IDS_DECODER_TIMEOUT", Named::Decoder,
     "still running after 500 ms; it was ended", "500 ms 后仍在运行，已被结束", "500 ms"},
    {"fail", "fail", "IDS_DECODER_FAILED", Named::Decoder,
     "ended with exit status 1", "以退出状态 1 结束", "1"},
    {"partial", "partial", "IDS_DECODER_FAILED", Named::Decoder,
     "ended with exit status 1", "以退出状态 1 结束", "1"},
    {"killed", "killed", "IDS_DECODER_FAILED", Named::Decoder,
     "ended by signal 9 (Killed)", "被信号 9 (Killed) 结束", "9 (Killed)"},
    {"not_a_program", "garbage", "IDS_DECODER_FAILED", Named::Decoder,
     "cannot be started: Exec format error", "无法启动: Exec format error", "Exec format error"},
    {"nooutput", "nooutput", "IDS_DECODER_FAILED", Named::Output,
     "not written by the decoder", "解码程序没有写出", ""},
    {"output_is_a_fifo", "fifo", "IDS_DECODER_FAILED", Named::Output,
     "not a regular file but a FIFO", "不是普通文件，而是 FIFO", ""},
    {"output_is_a_socket", "socket", "IDS_DECODER_FAILED", Named::Output,
     "not a regular file but a socket", "不是普通文件，而是套接字", ""},
    {"output_is_a_device", "device", "IDS_DECODER_FAILED", Named::Output,
     "not a regular file but a device", "不是普通文件，而是设备", ""},
    {"missing", "missing", "IDS_DECODER_NOT_FOUND", Named::SettingsFile, "", "", ""},
    {"missing_installed", "missing", "IDS_DECODER_NOT_FOUND", Named::SettingsFile, "", "", "",
     true},
    {"named_not_executable", "named_not_executable", "IDS_DECODER_FAILED", Named::Setting,
     "cannot be started: Permission denied", "无法启动: Permission denied", "Permission denied",
     false, "tools/mydecoder"},
    {"named_folder_without_it", "named_empty", "IDS_DECODER_FAILED", Named::Setting,
     "a folder without ambep2 in it", "文件夹中没有 ambep2", "", false, "tools"},
    {"no_output_device", "normal", "", Named::Nothing,
     "No audio output device was found.", "找不到音频输出设备。", "", false, "",
     cw::PlayerFault::NoOutputDevice},
    {"sound_file_unplayable", "normal", "", Named::SoundFile,
     "The sound file cannot be played.", "无法播放声音文件。", "Could not open file", false, "",
     cw::PlayerFault::CannotPlay},
    {"sound_module_missing", "normal", "", Named::SoundModule,
     "The sound module was not found.", "找不到声音模块。", "", false, "",
     cw::PlayerFault::ModuleNotFound, Module::None},
    {"sound_module_without_player", "normal", "", Named::SoundModule,
     "The sound module has no player.", "声音模块中没有播放器。", "", false, "",
     cw::PlayerFault::ModuleHasNoPlayer, Module::WithoutPlayer},
    {"sound_module_not_loadable", "normal", "", Named::SoundModule,
     "The sound module cannot be loaded.", "无法加载声音模块。", "", false, "",
     cw::PlayerFault::ModuleCannotLoad, Module::NotAModule},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RecordPlayFailure,
                         ::testing::Combine(::testing::ValuesIn(kFailureCases),
                                            ::testing::Values(PlayLanguage::English,
                                                              PlayLanguage::Chinese,
                                                              PlayLanguage::WithoutReasonWords)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    languageName(std::get<1>(info.param));
                         });

// A row the data file cannot serve: refused at once with a message that names the data file,
// and neither played nor saved. (A call that merely runs past the end plays, see below.)
struct DataFileCase {
    const char* name;
    // Changes the store or the data file; returns the row to play.
    std::function<int(RecordPlayTest&)> arrange;
    const char* key;
    const char* reason;
};
void PrintTo(const DataFileCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordPlayDataFile : public RecordPlayTest,
                           public ::testing::WithParamInterface<DataFileCase> {
  public:
    // A new row of the store, listed; returns its row.
    int addRow(std::int64_t position, std::int64_t length) {
        store(position, length);
        dlg().OnQueryAll();
        return dlg().list()->model()->rowCount() - 1;
    }
    std::string dataFile() { return app_->m_Setting.sDataFile; }
};

TEST_P(RecordPlayDataFile, IsRefusedWithAMessageNamingTheDataFile) {
    const DataFileCase& c = GetParam();
    const int row = c.arrange(*this);
    const std::string want = cw::RecordMessageText(text(c.key), {{}, dataFile(), c.reason});
    select(row);
    click(D::kPlay);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, want);
    EXPECT_FALSE(played());
    EXPECT_FALSE(fs::exists(playback().workFolder() + "/temp.bin"));
    expectSaveAsFailsAlike(want);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordPlayDataFile,
    ::testing::Values(
        // 10^10 bytes: unpacked, it would fill the disk.
        DataFileCase{"length_far_beyond_the_whole_file",
                     [](RecordPlayTest& t) {
                         return static_cast<RecordPlayDataFile&>(t).addRow(0, 10'000'000'000LL);
                     },
                     "IDS_CALL_LENGTH_BAD", ""},
        DataFileCase{
            "length_one_more_than_the_whole_file",
            [](RecordPlayTest& t) { return static_cast<RecordPlayDataFile&>(t).addRow(0, 10003); },
            "IDS_CALL_LENGTH_BAD", ""},
        DataFileCase{"data_file_is_a_fifo",
                     [](RecordPlayTest& t) {
                         auto& self = static_cast<RecordPlayDataFile&>(t);
                         fs::remove(self.dataFile());
                         EXPECT_EQ(::mkfifo(self.dataFile().c_str(), 0600), 0);
                         return 1;
                     },
                     "IDS_ERR_OPENFILE", "open: not a regular file"},
        DataFileCase{"data_file_missing",
                     [](RecordPlayTest& t) {
                         fs::remove(static_cast<RecordPlayDataFile&>(t).dataFile());
                         return 1;
                     },
                     "IDS_ERR_OPENFILE", "open: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keep: bytes a call would read past the end of the data file are zeros.
TEST_F(RecordPlayTest, ACallThatRunsPastTheEndPlaysWithZeros) {
    store(10001, 5);  // one byte in the file (0x0F), four past its end
    dlg().OnQueryAll();
    select(3);
    click(D::kPlay);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(played());
    EXPECT_EQ(player_.openedSize, 44u + 5u * 8u * 2u);
}

// The decoder named by the setting "decoder" when neither the program folder nor PATH has
// one.
TEST_F(RecordPlayTest, TheSettingNamesADecoderElsewhere) {
    ScopedEnv path("PATH", "/nonexistent");
    fs::create_directory(folder_.path() / "tools");
    fs::rename(folder_.path() / "ambep2", folder_.path() / "tools" / "mydecoder");
    ASSERT_TRUE(cw::profile::setString(app_->m_Setting.sSettingFile, "setup", "decoder",
                                       "tools/mydecoder"));
    select(1);
    click(D::kPlay);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(played());
    EXPECT_EQ(player_.openedSize, 44u + 32u);
}

TEST_F(RecordPlayTest, SaveAsReplacesAnExistingFileWithoutAsking) {
    const fs::path target = folder_.path() / "call.wav";
    writeFile(target, "an older recording");
    select(1);
    files_.queueAnswer(target.string());
    click(D::kSaveAs);
    ASSERT_EQ(files_.asked().size(), 1u);
    EXPECT_TRUE(files_.asked()[0].save);
    EXPECT_FALSE(files_.asked()[0].askBeforeReplacing);
    EXPECT_EQ(files_.asked()[0].filter, "Wave Files (.wav) (*.wav)");
    EXPECT_TRUE(boxes_.shown().empty());
    const auto h = cw::wavHeader(32);
    std::string pcm;
    for (int bit : {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}) pcm += bit ? kOne : kZero;
    EXPECT_EQ(readFile(target), std::string(h.begin(), h.end()) + pcm);
}

TEST_F(RecordPlayTest, SaveAsCancelledDoesNothing) {
    select(1);
    files_.queueAnswer(std::nullopt);
    click(D::kSaveAs);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(fs::exists(wavPath()));
}

// A folder that cannot be written (injected through the file layer: tests may run as root).
// The message names the file as the system names it, in a folder with a Chinese name.
TEST_F(RecordPlayTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    fs::create_directories(folder_.path() / "通话 录音");
    const fs::path target = folder_.path() / "通话 录音" / "call.wav";
    writeFile(target, "an older recording");
    select(1);
    files_.queueAnswer(target.string());
    cw::setFileFaultHookForTesting(
        [](cw::FileStep s) { return s == cw::FileStep::Write ? EACCES : 0; });
    click(D::kSaveAs);
    cw::setFileFaultHookForTesting({});
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.rfind(text("IDS_SAVE_WAVE_FAILED"), 0), 0u);
    EXPECT_TRUE(cw::qtext(boxes_.shown()[0].text).contains(QString::fromStdString(target.string())))
        << boxes_.shown()[0].text;
    EXPECT_EQ(readFile(target), "an older recording");
    for (const auto& e : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".call.wav"), std::string::npos);
}

TEST_F(RecordPlayTest, SaveAsDuringPlaybackClosesThePlayerFirst) {
    select(0);
    click(D::kPlay);
    ASSERT_TRUE(player_.isOpen);
    advanceMs(5000);
    playback().OnTimer();
    select(1);
    files_.queueAnswer((folder_.path() / "call.wav").string());
    click(D::kSaveAs);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(player_.isOpen);
    EXPECT_EQ(player_.calls.back(), "close");
    EXPECT_FALSE(playback().timerRunning());
    EXPECT_EQ(bar(), 512);
    EXPECT_EQ(fs::file_size(folder_.path() / "call.wav"), 44u + 32u);
}

}  // namespace
