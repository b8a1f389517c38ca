#include "record/record_setting.h"

#include <cstdlib>

#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/lang_text.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "settings/start_files.h"
#include "settings/user_files.h"

namespace cw {

namespace {

constexpr std::string_view kSetup = "setup";
// Where record's files go among the user's files when its own folder is read-only.
constexpr std::string_view kUserSubfolder = "Record";

}  // namespace

std::string recordLanguageForLocale(std::string_view locale) {
    return locale.starts_with("zh_CN") ? "lang_cn" : "lang_en";
}

std::string environmentLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

std::string CRecordSetting::DataPath(std::string_view name) const {
    return sAppDir + "/Data/" + std::string(name);
}

std::string CRecordSetting::StorePath(std::string_view name) const {
    return userDataFolder(sAppDir + "/Data", kUserSubfolder) + "/" + std::string(name);
}

RecordSetupStatus CRecordSetting::LoadSetup(LinkSettings& link, const RecordSetupOptions& options) {
    sAppDir = options.programDir.empty() ? programDir() : options.programDir;
    while (sAppDir.size() > 1 && sAppDir.back() == '/') sAppDir.pop_back();
    // The main program writes the language, version and link into the same file.
    sSettingFile = userSettingsFile(sAppDir + "/Data", "setting.ini", kUserSubfolder);
    settingFileStatus = checkSettingsFile(sSettingFile);
    if (!settingFileStatus) return RecordSetupStatus::SettingFileMissing;

    // Only a plain file title names a language file; anything else (a path, "..") gives the
    // locale's language, as an empty name does.
    sLanguage = profile::getString(sSettingFile, kSetup, "language");
    if (!isPlainFileTitle(sLanguage))
        sLanguage = recordLanguageForLocale(options.locale ? *options.locale : environmentLocale());
    sLangFile = DataPath(sLanguage + ".lng");
    LangReader.Open(sLangFile);  // without a language file every text is empty (OpenError)

    sDataFile = StorePath("Data.dat");
    sDatabaseFile = StorePath("data.db");
    sTitle = GetLangString("TITLE");
    sVersion = profile::getString(sSettingFile, kSetup, "version", "1.00");

    link.CommType = profile::getInt(sSettingFile, kSetup, "CommType", 0);
    link.com = profile::getInt(sSettingFile, kSetup, "com", 1);
    link.comdevice = profile::getString(sSettingFile, kSetup, "comdevice");

    nRWStartAddress = 0;
    Records.clear();
    return RecordSetupStatus::Ok;
}

std::string CRecordSetting::GetLangString(std::string_view key) const {
    return langString(LangReader, key);
}

std::string CRecordSetting::GetLangItem(std::string_view section, int n) const {
    return langItem(LangReader, section, n);
}

std::string CRecordSetting::GetLangResource(int id) const {
    return langResource(LangReader, id);
}

}  // namespace cw
