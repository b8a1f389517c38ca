#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::CIniFile;

fs::path dataDir() {
    return cw::test::sourceDir() / "data";
}

// The call-record program's sources, and its own language files.
bool isRecordSource(const std::string& path) {
    const std::string src = (cw::test::sourceDir() / "src").string();
    return path.starts_with(src + "/record/") || path == src + "/apps/record_main.cpp";
}

// Every source file of src/, as text.
std::map<std::string, std::string> sources() {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(cw::test::sourceDir() / "src")) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            files[e.path().string()] = cw::test::readFile(e.path());
    }
    return files;
}

// Each program reads the language files of its own "Data" folder.
struct ProgramLanguage {
    const char* name;
    fs::path folder;
    bool record;  // whose sources use the keys: record's or chanwright's
    // Keys used without a literal of the "IDS_"/"MENU_" form.
    std::vector<std::string> moreKeys;
    // List sections and the number of entries each must hold (keys "0" to n - 1).
    std::vector<std::pair<std::string, int>> lists;
};

void PrintTo(const ProgramLanguage& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ProgramLanguage> programs() {
    return {
        // The menu keys are applied by command id; the frame uses them whether or not a
        // literal of each is in the code yet.
        {"chanwright",
         dataDir(),
         false,
         {"MENU_FILE", "MENU_PROGRAM", "MENU_VIEW", "MENU_WINDOW", "MENU_HELP", "MENU_FILE_OPEN",
          "MENU_PROGRAM_READ", "MENU_APP_ABOUT"},
         // The local contact grid and CSV: ten columns, two import names for each.
         {{"LContact_List", 10},
          {"Export_List", 10},
          {"Inport_List", 20},
          {"DMR_CallType", 3},
          {"DMR_CallAlert", 3},
          // ZDC1200 and emergency pages: grid headers and the lists their rules count on.
          {"MDC1200Contact_List", 5},
          {"MDC1200System_List", 2},
          {"PttIdType", 4},
          {"DMREmergency_List", 2},
          {"DMREmergencyAlarmType", 6},
          {"DMREmergencyEmergencyMode", 3},
          {"Emergency_List", 2},
          {"EmergencyAlarmType", 5},
          {"IDType", 2},
          // The signalling pages' lists; the DTMF choices fill their lists with exactly these
          // entries, and the 2-tone defaults use decode formats up to 14.
          {"Phone_System_List", 2},
          {"DtmfAccessCodeButton", 4},
          {"DtmfDeAccessCodeButton", 2},
          {"Phone_List", 3},
          {"2TSystem_List", 2},
          {"2TSystemDecodeFormat", 15},
          {"2TSystemCallType", 4},
          {"2TList_List", 6},
          {"2TListEncodeFormat", 2},
          // RX group list and quick text grids.
          {"DMRRXGroupList_List", 2},
          {"DMRQuickText_List", 2},
          // The keys page: every key function, the call modes and call types the one-touch
          // rules name, the grids' headers and row labels.
          {"KEYFUNC", 37},
          {"KeypadDefaultInputType", 1},
          {"CallMode", 4},
          {"CallType", 9},
          {"OneTouchCall_List", 5},
          {"OneTouchCall_Item", 5},
          {"OneTouchCall_List2", 2},
          {"OneTouchCall_Item2", 10}}},
        // The list columns, record types, and the call way and call type filters with their
        // fourth entry, "any".
        {"record",
         dataDir() / "record" / "Data",
         true,
         {"TITLE"},
         {{"Record_List", 8}, {"RecordType", 2}, {"CallWay", 4}, {"CallType", 4}}},
    };
}

// Section -> key -> value, read line by line (a check independent of CIniFile).
std::map<std::string, std::map<std::string, std::string>> parse(const std::string& text) {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto lf = text.find('\n', pos);
        std::string line = text.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
        pos = lf == std::string::npos ? text.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            out[section];
            continue;
        }
        auto eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

class LanguageFiles : public ::testing::TestWithParam<ProgramLanguage> {};

TEST_P(LanguageFiles, EveryKeyTheCodeUsesIsInBothFiles) {
    const ProgramLanguage& program = GetParam();
    const std::regex keyLiteral(R"re("((?:IDS|MENU)_[A-Za-z0-9_]+)")re");
    std::set<std::string> used(program.moreKeys.begin(), program.moreKeys.end());
    for (const auto& [path, text] : sources()) {
        if (isRecordSource(path) != program.record) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), keyLiteral), end; it != end; ++it)
            used.insert((*it)[1]);
    }
    for (const char* file : {"lang_en.lng", "lang_cn.lng"}) {
        CIniFile ini;
        ASSERT_EQ(ini.Open((program.folder / file).string()), 1) << file;
        for (const auto& key : used) {
            char out[CIniFile::kBufferSize];
            EXPECT_GT(ini.GetString("String", key, out), 0) << key << " missing in " << file;
        }
        for (const auto& [section, count] : program.lists) {
            char out[CIniFile::kBufferSize];
            for (int n = 0; n < count; ++n)
                EXPECT_GT(ini.GetString(section, std::to_string(n), out), 0)
                    << section << " entry " << n << " missing in " << file;
        }
    }
}

TEST_P(LanguageFiles, ChineseFileIsCleanGbkAndTranslatesEveryEnglishKey) {
    const ProgramLanguage& program = GetParam();
    const std::string cn = cw::test::readFile(program.folder / "lang_cn.lng");
    ASSERT_FALSE(cn.empty());
    // The whole file converts strictly (the C library's converter, no escapes).
    iconv_t cd = iconv_open("UTF-8", "GBK");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = cn;
    std::string out(cn.size() * 3, '\0');
    char* ip = in.data();
    std::size_t il = in.size();
    char* op = out.data();
    std::size_t ol = out.size();
    EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<std::size_t>(-1))
        << "not GBK at byte " << (ip - in.data());
    EXPECT_EQ(il, 0u);
    iconv_close(cd);
    bool hasChinese = false;
    for (char c : cn) hasChinese |= static_cast<unsigned char>(c) >= 0x81;
    EXPECT_TRUE(hasChinese);

    auto en = parse(cw::test::readFile(program.folder / "lang_en.lng"));
    auto zh = parse(cn);
    for (const auto& [section, keys] : en) {
        ASSERT_TRUE(zh.count(section)) << "section " << section << " missing in lang_cn";
        for (const auto& [key, value] : keys) {
            EXPECT_FALSE(value.empty()) << section << "/" << key << " is empty in lang_en";
            EXPECT_FALSE(zh[section][key].empty()) << section << "/" << key << " in lang_cn";
        }
    }
}

// A message must hold wherever the program runs: installed, the source tree is not there and
// the settings file is the user's copy, not the shipped one. So no message names a folder of
// the source tree or a fixed settings path; a message that names a file gets its path in
// through a placeholder, from the program.
TEST_P(LanguageFiles, NoMessageNamesASourceFolderOrAFixedSettingsFile) {
    const ProgramLanguage& program = GetParam();
    for (const char* file : {"lang_en.lng", "lang_cn.lng"}) {
        auto sections = parse(cw::test::readFile(program.folder / file));
        for (const auto& [key, value] : sections["String"])
            for (const char* fragment : {"packaging/", "README", "tools/", "build/", "Data/",
                                         "setting.ini", "setting.txt"})
                EXPECT_EQ(value.find(fragment), std::string::npos)
                    << key << " in " << file << " names " << fragment;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageFiles, ::testing::ValuesIn(programs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceCodes, LiveOnlyInTheSettingFile) {
    const std::string setting = (dataDir() / "setting.txt").string();
    for (const char* key :
         {"EmbeddedPassword", "TestPassword", "FactoryCode", "DefaultEncryptKey"}) {
        std::string value = cw::profile::getString(setting, "setup", key);
        ASSERT_FALSE(value.empty()) << key << " missing in data/setting.txt";
        for (const auto& [path, text] : sources())
            EXPECT_EQ(text.find(value), std::string::npos)
                << "the value of " << key << " in " << path;
    }
}

}  // namespace
