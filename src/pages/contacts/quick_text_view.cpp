#include "pages/contacts/quick_text_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/common/list_page_doc.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"

namespace cw {

namespace {

using C = CDMRQuickTextView::Control;

constexpr int kKeysPage = 6;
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

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case C::kGrid:
            return new CGridCtrl(host);
        case C::kTextEdit: {
            auto* e = new CHyTextEdit(host);
            e->setTextLimit(kTextBytes);
            return e;
        }
        default:
            return nullptr;
    }
}

}  // namespace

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
                         doc().SetQuickText(i, v.text);
                         return true;
                     },
                 .refresh = {kKeysPage}},
            },
        .fixedNumberColumn = true,
        .headerHeight = 20,
        .rowHeight = 43,
        .refreshOnAddDelete = {kKeysPage},
    };
}

CDMRDoc& CDMRQuickTextView::doc() const {
    return *getDoc_();
}

CHyTextEdit& CDMRQuickTextView::textEdit() const {
    return *form_.item<CHyTextEdit>(kTextEdit);
}

CDMRQuickTextView::CDMRQuickTextView(DocFn getDoc, RefreshFn refresh)
    : CPageView(kQuickTextTemplate, makeControl),
      getDoc_(getDoc ? std::move(getDoc) : DocFn(&GetDoc)),
      refresh_(refresh ? std::move(refresh) : RefreshFn(&RefreshPage)) {
    binding_ = std::make_unique<DocListBinding>(ListId::QuickTexts, getDoc_);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    list_->setRefreshPage(refresh_);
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
