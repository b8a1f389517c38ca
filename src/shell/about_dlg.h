#pragma once
// CAboutDlg: the about box (template 100): a drawn banner with the version text over it.

#include <QDialog>

#include "widgets/form_builder.h"

namespace cw {

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 100;
    static constexpr int kVersionId = 1120;

    explicit CAboutDlg(QWidget* parent = nullptr);
    const Form& form() const { return form_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Form form_;
};

}  // namespace cw
