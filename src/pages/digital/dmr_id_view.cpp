/*
 * Sets up the DMR ID page on the shared list page base: the base's grid, name edit and buttons
 * plus a digits-only ID edit made by makeIdEdit. The constructor binds the DmrIds list with a
 * number column, a numeric ID column and a name column, each commit going through the rule
 * functions. The channel editor is named for refresh after a name commit and after Add or Delete,
 * and pasting is blocked on the name editor only.
 */
#include "pages/digital/dmr_id_view.h"

#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "rules/digital/dmr_id_rules.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_line.h"

namespace cw {

namespace {

using C = CDMRIDView::Control;

// The ID editor's character limit; the name editor's limit is in bytes.
constexpr int kIdChars = 8;
constexpr int kNameBytes = 12;

// The ID editor: typed characters are digits only; the clipboard keys work.
class DmrIdEdit : public CLineEditBase {
  public:
    using CLineEditBase::CLineEditBase;

  protected:
    // Characters below 0x20 are control codes, which the clipboard shortcuts such as Ctrl+V
    // produce, so letting them through keeps copy and paste working while printable input stays
    // digits only.
    bool acceptsChar(char32_t c) const override { return c < 0x20 || (c >= '0' && c <= '9'); }
};

using K = ControlKind;

// clang-format off
constexpr ControlSpec kDmrIdControls[] = {
    {C::kFrame, K::GroupBox, kNoText, 0, {8, 8, 380, 452}, ""},
    {C::kGrid, K::Custom, kNoText, C::kFrame, {16, 24, 364, 384}},
    {C::kIdEdit, K::Custom, kNoText, C::kFrame, {16, 24, 100, 18}, "", true},
    {C::kNameEdit, K::Custom, kNoText, C::kFrame, {16, 24, 200, 18}, "", true},
    {C::kAdd, K::Button, 0, C::kFrame, {16, 420, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, C::kFrame, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kDmrIdTemplate{296, "DMR ID", 396, 468, kDmrIdControls};

QWidget* makeIdEdit(const ControlSpec& c, QWidget* host) {
    // This maker is asked for every custom control; returning null for any other id leaves that
    // control to the base.
    if (c.id != C::kIdEdit) return nullptr;
    auto* e = new DmrIdEdit(host);
    e->setTextLimit(kIdChars);
    return e;
}

}  // namespace

// The columns: the number, then the ID and the name.
CDMRIDView::CDMRIDView(PageContext& ctx)
    : CListPageView(ctx, kDmrIdTemplate, namedListControls<CDMRIDView>(kNameBytes), makeIdEdit) {
    bindList(ListId::DmrIds,
             {
                 .headerSection = "DMRID_List",
                 .columns =
                     {
                         numberColumn(),
                         numberEditColumn(
                             100, kIdEdit,
                             [this](int i) { return static_cast<int>(dmrIdValue(doc(), i)); },
                             commitDmrId),
                         nameColumn(ListId::DmrIds, {.width = 200,
                                                     .store = commitDmrIdName,
                                                     .refresh = {PageId::ChannelEditor}}),
                     },
                 .headerHeight = 36,
                 .refreshOnAddDelete = {PageId::ChannelEditor},
             });
    // Only the name editor is protected against pasting.
    list().blockPaste({form_.item(kNameEdit)});
}

CDMRIDView::~CDMRIDView() = default;

}  // namespace cw
