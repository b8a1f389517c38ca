#pragma once
// CBluetoothView: page 42, the Bluetooth switch, the two gains and the speaker. Every control
// stores through the field table and the page reloads. Its control ids are in
// rules/settings/settings_controls.h.

#include "pages/settings/field_form_view.h"
#include "rules/settings/settings_controls.h"

namespace cw {

extern const DialogTemplate kBluetoothTemplate;

class CBluetoothView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CBluetoothView(PageContext& ctx);
    // Set-up: texts, the gain and speaker lists, then LoadPage.
    void OnUpdate() override;
};

}  // namespace cw
