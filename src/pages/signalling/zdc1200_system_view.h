#pragma once
// CZdc1200SystemView: page 37, the four systems of the ZDC1200 signalling: a list of names
// edited in place, Add and Delete, and the current system's IDs, PTT ID settings, pre-carrier,
// pause and bit-sync. Every name change, Add and Delete reloads the ZDC1200 contact page,
// whose contacts name their system; a Delete moves those contacts along. The rules are in
// rules/signalling/zdc1200_system_rules.h.

#include "pages/common/detail_list_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CZdc1200SystemView : public CDetailListView {
    Q_OBJECT

  public:
    enum Control : int {
        kAdd = 3703,
        kDelete = 3704,
        kDetails = 3705,
        kBitSync = 3709,
        kFrame = 3710,
        kNameEdit = 3711,
        kGrid = 3712,
        kShortBeep = 3715,
        kPrimaryId = 3721,
        kGroupId = 3723,
        kPreCarrier = 3725,
        kPreCarrierSpin = 3726,
        kPause = 3728,
        kPauseSpin = 3729,
        kPttIdType = 3731,
        kPttIdDecode = 3733,
    };

    explicit CZdc1200SystemView(PageContext& ctx);
    ~CZdc1200SystemView() override;

    void OnUpdate() override;
    // Shows the current system, repairing its pre-carrier and bit-sync bytes first.
    void ShowValues() override;

    // The form binder's side: one store per control, then ShowValues.
    void storePrimaryId(int control, const form::Value& v);
    void storeGroupId(int control, const form::Value& v);
    void storePttIdType(int control, const form::Value& v);
    void storePttIdDecode(int control, const form::Value& v);
    void storeShortBeep(int control, const form::Value& v);
    void storePreCarrier(int control, const form::Value& v);
    void storePause(int control, const form::Value& v);
    void storeBitSync(int control, const form::Value& v);

  private:
    form::Binder<CZdc1200SystemView> binder_{*this};
};

}  // namespace cw
