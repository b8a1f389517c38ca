// The FM broadcast page: its form (template 298), the binding of its fixed channel grid, the
// set-up and the reload.

#include "pages/settings/fm_view.h"

#include <QComboBox>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "rules/settings/fm_rules.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "rules/settings/settings_fields.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

using K = ControlKind;
using namespace fm;
// Column 0 is the leading column with no text or editor; frequency and name follow it.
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

// The grid and the editors laid over its cells; the frequency edit wraps round its range.
ControlFactory ownControls() {
    // The in-place frequency editor spans 0 to kMaxKhz in steps of 1 and wraps past either end.
    SpanSettings frequency;
    frequency.m_nKind = kSpanMs;
    frequency.m_nMin = 0;
    frequency.m_nMax = kMaxKhz;
    frequency.m_nStep = 1;
    frequency.m_bWrap = 1;
    return controlFactory({
        {kGrid, widget<CGridCtrl>()},
        {kFrequencyEditor, spanEdit(frequency, charLimit(kFrequencyChars))},
        {kNameEditor, textEdit(kNameBytes)},
    });
}

}  // namespace

// The twenty channels: a fixed list without a count, Add or Delete. The cells and commits
// are the columns' (fmSpec); the binding answers what the frequency editor opens with.
class FmChannelBinding : public ListBinding {
  public:
    explicit FmChannelBinding(PageContext& ctx) : ctx_(ctx) {}

    // Count and capacity are the same fixed total, so the grid always shows every channel and
    // never grows or shrinks.
    int count() override { return kFmChannelCapacity; }
    int capacity() override { return kFmChannelCapacity; }
    // A channel without a frequency opens an empty editor.
    std::string editorText(int i, int col) override {
        // Only the frequency column opens with its own text; every other column keeps the base
        // behaviour.
        return col == kFrequency ? FmEditorText(image(), i) : ListBinding::editorText(i, col);
    }
    // Returning no index refuses the action, so rows can never be added or deleted.
    std::optional<int> addEntry() override { return std::nullopt; }
    std::optional<int> deleteEntry(int) override { return std::nullopt; }

    ConfigImage& image() const { return ctx_.doc().image(); }

  private:
    PageContext& ctx_;
};

namespace {

ListPageSpec fmSpec(FmChannelBinding& b) {
    ListPageSpec s;
    s.headerSection = "FM_List";
    s.columns = {
        {.width = 40, .align = Qt::AlignCenter},
        {.width = 120,
         .text = [&b](int i) { return FmFrequencyText(FmFrequency(b.image(), i)); },
         .editor = CellEditor::Freq,
         .commit =
             [&b](int i, const EditValue& v) {
                 // The rule gets both the text the editor opened with and the typed text, and its
                 // boolean result becomes the column's commit result.
                 return CommitFmFrequencyText(b.image(), i, FmEditorText(b.image(), i), v.text);
             }},
        {.width = 180,
         .text = [&b](int i) { return FmChannelName(b.image(), i); },
         .editor = CellEditor::Text,
         .commit =
             [&b](int i, const EditValue& v) {
                 // A name commit always reports success.
                 SetFmChannelName(b.image(), i, v.text);
                 return true;
             }},
    };
    s.headerHeight = 20;
    s.rowHeight = 18;
    return s;
}

}  // namespace

const DialogTemplate kFmTemplate{kFmDialog, "FM Broadcast", 530, 402, kControls};

// kGrid is the background-focus control, so a click on the page background focuses the grid.
CFMView::CFMView(PageContext& ctx) : CFieldFormView(kFmTemplate, ownControls(), ctx, kGrid) {
    // The binding must exist before fmSpec runs, because the column lambdas capture it by
    // reference; binding_ keeps it alive for the page's lifetime.
    binding_ = std::make_unique<FmChannelBinding>(ctx);
    list_ = new ListPage(this, fmSpec(*binding_), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid);
    list_->setEditor(CellEditor::Freq, form_.item<CSpanEdit>(kFrequencyEditor));
    list_->setEditor(CellEditor::Text, form_.item<CHyEdit>(kNameEditor));
    list_->setBackgroundFocus(grid);
    // Paste is blocked in the name editor.
    list_->blockPaste({form_.item(kNameEditor)});
    // Both editors name the grid as their focus owner.
    form_.item<CSpanEdit>(kFrequencyEditor)->setFocusOwner(grid);
    form_.item<CHyEdit>(kNameEditor)->setFocusOwner(grid);
}

CFMView::~CFMView() = default;

void CFMView::OnUpdate() {
    CPageView::OnUpdate();
    // The three lists get their entries before LoadList, so the positions the reload selects
    // already exist.
    fillList(kMode, FmModeEntries(programLangSource()));
    fillList(kStep, FmStepEntries());
    fillList(kCurrent, FmCurrentChannelEntries());
    LoadList();
}

void CFMView::LoadList() {
    list_->LoadList();
    // The grid is rebuilt first, and then LoadPage shows the fields; afterShow then refills the
    // rows.
    LoadPage();
}

// This runs at the end of every LoadPage, including the reload after a field commit, so the grid
// rows always follow the image.
void CFMView::afterShow() {
    list_->FillRows();
}

}  // namespace cw
