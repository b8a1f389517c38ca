#include "record/gui/record_app.h"

#include "platform/clock.h"
#include "record/data_file_swap.h"
#include "record/gui/record_dlg.h"
#include "record/record_download.h"
#include "settings/link_settings.h"
#include "settings/start_files.h"
#include "widgets/message_box.h"
#include "widgets/window_place.h"

namespace cw {

namespace {
// The caption of the messages shown before the language file gives the title.
constexpr const char* kCaption = "Record";
}  // namespace

CRecordApp::CRecordApp(RecordAppOptions options) : options_(std::move(options)) {}

CRecordApp::~CRecordApp() {
    // The window first, then the store's connection; the settings object goes last.
    m_pDlg.reset();
    m_DB.Close();
}

bool CRecordApp::LoadSetup() {
    if (m_Setting.LoadSetup(linkSettings(), options_.setup) ==
        RecordSetupStatus::SettingFileMissing) {
        // No language file is open yet: the one fixed text.
        MessageBoxText(nullptr,
                       settingsFileMessage(kRecordSettingFileMissingText, m_Setting.sSettingFile,
                                           m_Setting.settingFileStatus),
                       kCaption, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // Without its language file the program still starts, but says once why every text is
    // empty.
    if (!m_Setting.LangReader.IsOpen())
        MessageBoxText(nullptr,
                       languageFileMessage(m_Setting.sLangFile, m_Setting.LangReader.OpenError()),
                       kCaption, MsgButtons::Ok, MsgIcon::Warning);
    m_DB.SetDatabaseFile(m_Setting.sDatabaseFile);
    if (!m_DB.OpenDatabase()) {
        MessageBoxText(nullptr,
                       RecordMessageText(m_Setting.GetLangString("IDS_INIT_DATABASE_FAILED"),
                                         {{}, m_Setting.sDatabaseFile, m_DB.LastError()}),
                       m_Setting.sTitle);
        return false;
    }
    // A download the program did not live to finish leaves the store and the data file a
    // matching pair again before anything is listed or played.
    const SwapRepairResult repair = RepairDataFileSwap(m_DB, m_Setting.sDataFile);
    if (repair.outcome == SwapRepair::Failed)
        MessageBoxText(nullptr,
                       RecordMessageText(m_Setting.GetLangString("IDS_STORE_REPAIR_FAILED"),
                                         {{}, m_Setting.sDatabaseFile, repair.error}),
                       m_Setting.sTitle, MsgButtons::Ok, MsgIcon::Warning);
    m_Setting.Records.clear();
    return true;
}

bool CRecordApp::InitInstance() {
    if (!LoadSetup()) return false;
    Clock& clock = options_.clock ? *options_.clock : systemClock();
    m_pDlg = std::make_unique<CRecordDlg>(m_Setting, m_DB, clock);
    // Its own size centred where the screen has room, else the whole available area.
    PlaceMainWindow(m_pDlg.get(), m_pDlg->size());
    return true;
}

int CRecordApp::Run() {
    if (!m_pDlg) return 1;
    m_pDlg->exec();
    return 0;
}

}  // namespace cw
