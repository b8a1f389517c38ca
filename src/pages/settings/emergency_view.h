#pragma once
// CEmergencyView: page 19, the four analog emergency systems: a fixed list of names edited in
// place (names may repeat; Add and Delete hidden and without function) and the current
// system's alarm settings, whose controls enable one another. The revert channel is chosen
// from the channels that are not receive-only, a list built at set-up only. Channels name a
// system by number, so a name change refreshes the channel editor. The rules are in
// rules/settings/emergency_rules.h.

#include <vector>

#include "pages/common/detail_list_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CEmergencyView : public CDetailListView {
    Q_OBJECT

  public:
    enum Control : int {
        kFrame = 4100,
        kNameEdit = 4101,
        kGrid = 4102,
        kAdd = 4103,
        kDelete = 4104,
        kDetails = 4105,
        kAlarmType = 4107,
        kIdType = 4109,
        kSignalingSystem = 4111,
        kIdentity = 4113,
        kImpoliteRetries = 4115,
        kAlarmDuration = 4116,
        kPoliteRetries = 4118,
        kAlarmMode = 4120,
        kRevertChannel = 4122,
        kLocalAlarm = 4123,
        kAutoCall = 4124,
        kSquelchMode = 4126,
        kCallCount = 4128,
        kHotMicDuration = 4130,
        kRxDuration = 4131,
        kBackgroundTone = 4132,
        kAlarmCount = 4133,
    };

    explicit CEmergencyView(PageContext& ctx);
    ~CEmergencyView() override;

    void OnUpdate() override;
    void LoadLinkLists();
    void ShowValues() override;

    const std::vector<int>& revertChannels() const { return revert_; }

    // The form binder's side.
    void store(int control, const form::Value& v);
    void storeIdentity(int control, const form::Value& v);
    void storeRevert(int control, const form::Value& v);
    void storeFlag(int control, const form::Value& v);

  private:
    std::vector<int> revert_;
    form::Binder<CEmergencyView> binder_{*this};
};

}  // namespace cw
