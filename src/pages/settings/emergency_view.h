#pragma once
// CEmergencyView: page 19, the four analog emergency systems: a fixed list of names edited in
// place (names may repeat; Add and Delete hidden and without function) and the current
// system's alarm settings, whose controls enable one another. The revert channel is chosen
// from the channels that are not receive-only, a list built at set-up only. Channels name a
// system by number, so a name change refreshes the channel editor. The rules are in
// image/emergency_rules.h.

#include <functional>
#include <memory>
#include <vector>

#include "shell/page_view.h"
#include "widgets/form_binding.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class AnalogEmergencyBinding;

inline constexpr int kAnalogEmergencyPage = 19;

class CEmergencyView : public CPageView {
    Q_OBJECT

  public:
    using DocFn = std::function<CDMRDoc*()>;
    using RefreshFn = std::function<void(int page)>;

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

    explicit CEmergencyView(DocFn getDoc = {}, RefreshFn refresh = {});
    ~CEmergencyView() override;

    void OnUpdate() override;
    void LoadList();
    void LoadLinkLists();
    void ShowValues();

    ListPage& list() const { return *list_; }
    int current() const;
    const std::vector<int>& revertChannels() const { return revert_; }

    // The form binder's side.
    void store(int control, const form::Value& v);
    void storeIdentity(int control, const form::Value& v);
    void storeRevert(int control, const form::Value& v);
    void storeFlag(int control, const form::Value& v);
    void runAfter(unsigned) { ShowValues(); }

  private:
    ListPageSpec listSpec();
    CDMRDoc& doc() const;

    DocFn getDoc_;
    RefreshFn refresh_;
    std::unique_ptr<AnalogEmergencyBinding> binding_;
    ListPage* list_ = nullptr;
    std::vector<int> revert_;
    form::Binder<CEmergencyView> binder_{*this};
};

}  // namespace cw
