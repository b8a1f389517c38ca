#pragma once
// The two password prompts.
//
// CInputPasswordDlg (template 234) asks for the radio's own read or write password when a
// programming session finds one set; the radio judges the text, so it is only handed on.
// CPasswordDlg (template 274) asks for the service code that opens the embedded-data dialog
// (service 1) or the two test dialogs (service 0); the program judges it against the code in
// the settings file and remembers an accepted one for the rest of the run.

#include <QDialog>
#include <string>
#include <string_view>

#include "shell/page_context.h"
#include "widgets/form_builder.h"

namespace cw {

class CInputPasswordDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 234;
    static constexpr int kLabelId = 1540;
    static constexpr int kEditId = 1541;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kMaxLength = 8;

    explicit CInputPasswordDlg(QWidget* parent = nullptr);
    const Form& form() const { return form_; }

    // The password typed (GBK bytes), set by OK.
    std::string m_sPassword;

  private:
    void OnOK();
    Form form_;
};

class CPasswordDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 274;
    static constexpr int kLabelId = 1560;
    static constexpr int kEditId = 1891;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kMaxLength = 8;
    static constexpr int kServiceTest = 0;
    static constexpr int kServiceEmbedded = 1;

    explicit CPasswordDlg(PageContext& ctx, QWidget* parent = nullptr);
    const Form& form() const { return form_; }

    // The guarded service, set by the opener before the dialog runs.
    int m_nService = kServiceTest;

    // Checks the text in the edit field: accepted codes set the service's unlock flag and
    // end the dialog; others show "IDS_ConfirmPasswordErr" and keep it open.
    void OnOK();

  private:
    PageContext& ctx_;
    Form form_;
};

// True when `typed` is the service's code from the settings file: exactly, letter case
// included. A service whose code is missing from the settings file accepts nothing.
bool ServiceCodeMatches(int service, std::string_view typed);

}  // namespace cw
