#pragma once
// CScanView: page 21, the scan lists. The list of scan lists (grid, name editor, Add and
// Delete), the member editor of the current list (channels behind the fixed head that stands
// for the radio's selected channel), the current list's settings, and the VFO scan settings
// that all lists share. The rules are in image/scan_rules.h. After a scan list is added,
// deleted or renamed the channel editor (page 3), which lists the scan lists, is reloaded.

#include <functional>
#include <memory>
#include <vector>

#include "image/scan_rules.h"
#include "shell/page_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace cw {

class CDMRDoc;
class CSpanEdit;
class MemberPage;
class ListPage;
class MemberListEditor;

class CScanView : public CPageView {
    Q_OBJECT

  public:
    explicit CScanView(PageContext& ctx);
    ~CScanView() override;

    void OnUpdate() override;

    void LoadList();
    void ShowCurrent();
    // The member grids and every setting of the current list (the page's reload).
    void LoadMembers();
    void LoadPriorityLists();
    void ShowGlobalScanSettings();

    // Handlers of the settings (selection: the chosen position, -1 none).
    void OnCtcssScanModeSelChange(int selection);
    void OnScanTxModeSelChange(int selection);
    void OnDesignatedChannelSelChange(int selection);
    void OnPriority1SelChange(int selection);
    void OnPriority2SelChange(int selection);
    void OnDwellTimeKillFocus();
    void OnDwellTimeDeltaPos(int direction);
    void OnPrioritySweepSelChange(int selection);
    void OnChannelMarkClicked(bool checked);
    void OnTalkBackClicked(bool checked);
    void OnScanBackStatusSelChange(int selection);
    void OnRecoveryModeSelChange(int selection);
    void OnVfoLimitKillFocus(VfoLimit which);

    int currentList() const;
    ListPage& list() const { return *list_; }
    MemberListEditor& members() const { return *members_; }

    std::vector<PriorityEntry> m_Priority1Items;
    std::vector<PriorityEntry> m_Priority2Items;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    std::uint8_t* record() const;
    void loadSettings();

    std::unique_ptr<MemberPage> entries_;
    ListPage* list_ = nullptr;
    MemberListEditor* members_ = nullptr;
    QGroupBox* memberGroup_ = nullptr;
    QComboBox* ctcssMode_ = nullptr;
    QComboBox* txMode_ = nullptr;
    QComboBox* designated_ = nullptr;
    QComboBox* priority1_ = nullptr;
    QComboBox* priority2_ = nullptr;
    CSpanEdit* dwell_ = nullptr;
    QComboBox* sweep_ = nullptr;
    QCheckBox* channelMark_ = nullptr;
    QCheckBox* talkBack_ = nullptr;
    QComboBox* backStatus_ = nullptr;
    QComboBox* recovery_ = nullptr;
    QLineEdit* limits_[4] = {};
};

}  // namespace cw
