#include "link/gui/rw_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <cerrno>
#include <chrono>
#include <thread>

#include "image/byte_view.h"
#include "image/defaults.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "link/gui/password_dlg.h"
#include "link/gui/port_dlg.h"
#include "link/port_failure.h"
#include "platform/failure_reason.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/service_dialogs.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr ControlSpec kRWControls[] = {
    {CRWDlg::kStatusTextId, ControlKind::Label, kNoText, 0, {12, 12, 336, 22}, ""},
    {CRWDlg::kProgressId, ControlKind::Progress, kNoText, 0, {12, 40, 336, 20}},
    {CRWDlg::kLocalContactsId, ControlKind::CheckBox, 0, 0, {12, 72, 200, 22}, "Local contacts"},
    {CRWDlg::kOkId, ControlKind::Button, 0, 0, {182, 104, 80, 26}, "OK"},
    {CRWDlg::kCancelId, ControlKind::Button, 0, 0, {268, 104, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kRWTemplate{CRWDlg::kTemplateId, "Read/Write", 360, 142, kRWControls};

// ProgramDate: the day of a write, zero-filled to its 12 bytes, stamped into what the write
// sends; the document carries it only once the write has gone through.
void stampProgramDate(StagingImage& staging, Clock& clock) {
    SetFixedText(programDateText(clock), kProgramDateSize, staging.at(kProgramDateAt));
}

}  // namespace

Clock& CRWDlg::clock(PageContext& ctx) {
    Clock* clock = ctx.radioAccess().clock;
    return clock ? *clock : systemClock();
}

std::unique_ptr<Transport> CRWDlg::serviceTransport(PageContext& ctx) {
    auto t =
        std::make_unique<Transport>(linkSettings(), TransportOptions::mainProgram(), clock(ctx));
    if (LinkFactory factory = ctx.radioAccess().linkFactory) t->setLinkFactory(std::move(factory));
    return t;
}

std::string CRWDlg::linkErrorText(std::string_view key, const OpenFailure& failure) {
    if (key != "IDS_ERR_PORTCONN") return g_Setting.GetLangString(key);
    return PortFailedMessage(failure, langTextOf(g_Setting));
}

CRWDlg::CRWDlg(PageContext& ctx, QWidget* parent, int direction)
    : QDialog(parent), ctx_(ctx), m_nDirection(direction) {
    form_ = buildForm(this, kRWTemplate);
    setFixedSize(kRWTemplate.width, kRWTemplate.height);
    // OnInitDialog.
    SetWindowLang(form_);
    auto* box = form_.item<QCheckBox>(kLocalContactsId);
    box->setChecked(g_Setting.bIncludeLocalContacts != 0);
    setWindowTitle(qtext(g_Setting.GetLangString(direction ? "IDS_WRITEDATA" : "IDS_READDATA")));
    auto* bar = form_.item<QProgressBar>(kProgressId);
    bar->setRange(0, kBarRange);
    bar->setValue(0);
    // The status text carries the percentage; the bar's own (rounded from 1,024 steps) could
    // differ from it by one.
    bar->setTextVisible(false);

    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &CRWDlg::OnTimer);
    connect(box, &QCheckBox::clicked, this, &CRWDlg::OnDigitalContacts);
    auto* ok = form_.item<QPushButton>(kOkId);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CRWDlg::OnOK);
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &CRWDlg::OnCancel);
}

CRWDlg::~CRWDlg() {
    timer_.stop();
    // Cancels the worker (releasing it from any wait) and waits for it to end.
    if (session_) {
        session_->cancel();
        endWrite();
    }
    session_.reset();
}

void CRWDlg::endWrite() {
    // Only a write that went through reaches the document: its date, the block tags and the
    // count repairs. A failed, refused or cancelled one leaves the document as it was.
    if (!session_ || m_nDirection != 1 || written_ || !ctx_.document()) return;
    if (!session_->applyTo(ctx_.doc().image())) return;
    written_ = true;
    ctx_.refreshPage(PageId::Information);
}

void CRWDlg::OnDigitalContacts() {
    g_Setting.bIncludeLocalContacts = form_.item<QCheckBox>(kLocalContactsId)->isChecked() ? 1 : 0;
}

void CRWDlg::OnOK() {
    if (session_ && session_->running()) return;
    CDMRDoc* doc = ctx_.document();
    if (!doc) return;
    // The last session has ended; its record goes before a new one is made.
    endWrite();
    session_.reset();
    written_ = false;

    Clock& clock = CRWDlg::clock(ctx_);

    RWSessionSetup setup;
    setup.write = m_nDirection == 1;
    setup.writeCalibration = g_Setting.bWriteCalibration != 0;
    setup.includeLocalContacts = g_Setting.bIncludeLocalContacts != 0;
    setup.settingFile = g_Setting.sSettingFile;
    setup.link = linkSettings();
    setup.linkFactory = ctx_.radioAccess().linkFactory;
    setup.clock = &clock;
    // A message the worker needs is shown here, on the user-interface thread; the worker
    // waits for it (or for a cancel).
    QPointer<CRWDlg> self(this);
    setup.postMessage = [self](const WorkerMessage& m) {
        QMetaObject::invokeMethod(
            self,
            [self, m] {
                if (self) self->showMessageFromWorker(m);
            },
            Qt::QueuedConnection);
    };
    auto param = MakeSessionParam(doc->image(), std::move(setup));
    if (!param) return reportNotStarted(ENOMEM);  // no memory for the staging copy
    if (m_nDirection == 1) stampProgramDate(param->staging, clock);
    session_ = std::make_unique<RWSession>(std::move(param));

    showStatusText(g_Setting.GetLangString(m_nDirection ? "IDS_PROMPT_WRITE" : "IDS_PROMPT_READ"));
    form_.item<QPushButton>(kOkId)->setEnabled(false);
    form_.item<QProgressBar>(kProgressId)->setValue(0);
    if (const int error = session_->start()) {
        session_.reset();
        return reportNotStarted(error);  // no thread for the worker
    }
    timer_.start();
}

void CRWDlg::reportNotStarted(int error) {
    // Nothing started: the document stays as it is, and OK can be pressed again.
    const char* failed = m_nDirection ? "IDS_ERR_WRITE" : "IDS_ERR_READ";
    showStatusText(g_Setting.GetLangString(failed));
    form_.item<QPushButton>(kOkId)->setEnabled(true);
    ctx_.messageBoxFailure(this, failed, error);
}

void CRWDlg::showMessageFromWorker(const WorkerMessage& message) {
    if (!session_) return;
    WorkerThreadParam& p = session_->param();
    if (!p.cancelled())
        ctx_.messageBox(this,
                        FormatWorkerMessage(g_Setting.GetLangString(message.key), message.numbers),
                        g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
    // The session may have been replaced while the box was up; answer the one that asked.
    if (session_) session_->param().MessageShown();
}

void CRWDlg::showStatusText(const std::string& text) {
    form_.item<QLabel>(kStatusTextId)->setText(qtext(text));
}

void CRWDlg::closeWithError(const char* key) {
    timer_.stop();
    const OpenFailure failure = session_ ? session_->param().portFailure : OpenFailure{};
    ctx_.messageBox(this, linkErrorText(key, failure), g_Setting.GetLangString("IDS_ERROR"),
                    MsgButtons::Ok, MsgIcon::Error);
    done(5);
}

void CRWDlg::OnTimer() {
    if (!session_) return;
    WorkerThreadParam& p = session_->param();
    const int status = p.nStatus.load();
    switch (status) {
        case kRWRunning:
            return;
        case kRWPortFailed:
        case kRWNoAnswer:
        case kRWModeRefused:
            // The worker has closed the link and ended.
            session_->join();
            closeWithError(RWStatusMessageKey(status).data());
            return;
        case kRWPasswordWanted: {
            timer_.stop();
            CInputPasswordDlg prompt(this);
            if (prompt.exec() == QDialog::Accepted) {
                p.answerPassword(prompt.m_sPassword);
                timer_.start();
            } else {
                p.cancelPasswordPrompt();
                done(QDialog::Rejected);
            }
            return;
        }
        case kRWReadFailed:
        case kRWWriteFailed:
            timer_.stop();
            session_->join();
            showStatusText(g_Setting.GetLangString(RWStatusMessageKey(status)));
            form_.item<QPushButton>(kOkId)->setEnabled(true);
            return;
        case kRWReading:
        case kRWWriting: {
            const int progress = p.nProgress.load();
            showStatusText(g_Setting.GetLangString(status == kRWReading ? "IDS_PROMPT_READ"
                                                                        : "IDS_PROMPT_WRITE") +
                           " " + std::to_string(progress) + "%");
            form_.item<QProgressBar>(kProgressId)->setValue(progress * kBarRange / 100);
            return;
        }
        case kRWReadDone:
            timer_.stop();
            FinishRead();
            done(5);
            return;
        default:
            timer_.stop();
            endWrite();
            done(5);
            return;
    }
}

void CRWDlg::FinishRead() {
    CDMRDoc* doc = ctx_.document();
    if (!doc) return;
    // The pages go before the data read is put in place: an edit still in progress on one is
    // stored as the focus leaves it, into what the read replaces, never into the data read.
    ctx_.hidePageFrames();
    if (!session_->applyTo(doc->image())) return;
    g_Setting.bDataLoaded = 1;
    g_Setting.bSaveAsNeeded = 1;
    // A calibration choice belongs to the radio of the document it was made for.
    g_Setting.bWriteCalibration = 0;
    ctx_.showDataTree();
    doc->ValidateImage();
    ctx_.markDocumentClean();
    ctx_.updateAllViews();
    ctx_.openPage(PageId::Information);
    ctx_.applyFrameLanguage();
    ctx_.setStatusText("DMR");
    ctx_.updateCommandUI();
}

void CRWDlg::OnCancel() {
    timer_.stop();
    if (session_) {
        WorkerThreadParam& p = session_->param();
        p.requestCancel();
        // The worker leaves a sector, block or chunk it has begun only when it is done.
        while (p.bBusy.load() && session_->running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QDialog::reject();
}

void CRWDlg::reject() {
    OnCancel();
}

void RegisterSessionDialogs(PageContext& ctx) {
    ServiceDialogs& d = serviceDialogs();
    d.readWrite = [&ctx](QWidget* parent, int direction) {
        CRWDlg dlg(ctx, parent, direction);
        dlg.exec();
    };
    d.port = [](QWidget* parent) {
        CPortDlg dlg(parent);
        dlg.exec();
    };
    d.password = [&ctx](QWidget* parent, int service) {
        CPasswordDlg dlg(ctx, parent);
        dlg.m_nService = service;
        return dlg.exec() == QDialog::Accepted;
    };
}

}  // namespace cw
