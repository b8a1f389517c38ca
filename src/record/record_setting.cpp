#include "record/record_setting.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/gbk_text.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "settings/user_files.h"

namespace cw {

namespace {

constexpr std::string_view kSetup = "setup";
// Where record's files go among the user's files when its own folder is read-only.
constexpr std::string_view kUserSubfolder = "Record";

// Replaces the two-character escapes backslash-n and backslash-t, walking whole characters
// so that a double-byte character whose trail byte is a backslash is never taken apart.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (gbk::isLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
        } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[++i] == 'n' ? '\n' : '\t';
        } else {
            out += c;
        }
    }
    return out;
}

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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sSettingFile, ec))
        return RecordSetupStatus::SettingFileMissing;

    // Only a plain file title names a language file; anything else (a path, "..") gives the
    // locale's language, as an empty name does.
    sLanguage = profile::getString(sSettingFile, kSetup, "language");
    if (!isPlainFileTitle(sLanguage))
        sLanguage = recordLanguageForLocale(options.locale ? *options.locale : environmentLocale());
    sLangFile = DataPath(sLanguage + ".lng");
    LangReader.Open(sLangFile);  // without a language file every text is empty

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
    char buf[CIniFile::kBufferSize] = {};
    LangReader.GetString("String", key, buf);
    return unescape(buf);
}

std::string CRecordSetting::GetLangItem(std::string_view section, int n) const {
    char buf[CIniFile::kBufferSize] = {};
    LangReader.GetString(section, std::to_string(n), buf);
    return buf;
}

std::string CRecordSetting::GetLangResource(int id) const {
    char buf[CIniFile::kBufferSize] = {};
    LangReader.GetString("Resource", std::to_string(id), buf);
    return buf;
}

}  // namespace cw
