#pragma once
// CSignalingConfigurationView: page 25, the five settings of all 5-tone signalling, each a
// drop-down bound to one byte of the image. Nothing is repaired: a stored value without an
// entry leaves its list unselected.

#include <functional>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CSignalingConfigurationView : public CPageView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6100,
        kSequenceTimeout = 6102,
        kAckExpectedDuration = 6104,
        kTelegramRepeatTimes = 6106,
        kCarrierDetectWait = 6108,
        kKeyboardInputDataType = 6110,
    };

    explicit CSignalingConfigurationView(PageContext& ctx);

    void OnUpdate() override;
    void LoadPage();

    // The form binder's host side.
    void store(int control, const form::Value& value);
    void runAfter(unsigned) {}

  private:
    form::Binder<CSignalingConfigurationView> binder_{*this};
};

}  // namespace cw
