#pragma once
// CRecordSetting: the settings object of the call-record program. It holds the program
// folder and the files found from it, the values of "Data/setting.ini", the open language
// file with its lookups, the record-area start address and the table of the last query.
//
// LoadSetup fills it at start-up and never shows anything: the program shows
// kRecordSettingFileMissingText when the settings file is missing (or is not a file it can
// read), before any language file is open, and ends; a language file that cannot be read
// leaves LangReader closed with its reason, which the program shows once.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_file.h"
#include "record/call_record.h"
#include "settings/ini_file.h"

namespace cw {

struct LinkSettings;

// The one fixed message of start-up.
inline constexpr std::string_view kRecordSettingFileMissingText =
    "Can not find the file setting.ini!";

enum class RecordSetupStatus { Ok, SettingFileMissing };

struct RecordSetupOptions {
    // The program folder; empty: the folder of the running program (programDir()).
    std::string programDir;
    // The system locale ("zh_CN.UTF-8", "en_US.UTF-8", ...); unset: the first set of
    // LC_ALL, LC_MESSAGES and LANG.
    std::optional<std::string> locale;
};

class CRecordSetting {
  public:
    CRecordSetting() = default;
    CRecordSetting(const CRecordSetting&) = delete;
    CRecordSetting& operator=(const CRecordSetting&) = delete;

    // Reads "Data/setting.ini" and opens the language file; puts the link type and port
    // into `link`. The language file may be missing: every text is then empty.
    RecordSetupStatus LoadSetup(LinkSettings& link, const RecordSetupOptions& options = {});

    // A file that ships in record's "Data" folder and is only read (the language files).
    std::string DataPath(std::string_view name) const;
    // A file record writes ("data.db", "Data.dat"): in its "Data" folder when the program
    // may write there, otherwise in the user's data folder (user_files.h).
    std::string StorePath(std::string_view name) const;

    // Language lookups; a missing file, section or key gives an empty text.
    // Section "String"; backslash-n and backslash-t become line feed and tab.
    std::string GetLangString(std::string_view key) const;
    // Entry n (key "%d") of a list section.
    std::string GetLangItem(std::string_view section, int n) const;
    // Control or dialog id (key "%d") of section "Resource".
    std::string GetLangResource(int id) const;

    std::string sAppDir;           // program folder, no trailing "/"
    std::string sSettingFile;      // "Data/setting.ini", or the user's copy of it
    std::string sLanguage;         // language name: the language file's title
    std::string sLangFile;         // "Data/<language>.lng"
    FileStatus settingFileStatus;  // why LoadSetup found no usable settings file
    std::string sDataFile;         // "Data/Data.dat": the voice bytes of the last download
    std::string sDatabaseFile;     // "Data/data.db": the call store
    std::string sTitle;            // window title (language text "TITLE")
    std::string sVersion;          // [setup] "version"
    // The radio's record-area start address: set by each download, shown by the (hidden)
    // address field.
    std::atomic<std::uint32_t> nRWStartAddress{0};
    CIniFile LangReader;
    // The calls of the last query; list row i is entry i.
    RecordTable Records;
};

// The language name for a locale when the settings name none: "lang_cn" for Simplified
// Chinese (China), "lang_en" for any other.
std::string recordLanguageForLocale(std::string_view locale);

// The locale of the environment: the first set of LC_ALL, LC_MESSAGES and LANG.
std::string environmentLocale();

}  // namespace cw
