#pragma once
// CEmbeddedDlg: the embedded-data dialog (template 252). It edits the radio's identity and
// feature record in the document's image in place (every change stored at once), reads the
// record from the radio, and starts the upload worker (embedded_upload.h) that sends the
// chosen parts of the record and the chosen voice, font and boot-picture files, polling it
// every 20 ms. Enter rebuilds the navigation tree from the record's feature bits.
//
// The upload gets a copy of the record as it is when Write is pressed. While an upload runs
// (CSetting::bLinkBusy) neither Write nor Read touches the link. Closing the dialog cancels a
// running upload and waits for it to stop.

#include <QDialog>
#include <QTimer>
#include <memory>

#include "link/embedded_upload.h"
#include "shell/page_context.h"
#include "widgets/focus_lost_stores.h"
#include "widgets/form_builder.h"

namespace cw {

class CDMRDoc;

class CEmbeddedDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 252;
    static constexpr int kGroupId = 3000;  // takes the focus on a click on the background
    static constexpr int kModelId = 3002;
    static constexpr int kSerialId = 3004;
    static constexpr int kHostVersionId = 3006;
    static constexpr int kDealerId = 3008;
    static constexpr int kHardwareId = 3012;
    static constexpr int kStatusId = 3013;
    static constexpr int kLanguageId = 3031;
    static constexpr int kAssignedId = 3032;
    static constexpr int kVolumeKnobId = 3034;
    static constexpr int kOledId = 3036;
    static constexpr int kReadId = 3037;
    static constexpr int kWriteId = 3038;
    static constexpr int kVoiceListId = 3040;  // then 3042, 3044, 3046
    static constexpr int kUploadIdentityId = 4052;
    static constexpr int kUploadHardwareId = 4053;
    static constexpr int kUploadVoiceId = 4054;  // then 4055, 4056, 4057
    static constexpr int kProgressId = 1875;
    static constexpr int kCancelId = 2;
    static constexpr int kPollMs = 20;
    static constexpr int kBarRange = 1024;

    explicit CEmbeddedDlg(PageContext& ctx, QWidget* parent = nullptr);
    ~CEmbeddedDlg() override;

    const Form& form() const { return form_; }
    // The running (or last) upload, or null.
    EmbeddedUpload* upload() const { return upload_.get(); }

    void ShowEmbeddedInfo();
    // A text edit lost the focus: stores its field.
    void OnTextChange(int control);
    void OnFunctionBit(int control);
    void OnOptionChange(int control);
    void OnRead();
    void OnWrite();
    void OnTimer();
    // Enter: rebuilds the tree from the record's current bits and shows it; the dialog stays.
    void OnOK();
    // Cancel, Escape and the close box: cancels a running upload, waits until it has
    // stopped, then closes.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    CDMRDoc& doc() const { return ctx_.doc(); }

    PageContext& ctx_;
    void setStatusText(const std::string& text);
    // An error box with the text of `key`.
    // A link that did not open also names the device and the reason.
    void showError(const char* key, const OpenFailure& failure = {});

    Form form_;
    QTimer timer_;
    std::unique_ptr<EmbeddedUpload> upload_;
    // The text edits store through it; the last member (focus_lost_stores.h).
    std::unique_ptr<FocusLostStores> stores_;
};

// Registers the embedded-data, calibration, test values and factory dialogs with the main
// frame's commands; the dialogs are handed `ctx`.
void RegisterServiceDialogs(PageContext& ctx);

}  // namespace cw
