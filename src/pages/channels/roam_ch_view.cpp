#include "pages/channels/roam_ch_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "image/roam_rules.h"
#include "pages/common/list_page_doc.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

enum : int {
    kGrid = 2500,
    kNameEdit = 2501,
    kFreqEdit = 2502,
    kListEdit = 2503,
    kAdd = 2504,
    kDelete = 2505,
    kGroup = 2506,
};

enum Column : int { kName = 1, kRx = 2, kTx = 3, kColorCode = 4, kSlot = 5 };

constexpr int kRoamZonePage = 40;
constexpr int kNameBytes = 16;
constexpr int kColorCodes = 16;

using K = ControlKind;

// clang-format off
constexpr ControlSpec kRoamChControls[] = {
    {kGroup, K::GroupBox, kNoText, 0, {8, 8, 600, 452}, ""},
    {kGrid, K::Custom, kNoText, kGroup, {16, 24, 584, 384}},
    {kNameEdit, K::Custom, kNoText, kGroup, {16, 24, 130, 23}, "", true},
    {kFreqEdit, K::Custom, kNoText, kGroup, {16, 24, 100, 23}, "", true},
    {kListEdit, K::Custom, kNoText, kGroup, {16, 24, 90, 23}, "", true},
    {kAdd, K::Button, 0, kGroup, {16, 420, 100, 28}, "Add"},
    {kDelete, K::Button, 0, kGroup, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kRoamChTemplate{276, "Roaming Channel", 616, 468, kRoamChControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case kGrid:
            return new CGridCtrl(host);
        case kNameEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        case kFreqEdit:
            return new CFreqEdit(host);
        case kListEdit:
            return new CAddBox(host);
        default:
            return nullptr;
    }
}

ListPageSpec roamChannelSpec() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ListPageSpec s;
    s.headerSection = "RoamCh_List";
    s.columns = {{40, Qt::AlignCenter},
                 {130, left, false, true, {kRoamZonePage}},
                 {100, left},
                 {100, left},
                 {90, left},
                 {90, left}};
    s.headerHeight = 23;
    s.rowHeight = 23;
    s.refreshOnAddDelete = {kRoamZonePage};
    return s;
}

}  // namespace

class RoamChannelBinding : public DocListBinding {
  public:
    RoamChannelBinding(CRoamChView& view, std::function<CDMRDoc*()> getDoc)
        : DocListBinding(ListId::RoamChannels, std::move(getDoc)), view_(view) {}

    std::string cellText(int i, int col) override {
        const std::uint8_t* r = doc().listRecord(ListId::RoamChannels, i);
        switch (col) {
            case kName:
                return doc().GetRoamChannelName(i);
            case kRx:
                return doc().GetRoamChannelFreqText(i, 1);
            case kTx:
                return doc().GetRoamChannelFreqText(i, 0);
            case kColorCode:
                return std::to_string(bits(r, RoamChannelRecord::ColorCode));
            case kSlot:
                return g_Setting.GetLangItem(
                    "DCh_SlotOperation",
                    static_cast<int>(bits(r, RoamChannelRecord::SlotOperation)));
            default:
                return {};
        }
    }

    InPlaceEditor* editorFor(int, int col) override {
        switch (col) {
            case kName:
                return view_.form().item<CHyEdit>(kNameEdit);
            case kRx:
            case kTx:
                return view_.form().item<CFreqEdit>(kFreqEdit);
            case kColorCode:
            case kSlot: {
                auto* box = view_.form().item<CAddBox>(kListEdit);
                box->clear();
                if (col == kColorCode) {
                    for (int k = 0; k < kColorCodes; ++k) box->addItemBytes(std::to_string(k));
                } else {
                    for (int n = 0;; ++n) {
                        const std::string text = g_Setting.GetLangItem("DCh_SlotOperation", n);
                        if (text.empty()) break;
                        box->addItemBytes(text);
                    }
                }
                return box;
            }
            default:
                return nullptr;
        }
    }

    bool nameTaken(int index, std::string_view text) override {
        return listNameTaken(doc(), ListId::RoamChannels, index, text);
    }

    bool commit(int i, int col, const EditValue& value) override {
        switch (col) {
            case kName:
                return commitListName(doc(), ListId::RoamChannels, i, value.text) ==
                       ListNameCommit::Stored;
            case kRx:
            case kTx: {
                const FreqCommit r = commitRoamChannelFreq(doc(), i, col == kRx, value.text);
                if (r == FreqCommit::SameAsOther)
                    MessageBoxKey(&view_, "IDS_RxTxFrequencyCannotSame");
                return r == FreqCommit::Stored;
            }
            case kColorCode:
            case kSlot:
                setRoamChannelNibble(doc(), i,
                                     col == kColorCode ? RoamChannelRecord::ColorCode
                                                       : RoamChannelRecord::SlotOperation,
                                     value.selection);
                return value.selection >= 0;
            default:
                return false;
        }
    }

    int addEntry(int index) override { return addRoamChannel(doc()).value_or(index); }
    void removeEntry(int index, int) override { deleteRoamChannel(doc(), index); }

  private:
    CRoamChView& view_;
};

CRoamChView::CRoamChView(DocFn getDoc, RefreshFn refresh)
    : CPageView(kRoamChTemplate, makeControl),
      getDoc_(getDoc ? std::move(getDoc) : DocFn(&GetDoc)),
      refresh_(refresh ? std::move(refresh) : RefreshFn(&RefreshPage)) {
    binding_ = std::make_unique<RoamChannelBinding>(*this, getDoc_);
    list_ = new ListPage(this, roamChannelSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    list_->setRefreshPage(refresh_);
    list_->setBackgroundFocus(form_.item(kGroup));
    form_.item(kGroup)->setFocusPolicy(Qt::ClickFocus);
    // Enter and Escape in an editor hand the focus to the grid.
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
    form_.item<CFreqEdit>(kFreqEdit)->setFocusOwner(grid);
    form_.item<CAddBox>(kListEdit)->setFocusOwner(grid);
}

CRoamChView::~CRoamChView() = default;

void CRoamChView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CRoamChView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
