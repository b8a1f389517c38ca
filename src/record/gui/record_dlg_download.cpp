// CRecordDlg: the download (button 1021 and window timer 1), the erase (button 1038), the port
// dialog (hidden button 1032) and the record-area address field (hidden field 1020).

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "link/port_failure.h"
#include "link/transport.h"
#include "platform/failure_reason.h"
#include "platform/profile.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_port_dlg.h"
#include "record/record_erase.h"
#include "record/record_setting.h"
#include "record/record_store_rows.h"
#include "settings/link_settings.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {
constexpr int kTimer1Ms = 50;
}  // namespace

std::string CRecordDlg::lang(const char* key) const {
    return setting_.GetLangString(key);
}

LangText CRecordDlg::langText() const {
    return langTextOf(setting_);
}

void CRecordDlg::OnReadRecord() {
    if (download_ && download_->running()) return;
    download_.reset();

    // The list empties and the view starts over; read, query, play and stop wait for the end,
    // and so does the erase, which would reopen the link under the download.
    ResetView();
    EnableButtons(false);
    form_.item(kErase)->setEnabled(false);
    m_bDownloading = true;
    m_Status.percent.store(0);
    m_Status.state.store(kRecordStarting);

    RecordDownloadSetup setup;
    setup.link = linkSettings();
    setup.linkFactory = m_LinkFactory;
    setup.clock = m_pLinkClock;
    setup.dataFile = setting_.sDataFile;
    setup.storeFile = setting_.sDatabaseFile;
    setup.openRows = [store = setting_.sDatabaseFile, data = setting_.sDataFile](std::string& e) {
        return OpenStoreRows(store, data, e);
    };
    // The worker's messages are shown here, on the window's thread; the worker waits for
    // each to be closed before it sets its state.
    setup.postMessage = [this](const RecordMessage& m) {
        QMetaObject::invokeMethod(
            this, [this, m] { ShowDownloadMessage(m); }, Qt::QueuedConnection);
    };
    download_ = std::make_unique<RecordDownload>(std::move(setup), m_Status);
    if (const int error = download_->start()) {
        // No thread for the download: it ends as a failed one, with the reason; the calls of
        // the previous download stay and are listed again, and the buttons come back.
        EndDownload();
        MessageBoxText(this, lang(kMsgReadFailed) + "\n" + FailureReason(error, langText()),
                       lang("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
        OnQueryAll();
        return;
    }
    timer1_->start(kTimer1Ms);
}

void CRecordDlg::ShowDownloadMessage(const RecordMessage& m) {
    const std::string text = m.key == kMsgPortFailed ? PortFailedMessage(m.port, langText())
                                                     : RecordMessageText(lang(m.key.c_str()), m);
    MessageBoxText(this, text, lang("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
    if (download_) download_->MessageShown();
}

void CRecordDlg::OnTimer1() {
    const int state = m_Status.state.load();
    if (state == kRecordStarting) return;
    if (state == kRecordReading) {
        const int percent = m_Status.percent.load();
        form_.item<QLabel>(kStatus)->setText(qtext(lang("IDS_REAR")) +
                                             QString::asprintf(" %d%%", percent));
        form_.item<QProgressBar>(kProgress)->setValue(percent);
        UpdateData(false);
        return;
    }

    timer1_->stop();
    EndDownload();
    if (state == kRecordDone) {
        form_.item<QLabel>(kStatus)->setText(qtext(lang("IDS_READ_SUCCESSFUL")));
        form_.item<QProgressBar>(kProgress)->setValue(100);
        OnQueryAll();
    } else if (state == kRecordNotFound) {
        form_.item<QLabel>(kStatus)->setText(qtext(lang("IDS_NOT_FIND_RECORD")));
    }
    EnableButtons(true);
}

void CRecordDlg::EndDownload() {
    if (!download_) return;
    download_->join();
    const std::int64_t base = download_->baseAddress();
    if (base >= 0) {
        setting_.nRWStartAddress = static_cast<std::uint32_t>(base);
        form_.item<QLineEdit>(kAddrEdit)->setText(
            QString::asprintf("%02X", static_cast<unsigned>(base)));
    }
    download_.reset();
    m_bDownloading = false;
    form_.item(kErase)->setEnabled(true);
}

void CRecordDlg::done(int result) {
    StopDownload();
    QDialog::done(result);
}

void CRecordDlg::StopDownload() {
    if (!download_) return;
    if (timer1_) timer1_->stop();
    download_->cancel();
    download_->join();
    download_.reset();
    m_bDownloading = false;
}

void CRecordDlg::OnEraseAll() {
    if (m_bDownloading) return;
    if (MessageBoxText(this, lang("IDS_CONFIRM_Clean"), lang("IDS_CONFIRM"), MsgButtons::OkCancel,
                       MsgIcon::Warning) != MsgResult::Ok)
        return;
    Transport transport(linkSettings(), RecordTransportOptions(), *m_pLinkClock);
    if (m_LinkFactory) transport.setLinkFactory(m_LinkFactory);
    const RecordEraseOutcome outcome = EraseRadioRecords(transport);
    const RecordEraseMessage m = RecordEraseMessageOf(outcome);
    const std::string text = outcome == RecordEraseOutcome::PortFailed
                                 ? PortFailedMessage(transport.lastOpenFailure(), langText())
                                 : lang(m.text);
    MessageBoxText(this, text, lang(m.caption), MsgButtons::Ok,
                   m.error ? MsgIcon::Error : MsgIcon::None);
    // Closed only once the message is.
    transport.ClosePort();
}

void CRecordDlg::OnPortDialog() {
    // Modeless; it lives as long as the window (each click makes another).
    auto* dlg = new rec::CPortDlg(setting_, linkSettings(), this);
    dlg->show();
}

void CRecordDlg::OnKillfocusRwAddr() {
    auto* addr = form_.item<CEditAddr>(kAddrEdit);
    const std::uint32_t value = addr->GetAddrValue();
    setting_.nRWStartAddress = value;
    addr->setText(QString::asprintf("%02X", value));
    profile::setString(setting_.sSettingFile, "setup", "RWStartAddress",
                       std::to_string(static_cast<long>(value)));
}

}  // namespace cw
