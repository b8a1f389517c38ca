#pragma once
// CAlertView: page 8, the alert tone switches, the volume and tone of six of them, the volume
// level and the vibration alert; CAccessoriesView: page 9, a page without controls that only
// applies its texts. The rules are in rules/settings/settings_form_rules.h; the switches' control
// ids in rules/settings/settings_controls.h.

#include "pages/settings/field_form_view.h"
#include "rules/settings/settings_controls.h"

namespace cw {

extern const DialogTemplate kAlertTemplate;
extern const DialogTemplate kAccessoriesTemplate;

class CAlertView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CAlertView(PageContext& ctx);

    // Set-up: texts, the twelve volume and tone lists and the volume level list, then LoadPage.
    void OnUpdate() override;

  protected:
    // The volume and tone nibbles out of their lists' range are repaired before they show.
    void beforeShow() override;
    // The vibration box is usable only on radios with a vibrator.
    void afterShow() override;
};

class CAccessoriesView : public CPageView {
    Q_OBJECT

  public:
    explicit CAccessoriesView(PageContext& ctx);
};

}  // namespace cw
