// The FM broadcast page: its form (template 298), the binding of its fixed channel grid, the
// set-up and the reload.

#include "pages/settings/fm_view.h"

#include <QComboBox>

#include "image/dmr_doc.h"
#include "image/fm_rules.h"
#include "image/general_rules.h"
#include "image/layout.h"
#include "image/settings_fields.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

using K = ControlKind;
using namespace fm;
enum Column : int { kFrequency = 1, kName = 2 };

// clang-format off
constexpr ControlSpec kControls[] = {
    {kGrid, K::Custom, kNoText, 0, {8, 8, 364, 386}},
    {kFrequencyEditor, K::Custom, kNoText, 0, {8, 8, 120, 18}, "", true},
    {kNameEditor, K::Custom, kNoText, 0, {8, 8, 180, 18}, "", true},
    {2050, K::Label, 0, 0, {384, 12, 130, 20}, "Receiver mode"},
    {kMode, K::DropList, kNoText, 0, {384, 34, 130, 24}},
    {2052, K::Label, 0, 0, {384, 70, 130, 20}, "Tuning step"},
    {kStep, K::DropList, kNoText, 0, {384, 92, 130, 24}},
    {2054, K::Label, 0, 0, {384, 128, 130, 20}, "Current channel"},
    {kCurrent, K::DropList, kNoText, 0, {384, 150, 130, 24}},
};
// clang-format on

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case kGrid:
            return new CGridCtrl(host);
        case kFrequencyEditor: {
            auto* e = new CSpanEdit(host);
            e->m_nKind = kSpanMs;
            e->m_nMin = 0;
            e->m_nMax = kMaxKhz;
            e->m_nStep = 1;
            e->m_bWrap = 1;
            e->setMaxLength(kFrequencyChars);
            return e;
        }
        case kNameEditor: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        default:
            return nullptr;
    }
}

ListPageSpec fmSpec() {
    ListPageSpec s;
    s.headerSection = "FM_List";
    s.columns = {{40, Qt::AlignCenter}, {120}, {180}};
    s.headerHeight = 20;
    s.rowHeight = 18;
    return s;
}

}  // namespace

// The twenty channels: a fixed list without a count, Add or Delete.
class FmChannelBinding : public ListBinding {
  public:
    FmChannelBinding(CFMView& view, std::function<CDMRDoc*()> getDoc)
        : view_(view), getDoc_(std::move(getDoc)) {}

    int count() override { return kFmChannelCapacity; }
    int capacity() override { return kFmChannelCapacity; }

    std::string cellText(int i, int col) override {
        switch (col) {
            case kFrequency:
                return FmFrequencyText(FmFrequency(image(), i));
            case kName:
                return FmChannelName(image(), i);
            default:
                return {};
        }
    }

    InPlaceEditor* editorFor(int, int col) override {
        switch (col) {
            case kFrequency:
                return view_.form().item<CSpanEdit>(kFrequencyEditor);
            case kName:
                return view_.form().item<CHyEdit>(kNameEditor);
            default:
                return nullptr;
        }
    }

    // A channel without a frequency opens an empty editor.
    std::string editorText(int i, int col) override {
        return col == kFrequency ? FmEditorText(image(), i) : cellText(i, col);
    }

    bool commit(int i, int col, const EditValue& value) override {
        if (col == kFrequency)
            return CommitFmFrequencyText(image(), i, FmEditorText(image(), i), value.text);
        if (col == kName) {
            SetFmChannelName(image(), i, value.text);
            return true;
        }
        return false;
    }

  private:
    ConfigImage& image() const { return getDoc_()->image(); }

    CFMView& view_;
    std::function<CDMRDoc*()> getDoc_;
};

const DialogTemplate kFmTemplate{kFmDialog, "FM Broadcast", 530, 402, kControls};

CFMView::CFMView(DocFn getDoc)
    : CFieldFormView(kFmTemplate, makeControl, getDoc ? getDoc : DocFn(&GetDoc), kGrid) {
    binding_ = std::make_unique<FmChannelBinding>(*this, getDoc ? getDoc : DocFn(&GetDoc));
    list_ = new ListPage(this, fmSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid);
    list_->setBackgroundFocus(grid);
    list_->blockPaste({form_.item(kNameEditor)});
    form_.item<CSpanEdit>(kFrequencyEditor)->setFocusOwner(grid);
    form_.item<CHyEdit>(kNameEditor)->setFocusOwner(grid);
}

CFMView::~CFMView() = default;

void CFMView::OnUpdate() {
    CPageView::OnUpdate();
    fillList(kMode, FmModeEntries(programLangSource()));
    fillList(kStep, FmStepEntries());
    fillList(kCurrent, FmCurrentChannelEntries());
    LoadList();
}

void CFMView::LoadList() {
    list_->LoadList();
    LoadPage();
}

void CFMView::afterShow() {
    list_->FillRows();
}

}  // namespace cw
