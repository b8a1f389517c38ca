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
#include "widgets/form_binding.h"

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
    using DocFn = std::function<CDMRDoc*()>;
    using RefreshFn = std::function<void(int page)>;

    explicit CScanView(DocFn getDoc = {}, RefreshFn refresh = {});
    ~CScanView() override;

    void OnUpdate() override;

    void LoadList();
    void ShowCurrent();
    // The member grids and every setting of the current list (the page's reload).
    void LoadMembers();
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

    int currentList() const;
    ListPage& list() const { return *list_; }
    MemberListEditor& members() const { return *members_; }

    std::vector<PriorityEntry> m_Priority1Items;
    std::vector<PriorityEntry> m_Priority2Items;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    CDMRDoc& doc() const;
    std::uint8_t* record() const;
    void loadSettings();

    DocFn getDoc_;
    RefreshFn refresh_;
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
    QComboBox* backStatus_ = nullptr;
    QComboBox* recovery_ = nullptr;
    QLineEdit* limits_[4] = {};
    form::Binder<CScanView> binder_{*this};
};

}  // namespace cw
