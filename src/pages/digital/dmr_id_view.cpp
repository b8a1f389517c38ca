#include "pages/digital/dmr_id_view.h"

#include <QPushButton>
#include <string>

#include "image/dmr_doc.h"
#include "image/dmr_id_rules.h"
#include "pages/common/list_page_doc.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "shell/page_table.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_line.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using C = CDMRIDView::Control;

constexpr int kIdChars = 8;
constexpr int kNameBytes = 12;

// The ID editor: typed characters are digits only; the clipboard keys work.
class DmrIdEdit : public CLineEditBase {
  public:
    using CLineEditBase::CLineEditBase;

  protected:
    bool acceptsChar(char32_t c) const override { return c < 0x20 || (c >= '0' && c <= '9'); }
};

using K = ControlKind;

// clang-format off
constexpr ControlSpec kDmrIdControls[] = {
    {C::kGroup, K::GroupBox, kNoText, 0, {8, 8, 380, 452}, ""},
    {C::kGrid, K::Custom, kNoText, C::kGroup, {16, 24, 364, 384}},
    {C::kIdEdit, K::Custom, kNoText, C::kGroup, {16, 24, 100, 18}, "", true},
    {C::kNameEdit, K::Custom, kNoText, C::kGroup, {16, 24, 200, 18}, "", true},
    {C::kAdd, K::Button, 0, C::kGroup, {16, 420, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, C::kGroup, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kDmrIdTemplate{296, "DMR ID", 396, 468, kDmrIdControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case C::kGrid:
            return new CGridCtrl(host);
        case C::kIdEdit: {
            auto* e = new DmrIdEdit(host);
            e->setTextLimit(kIdChars);
            return e;
        }
        case C::kNameEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// The columns: the number, then the ID and the name.
ListPageSpec CDMRIDView::listSpec() {
    // Shows a refused commit's message; true when there was none.
    const auto shown = [this](const char* message) {
        if (message) ctx().messageBoxKey(this, message);
        return message == nullptr;
    };
    return {
        .headerSection = "DMRID_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 100,
                 .align = Qt::AlignCenter,
                 .text = [this](int i) { return std::to_string(dmrIdValue(doc(), i)); },
                 .editor = CellEditor::Text,
                 .control = form_.item<CLineEditBase>(C::kIdEdit),
                 // An empty text changes nothing.
                 .commit =
                     [this, shown](int i, const EditValue& v) {
                         return shown(commitDmrId(doc(), i, v.text)) && !v.text.empty();
                     }},
                {.width = 200,
                 .text = [this](int i) { return doc().GetDmrIdName(i); },
                 .editor = CellEditor::Text,
                 .control = form_.item<CHyEdit>(C::kNameEdit),
                 .commit =
                     [this, shown](int i, const EditValue& v) {
                         return shown(commitDmrIdName(doc(), i, v.text));
                     },
                 .refresh = {PageId::ChannelEditor}},
            },
        .headerHeight = 36,
        .refreshOnAddDelete = {PageId::ChannelEditor},
    };
}

CDMRIDView::CDMRIDView(PageContext& ctx) : CPageView(ctx, kDmrIdTemplate, makeControl) {
    binding_ = std::make_unique<DocListBinding>(ListId::DmrIds, ctx);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    list_->setRefreshPage(pageRefresh());
    list_->setBackgroundFocus(form_.item(kGroup));
    form_.item(kGroup)->setFocusPolicy(Qt::ClickFocus);
    // Only the name editor is protected against pasting.
    list_->blockPaste({form_.item(kNameEdit)});
    form_.item<CLineEditBase>(kIdEdit)->setFocusOwner(grid);
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
}

CDMRIDView::~CDMRIDView() = default;

void CDMRIDView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRIDView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
