#pragma once
// CScanView: page 21, the scan lists. The list of scan lists (grid, name editor, Add and
// Delete), the member editor of the current list (channels behind the fixed head that stands
// for the radio's selected channel), the current list's settings, and the VFO scan settings
// that all lists share. The rules are in rules/channels/scan_rules.h. After a scan list is added,
// deleted or renamed the channel editor (page 3), which lists the scan lists, is reloaded.

#include <vector>

#include "pages/channels/member_page_view.h"
#include "rules/channels/scan_rules.h"
#include "widgets/form_binding.h"

class QComboBox;
class QLineEdit;

namespace cw {

class CSpanEdit;

class CScanView : public CMemberPageView {
    Q_OBJECT

  public:
    enum Id : int {
        kListGroup = 1800,
        kNameEdit = 1801,
        kListGrid = 1802,
        kAdd = 1803,
        kDelete = 1804,
        kMemberGroup = 1805,
        kAvailLabel = 1806,
        kMemberLabel = 1807,
        kAvailGrid = 1808,
        kAvailEdit = 1809,
        kMemberGrid = 1810,
        kMoveIn = 1811,
        kMoveOut = 1812,
        kMoveUp = 1813,
        kMoveDown = 1814,
        kCtcssLabel = 1815,
        kCtcss = 1816,
        kTxModeLabel = 1817,
        kTxMode = 1818,
        kDesignatedLabel = 1819,
        kDesignated = 1820,
        kPriority1Label = 1821,
        kPriority1 = 1822,
        kPriority2Label = 1823,
        kPriority2 = 1824,
        kDwellLabel = 1825,
        kDwell = 1826,
        kDwellUpDown = 1827,
        kChannelMark = 1828,
        kTalkBack = 1829,
        kChannelMarkLabel = 1830,
        kTalkBackLabel = 1831,
        kMemberEdit = 1832,
        kSweepLabel = 1833,
        kSweep = 1834,
        kBackStatusLabel = 1835,
        kBackStatus = 1836,
        kVfoGroup = 1838,
        kRecoveryLabel = 1839,
        kRecovery = 1840,
        kVhfLabel = 1841,
        kUhfLabel = 1842,
        kVhfLow = 1843,
        kVhfHigh = 1844,
        kUhfLow = 1845,
        kUhfHigh = 1846,
    };

    explicit CScanView(PageContext& ctx);
    ~CScanView() override;

    void OnUpdate() override;

    void LoadList();
    void LoadPriorityLists();
    void ShowGlobalScanSettings();

    // Commits with a rule of their own (the binder rows' named functions; a selection is the
    // chosen position, -1 none). Each returns whether it stored.
    bool OnDesignatedChannelSelChange(int control, const form::Value& v);
    bool OnPrioritySelChange(int control, const form::Value& v);
    // The dwell time's text, and the step direction of its up-down (0 on leaving the edit).
    bool OnDwellTimeCommit(int control, const form::Value& v);
    bool OnScanBackStatusSelChange(int control, const form::Value& v);
    bool OnRecoveryModeSelChange(int control, const form::Value& v);
    void OnVfoLimitKillFocus(VfoLimit which);

    // The binder's host interface: the current list's record, and the steps after a commit.
    std::uint8_t* fieldBase() const { return record(); }
    void runAfter(unsigned steps);

    int currentList() const { return current(); }

    std::vector<PriorityEntry> m_Priority1Items;
    std::vector<PriorityEntry> m_Priority2Items;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Every setting of the current list follows its members (the priority lists offer them).
    void OnMembersShown() override;

  private:
    std::uint8_t* record() const;
    void loadSettings();

    QComboBox* ctcssMode_ = nullptr;
    QComboBox* txMode_ = nullptr;
    QComboBox* designated_ = nullptr;
    QComboBox* priority1_ = nullptr;
    QComboBox* priority2_ = nullptr;
    CSpanEdit* dwell_ = nullptr;
    QComboBox* sweep_ = nullptr;
    QComboBox* backStatus_ = nullptr;
    QComboBox* recovery_ = nullptr;
    QLineEdit* limits_[4] = {};
    form::Binder<CScanView> binder_{*this};
};

}  // namespace cw
