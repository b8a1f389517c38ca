/*
 * Builds the 2-tone list page as a grid of entries whose columns read and write the document
 * through the two-tone rule functions. One shared format/system list and one tone editor are laid
 * over whichever cell is being edited. The constructor lets the base page create its fixed
 * controls, then binds a TwoToneListBinding together with the column spec from listSpec. Each
 * column commit reads the stored value, calls the setter and reports a change only when the stored
 * value now differs. The binding decides per row whether tone B gets an editor, and the tone B
 * look greys the cell whenever it does not.
 */
#include "pages/signalling/two_tone_list_view.h"

#include <QApplication>
#include <QPalette>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "pages/common/list_page_doc.h"
#include "rules/signalling/two_tone_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_span.h"

namespace cw {

namespace {

using V = C2TListView;
using K = ControlKind;

// Passed to the base page as nameBytes for the in-place name editor.
constexpr int kNameBytes = 16;
// Language section read both for the format cell's text and, item by item up to the first empty
// one, for the format list's choices, so the shown text and the selection index follow the same
// order.
constexpr const char* kFormatSection = "2TListEncodeFormat";

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kBackground, K::Label, kNoText, 0, {8, 8, 10, 10}, "", true},
    {V::kGrid, K::Custom, kNoText, 0, {8, 8, 574, 420}},
    {V::kNameEdit, K::Custom, kNoText, 0, {8, 8, 125, 20}, "", true},
    {V::kCellList, K::Custom, kNoText, 0, {8, 8, 125, 20}, "", true},
    {V::kToneEdit, K::Custom, kNoText, 0, {8, 8, 100, 20}, "", true},
    {V::kAdd, K::Button, 0, 0, {8, 440, 100, 28}, "Add"},
    {V::kDelete, K::Button, 0, 0, {122, 440, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kTemplate{239, "2-Tone List", 590, 476, kControls};

// The format list and the tone editor laid over the grid's cells.
ControlFactory ownControls() {
    // The format and system columns share this one CAddBox list; both tone columns share this one
    // span edit, limited to kTwoToneToneTextLimit bytes.
    return controlFactory({
        {V::kCellList, widget<CAddBox>()},
        {V::kToneEdit, spanEdit(twoToneToneSpan(), byteLimit(kTwoToneToneTextLimit))},
    });
}

// The list's one Add and Delete (its row: the defaults, the one-touch calls' renumbering);
// tone B opens no editor while the entry sends tone A alone.
class TwoToneListBinding : public DocListBinding {
  public:
    // Keeps the page's tone editor so tone B can reuse the same control that the tone A column
    // names in its spec.
    TwoToneListBinding(PageContext& ctx, CSpanEdit* toneEdit)
        : DocListBinding(ListId::TwoToneList, ctx), toneEdit_(toneEdit) {}

    // Returns the tone editor only for the tone B column of a row whose format allows tone B;
    // every other column, and a tone B cell of a tone-A-only entry, gets nullptr here.
    InPlaceEditor* editorFor(int index, int col) override {
        if (col != V::kToneBColumn || !twoToneListToneBEditable(doc(), index)) return nullptr;
        return toneEdit_;
    }

  private:
    CSpanEdit* toneEdit_;
};

}  // namespace

// Shared by both tone columns, with toneB choosing the tone. The text is turned into tenths by
// spanStepTenths over the tone span, and the stored tone is read back afterwards, so true means
// the stored tone really changed; text the setter leaves without effect returns false.
bool C2TListView::commitTone(int index, bool toneB, const EditValue& v) {
    const int before = twoToneListTone(doc(), index, toneB);
    setTwoToneListTone(doc(), index, toneB, spanStepTenths(twoToneToneSpan(), v.text, 0));
    return twoToneListTone(doc(), index, toneB) != before;
}

// form_ items are looked up here, so listSpec may only run after the base constructor has created
// the controls from kControls and ownControls().
ListPageSpec C2TListView::listSpec() {
    auto* toneEdit = form_.item<CSpanEdit>(kToneEdit);
    auto* cellList = form_.item<CAddBox>(kCellList);
    return {
        .headerSection = "2TList_List",
        .columns =
            {
                numberColumn(),
                nameColumn(ListId::TwoToneList,
                           {.uniqueName = true, .refresh = {PageId::OneTouch}}),
                {.width = 60,
                 .text =
                     [this](int i) {
                         // The stored format is used directly as an index into the kFormatSection
                         // items, the same order the list's selection uses in commit.
                         return g_Setting.GetLangItem(kFormatSection, twoToneListFormat(doc(), i));
                     },
                 .editor = CellEditor::List,
                 .control = cellList,
                 .items = [](int) { return langItemsUntilEmpty(kFormatSection); },
                 .commit =
                     [this](int i, const EditValue& v) {
                         const int before = twoToneListFormat(doc(), i);
                         // The list's selection index is stored as the format; comparing with the
                         // value read before means a selection the setter does not take reports no
                         // change.
                         setTwoToneListFormat(doc(), i, v.selection);
                         return twoToneListFormat(doc(), i) != before;
                     }},
                {.width = 125,
                 .text = [this](int i) { return twoToneListSystemText(doc(), i); },
                 .editor = CellEditor::List,
                 .control = cellList,
                 // Only the systems that exist.
                 .items =
                     [this](int) {
                         // Choices are the system names in list order, so the selection index in
                         // commit is the system's index; with a count of 0 the list is empty.
                         std::vector<std::string> names;
                         const int n = doc().listCount(ListId::TwoToneSystems);
                         for (int k = 0; k < n; ++k) names.push_back(doc().GetTwoToneSystemName(k));
                         return names;
                     },
                 .commit =
                     [this](int i, const EditValue& v) {
                         const int before = twoToneListSystem(doc(), i);
                         setTwoToneListSystem(doc(), i, v.selection);
                         return twoToneListSystem(doc(), i) != before;
                     }},
                {.width = 100,
                 .text = [this](int i) { return tenthsText(twoToneListTone(doc(), i, false)); },
                 .editor = CellEditor::Text,
                 .control = toneEdit,
                 .commit = [this](int i, const EditValue& v) { return commitTone(i, false, v); }},
                // The editor comes from the binding: none while the format sends tone A alone.
                {.width = 100,
                 .text = [this](int i) { return tenthsText(twoToneListTone(doc(), i, true)); },
                 .look =
                     [this](int i, GridCell& cell) {
                         // Editable rows keep the grid's default look; the others become read-only
                         // with the palette's button background and disabled text colour, matching
                         // the binding's refusal to open an editor there.
                         if (twoToneListToneBEditable(doc(), i)) return;
                         cell.readOnly = true;
                         cell.background = QApplication::palette().color(QPalette::Button);
                         cell.foreground =
                             QApplication::palette().color(QPalette::Disabled, QPalette::Text);
                     },
                 .commit = [this](int i, const EditValue& v) { return commitTone(i, true, v); }},
            },
        .headerHeight = 36,
        .rowHeight = 20,
        .headerWrap = true,
        .refreshOnAddDelete = {PageId::OneTouch},
    };
}

// The base page creates the template's controls and the two own controls before the body runs;
// bindList then receives the binding and the spec built from those controls.
C2TListView::C2TListView(PageContext& ctx)
    : CListPageView(ctx, kTemplate,
                    {.background = kBackground,
                     .grid = kGrid,
                     .nameEdit = kNameEdit,
                     .nameBytes = kNameBytes,
                     .add = kAdd,
                     .del = kDelete},
                    ownControls()) {
    bindList(std::make_unique<TwoToneListBinding>(ctx, form_.item<CSpanEdit>(kToneEdit)),
             listSpec());
}

C2TListView::~C2TListView() = default;

}  // namespace cw
