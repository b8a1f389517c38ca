/*
 * Builds the quick-text page: a ListPage over the document's quick-text list, through a
 * DocListBinding, drives a grid with a fixed number column and one word-wrapped text column. The
 * binding must exist before the ListPage is made, since the page is handed a reference to it.
 * Edits reach the document through the text column's commit. Each commit, Add or Delete asks for
 * the one-touch page to be refreshed through the refresh hook set in the constructor. OnUpdate
 * re-reads the whole grid from the document.
 */
#include "pages/contacts/quick_text_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/common/list_page_doc.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"

namespace cw {

namespace {

using C = CDMRQuickTextView::Control;

// The editor's byte limit is taken from the stored record's field width, so the two cannot drift
// apart.
constexpr int kTextBytes = static_cast<int>(QuickTextRecord::Text.width);

using K = ControlKind;

// clang-format off
constexpr ControlSpec kQuickTextControls[] = {
    {C::kGrid, K::Custom, kNoText, 0, {8, 8, 750, 400}},
    {C::kAdd, K::Button, 0, 0, {8, 420, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, 0, {120, 420, 100, 28}, "Delete"},
    {C::kTextEdit, K::Custom, kNoText, 0, {48, 28, 685, 43}, "", true},
    {C::kFocusSink, K::Label, kNoText, 0, {0, 0, 1, 1}, ""},
};
// clang-format on
constexpr DialogTemplate kQuickTextTemplate{228, "Quick Text", 766, 460, kQuickTextControls};

// The grid and the text editor laid over its cells.
ControlFactory ownControls() {
    return controlFactory({
        {C::kGrid, widget<CGridCtrl>()},
        {C::kTextEdit,
         [](QWidget* host) -> QWidget* {
             // A multi-line editor, built by hand instead of with textEdit(), because the text
             // column wraps over a 43-pixel row.
             auto* e = new CHyTextEdit(host);
             e->setTextLimit(kTextBytes);
             return e;
         }},
    });
}

}  // namespace

// The columns capture `this` and reach the document through doc() each time they run, not once
// when the spec is built.
ListPageSpec CDMRQuickTextView::listSpec() {
    return {
        .headerSection = "DMRQuickText_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 685,
                 .align = Qt::AlignLeft | Qt::AlignTop,
                 .wrap = true,
                 .text = [this](int i) { return doc().GetQuickText(i); },
                 .editor = CellEditor::Text,
                 .control = &textEdit(),
                 // Texts need not be unique; an empty one takes its default.
                 .commit =
                     [this](int i, const EditValue& v) {
                         // Every text is accepted; the commit never rejects, so the cell always
                         // keeps the edit.
                         doc().SetQuickText(i, v.text);
                         return true;
                     },
                 .refresh = {PageId::OneTouch}},
            },
        .fixedNumberColumn = true,
        .headerHeight = 20,
        .rowHeight = 43,
        .refreshOnAddDelete = {PageId::OneTouch},
    };
}

CHyTextEdit& CDMRQuickTextView::textEdit() const {
    return *form_.item<CHyTextEdit>(kTextEdit);
}

CDMRQuickTextView::CDMRQuickTextView(PageContext& ctx)
    : CPageView(ctx, kQuickTextTemplate, ownControls()) {
    binding_ = std::make_unique<DocListBinding>(ListId::QuickTexts, ctx);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    // Without this hook the refresh lists in the spec would have no page to reach.
    list_->setRefreshPage(pageRefresh());
    // A click on the grid's background moves the focus to the 1×1 sink label, out of any open
    // editor.
    list_->setBackgroundFocus(form_.item(kFocusSink));
    form_.item(kFocusSink)->setFocusPolicy(Qt::ClickFocus);
    textEdit().setFocusOwner(grid);
}

CDMRQuickTextView::~CDMRQuickTextView() = default;

void CDMRQuickTextView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRQuickTextView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
