#pragma once
// CZoneView: page 4, the zones. The zone list (grid, name editor, Add and Delete), the
// member editor of the current zone (channels), and the current zone and current channel of
// bands A and B. Everything is read from and written to the image at once; the rules are in
// image/zone_rules.h. After a zone is added, deleted or renamed the general parameters page
// (page 5), which lists the zones, is reloaded.

#include <functional>
#include <memory>

#include "shell/page_view.h"

class QComboBox;
class QGroupBox;

namespace cw {

class CDMRDoc;
class ListPage;
class MemberListEditor;
class MemberPage;

class CZoneView : public CPageView {
    Q_OBJECT

  public:
    explicit CZoneView(PageContext& ctx);
    ~CZoneView() override;

    void OnUpdate() override;

    // Rebuilds the zone grid, then LoadCurrentZones and ShowCurrent.
    void LoadList();
    // Every zone row, the Add/Delete enabling, the current row and the four A/B lists.
    void LoadCurrentZones();
    void ShowCurrent();
    void LoadMembers();

    void OnChannelASelChange(int selection);
    void OnChannelBSelChange(int selection);
    void OnZoneASelChange(int selection);
    void OnZoneBSelChange(int selection);

    int currentZone() const;
    ListPage& list() const { return *list_; }
    MemberListEditor& members() const { return *members_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void loadBand(int band, QComboBox* zoneList, QComboBox* channelList);

    std::unique_ptr<MemberPage> entries_;
    ListPage* list_ = nullptr;
    MemberListEditor* members_ = nullptr;
    QGroupBox* memberGroup_ = nullptr;
    QComboBox* channelA_ = nullptr;
    QComboBox* channelB_ = nullptr;
    QComboBox* zoneA_ = nullptr;
    QComboBox* zoneB_ = nullptr;
};

}  // namespace cw
