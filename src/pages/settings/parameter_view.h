#pragma once
// CParameterView: page 5, the general parameters and the three password locks. The rules are
// in rules/settings/general_rules.h and the fields in the settings field table; the form binds each
// control by one row (form_binding.h) and this class moves the rules' results into the
// widgets. Controls the template keeps hidden are built hidden and still filled and shown.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

class QMouseEvent;

namespace cw {

extern const DialogTemplate kParameterTemplate;

class CParameterView : public CPageView {
    Q_OBJECT

  public:
    explicit CParameterView(PageContext& ctx);

    // Set-up: texts, the capability enabling, the lists and spin ranges, then LoadPage.
    void OnUpdate() override;
    // The reload of page 5: the current-zone list, then ShowValues.
    void LoadPage();
    // Every value, the enabling rules and the repairs showing writes back.
    void ShowValues();

    // Handlers with a rule of their own (rows' named functions).
    void OnRadioIdKillFocus(int control, const form::Value& v);
    void OnLockClicked(int control, const form::Value& v);
    void OnPasswordKillFocus(int control, const form::Value& v);

    // The binder's host interface: the bytes the fields lie in and the steps after a commit.
    std::uint8_t* fieldBase();
    void runAfter(unsigned steps);

    // The text each radio ID edit last showed (put back when an entry is refused).
    const std::string& lastShownText(int control) const { return lastShown_.at(control); }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    form::Binder<CParameterView> binder_{*this};
    std::map<int, std::string> lastShown_;
    // Set while a confirmation dialog opened by a focus change runs: leaving an edit again
    // meanwhile opens no second one.
    bool affirming_ = false;
};

}  // namespace cw
