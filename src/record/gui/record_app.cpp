#include "record/gui/record_app.h"

#include <cstdio>

#include "platform/clock.h"
#include "record/gui/record_dlg.h"
#include "settings/link_settings.h"
#include "widgets/message_box.h"
#include "widgets/window_place.h"

namespace cw {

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
        MessageBoxText(nullptr, kRecordSettingFileMissingText, "Record", MsgButtons::Ok,
                       MsgIcon::Error);
        return false;
    }
    m_DB.SetDatabaseFile(m_Setting.sDatabaseFile);
    if (!m_DB.OpenDatabase()) {
        std::fprintf(stderr, "record: %s\n", m_DB.LastError().c_str());
        MessageBoxText(nullptr, m_Setting.GetLangString("IDS_INIT_DATABASE_FAILED"),
                       m_Setting.sTitle);
        return false;
    }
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
