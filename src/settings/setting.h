#pragma once
// CSetting: the one settings object of the main program (g_Setting). It holds the program
// folder and the paths built from it, the values of "Data/setting.txt", the open language
// file and its lookups, the flags that several windows share during a run, the deleted-index
// markers of the list fix-ups, the icon slots, the upload file lists and the choices kept
// between dialog openings. All members are public and used in place.
//
// LoadSetting fills it at start-up. It never shows anything: when the settings file is
// missing (or is not a file it can read) it returns LoadSettingStatus::SettingFileMissing and
// the gui shows kSettingFileMissingText (settingsFileMessage) before ending the program; a
// language file that cannot be read leaves LangReader closed with its reason, which the gui
// shows once (languageFileMessage).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_file.h"
#include "settings/ini_file.h"

namespace cw {

struct LinkSettings;

// The one fixed message of start-up, shown before any language file is open.
inline constexpr std::string_view kSettingFileMissingText = "Can not find the file setting!";

// The files of one upload folder, in byte order of their names, at most 16.
struct FileList {
    static constexpr int kMaxFiles = 16;
    int nCount = 0;
    std::array<std::string, kMaxFiles> sName;  // file title: the name without its extension
    std::array<std::string, kMaxFiles> sPath;  // full path
};

// The lists whose deletes renumber references elsewhere, in marker order.
enum class MarkedList : std::uint8_t {
    Channels,
    EncryptKeys,
    DmrContacts,
    RxGroupLists,
    QuickTexts,
    DmrEmergencySystems,
    ScanLists,
    Unused7,
    TwoToneSystems,
    TwoToneList,
    Personalities,
    FiveToneSequences,
    FiveToneTelegrams,
    FiveToneDecodes,
    FiveToneAutoAcks,
    FiveToneCodeSystems,
    FiveToneUserSystems,
    DtmfSystems,
    Unused18,
    Zdc1200Systems,
    RoamChannels,
    RoamZones,
    Count
};

// One marker per list: the 0-based index of the entry being deleted, or between deletes its
// rest value, the list's capacity, which matches no entry.
class DeletedIndexMarkers {
  public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(MarkedList::Count);

    static constexpr int restValue(MarkedList list) {
        return kRest[static_cast<std::size_t>(list)];
    }
    int& operator[](MarkedList list) { return value_[static_cast<std::size_t>(list)]; }
    int operator[](MarkedList list) const { return value_[static_cast<std::size_t>(list)]; }
    bool atRest(MarkedList list) const { return (*this)[list] == restValue(list); }
    void resetAll() { value_ = kRest; }

  private:
    static constexpr std::array<int, kCount> kRest = {
        1024, 16, 800, 32, 20, 8, 32, 16, 15, 32, 64, 32, 32, 16, 16, 8, 2, 4, 0, 4, 150, 64};
    std::array<int, kCount> value_ = kRest;  // at rest from the start
};

// The embedded-data dialog's upload choice, read by its worker: file indexes (0 = none,
// k = the k-th file of the list) and the flags of the parts to send.
struct EmbeddedUploadChoice {
    int nVoiceFile = 0;
    int nChineseFontFile = 0;
    int nBootPictureFile = 0;
    int nEnglishFontFile = 0;
    int bIdentityPart = 0;
    int bHardwarePart = 0;
    int bVoice = 0;
    int bChineseFont = 0;
    int bBootPicture = 0;
    int bEnglishFont = 0;
};

enum class LoadSettingStatus { Ok, SettingFileMissing };

class CSetting;

// The start-up steps that need the gui shell. Each is optional: a hook left empty skips its
// step (the core tests run without them).
struct LoadSettingHooks {
    // Serial port probe. When exactly one COM port is present, sets "com" to it and returns
    // true; LoadSetting then stores "com" in "setting.txt". Never changes "comdevice". Must
    // not raise the modem lines of the ports it looks at.
    std::function<bool(LinkSettings&)> probeSerialPorts;
    // Loads the tree icons (slots 0 to 48) and the APRS symbol icons into their slots.
    std::function<void(CSetting&)> loadIcons;
};

// An icon loaded by the gui; the settings object only keeps the slots.
using IconHandle = void*;

class CSetting {
  public:
    CSetting() = default;
    CSetting(const CSetting&) = delete;
    CSetting& operator=(const CSetting&) = delete;

    // Fills the object at start-up from the program folder (cw::programDir()).
    LoadSettingStatus LoadSetting(const LoadSettingHooks& hooks = {});

    // Language lookups over LangReader; a missing file, section or key gives an empty text,
    // every text at most 999 bytes.
    // Section "String"; backslash-n and backslash-t become line feed and tab.
    std::string GetLangString(std::string_view key) const;
    // Entry n (key "%d") of a list section, as written.
    std::string GetLangItem(std::string_view section, int n) const;
    // Control or dialog id (key "%d") of section "Resource", as written.
    std::string GetLangResource(int id) const;

    // The 16 bytes of a 32-hex-digit band record ("value%d" of "modelU"/"modelV"). Only the
    // first 32 characters count; fewer, or a non-hex character among them, gives nothing.
    static std::optional<std::array<std::uint8_t, 16>> HexToBytes(std::string_view text);

    // Members in the order the settings object has always kept them.
    std::string sAppDir;             // program folder, no trailing "/"
    std::string sLangFile;           // "<dir>/Data/<language>.lng"
    FileStatus settingFileStatus;    // why LoadSetting found no usable settings file
    std::string sSettingFile;        // "<dir>/Data/setting.txt" (or the user's copy)
    std::string sRecordSettingFile;  // "<dir>/Record/Data/setting.ini" (or the user's copy;
                                     // only written)
    std::string sBinDir;             // start folder of the ".dat" file dialogs ("BinFile")
    int bNewDocOnFileNew = 0;
    int bDataLoaded = 0;
    int bMenuTranslated = 0;
    std::string sRadioType;  // [setup] "RadioType": the section holding title and version
    std::string sTitle;
    std::string sVersion;
    CIniFile LangReader;
    int bSaveAsNeeded = 0;
    int bExitSave = 0;
    int bHidePagesPending = 0;
    int nFactoryOption1 = 0;
    int nFactoryOption2 = 0;
    int bEmbeddedUnlocked = 0;
    int bTestUnlocked = 0;
    // Written by the read/write worker, read by the pages.
    std::atomic<int> nLContactCapacity{0};
    std::array<IconHandle, 100> hTreeIcons{};
    std::array<std::array<IconHandle, 94>, 2> AprsSymbolIcons{};
    DeletedIndexMarkers DeletedIndexMarker;
    int bWriteCalibration = 0;
    FileList VoiceFiles;        // "Data/Voice/*.enc"
    FileList ChineseFontFiles;  // "Data/Hzk/*.hzk"
    FileList EnglishFontFiles;  // "Data/EnglishFont/*.font"
    FileList BootPictureFiles;  // "Data/PoweronPicture/*.txt"
    // Set by the embedded-data dialog, cleared by its upload worker.
    std::atomic<int> bLinkBusy{0};
    EmbeddedUploadChoice EmbeddedUpload;
    std::string ImportFilePath;
    // The read/write dialog's choice to move the local contact list too; kept for the run.
    int bIncludeLocalContacts = 0;

    // Service codes from [setup] of "setting.txt"; empty when the key is missing, and an
    // empty code is never accepted. Never shown or logged.
    std::string sEmbeddedPassword;   // "EmbeddedPassword": embedded-data dialog
    std::string sTestPassword;       // "TestPassword": the two test dialogs
    std::string sFactoryCode;        // "FactoryCode": factory options dialog
    std::string sDefaultEncryptKey;  // "DefaultEncryptKey": digits of the first default key
};

// The one settings object of the program.
extern CSetting g_Setting;

// The language used when a settings file names none (or names something that is not a
// plain file title): "lang_cn" on a Simplified Chinese system, "lang_en" otherwise. The
// locale is the first set of LC_ALL, LC_MESSAGES and LANG.
std::string defaultLanguageName();

// True when `name` can stand for a file title in "Data/<name>.lng": not empty, no path
// separator, no "..", no control character. (A backslash is an ordinary byte here, and may
// be the trail byte of a double-byte character.)
bool isPlainFileTitle(std::string_view name);

// The files of `folder` whose extension equals `extension` (without regard to ASCII case),
// in byte order of their names, at most FileList::kMaxFiles.
FileList listUploadFiles(const std::string& folder, std::string_view extension);

}  // namespace cw
