#pragma once
// CLoneWorkerView (page 17) and CManDownView (page 20): the worker safety timers. Each switch,
// spin field and list stores through the field table; showing narrows the reminder and
// pre-alert ranges to the response time and entry delay and writes back what no longer fits.
// The rules are in rules/settings/settings_form_rules.h.

#include "pages/settings/field_form_view.h"

namespace cw {

extern const DialogTemplate kLoneWorkerTemplate;
extern const DialogTemplate kManDownTemplate;

class CLoneWorkerView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CLoneWorkerView(PageContext& ctx);
    // Set-up: texts, the spin fields, then LoadPage.
    void OnUpdate() override;

  protected:
    void beforeShow() override;
    void afterShow() override;
};

class CManDownView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CManDownView(PageContext& ctx);
    // Set-up: texts, the spin fields and the exit delay list, then LoadPage.
    void OnUpdate() override;

  protected:
    void beforeShow() override;
    void afterShow() override;
};

}  // namespace cw
