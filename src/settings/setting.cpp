/*
 * Defines the program's single settings object and fills it in LoadSetting, whose order matters:
 * the settings file is located and checked first, then the language is chosen and its file opened,
 * then [setup] values, link settings and upload folder lists are read, and the run-time flags are
 * reset last. Values the call-record tool needs are copied into its own settings file as they are
 * read. Language lookups go through lang_text over LangReader, and HexToBytes decodes band
 * records.
 */
#include "settings/setting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/gbk_text.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/lang_text.h"
#include "settings/link_settings.h"
#include "settings/start_files.h"
#include "settings/user_files.h"

namespace cw {

CSetting g_Setting;

namespace {

constexpr std::string_view kSetup = "setup";
constexpr int kLocalContactCapacity = 500000;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string defaultLanguageName() {
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=zh_CN.UTF-8
    // gives lang_en. Only a value starting with zh_CN picks Chinese.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return std::string_view(v).starts_with("zh_CN") ? "lang_cn" : "lang_en";
    }
    return "lang_en";
}

bool isPlainFileTitle(std::string_view name) {
    // Any '..' is refused, even inside a name like 'a..b', because the title goes straight into a
    // path under Data.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

FileList listUploadFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list; an error partway through keeps the names
    // already gathered.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        // The extension follows the last dot: 'a.b.ENC' matches 'enc' and gets the title 'a.b'; a
        // name without a dot is skipped.
        auto dot = name.rfind('.');
        if (dot == std::string::npos ||
            !gbk::equalsNoCase(std::string_view(name).substr(dot + 1), extension))
            continue;
        names.push_back(std::move(name));
    }
    // Sorting before the cap makes the 16 kept the first in byte order, not in directory order.
    std::sort(names.begin(), names.end());
    FileList list;
    for (const std::string& name : names) {
        if (list.nCount == FileList::kMaxFiles) break;
        auto i = static_cast<std::size_t>(list.nCount++);
        list.sName[i] = name.substr(0, name.rfind('.'));
        list.sPath[i] = folder + "/" + name;
    }
    return list;
}

LoadSettingStatus CSetting::LoadSetting(const LoadSettingHooks& hooks) {
    // Program folder and the settings file, which must exist. Installed where the user may
    // not write, the program keeps the user's copy of it in the XDG folders (user_files.h).
    sAppDir = programDir();
    sSettingFile = userSettingsFile(sAppDir + "/Data", "setting.txt");
    settingFileStatus = checkSettingsFile(sSettingFile);
    // Returns before any other member is touched, so the others keep whatever values they had.
    if (!settingFileStatus) return LoadSettingStatus::SettingFileMissing;

    // Language: the name from the settings file when it is a plain file title, else the
    // locale's choice (not written back into "setting.txt").
    std::string language = profile::getString(sSettingFile, kSetup, "language");
    // An empty value also fails the check, so a missing key falls back to the locale too.
    if (!isPlainFileTitle(language)) language = defaultLanguageName();
    sLangFile = sAppDir + "/Data/" + language + ".lng";
    sRecordSettingFile = userSettingsFile(sAppDir + "/Record/Data", "setting.ini", "Record");
    // The call-record tool follows the main program; its file may be missing: no message.
    profile::setString(sRecordSettingFile, kSetup, "language", language);

    sBinDir = profile::getString(sSettingFile, kSetup, "BinFile");
    if (sBinDir.empty()) sBinDir = sAppDir + "/Bin";

    LangReader.Open(sLangFile);  // without a language file every text is empty

    bNewDocOnFileNew = 1;
    bSaveAsNeeded = 1;
    bDataLoaded = 0;
    bMenuTranslated = 0;

    sRadioType = profile::getString(sSettingFile, kSetup, "RadioType", "DMR");
    // Title and version come from the section that RadioType names: RadioType=DMR reads them from
    // [DMR].
    sTitle = profile::getString(sSettingFile, sRadioType, "title", "DMR");
    sVersion = profile::getString(sSettingFile, sRadioType, "version", "1.00.00");
    profile::setString(sRecordSettingFile, kSetup, "version", sVersion);

    LinkSettings& link = linkSettings();
    link.CommType = profile::getInt(sSettingFile, kSetup, "CommType", 0);
    profile::setInt(sRecordSettingFile, kSetup, "CommType", link.CommType);
    link.com = profile::getInt(sSettingFile, kSetup, "com", 1);
    link.btl = profile::getInt(sSettingFile, kSetup, "btl", 0);
    link.comdevice = profile::getString(sSettingFile, kSetup, "comdevice");

    sEmbeddedPassword = profile::getString(sSettingFile, kSetup, "EmbeddedPassword");
    sTestPassword = profile::getString(sSettingFile, kSetup, "TestPassword");
    sFactoryCode = profile::getString(sSettingFile, kSetup, "FactoryCode");
    sDefaultEncryptKey = profile::getString(sSettingFile, kSetup, "DefaultEncryptKey");

    // Serial port probe (gui shell): a single COM port found becomes the port of both
    // programs; a device path the user set stays as it is.
    if (hooks.probeSerialPorts && hooks.probeSerialPorts(link))
        profile::setInt(sSettingFile, kSetup, "com", link.com);
    profile::setInt(sRecordSettingFile, kSetup, "com", link.com);
    profile::setString(sRecordSettingFile, kSetup, "comdevice", link.comdevice);

    bWriteCalibration = 0;
    VoiceFiles = listUploadFiles(sAppDir + "/Data/Voice", "enc");
    ChineseFontFiles = listUploadFiles(sAppDir + "/Data/Hzk", "hzk");
    EnglishFontFiles = listUploadFiles(sAppDir + "/Data/EnglishFont", "font");
    BootPictureFiles = listUploadFiles(sAppDir + "/Data/PoweronPicture", "txt");

    // Tree and APRS icons (gui shell).
    if (hooks.loadIcons) hooks.loadIcons(*this);

    // These run-time values are reset on every load, so calling LoadSetting again discards the
    // previous run's markers and unlock flags.
    DeletedIndexMarker.resetAll();
    bLinkBusy = 0;
    bHidePagesPending = 0;
    nFactoryOption1 = 0;
    nFactoryOption2 = 0;
    bEmbeddedUnlocked = 0;
    bTestUnlocked = 0;
    nLContactCapacity = kLocalContactCapacity;
    bIncludeLocalContacts = 0;
    return LoadSettingStatus::Ok;
}

std::string CSetting::GetLangString(std::string_view key) const {
    return langString(LangReader, key);
}

std::string CSetting::GetLangItem(std::string_view section, int n) const {
    return langItem(LangReader, section, n);
}

std::string CSetting::GetLangResource(int id) const {
    return langResource(LangReader, id);
}

std::optional<std::array<std::uint8_t, 16>> CSetting::HexToBytes(std::string_view text) {
    // Characters past the first 32 are ignored; shorter text gives nothing.
    if (text.size() < 32) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        int hi = hexValue(text[2 * i]);
        int lo = hexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The earlier digit is the high nibble: '1F' at the start makes bytes[0] 0x1F.
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return bytes;
}

}  // namespace cw
