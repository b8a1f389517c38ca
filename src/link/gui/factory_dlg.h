#pragma once
// CFactoryDlg: the factory options dialog (template 251), opened only by its accelerator. Its
// two options stay locked until the factory access code from the settings file has been
// typed; once it matched they stay unlocked while the dialog is open. OK hands both options
// back to the opener, Cancel leaves them as they were.

#include <QDialog>
#include <string_view>

#include "widgets/form_builder.h"

namespace cw {

class CFactoryDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 251;
    static constexpr int kLabelId = 1590;
    static constexpr int kCodeId = 1591;
    static constexpr int kOption1Id = 1592;
    static constexpr int kOption2Id = 1593;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kCodeLength = 8;

    // The option values the dialog shows (each 0 or 1).
    CFactoryDlg(QWidget* parent, int option1, int option2);
    const Form& form() const { return form_; }

    // Each change of the code's text: a match unlocks both options and OK.
    void OnPasswordChange();
    void OnOK();

    // Set by OK from the check boxes.
    int m_nOption1 = 0;
    int m_nOption2 = 0;

  private:
    Form form_;
};

// True when `typed` is the factory access code of the settings file; a missing code matches
// nothing.
bool FactoryCodeMatches(std::string_view typed);

}  // namespace cw
