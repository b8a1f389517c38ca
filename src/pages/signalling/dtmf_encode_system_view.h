#pragma once
// CDtmfEncodeSystemView: page 35, the four DTMF encode systems: a list of names edited in
// place, Add and Delete, and the current system's six timings, PTT ID choice and PTT ID start
// and end codes. The channel editor lists the systems by name, so every name change, Add and
// Delete reloads it. The rules are in rules/signalling/dtmf_rules.h.

#include "pages/common/detail_list_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CDtmfEncodeSystemView : public CDetailListView {
    Q_OBJECT

  public:
    enum Control : int {
        kFrame = 2900,
        kGrid = 2901,
        kNameEdit = 2902,
        kAdd = 2903,
        kDelete = 2904,
        kDetails = 2905,
        kDigitDuration = 2907,
        kDigitDurationSpin = 2908,
        kDigitInterval = 2910,
        kDigitIntervalSpin = 2911,
        kPauseDigit = 2913,
        kPauseDigitSpin = 2914,
        kPretime = 2916,
        kPretimeSpin = 2917,
        kPttIdPause = 2919,
        kPttIdPauseSpin = 2920,
        kLiveDial = 2922,
        kLiveDialSpin = 2923,
        kPttId = 2925,
        kBotCode = 2927,
        kDeAccessLabel = 2928,
        kDeAccess = 2929,
        kEotCode = 2931,
    };

    explicit CDtmfEncodeSystemView(PageContext& ctx);
    ~CDtmfEncodeSystemView() override;

    // Shows the current system in the detail panel.
    void ShowValues() override;

    // The form binder's side: one store per control, then ShowValues.
    void storeTiming(int control, const form::Value& v);
    void storePttId(int control, const form::Value& v);
    void storeDeAccess(int control, const form::Value& v);
    void storeBotCode(int control, const form::Value& v);
    void storeEotCode(int control, const form::Value& v);

  private:
    void fillLists() override;

    form::Binder<CDtmfEncodeSystemView> binder_{*this};
};

}  // namespace cw
