// The settings-file rule (seeded when missing, shipped keys added, the user's keys never
// changed) and the choice between the program's own folder and the XDG folders.
#include "settings/user_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::SeedResult;
using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;

// The blank line and the comment line with "=" are copied only when the whole file is copied.
// AnEmptyTargetTakesEveryKey shows that merging keys drops both, so the comment line is not taken
// as a key.
constexpr const char* kShipped =
    "[setup]\nlanguage=\nCommType=0\ncom=1\nbtl=3\nFactoryCode=\"61\"\n\n"
    "; a comment=not a key\n[DMR]\ntitle=Chanwright\n[modelU]\nvalue0=00000040\n";

// An empty string and nullopt differ: an empty file yields KeysAdded with every key, while a
// missing file yields Created with a plain copy.
struct SeedCase {
    const char* name;
    std::optional<std::string> target;  // nullopt: no target file
    SeedResult want;
    // This is compared byte for byte, so line ends and key order matter.
    std::string wantText;  // the target afterwards
};

void PrintTo(const SeedCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets its own TempDir, so targets from earlier cases cannot leak in.
class SeedSettings : public testing::TestWithParam<SeedCase> {
  protected:
    TempDir dir_;
};

TEST_P(SeedSettings, KeepsTheUsersKeysAndAddsTheMissingOnes) {
    const SeedCase& c = GetParam();
    const fs::path shipped = dir_ / "shipped.txt";
    // The target sits two folders down, and those folders are made only when the case has a
    // target. MissingTargetIsACopy therefore also shows that seeding creates the missing parent
    // folders.
    const fs::path target = dir_ / "user" / "sub" / "setting.txt";
    writeFile(shipped, kShipped);
    if (c.target) {
        fs::create_directories(target.parent_path());
        writeFile(target, *c.target);
    }
    EXPECT_EQ(cw::seedSettingsFile(shipped.string(), target.string()), c.want);
    EXPECT_EQ(readFile(target), c.wantText);
    // Seeding must never change the shipped file.
    EXPECT_EQ(readFile(shipped), kShipped);
}

// Section and key names match without regard to case: [SETUP] matches [setup] and TITLE matches
// title. A key with an empty value, such as "btl=", counts as present, and the target keeps its
// CRLF ends and its own extra keys. Missing keys go at the end of their section and missing
// sections at the end of the file, in shipped order, ending in "\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedSettings,
    testing::Values(
        SeedCase{"MissingTargetIsACopy", std::nullopt, SeedResult::Created, kShipped},
        SeedCase{"CompleteTargetIsLeftByteForByte",
                 "[SETUP]\r\nLanguage=lang_cn\r\ncommtype=1\r\ncom=4\r\nbtl=\r\n"
                 "comdevice=/tmp/radiosim0\r\nFactoryCode=x\r\n[dmr]\r\nTITLE=Mine\r\n"
                 "[modelU]\r\nvalue0=1\r\n",
                 SeedResult::Unchanged,
                 "[SETUP]\r\nLanguage=lang_cn\r\ncommtype=1\r\ncom=4\r\nbtl=\r\n"
                 "comdevice=/tmp/radiosim0\r\nFactoryCode=x\r\n[dmr]\r\nTITLE=Mine\r\n"
                 "[modelU]\r\nvalue0=1\r\n"},
        SeedCase{"MissingKeysAndSectionsAreAdded",
                 "[setup]\nlanguage=lang_cn\nCommType=1\ncomdevice=/dev/ttyUSB0\n",
                 SeedResult::KeysAdded,
                 "[setup]\nlanguage=lang_cn\nCommType=1\ncomdevice=/dev/ttyUSB0\ncom=1\nbtl=3\n"
                 "FactoryCode=\"61\"\n[DMR]\ntitle=Chanwright\n[modelU]\nvalue0=00000040\n"},
        SeedCase{"AnEmptyTargetTakesEveryKey", "", SeedResult::KeysAdded,
                 "[setup]\nlanguage=\nCommType=0\ncom=1\nbtl=3\nFactoryCode=\"61\"\n[DMR]\n"
                 "title=Chanwright\n[modelU]\nvalue0=00000040\n"}),
    [](const testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

// With no shipped file there is nothing to seed, so the target must not be created either.
TEST(SeedSettingsFile, WithoutTheShippedFileNothingIsWritten) {
    TempDir dir;
    const fs::path target = dir / "setting.txt";
    EXPECT_EQ(cw::seedSettingsFile((dir / "none.txt").string(), target.string()),
              SeedResult::NoShipped);
    EXPECT_FALSE(fs::exists(target));
}

TEST(SeedSettingsFile, ShippedFilesWithOtherLineEndsAreReadLineByLine) {
    TempDir dir;
    // Lone CR, CRLF and a last line without an end are all split into lines. The user's btl=5
    // stays, and only com and the [DMR] section are added.
    writeFile(dir / "shipped.txt", "[setup]\rcom=1\rbtl=3\r\n[DMR]\r\ntitle=T");
    writeFile(dir / "user.txt", "[setup]\nbtl=5\n");
    EXPECT_EQ(cw::seedSettingsFile((dir / "shipped.txt").string(), (dir / "user.txt").string()),
              SeedResult::KeysAdded);
    EXPECT_EQ(readFile(dir / "user.txt"), "[setup]\nbtl=5\ncom=1\n[DMR]\ntitle=T\n");
}

// A program folder whose "Data" may or may not be written, and a home with XDG folders.
class UserFiles : public testing::Test {
  protected:
    // HOME and both XDG variables are saved and cleared so the machine's own settings cannot steer
    // the folder choice, and HOME is pointed into the temp dir. The writability check is replaced
    // by a lookup in writable_, so Data counts as read-only unless a test adds it.
    void SetUp() override {
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
            ::unsetenv(v);
        }
        ::setenv("HOME", (dir_ / "home").c_str(), 1);
        fs::create_directories(data());
        writeFile(data() / "setting.txt", kShipped);
        cw::setFolderWritableCheckForTesting(
            [this](const std::string& folder) { return writable_.count(folder) > 0; });
    }
    // An empty function restores the real check. Variables that were unset before the test end up
    // unset again.
    void TearDown() override {
        cw::setFolderWritableCheckForTesting({});
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::unsetenv(v);
        for (auto& [k, v] : saved_) ::setenv(k.c_str(), v.c_str(), 1);
    }
    fs::path data() const { return dir_ / "app" / "Data"; }

    TempDir dir_;
    // Matched as exact strings, so an entry must have the same form as data().string().
    std::set<std::string> writable_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(UserFiles, AWritableProgramFolderKeepsItsOwnFiles) {
    // With Data writable, both calls stay in Data and no home folder is ever created.
    writable_.insert(data().string());
    EXPECT_EQ(cw::userSettingsFile(data().string(), "setting.txt"),
              (data() / "setting.txt").string());
    EXPECT_EQ(cw::userDataFolder(data().string(), "Record"), data().string());
    EXPECT_FALSE(fs::exists(dir_ / "home"));
}

TEST_F(UserFiles, AReadOnlyProgramFolderUsesTheXdgFolders) {
    const fs::path user = dir_ / "home" / ".config" / "chanwright" / "setting.txt";
    EXPECT_EQ(cw::userSettingsFile(data().string(), "setting.txt"), user.string());
    EXPECT_EQ(readFile(user), kShipped);

    // The user's choices survive the next start; a key the shipped file gains is added.
    cw::profile::setString(user.string(), "setup", "comdevice", "/tmp/radiosim0");
    cw::profile::setString(user.string(), "setup", "language", "lang_cn");
    // The shipped file gains a section after the user's copy exists, so the second call must merge
    // it in and not skip an existing file.
    writeFile(data() / "setting.txt", std::string(kShipped) + "[modelV]\nvalue0=6013\n");
    EXPECT_EQ(cw::userSettingsFile(data().string(), "setting.txt"), user.string());
    EXPECT_EQ(cw::profile::getString(user.string(), "setup", "comdevice"), "/tmp/radiosim0");
    EXPECT_EQ(cw::profile::getString(user.string(), "setup", "language"), "lang_cn");
    EXPECT_EQ(cw::profile::getString(user.string(), "modelV", "value0"), "6013");

    const fs::path store = dir_ / "home" / ".local" / "share" / "chanwright" / "Record";
    // The data folder under .local/share is created by this call, not just named.
    EXPECT_EQ(cw::userDataFolder(data().string(), "Record"), store.string());
    EXPECT_TRUE(fs::is_directory(store));
}

TEST_F(UserFiles, XdgVariablesWinWhenTheyAreAbsolute) {
    ::setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    // A third argument puts the file in a subfolder of the configuration folder.
    EXPECT_EQ(cw::userSettingsFile(data().string(), "setting.ini", "Record"),
              (dir_ / "cfg" / "chanwright" / "Record" / "setting.ini").string());
    // The relative XDG_DATA_HOME is skipped, and the path falls back to HOME/.local/share.
    EXPECT_EQ(cw::userDataFolder(data().string()),
              (dir_ / "home" / ".local" / "share" / "chanwright").string());
}

// The user's copy cannot be made (a file lies where the configuration folder would be, which
// stops root too): the shipped file is read instead of no settings at all, and nothing is
// made.
TEST_F(UserFiles, WithoutRoomForTheUsersCopyTheShippedFileIsRead) {
    fs::create_directories(dir_ / "home");
    // A plain file named .config blocks the folder for any user, so the copy cannot be made.
    writeFile(dir_ / "home" / ".config", "not a folder");
    EXPECT_EQ(cw::userSettingsFile(data().string(), "setting.txt"),
              (data() / "setting.txt").string());
    EXPECT_EQ(readFile(dir_ / "home" / ".config"), "not a folder");
    EXPECT_EQ(readFile(data() / "setting.txt"), kShipped);
}

}  // namespace
