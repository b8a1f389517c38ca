#pragma once
// CRWDlg: the read/write dialog (template 160). OK starts a session worker (rw_session.h) on a
// staging copy of the document; a 20 ms timer polls the worker's record, shows progress and
// errors, and asks for the radio password when the worker wants one. Only a session that
// ended well reaches the document: a read then makes the new data visible everywhere.
//
// Closing the dialog (Cancel, Esc, the close box, or the dialog ending itself) cancels the
// worker; the dialog's destruction waits for it, so a new session never meets an old one.

#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>

#include "link/rw_session.h"
#include "shell/page_context.h"
#include "widgets/form_builder.h"

namespace cw {

class CRWDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 160;
    static constexpr int kLocalContactsId = 1899;
    static constexpr int kStatusTextId = 2001;
    static constexpr int kProgressId = 2002;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kPollMs = 20;
    static constexpr int kBarRange = 1024;

    // direction: 0 reads the radio, 1 writes it.
    CRWDlg(PageContext& ctx, QWidget* parent, int direction);
    ~CRWDlg() override;

    const Form& form() const { return form_; }
    int direction() const { return m_nDirection; }
    // The running (or last) session, or null before the first OK.
    RWSession* session() const { return session_.get(); }
    bool polling() const { return timer_.isActive(); }

    void OnDigitalContacts();
    void OnOK();
    void OnTimer();
    void OnCancel();

    // The clock sessions and service exchanges run on: the context's radio's, else the real
    // one.
    static Clock& clock(PageContext& ctx);
    // A link for a service dialog's own exchanges (test, test values, embedded data), made
    // from the link settings like a session's, through the context's radio and clock.
    static std::unique_ptr<Transport> serviceTransport(PageContext& ctx);
    // The text of a link error box by its language key; a link that did not open also names
    // the device and the reason (GBK bytes).
    static std::string linkErrorText(std::string_view key, const OpenFailure& failure);

  protected:
    void reject() override;

  private:
    PageContext& ctx_;
    void closeWithError(const char* key);
    void endWrite();
    void showStatusText(const std::string& text);
    void showMessageFromWorker(const WorkerMessage& message);
    // The session could not start (no memory for its staging copy, no thread for its worker:
    // `error` says which): says so with the reason; nothing runs.
    void reportNotStarted(int error);
    void FinishRead();

    Form form_;
    int m_nDirection = 0;
    QTimer timer_;
    std::unique_ptr<RWSession> session_;
    bool written_ = false;  // the last write has reached the document
};

// Registers the read/write, port and password dialogs with the main frame's commands; the
// dialogs are handed `ctx`.
void RegisterSessionDialogs(PageContext& ctx);

}  // namespace cw
