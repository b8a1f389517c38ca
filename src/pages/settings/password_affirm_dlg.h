#pragma once
// CPasswordAffirmDlg: the confirmation of a new password (template 235). The page sets the
// text the user must type again; OK ends the dialog only when the typed text equals it, else
// "IDS_ConfirmPasswordErr" is shown (through the page context) and the dialog stays open with
// the typed text. Cancel and Escape end it with Cancel.

#include <QDialog>
#include <string>

#include "widgets/form_builder.h"

namespace cw {

class CRadioEdit;
class PageContext;

extern const DialogTemplate kPasswordAffirmTemplate;

class CPasswordAffirmDlg : public QDialog {
    Q_OBJECT

  public:
    CPasswordAffirmDlg(PageContext& ctx, std::string expected, QWidget* parent = nullptr);

    CRadioEdit* edit() const;
    const Form& form() const { return form_; }

    // The OK button.
    void OnOK();

  private:
    PageContext& ctx_;
    Form form_;
    std::string expected_;
};

}  // namespace cw
