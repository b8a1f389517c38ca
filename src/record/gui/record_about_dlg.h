#pragma once
// The about box of the call-record program (template 100): the program icon, the name and
// version line and OK. Its texts are its own, never from the language file.

#include <QDialog>

#include "widgets/form_builder.h"

class QIcon;

namespace cw {

// The call-record program's icon, drawn.
QIcon recordProgramIcon();

class CRecordAboutDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 100;
    static constexpr int kIconId = 1101;
    static constexpr int kVersionId = 1102;
    static constexpr int kOkId = 1;

    explicit CRecordAboutDlg(QWidget* parent = nullptr);
    const Form& form() const { return form_; }

  private:
    Form form_;
};

}  // namespace cw
