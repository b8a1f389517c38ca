#pragma once
// CRoamZoneView: page 40, the roaming zones. The zone list (grid, name editor, Add and
// Delete), the member editor of the current zone (roaming channels), and the roaming
// settings kept beside the zones: the roam range and the roam zone (and the automatic
// roaming bit, whose box stays hidden). The rules are in rules/channels/roam_rules.h. The roaming
// channel page reloads this page's members after it changes the channels.

#include "pages/channels/member_page_view.h"

class QCheckBox;
class QComboBox;

namespace cw {

class CRoamZoneView : public CMemberPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kListGrid = 3900,
        kListGroup = 3901,
        kNameEdit = 3902,
        kAdd = 3904,
        kDelete = 3905,
        kMemberGroup = 3906,
        kAvailLabel = 3907,
        kAvailEdit = 3908,
        kAvailGrid = 3909,
        kMemberLabel = 3910,
        kMemberEdit = 3911,
        kMemberGrid = 3912,
        kMoveIn = 3913,
        kMoveOut = 3914,
        kMoveUp = 3915,
        kMoveDown = 3916,
        kAutoRoamLabel = 3917,
        kAutoRoam = 3918,
        kRangeLabel = 3919,
        kRange = 3920,
        kRoamZoneLabel = 3921,
        kRoamZone = 3922,
    };

    explicit CRoamZoneView(PageContext& ctx);
    ~CRoamZoneView() override;

    void OnUpdate() override;

    void LoadList();
    // Every zone row and the three roaming settings.
    void FillRows();

    void OnAutoRoamClicked(bool checked);
    void OnRoamRangeSelChange(int selection);
    void OnRoamZoneSelChange(int selection);

    int currentZone() const { return current(); }

  private:
    void fillSettings();

    QCheckBox* autoRoam_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* roamZone_ = nullptr;
};

}  // namespace cw
