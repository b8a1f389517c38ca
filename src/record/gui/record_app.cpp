#include "record/gui/record_app.h"

#include "platform/clock.h"
#include "platform/thread_start.h"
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
    m_Setting.Records.clear();
    return true;
}

CRecordApp::StoreOpening CRecordApp::OpenStore() {
    StoreOpening result;
    result.opened = m_DB.OpenDatabase() != 0;
    if (!result.opened) {
        result.error = m_DB.LastError();
        return result;
    }
    // A download the program did not live to finish leaves the store and the data file a
    // matching pair again before anything is listed or played.
    result.repair = RepairDataFileSwap(m_DB, m_Setting.sDataFile);
    return result;
}

bool CRecordApp::ReportStore(const StoreOpening& store) {
    if (!store.opened) {
        MessageBoxText(nullptr,
                       RecordMessageText(m_Setting.GetLangString("IDS_INIT_DATABASE_FAILED"),
                                         {{}, m_Setting.sDatabaseFile, store.error}),
                       m_Setting.sTitle);
        return false;
    }
    if (store.repair.outcome == SwapRepair::Failed)
        MessageBoxText(nullptr,
                       RecordMessageText(m_Setting.GetLangString("IDS_STORE_REPAIR_FAILED"),
                                         {{}, m_Setting.sDatabaseFile, store.repair.error}),
                       m_Setting.sTitle, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool CRecordApp::InitInstance() {
    if (!LoadSetup()) return false;
    // The store opens (and is repaired) on a worker while the window is built: building the
    // window reads neither the store nor the data file. Its messages come, in their order, once
    // both are done; a store that cannot be opened ends the program before the window shows.
    // Without a thread for it, the store opens first, here.
    StoreOpening store;
    WorkBeside opening([this, &store] { store = OpenStore(); });
    Clock& clock = options_.clock ? *options_.clock : systemClock();
    auto dlg = std::make_unique<CRecordDlg>(m_Setting, m_DB, clock);
    // Its own size centred where the screen has room, else the whole available area.
    PlaceMainWindow(dlg.get(), dlg->size());
    opening.wait();
    if (!ReportStore(store)) return false;
    m_pDlg = std::move(dlg);
    return true;
}

int CRecordApp::Run() {
    if (!m_pDlg) return 1;
    m_pDlg->exec();
    return 0;
}

}  // namespace cw
