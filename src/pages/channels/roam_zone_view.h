#pragma once
// CRoamZoneView: page 40, the roaming zones. The zone list (grid, name editor, Add and
// Delete), the member editor of the current zone (roaming channels), and the roaming
// settings kept beside the zones: the roam range and the roam zone (and the automatic
// roaming bit, whose box stays hidden). The rules are in image/roam_rules.h. The roaming
// channel page reloads this page's members after it changes the channels.

#include <functional>
#include <memory>

#include "shell/page_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace cw {

class CDMRDoc;
class MemberPage;
class ListPage;
class MemberListEditor;

class CRoamZoneView : public CPageView {
    Q_OBJECT

  public:
    explicit CRoamZoneView(PageContext& ctx);
    ~CRoamZoneView() override;

    void OnUpdate() override;

    void LoadList();
    // Every zone row and the three roaming settings.
    void FillRows();
    void ShowCurrent();
    void LoadMembers();

    void OnAutoRoamClicked(bool checked);
    void OnRoamRangeSelChange(int selection);
    void OnRoamZoneSelChange(int selection);

    int currentZone() const;
    ListPage& list() const { return *list_; }
    MemberListEditor& members() const { return *members_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void fillSettings();

    std::unique_ptr<MemberPage> entries_;
    ListPage* list_ = nullptr;
    MemberListEditor* members_ = nullptr;
    QGroupBox* memberGroup_ = nullptr;
    QCheckBox* autoRoam_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* roamZone_ = nullptr;
};

}  // namespace cw
