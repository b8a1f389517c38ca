#pragma once
// CDMREmergencyView: page 18, the DMR emergency systems: a list of names edited in place, Add
// and Delete, and the current system's alarm settings, whose controls enable one another. The
// revert channel is chosen from the channels that qualify (transmitting, type 1, a group-call
// contact); the channel pages reload this page when that may change. Channels name a system
// by number, so names, Add and Delete refresh the channel editor. The rules are in
// rules/settings/emergency_rules.h.

#include <vector>

#include "pages/common/detail_list_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CDMREmergencyView : public CDetailListView {
    Q_OBJECT

  public:
    enum Control : int {
        kFrame = 4200,
        kNameEdit = 4201,
        kGrid = 4202,
        kAdd = 4203,
        kDelete = 4204,
        kDetails = 4205,
        kAlarmType = 4207,
        kAlarmMode = 4209,
        kRevertChannel = 4211,
        kImpoliteRetries = 4213,
        kAutoCall = 4217,
        kPoliteRetries = 4216,
        kCallCount = 4219,
        kHotMicDuration = 4221,
        kRxDuration = 4224,
    };

    explicit CDMREmergencyView(PageContext& ctx);
    ~CDMREmergencyView() override;

    void OnUpdate() override;
    // The reload of RefreshPage (page 18): the qualifying channels again, then the system.
    void LoadChannelList();
    void ShowValues() override;

    const std::vector<int>& qualifyingChannels() const { return qualifying_; }

    // The form binder's side.
    void store(int control, const form::Value& v);
    void storeRevert(int control, const form::Value& v);
    void storeAutoCall(int control, const form::Value& v);

  private:
    void fillLists() override;

    std::vector<int> qualifying_;
    form::Binder<CDMREmergencyView> binder_{*this};
};

}  // namespace cw
