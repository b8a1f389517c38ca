/*
 * Tests CSetting::LoadSetting against a throwaway program folder set through
 * setProgramDirForTesting. The load reads Data/setting.txt into CSetting fields and into the
 * shared linkSettings(). It picks a language file from the "language" key or the locale, and
 * copies the chosen values into Record/Data/setting.ini. It also gathers the upload file lists and
 * runs the probe and icon hooks. Later tests cover the language lookups and HexToBytes. Every test
 * starts from cleared locale variables and default link settings, because LoadSetting reads both.
 */
#include "settings/setting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/user_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::CSetting;
using cw::LoadSettingStatus;
using cw::MarkedList;
using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;

// A program folder in a temp dir with "Data" and "Record/Data", and a clean locale.
class SettingTest : public testing::Test {
  protected:
    // The three locale variables are saved and then unset, because LoadSetting falls back on them
    // whenever setting.txt names no language. A value left over from the shell would change which
    // language file the tests see.
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
            ::unsetenv(v);
        }
        fs::create_directories(dir_.path() / "Data");
        fs::create_directories(dir_.path() / "Record" / "Data");
        cw::setProgramDirForTesting(dir_.path().string());
        // linkSettings() returns shared state that LoadSetting writes. Without this reset, one
        // test's port values would carry into the next.
        cw::linkSettings() = cw::LinkSettings{};
    }
    // The program folder override is cleared first. Then every locale variable a case may have set
    // is unset, and only the saved values are put back.
    void TearDown() override {
        cw::setProgramDirForTesting("");
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(v);
        for (auto& [k, v] : saved_) ::setenv(k.c_str(), v.c_str(), 1);
    }
    std::string app() const { return dir_.path().string(); }
    std::string settingFile() const { return app() + "/Data/setting.txt"; }
    std::string recordFile() const { return app() + "/Record/Data/setting.ini"; }
    std::string record(const char* key) const {
        return cw::profile::getString(recordFile(), "setup", key, "<none>");
    }

    TempDir dir_;
    // The locale variables found before the test, as name and value, so TearDown can put them
    // back.
    std::vector<std::pair<std::string, std::string>> saved_;
};

// The missing file is reported before anything is written, so the record file must not exist
// afterwards.
TEST_F(SettingTest, MissingSettingFileStopsTheStart) {
    CSetting s;
    EXPECT_EQ(s.LoadSetting(), LoadSettingStatus::SettingFileMissing);
    EXPECT_EQ(cw::kSettingFileMissingText, "Can not find the file setting!");
    EXPECT_FALSE(fs::exists(recordFile()));  // nothing written before the check
}

// A setting file holding only a comment sends every key to its default.
TEST_F(SettingTest, MissingKeysGiveTheDefaults) {
    writeFile(settingFile(), "; nothing here\n");
    CSetting s;
    // Channels is set to 3 before the load, so the check below shows LoadSetting overwrites the
    // marker with 1024 rather than keeping it.
    s.DeletedIndexMarker[MarkedList::Channels] = 3;
    ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    EXPECT_EQ(s.sAppDir, app());
    EXPECT_EQ(s.sSettingFile, settingFile());
    EXPECT_EQ(s.sRecordSettingFile, recordFile());
    EXPECT_EQ(s.sLangFile, app() + "/Data/lang_en.lng");
    EXPECT_EQ(s.sBinDir, app() + "/Bin");
    EXPECT_EQ(s.sRadioType, "DMR");
    EXPECT_EQ(s.sTitle, "DMR");
    EXPECT_EQ(s.sVersion, "1.00.00");
    const cw::LinkSettings& link = cw::linkSettings();
    EXPECT_EQ(link.CommType, 0);
    EXPECT_EQ(link.com, 1);
    EXPECT_EQ(link.btl, 0);
    EXPECT_EQ(link.comdevice, "");
    EXPECT_EQ(s.sEmbeddedPassword, "");
    EXPECT_EQ(s.sTestPassword, "");
    EXPECT_EQ(s.sFactoryCode, "");
    EXPECT_EQ(s.sDefaultEncryptKey, "");
    EXPECT_EQ(s.bNewDocOnFileNew, 1);
    EXPECT_EQ(s.bSaveAsNeeded, 1);
    EXPECT_EQ(s.bDataLoaded, 0);
    EXPECT_EQ(s.nLContactCapacity, 500000);
    EXPECT_FALSE(s.LangReader.IsOpen());  // no language file: every text empty
    EXPECT_EQ(s.GetLangString("MENU_FILE"), "");
    EXPECT_EQ(s.VoiceFiles.nCount, 0);
    // The expected DeletedIndexMarker for each listed kind, as LoadSetting leaves it.
    const std::pair<MarkedList, int> rest[] = {
        {MarkedList::Channels, 1024}, {MarkedList::DmrContacts, 800},
        {MarkedList::Unused7, 16},    {MarkedList::Personalities, 64},
        {MarkedList::Unused18, 0},    {MarkedList::RoamChannels, 150},
        {MarkedList::RoamZones, 64},  {MarkedList::FiveToneUserSystems, 2},
    };
    for (auto [list, value] : rest) EXPECT_EQ(s.DeletedIndexMarker[list], value);
    // Defaults are not written back: the setting file keeps its one comment line.
    EXPECT_EQ(readFile(settingFile()), "; nothing here\n");
}

// The language key gives Data/lang_cn.lng, and BinFile replaces the Bin default. Title and version
// come from the section that RadioType names, here [X1]. The chosen language, version and port
// keys are copied into the record file, which starts with CRLF line ends and a key of its own.
TEST_F(SettingTest, ReadsTheSettingFileAndBringsTheRecordToolInStep) {
    writeFile(settingFile(),
              "[setup]\nlanguage=lang_cn\nBinFile=/home/u/radio\nRadioType=X1\nCommType=1\n"
              "com=4\nbtl=3\ncomdevice=/dev/ttyUSB0\nEmbeddedPassword=e1\nTestPassword=t2\n"
              "FactoryCode=f3\nDefaultEncryptKey=k4\n[X1]\ntitle=My Radio\nversion=2.01\n");
    writeFile(recordFile(), "[setup]\r\nRWStartAddress=4096\r\nlanguage=lang_en\r\n");
    CSetting s;
    ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    EXPECT_EQ(s.sLangFile, app() + "/Data/lang_cn.lng");
    EXPECT_EQ(s.sBinDir, "/home/u/radio");
    EXPECT_EQ(s.sTitle, "My Radio");
    EXPECT_EQ(s.sVersion, "2.01");
    EXPECT_EQ(cw::linkSettings().CommType, 1);
    EXPECT_EQ(cw::linkSettings().com, 4);
    EXPECT_EQ(cw::linkSettings().btl, 3);
    EXPECT_EQ(cw::linkSettings().comdevice, "/dev/ttyUSB0");
    EXPECT_EQ(s.sEmbeddedPassword, "e1");
    EXPECT_EQ(s.sTestPassword, "t2");
    EXPECT_EQ(s.sFactoryCode, "f3");
    EXPECT_EQ(s.sDefaultEncryptKey, "k4");
    EXPECT_EQ(record("language"), "lang_cn");
    EXPECT_EQ(record("version"), "2.01");
    EXPECT_EQ(record("CommType"), "1");
    EXPECT_EQ(record("com"), "4");
    EXPECT_EQ(record("comdevice"), "/dev/ttyUSB0");
    EXPECT_EQ(record("RWStartAddress"), "4096");  // the tool's own key stays
}

// RadioType is kept as written even though no [Nope] section exists. Title and version then take
// the built-in defaults, not the values in [DMR].
TEST_F(SettingTest, RadioTypeWithoutItsSectionFallsBack) {
    writeFile(settingFile(), "[setup]\nRadioType=Nope\n[DMR]\ntitle=T\nversion=9\n");
    CSetting s;
    ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    EXPECT_EQ(s.sRadioType, "Nope");
    EXPECT_EQ(s.sTitle, "DMR");
    EXPECT_EQ(s.sVersion, "1.00.00");
}

// A language key that is a plain file title wins. Otherwise the first set one of LC_ALL,
// LC_MESSAGES and LANG decides: zh_CN gives lang_cn, anything else lang_en. For example,
// "../../etc/passwd" with LANG=zh_CN.UTF-8 is rejected as a title and falls to the locale, giving
// lang_cn.
TEST_F(SettingTest, LanguageFollowsTheSettingFileOrTheLocale) {
    struct Case {
        const char* name;
        const char* language;  // nullptr: no key
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* want;
    };
    const Case cases[] = {
        {"named", "lang_en", nullptr, nullptr, "zh_CN.UTF-8", "lang_en"},
        {"any plain title", "lang_fr", nullptr, nullptr, nullptr, "lang_fr"},
        {"empty on a Chinese system", "", nullptr, nullptr, "zh_CN.UTF-8", "lang_cn"},
        {"missing on a Chinese system", nullptr, nullptr, nullptr, "zh_CN.GBK", "lang_cn"},
        {"missing elsewhere", nullptr, nullptr, nullptr, "de_DE.UTF-8", "lang_en"},
        {"Taiwan is not the PRC", nullptr, nullptr, nullptr, "zh_TW.UTF-8", "lang_en"},
        {"LC_ALL first", nullptr, "en_US.UTF-8", nullptr, "zh_CN.UTF-8", "lang_en"},
        {"LC_MESSAGES before LANG", nullptr, nullptr, "zh_CN.UTF-8", "C", "lang_cn"},
        {"no locale at all", nullptr, nullptr, nullptr, nullptr, "lang_en"},
        {"parent folder", "../../etc/passwd", nullptr, nullptr, "zh_CN.UTF-8", "lang_cn"},
        {"absolute path", "/tmp/evil", nullptr, nullptr, nullptr, "lang_en"},
        {"sub folder", "Voice/x", nullptr, nullptr, nullptr, "lang_en"},
        {"dots", "..", nullptr, nullptr, nullptr, "lang_en"},
        {"control character",
         "lang\x01"
         "cn",
         nullptr, nullptr, nullptr, "lang_en"},
    };
    for (const auto& c : cases) {
        const std::pair<const char*, const char*> env[] = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        // Each case sets or unsets all three variables, so nothing from the previous case carries
        // over.
        for (auto [k, v] : env) v ? ::setenv(k, v, 1) : ::unsetenv(k);
        std::string text = "[setup]\n";
        if (c.language) text += std::string("language=") + c.language + "\n";
        // The setting file is rewritten for each case, so a missing key really is missing.
        writeFile(settingFile(), text);
        CSetting s;
        ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok) << c.name;
        EXPECT_EQ(s.sLangFile, app() + "/Data/" + c.want + ".lng") << c.name;
        // The record file gets the chosen name even when it came from the locale.
        EXPECT_EQ(record("language"), c.want) << c.name;
        EXPECT_EQ(readFile(settingFile()), text) << c.name << ": the choice is not written back";
    }
}

// Without a Record folder the load still succeeds and does not create one.
TEST_F(SettingTest, MissingRecordFolderIsSilent) {
    fs::remove_all(dir_.path() / "Record");
    writeFile(settingFile(), "[setup]\ncom=2\n");
    CSetting s;
    EXPECT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    EXPECT_FALSE(fs::exists(dir_.path() / "Record"));
}

// There are 21 matching files: v00 to v19 and A.ENC. The folder named folder.enc, notes.txt and
// v.enc.bak do not match. Files are written from v19 down, so a folder listing in creation order
// would not already be sorted.
TEST_F(SettingTest, UploadListsHoldTheFirstSixteenFilesInNameOrder) {
    writeFile(settingFile(), "[setup]\n");
    auto voice = dir_.path() / "Data" / "Voice";
    fs::create_directories(voice / "folder.enc");  // folders are not files
    for (int i = 19; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "v%02d.enc", i);
        writeFile(voice / name, "x");
    }
    writeFile(voice / "A.ENC", "x");  // the extension without regard to case
    writeFile(voice / "notes.txt", "x");
    writeFile(voice / "v.enc.bak", "x");
    auto fonts = dir_.path() / "Data" / "EnglishFont";
    fs::create_directories(fonts);
    writeFile(fonts / "small.font", "x");

    CSetting s;
    ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    // Only 16 files are kept, in name order: A, then v00 to v14. sName drops the extension and
    // sPath holds the full path.
    ASSERT_EQ(s.VoiceFiles.nCount, 16);
    EXPECT_EQ(s.VoiceFiles.sName[0], "A");
    EXPECT_EQ(s.VoiceFiles.sPath[0], app() + "/Data/Voice/A.ENC");
    EXPECT_EQ(s.VoiceFiles.sName[1], "v00");
    EXPECT_EQ(s.VoiceFiles.sName[15], "v14");
    // EnglishFont keeps its .font file. The Chinese font and boot picture folders were never
    // created, and each counts 0.
    EXPECT_EQ(s.EnglishFontFiles.nCount, 1);
    EXPECT_EQ(s.EnglishFontFiles.sPath[0], app() + "/Data/EnglishFont/small.font");
    EXPECT_EQ(s.ChineseFontFiles.nCount, 0);
    EXPECT_EQ(s.BootPictureFiles.nCount, 0);
}

// The probe returns true and changes only com. So only the com line of setting.txt is rewritten
// and the comdevice line stays as it was, while the record file gets both values.
TEST_F(SettingTest, AProbeThatKeepsTheDeviceOnlyWritesTheComPort) {
    writeFile(settingFile(), "[setup]\ncom=2\ncomdevice=/tmp/radiosim0\n");
    cw::LoadSettingHooks hooks;
    hooks.probeSerialPorts = [](cw::LinkSettings& link) {
        link.com = 4;  // the one COM port; the configured device still exists
        return true;
    };
    CSetting s;
    ASSERT_EQ(s.LoadSetting(hooks), LoadSettingStatus::Ok);
    EXPECT_EQ(readFile(settingFile()), "[setup]\ncom=4\ncomdevice=/tmp/radiosim0\n");
    EXPECT_EQ(record("com"), "4");
    EXPECT_EQ(record("comdevice"), "/tmp/radiosim0");
}

// With every folder reported unwritable, both files move under XDG_CONFIG_HOME/chanwright.
// setting.txt is seeded from the shipped copy, and the record keeps the shipped RWStartAddress
// plus the chosen language. The shipped files stay untouched.
TEST_F(SettingTest, AReadOnlyProgramFolderKeepsTheSettingsInTheUsersFolders) {
    const std::string shipped = "[setup]\nlanguage=lang_en\ncom=1\n[DMR]\ntitle=T\n";
    writeFile(settingFile(), shipped);
    writeFile(recordFile(), "[setup]\nRWStartAddress=0\n");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    cw::setFolderWritableCheckForTesting([](const std::string&) { return false; });
    CSetting s;
    const LoadSettingStatus status = s.LoadSetting();
    // The hook and XDG_CONFIG_HOME are restored before the first ASSERT. A failing ASSERT returns
    // from the test body and would leave both set for later tests.
    cw::setFolderWritableCheckForTesting({});
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(status, LoadSettingStatus::Ok);

    const fs::path user = dir_.path() / "config" / "chanwright";
    EXPECT_EQ(s.sSettingFile, (user / "setting.txt").string());
    EXPECT_EQ(s.sRecordSettingFile, (user / "Record" / "setting.ini").string());
    EXPECT_EQ(readFile(user / "setting.txt"), shipped);  // seeded from the shipped copy
    EXPECT_EQ(cw::profile::getString(s.sRecordSettingFile, "setup", "language"), "lang_en");
    EXPECT_EQ(cw::profile::getString(s.sRecordSettingFile, "setup", "RWStartAddress"), "0");
    EXPECT_EQ(s.sLangFile, app() + "/Data/lang_en.lng");  // read-only files stay where they ship
    EXPECT_EQ(readFile(settingFile()), shipped);
    EXPECT_EQ(readFile(recordFile()), "[setup]\nRWStartAddress=0\n");
}

// Both probe outcomes are covered. On false nothing is written back and the record keeps com 2. On
// true with com 7, setting.txt gets com 7 and no comdevice, and the record gets 7. loadIcons runs
// once either way, and what it stores in hTreeIcons is kept.
TEST_F(SettingTest, ProbeHookDecidesThePortOfBothPrograms) {
    for (bool single : {false, true}) {
        const std::string text = "[setup]\ncom=2\n";
        writeFile(settingFile(), text);
        int iconCalls = 0;
        cw::LoadSettingHooks hooks;
        hooks.probeSerialPorts = [&](cw::LinkSettings& link) {
            // The probe sees com 2 from the file, so it runs only after setting.txt was read.
            EXPECT_EQ(link.com, 2);  // runs after the settings file was read
            if (!single) return false;
            link.com = 7;
            return true;
        };
        hooks.loadIcons = [&](CSetting& s) {
            ++iconCalls;
            s.hTreeIcons[0] = &iconCalls;
        };
        CSetting s;
        ASSERT_EQ(s.LoadSetting(hooks), LoadSettingStatus::Ok);
        EXPECT_EQ(iconCalls, 1);
        EXPECT_EQ(s.hTreeIcons[0], &iconCalls);
        if (single) {
            EXPECT_EQ(cw::profile::getInt(settingFile(), "setup", "com", 0), 7);
            EXPECT_EQ(cw::profile::getString(settingFile(), "setup", "comdevice"), "");
            EXPECT_EQ(record("com"), "7");
        } else {
            EXPECT_EQ(readFile(settingFile()), text);
            EXPECT_EQ(record("com"), "2");
        }
    }
}

// The inputs are truncated and non-UTF-8 texts, plus 20 random blocks of 0 to 299 bytes after
// "[setup]". The fixed seed makes each run repeat. Each text also serves as the language file, and
// every load must still succeed.
TEST_F(SettingTest, BinaryOrTruncatedSettingFilesStillStart) {
    std::mt19937 rng(7);
    std::vector<std::string> inputs = {"", "[setup", "[setup]\nlanguage",
                                       "[setup]\ncom=", "[setup]\nlanguage=\xFF\xFE\x81"};
    for (int i = 0; i < 20; ++i) {
        std::string junk(rng() % 300, '\0');
        for (auto& c : junk) c = static_cast<char>(rng());
        inputs.push_back("[setup]\n" + junk);
    }
    for (const auto& in : inputs) {
        writeFile(settingFile(), in);
        writeFile(app() + "/Data/lang_en.lng", in);
        CSetting s;
        EXPECT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
        (void)s.GetLangString("MENU_FILE");
        // Skipping app().size() + 6 drops the program folder and "/Data/", leaving the file title
        // that must pass isPlainFileTitle.
        EXPECT_TRUE(cw::isPlainFileTitle(s.sLangFile.substr(app().size() + 6)));
    }
}

// Loads the setting and language files copied from the source tree's data folder. The title and
// service codes are read from setting.txt, and the language file opens with a non-empty MENU_FILE.
TEST_F(SettingTest, TheShippedSettingFileLoads) {
    fs::copy_file(cw::test::sourceDir() / "data" / "setting.txt", settingFile());
    fs::copy_file(cw::test::sourceDir() / "data" / "lang_en.lng", app() + "/Data/lang_en.lng");
    CSetting s;
    ASSERT_EQ(s.LoadSetting(), LoadSettingStatus::Ok);
    EXPECT_EQ(s.sTitle, "Chanwright");
    EXPECT_TRUE(s.LangReader.IsOpen());
    EXPECT_FALSE(s.GetLangString("MENU_FILE").empty());
    // The service codes come from the file; none is empty.
    EXPECT_FALSE(s.sEmbeddedPassword.empty());
    EXPECT_FALSE(s.sTestPassword.empty());
    EXPECT_FALSE(s.sFactoryCode.empty());
    EXPECT_FALSE(s.sDefaultEncryptKey.empty());
    // The band models decode to the edges they name (FreqBcd, lowest digit pair first).
    struct Band {
        const char* section;
        std::array<std::uint8_t, 8> edges;
    };
    const Band bands[] = {{"modelU", {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x48}},
                          {"modelV", {0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x40, 0x17}}};
    for (const auto& b : bands) {
        auto bytes =
            CSetting::HexToBytes(cw::profile::getString(settingFile(), b.section, "value0"));
        ASSERT_TRUE(bytes) << b.section;
        // Only the first 8 of the 16 bytes are compared.
        EXPECT_TRUE(std::equal(b.edges.begin(), b.edges.end(), bytes->begin())) << b.section;
        // Each band section must also carry an fdisp0 entry.
        EXPECT_FALSE(cw::profile::getString(settingFile(), b.section, "fdisp0").empty());
    }
}

// Lookups over a small language file.
class LangLookupTest : public SettingTest {
  protected:
    // Names lang_en in setting.txt and writes the given text as that language file before the
    // load. ASSERT_EQ only leaves this helper, so callers go on even if the load fails.
    void load(const std::string& lng) {
        writeFile(settingFile(), "[setup]\nlanguage=lang_en\n");
        writeFile(app() + "/Data/lang_en.lng", lng);
        ASSERT_EQ(s_.LoadSetting(), LoadSettingStatus::Ok);
    }
    CSetting s_;
};

// GetLangString turns \n and \t into their characters, and its key matches without regard to case.
// GetLangItem and GetLangResource return the text unchanged. IDS_BACKSLASH reads a\\n: the first
// backslash stays and the second pairs with n. IDS_LONE ends in a lone backslash, which stays.
// Scan_List index 2 is absent and reads "".
TEST_F(LangLookupTest, StringsReplaceEscapesListsAndResourcesDoNot) {
    load(
        "[String]\n"
        "IDS_TWO=first\\nsecond\n"
        "IDS_TAB=a\\tb\n"
        "IDS_BACKSLASH=a\\\\n\n"
        "IDS_LONE=end\\\n"
        "IDS_TRAIL=\x81\\n\n"
        "[Scan_List]\n0=first\\nsecond\n1=Two\n3=Four\n"
        "[Resource]\n1891=Pass\\nword\n");
    struct Case {
        const char* key;
        std::string want;
    };
    const Case strings[] = {
        {"IDS_TWO", "first\nsecond"},
        {"ids_two", "first\nsecond"},
        {"IDS_TAB", "a\tb"},
        {"IDS_BACKSLASH", "a\\\n"},  // a backslash is not escaped itself
        {"IDS_LONE", "end\\"},
        {"IDS_TRAIL", "\x81\\n"},  // 0x81 0x5C is one character, not
                                   // a backslash
        {"IDS_MISSING", ""},
    };
    for (const auto& c : strings) EXPECT_EQ(s_.GetLangString(c.key), c.want) << c.key;
    EXPECT_EQ(s_.GetLangItem("Scan_List", 0), "first\\nsecond");
    EXPECT_EQ(s_.GetLangItem("Scan_List", 1), "Two");
    EXPECT_EQ(s_.GetLangItem("Scan_List", 2), "");
    // The section name also matches without regard to case.
    EXPECT_EQ(s_.GetLangItem("scan_list", 3), "Four");
    EXPECT_EQ(s_.GetLangItem("Other", 0), "");
    EXPECT_EQ(s_.GetLangResource(1891), "Pass\\nword");
    EXPECT_EQ(s_.GetLangResource(1892), "");
}

// HexToBytes turns exactly 32 hex characters into 16 bytes, two characters per byte, the first the
// high half. For example, "AB" gives 0xAB and "40" gives 0x40. Upper and lower case decode alike.
TEST(HexToBytes, UpperAndLowerCaseGiveTheSameBytes) {
    auto upper = CSetting::HexToBytes("0123456789ABCDEF00000040FFFFFFFF");
    auto lower = CSetting::HexToBytes("0123456789abcdef00000040ffffffff");
    ASSERT_TRUE(upper);
    ASSERT_TRUE(lower);
    EXPECT_EQ(*upper, *lower);
    const std::array<std::uint8_t, 16> want = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                               0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(*upper, want);
    // Only the first 32 characters count; fewer, or a non-hex one among them, gives nothing.
    EXPECT_EQ(CSetting::HexToBytes("0123456789ABCDEF00000040FFFFFFFFjunk"), want);
    EXPECT_FALSE(CSetting::HexToBytes("0123456789ABCDEF00000040FFFFFFF"));
    EXPECT_FALSE(CSetting::HexToBytes("0123456789ABCDEF00000040FFFFFFFG"));
    // A leading blank is not skipped and counts as a non-hex character.
    EXPECT_FALSE(CSetting::HexToBytes(" 123456789ABCDEF00000040FFFFFFFF"));
    EXPECT_FALSE(CSetting::HexToBytes(""));
}

}  // namespace
