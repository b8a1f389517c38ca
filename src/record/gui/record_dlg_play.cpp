// The record window's Play (1023), Stop (1024) and Save As (1025) buttons. The work itself,
// decoding, the player and the position timer, is RecordPlayback's.
#include <QLabel>
#include <QProgressBar>

#include "record/gui/record_dlg.h"
#include "record/gui/record_playback.h"
#include "record/record_setting.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

constexpr const char* kWaveFilter = "Wave Files (.wav) (*.wav)";

}  // namespace

RecordPlayback& CRecordDlg::playback() {
    if (!playback_) {
        RecordPlayback::Host host;
        host.window = this;
        host.position = form_.item<QProgressBar>(kPlayProgress);
        host.setStatus = [this](const std::string& text) {
            form_.item<QLabel>(kPlayStatus)->setText(qtext(text));
        };
        playback_ = new RecordPlayback(setting_, std::move(host), this);
    }
    return *playback_;
}

void CRecordDlg::OnPlay() {
    const int row = selectedRow();
    if (row < 0) {
        MessageBoxText(this, setting_.GetLangString("IDS_SELECT_RECORD"), setting_.sTitle,
                       MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    PlayRecord(row);
}

void CRecordDlg::OnStop() {
    playback().Stop();
}

void CRecordDlg::OnSaveAs() {
    const int row = selectedRow();
    if (row < 0) {
        MessageBoxText(this, setting_.GetLangString("IDS_SELECT_RECORD"), setting_.sTitle,
                       MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // An existing file of the chosen name is replaced without asking.
    const std::optional<std::string> path =
        askSaveFileNameReplacing(this, existingFolderOrHome({}), kWaveFilter);
    if (!path) return;
    playback().SaveAs(row, *path);
}

void CRecordDlg::PlayRecord(int row) {
    playback().PlayRecord(row);
}

bool CRecordDlg::MakeWaveFile(int row) {
    return playback().MakeWaveFile(row);
}

}  // namespace cw
