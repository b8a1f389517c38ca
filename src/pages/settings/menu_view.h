#pragma once
// CMenuView: page 7, which entries the radio's menu offers (one check box per entry, one bit
// each in the menu bytes) and the menu reset time. Entries 61 and 62 have no bit: their click
// only reloads the page. The rules are in rules/settings/settings_form_rules.h.

#include "pages/settings/field_form_view.h"

namespace cw {

extern const DialogTemplate kMenuTemplate;

class CMenuView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CMenuView(PageContext& ctx);

    // Set-up: texts, the reset-time list, then LoadPage (the reload of page 7: the reset time
    // selected as it stands, every entry with a bit ticked from it).
    void OnUpdate() override;
};

}  // namespace cw
