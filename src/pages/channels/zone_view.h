#pragma once
// CZoneView: page 4, the zones. The zone list (grid, name editor, Add and Delete), the
// member editor of the current zone (channels), and the current zone and current channel of
// bands A and B. Everything is read from and written to the image at once; the rules are in
// rules/channels/zone_rules.h. After a zone is added, deleted or renamed the general parameters
// page (page 5), which lists the zones, is reloaded.

#include "pages/channels/member_page_view.h"

class QComboBox;

namespace cw {

class CZoneView : public CMemberPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kListGroup = 2701,
        kNameEdit = 2702,
        kListGrid = 2703,
        kAdd = 2704,
        kDelete = 2705,
        kMemberGroup = 2706,
        kAvailLabel = 2707,
        kAvailEdit = 2708,
        kMemberEdit = 2709,
        kMemberLabel = 2710,
        kAvailGrid = 2711,
        kMemberGrid = 2712,
        kMoveIn = 2713,
        kMoveOut = 2714,
        kMoveUp = 2715,
        kMoveDown = 2716,
        kChannelALabel = 2727,
        kChannelA = 2728,
        kChannelBLabel = 2729,
        kChannelB = 2730,
        kZoneALabel = 2731,
        kZoneA = 2732,
        kZoneBLabel = 2733,
        kZoneB = 2734,
    };

    explicit CZoneView(PageContext& ctx);
    ~CZoneView() override;

    void OnUpdate() override;

    // Rebuilds the zone grid, then LoadCurrentZones and ShowCurrent.
    void LoadList();
    // Every zone row, the Add/Delete enabling, the current row and the four A/B lists.
    void LoadCurrentZones();

    void OnChannelASelChange(int selection);
    void OnChannelBSelChange(int selection);
    void OnZoneASelChange(int selection);
    void OnZoneBSelChange(int selection);

    int currentZone() const { return current(); }

  private:
    void loadBand(int band, QComboBox* zoneList, QComboBox* channelList);

    QComboBox* channelA_ = nullptr;
    QComboBox* channelB_ = nullptr;
    QComboBox* zoneA_ = nullptr;
    QComboBox* zoneB_ = nullptr;
};

}  // namespace cw
