// Start-up of the call-record program's settings: the settings file, the language chosen
// from it or from the locale, the link settings; and the list's column texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "record/record_columns.h"
#include "record/record_setting.h"
#include "settings/link_settings.h"
#include "settings/user_files.h"
#include "support/child_process.h"
#include "support/scoped_env.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::RecordSetupStatus;

// A program folder whose "Data" holds two small language files told apart by their title.
class RecordFolder {
  public:
    // Makes the "Data" folder and two language files. The English one has a Record_List with keys
    // 0 and 7 only, the CallWay and CallType lists, and an IDS_X whose text holds a backslash
    // followed by t. The Chinese one has only its title. A test can therefore tell which file
    // LoadSetup chose by the title it reads. No settings file is written here; each test writes
    // its own.
    RecordFolder() {
        fs::create_directories(dir_ / "Data");
        cw::test::writeFile(dir_ / "Data" / "lang_en.lng",
                            "[String]\nTITLE=Record EN\nIDS_X=a\\tb\n"
                            "[Record_List]\n0=No.\n7=Length\n"
                            "[RecordType]\n0=Voice\n1=Call\n"
                            "[CallWay]\n0=In\n1=Out\n2=Missed\n3=Any\n"
                            "[CallType]\n0=Private\n1=Group\n2=All\n3=Any\n");
        cw::test::writeFile(dir_ / "Data" / "lang_cn.lng", "[String]\nTITLE=Record CN\n");
    }
    // The folder's root, which the tests pass to LoadSetup as the program folder.
    fs::path path() const { return dir_.path(); }
    // Writes the text as Data/setting.ini, the settings file LoadSetup reads from the program
    // folder.
    void writeSettings(const std::string& text) {
        cw::test::writeFile(dir_ / "Data" / "setting.ini", text);
    }

  private:
    // Held for the RecordFolder's lifetime, so the files stay in place while a test runs.
    cw::test::TempDir dir_;
};

// One row of the parameter table: the settings text (or none), the locale handed to LoadSetup and
// the status expected. When that status is Ok, it also gives the language, the title and the three
// link fields expected after loading.
struct SetupCase {
    const char* name;
    std::optional<std::string> settings;  // nullopt: no settings file
    const char* locale;
    RecordSetupStatus status;
    const char* language;  // the language chosen (when Ok)
    const char* title;     // the window title read from it
    // Link fields expected afterwards; cases without CommType or com keys expect 0 and 1, not the
    // 7 and 9 set before loading.
    int commType;
    int com;
    const char* comdevice;
};

// Gives gtest the case's name to print, so a failing case is shown by that name.
void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordSetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(RecordSetupTest, ReadsTheSettingsFile) {
    const SetupCase& c = GetParam();
    RecordFolder folder;
    // With no settings text no file is written, which the MissingFile case expects to give
    // SettingFileMissing.
    if (c.settings) folder.writeSettings(*c.settings);
    cw::CRecordSetting s;
    cw::LinkSettings link;
    link.CommType = 7;  // values of before, to see what is set
    link.com = 9;
    // LoadSetup fills the link settings it is given and takes the program folder and the locale.
    // ASSERT ends the case if the status differs.
    ASSERT_EQ(s.LoadSetup(link, {folder.path().string(), c.locale}), c.status);
    if (c.status != RecordSetupStatus::Ok) {
        // On a non-Ok status the language reader must be left closed.
        EXPECT_FALSE(s.LangReader.IsOpen());
        return;
    }
    EXPECT_EQ(s.sLanguage, c.language);
    // The language file is Data/<language>.lng in the program folder, even when that file is
    // absent, as in the lang_fr case.
    EXPECT_EQ(s.sLangFile, (folder.path() / "Data" / (std::string(c.language) + ".lng")).string());
    EXPECT_EQ(s.sTitle, c.title);
    EXPECT_EQ(link.CommType, c.commType);
    EXPECT_EQ(link.com, c.com);
    EXPECT_EQ(link.comdevice, c.comdevice);
    // With a writable program folder, the data file and the store both lie in its Data folder.
    EXPECT_EQ(s.sDataFile, (folder.path() / "Data" / "Data.dat").string());
    EXPECT_EQ(s.sDatabaseFile, (folder.path() / "Data" / "data.db").string());
}

// What the cases show. An empty or missing language picks lang_cn only for zh_CN locales (UTF-8 or
// GBK); zh_TW, en_US and en_GB pick lang_en. A named language wins over the locale. "../x" and
// "a/b" are not taken as names, so the locale decides. A named language whose file is missing
// still gives Ok, with an empty title.
INSTANTIATE_TEST_SUITE_P(
    Settings, RecordSetupTest,
    ::testing::Values(
        SetupCase{"MissingFile", std::nullopt, "en_US.UTF-8", RecordSetupStatus::SettingFileMissing,
                  "", "", 0, 0, ""},
        SetupCase{"EmptyLanguageOnChineseLocale", "[setup]\nlanguage=\nCommType=1\ncom=3\n",
                  "zh_CN.UTF-8", RecordSetupStatus::Ok, "lang_cn", "Record CN", 1, 3, ""},
        SetupCase{"EmptyLanguageOnGbkChineseLocale", "[setup]\nlanguage=\n", "zh_CN.GBK",
                  RecordSetupStatus::Ok, "lang_cn", "Record CN", 0, 1, ""},
        SetupCase{"EmptyLanguageOnEnglishLocale", "[setup]\nlanguage=\n", "en_US.UTF-8",
                  RecordSetupStatus::Ok, "lang_en", "Record EN", 0, 1, ""},
        SetupCase{"TaiwanIsNotSimplifiedChinese", "[setup]\n", "zh_TW.UTF-8", RecordSetupStatus::Ok,
                  "lang_en", "Record EN", 0, 1, ""},
        SetupCase{"NamedLanguageWinsOverTheLocale", "[setup]\nlanguage=lang_cn\n", "en_US",
                  RecordSetupStatus::Ok, "lang_cn", "Record CN", 0, 1, ""},
        SetupCase{"NoLinkKeysGiveComOne", "[setup]\nlanguage=lang_en\nversion=1.00\n", "C",
                  RecordSetupStatus::Ok, "lang_en", "Record EN", 0, 1, ""},
        SetupCase{"DeviceOfTheComPort",
                  "[setup]\nlanguage=lang_en\nCommType=0\ncom=4\ncomdevice=/dev/ttyUSB1\n"
                  "RWStartAddress=123\n",
                  "C", RecordSetupStatus::Ok, "lang_en", "Record EN", 0, 4, "/dev/ttyUSB1"},
        SetupCase{"ParentFolderNameIsNotALanguage", "[setup]\nlanguage=../x\n", "zh_CN",
                  RecordSetupStatus::Ok, "lang_cn", "Record CN", 0, 1, ""},
        SetupCase{"PathIsNotALanguage", "[setup]\nlanguage=a/b\n", "en_GB", RecordSetupStatus::Ok,
                  "lang_en", "Record EN", 0, 1, ""},
        SetupCase{"MissingLanguageFileRunsWithEmptyTexts", "[setup]\nlanguage=lang_fr\n", "C",
                  RecordSetupStatus::Ok, "lang_fr", "", 0, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With no version key, sVersion is "1.00". GetLangString turns the backslash-t read from the file
// into a real tab and gives "" for an unknown key. GetLangItem reads a numbered key of a section,
// and DataPath joins a name onto the Data folder.
TEST(RecordSetup, VersionAndLanguageLookups) {
    RecordFolder folder;
    folder.writeSettings("[setup]\nlanguage=lang_en\n");
    cw::CRecordSetting s;
    cw::LinkSettings link;
    ASSERT_EQ(s.LoadSetup(link, {folder.path().string(), "C"}), RecordSetupStatus::Ok);
    EXPECT_EQ(s.sVersion, "1.00");  // the default
    EXPECT_EQ(s.GetLangString("IDS_X"), "a\tb");
    EXPECT_EQ(s.GetLangString("IDS_NONE"), "");
    EXPECT_EQ(s.GetLangItem("CallWay", 3), "Any");
    EXPECT_EQ(s.DataPath("Data.dat"), (folder.path() / "Data" / "Data.dat").string());
}

// Installed where the user may not write: the settings are the user's copy, seeded from the
// shipped file (the one the main program writes into), and the store and data file lie in the
// user's data folder; the language files are read where they ship.
TEST(RecordSetup, ReadOnlyProgramFolderUsesTheUsersFolders) {
    RecordFolder folder;
    folder.writeSettings("[setup]\nlanguage=lang_cn\ncom=2\n");
    cw::test::TempDir home;
    const std::string programDir = folder.path().string();
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    // Every folder under the program folder now counts as unwritable, while the temporary home
    // stays writable.
    cw::setFolderWritableCheckForTesting(
        [programDir](const std::string& dir) { return !dir.starts_with(programDir); });
    // The user's copy sits under XDG_CONFIG_HOME/chanwright/Record; it names lang_en but has no
    // com key.
    const fs::path userSettings = home / "config" / "chanwright" / "Record" / "setting.ini";
    fs::create_directories(userSettings.parent_path());
    cw::test::writeFile(userSettings, "[setup]\nlanguage=lang_en\n");

    cw::CRecordSetting s;
    cw::LinkSettings link;
    // The status is only asserted after the hook and the environment are put back, because a
    // failing ASSERT returns and would otherwise leave them set for later tests.
    const auto status = s.LoadSetup(link, {programDir, "C"});
    // An empty function puts back the usual writable check.
    cw::setFolderWritableCheckForTesting({});
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");

    ASSERT_EQ(status, RecordSetupStatus::Ok);
    EXPECT_EQ(s.sSettingFile, userSettings.string());
    EXPECT_EQ(s.sLanguage, "lang_en");  // the user's choice
    EXPECT_EQ(link.com, 2);             // a key the user's copy lacked, taken from the shipped one
    EXPECT_EQ(s.sTitle, "Record EN");
    EXPECT_EQ(s.sLangFile, (folder.path() / "Data" / "lang_en.lng").string());
    // The store and the data file move to XDG_DATA_HOME/chanwright/Record, and LoadSetup creates
    // that folder.
    const fs::path store = home / "data" / "chanwright" / "Record";
    EXPECT_EQ(s.sDatabaseFile, (store / "data.db").string());
    EXPECT_EQ(s.sDataFile, (store / "Data.dat").string());
    EXPECT_TRUE(fs::is_directory(store));
}

// Column texts, over the small English file.
struct CellCase {
    // A call, the row index it is shown at, and the text expected in each of the
    // kRecordColumnCount columns.
    const char* name;
    cw::CallRecord call;
    int row;
    std::array<const char*, cw::kRecordColumnCount> cells;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordCellText : public ::testing::TestWithParam<CellCase> {};

// Checks each column on its own, with the column's index in any failure message.
TEST_P(RecordCellText, ShowsTheCallsFields) {
    RecordFolder folder;
    folder.writeSettings("[setup]\nlanguage=lang_en\n");
    cw::CRecordSetting s;
    cw::LinkSettings link;
    ASSERT_EQ(s.LoadSetup(link, {folder.path().string(), "C"}), RecordSetupStatus::Ok);
    for (int col = 0; col < cw::kRecordColumnCount; ++col)
        EXPECT_EQ(cw::recordCellText(s, GetParam().call, GetParam().row, col),
                  GetParam().cells[static_cast<std::size_t>(col)])
            << "column " << col;
}

// Fixed parties, CallWay 1 and CallType 2, which the English file maps to "Out" and "Group"; only
// the record type and length vary.
cw::CallRecord cellCall(int type, std::int64_t length) {
    cw::CallRecord r;
    r.lLocal = 1234567;
    r.lOutlying = 89;
    r.nCallWay = 1;
    r.nCallType = 2;
    r.sTime = "2026-05-07 09:30:00";
    r.lLength = length;
    r.nRecordType = type;
    return r;
}

// Column 0 is row + 1, so rows 0, 41 and 99999 show "1", "42" and "100000". Length is shown in
// tenths of a second with one decimal: 125 gives "12.5", 7 gives "0.7" and 600 gives "60.0".
// Record type 0 ("Voice") leaves both parties and the call type empty.
INSTANTIATE_TEST_SUITE_P(Columns, RecordCellText,
                         ::testing::Values(CellCase{"CallWithParties",
                                                    cellCall(1, 125),
                                                    0,
                                                    {"1", "Call", "1234567", "Out", "89", "Group",
                                                     "2026-05-07 09:30:00", "12.5"}},
                                           CellCase{"TypeZeroLeavesPartiesAndCallTypeEmpty",
                                                    cellCall(0, 7),
                                                    41,
                                                    {"42", "Voice", "", "Out", "", "",
                                                     "2026-05-07 09:30:00", "0.7"}},
                                           CellCase{"WholeSeconds",
                                                    cellCall(1, 600),
                                                    99999,
                                                    {"100000", "Call", "1234567", "Out", "89",
                                                     "Group", "2026-05-07 09:30:00", "60.0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Installed where the user may not write, for a user whose configuration folder cannot be
// written either: the shipped settings are read (the main program does the same) and nothing
// is made or changed. Root may write anywhere: the setup runs in a child that gives root up.
TEST(RecordSetup, WithoutAFolderTheUserMayWriteTheShippedSettingsAreRead) {
    RecordFolder folder;
    const std::string shipped = "[setup]\nlanguage=lang_cn\ncom=2\n";
    folder.writeSettings(shipped);
    // Others may read and enter the program folder but not write it, so the unprivileged child
    // cannot change the shipped settings.
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(folder.path() / "config");  // root's, as is every folder here
    const cw::test::ScopedEnv config("XDG_CONFIG_HOME", (folder.path() / "config").string());
    const cw::test::ScopedEnv data("XDG_DATA_HOME", (folder.path() / "data").string());
    const std::string programDir = folder.path().string();
    // The child reports through its exit code: 2 when it could not give up root, 3 when LoadSetup
    // failed, 4 when the settings read were not the shipped ones, and 0 otherwise.
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        if (!cw::test::becomeUnprivileged()) return 2;
        cw::CRecordSetting s;
        cw::LinkSettings link;
        if (s.LoadSetup(link, {programDir, "C"}) != RecordSetupStatus::Ok) return 3;
        // The shipped file is Data/setting.ini in the program folder, recognised by its lang_cn
        // and com 2.
        const bool shippedRead = s.sSettingFile == programDir + "/Data/setting.ini" &&
                                 s.sLanguage == "lang_cn" && link.com == 2;
        return shippedRead ? 0 : 4;
    });
    if (end.exited && end.code == 2) GTEST_SKIP() << "no unprivileged user to run it as";
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (3 no settings file, 4 not the shipped one)";
    // Back in the parent: the shipped file is unchanged and no user copy was made in the
    // configuration folder.
    EXPECT_EQ(cw::test::readFile(folder.path() / "Data" / "setting.ini"), shipped);
    EXPECT_TRUE(fs::is_empty(folder.path() / "config"));
}

// Headers are the Record_List texts by column number. Column 3 has no key in the English file, so
// its header is "".
TEST(RecordColumns, HeadersComeFromRecordList) {
    RecordFolder folder;
    folder.writeSettings("[setup]\nlanguage=lang_en\n");
    cw::CRecordSetting s;
    cw::LinkSettings link;
    ASSERT_EQ(s.LoadSetup(link, {folder.path().string(), "C"}), RecordSetupStatus::Ok);
    EXPECT_EQ(cw::recordColumnHeader(s, 0), "No.");
    EXPECT_EQ(cw::recordColumnHeader(s, 7), "Length");
    EXPECT_EQ(cw::recordColumnHeader(s, 3), "");
}

}  // namespace
