/*
 * Provides the roaming channel list page: a grid of the roaming channels with Add and Delete. The
 * name, the receive and transmit frequency, the colour code and the time slot operation are edited
 * in place. The template lays the three editors over the grid's first cell. ListPage picks the
 * editor a column names and calls that column's commit, which writes straight into the image
 * through the roam and list-name rules. Names, Add and Delete also refresh the roaming zone page.
 * A reload or an update of all views rebuilds the grid from the document.
 */
#include "pages/channels/roam_ch_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/common/list_page_doc.h"
#include "rules/channels/roam_rules.h"
#include "rules/common/list_name_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using enum CRoamChView::Id;

// The name editor's limit in bytes.
constexpr int kNameBytes = 16;
// Colour codes 0 to 15, one list item each.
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

// The grid and the editors laid over its cells.
ControlFactory ownControls() {
    // Maps the four Custom template rows to their widgets; the group box and buttons are made from
    // their template kinds.
    return controlFactory({
        {kGrid, widget<CGridCtrl>()},
        {kNameEdit, textEdit(kNameBytes)},
        {kFreqEdit, widget<CFreqEdit>()},
        {kListEdit, widget<CAddBox>()},
    });
}

}  // namespace

// The columns: the number, then name, receive and transmit frequency, colour code and time
// slot operation.
ListPageSpec CRoamChView::listSpec() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Builds the commit of a list column that stores into one field of record i. The selection is
    // handed to setRoamChannelNibble as it is. The commit reports success only for a selection of
    // 0 or more.
    const auto nibble = [this](BitField field) {
        return [this, field](int i, const EditValue& v) {
            setRoamChannelNibble(doc(), i, field, v.selection);
            return v.selection >= 0;
        };
    };
    // Reads one bit field of roaming channel i's raw record as an int for the two list columns.
    const auto fieldOf = [this](int i, BitField field) {
        return static_cast<int>(bits(doc().listRecord(ListId::RoamChannels, i), field));
    };
    return {
        .headerSection = "RoamCh_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 130,
                 .align = left,
                 .text = [this](int i) { return doc().GetRoamChannelName(i); },
                 .editor = CellEditor::Text,
                 .commit =
                     [this](int i, const EditValue& v) {
                         // Only a stored name counts as committed; any other result of the
                         // unique-name rule makes the commit report failure.
                         return commitListName(doc(), ListId::RoamChannels, i, v.text) ==
                                ListNameCommit::Stored;
                     },
                 .uniqueName = true,
                 .refresh = {PageId::RoamZones}},
                {.width = 100,
                 .align = left,
                 .text = [this](int i) { return doc().GetRoamChannelFreqText(i, 1); },
                 .editor = CellEditor::Freq,
                 .commit = [this](int i,
                                  const EditValue& v) { return commitFreq(i, true, v.text); }},
                {.width = 100,
                 .align = left,
                 .text = [this](int i) { return doc().GetRoamChannelFreqText(i, 0); },
                 .editor = CellEditor::Freq,
                 .commit = [this](int i,
                                  const EditValue& v) { return commitFreq(i, false, v.text); }},
                {.width = 90,
                 .align = left,
                 .text =
                     [fieldOf](int i) {
                         // The colour code shows as its plain number, which equals the item index
                         // 0 to 15 that the commit stores.
                         return std::to_string(fieldOf(i, RoamChannelRecord::ColorCode));
                     },
                 .editor = CellEditor::List,
                 .items =
                     [](int) {
                         std::vector<std::string> codes;
                         // Built on each call: the items "0" to "15".
                         for (int k = 0; k < kColorCodes; ++k) codes.push_back(std::to_string(k));
                         return codes;
                     },
                 .commit = nibble(RoamChannelRecord::ColorCode)},
                {.width = 90,
                 .align = left,
                 .text =
                     [fieldOf](int i) {
                         // The stored value picks the language item of that index. The item list
                         // stops at the first empty text, so the number of operations comes from
                         // the language data.
                         return g_Setting.GetLangItem("DCh_SlotOperation",
                                                      fieldOf(i, RoamChannelRecord::SlotOperation));
                     },
                 .editor = CellEditor::List,
                 .items = [](int) { return langItemsUntilEmpty("DCh_SlotOperation"); },
                 .commit = nibble(RoamChannelRecord::SlotOperation)},
            },
        .headerHeight = 23,
        .rowHeight = 23,
        .refreshOnAddDelete = {PageId::RoamZones},
    };
}

// Only Stored counts as a commit. Equal receive and transmit frequencies also bring up a warning,
// and any other refusal fails without a message.
bool CRoamChView::commitFreq(int i, bool receive, std::string_view text) {
    const FreqCommit r = commitRoamChannelFreq(doc(), i, receive, text);
    if (r == FreqCommit::SameAsOther)
        ctx().messageBoxKey(this, "IDS_RxTxFrequencyCannotSame", {}, MsgButtons::Ok,
                            MsgIcon::Warning);
    return r == FreqCommit::Stored;
}

CRoamChView::CRoamChView(PageContext& ctx) : CPageView(ctx, kRoamChTemplate, ownControls()) {
    // The binding is made before the ListPage, which is given a reference to it, and it lives as
    // long as the view.
    binding_ = std::make_unique<DocListBinding>(ListId::RoamChannels, ctx);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    // There is one editor per editor kind, and each column's editor field picks which one is laid
    // on its cell.
    list_->setEditor(CellEditor::Text, form_.item<CHyEdit>(kNameEdit));
    list_->setEditor(CellEditor::Freq, form_.item<CFreqEdit>(kFreqEdit));
    list_->setEditor(CellEditor::List, form_.item<CAddBox>(kListEdit));
    list_->setRefreshPage(pageRefresh());
    list_->setBackgroundFocus(form_.item(kGroup));
    // Click-only focus lets the frame take the background focus without joining the tab order.
    form_.item(kGroup)->setFocusPolicy(Qt::ClickFocus);
    // Enter and Escape in an editor hand the focus to the grid.
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
    // Enter and Escape in each editor hand the focus back to the grid, so the grid's keys work
    // again after an edit.
    form_.item<CFreqEdit>(kFreqEdit)->setFocusOwner(grid);
    form_.item<CAddBox>(kListEdit)->setFocusOwner(grid);
}

CRoamChView::~CRoamChView() = default;

void CRoamChView::OnUpdate() {
    CPageView::OnUpdate();
    // The base update runs first, then the grid is rebuilt from the document.
    LoadList();
}

void CRoamChView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
