#include "pages/contacts/dmr_contact_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "pages/common/list_page_doc.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using Id = CDMRContactView::Id;
using K = ControlKind;

constexpr const char* kCallTypeSection = "DMR_CallType";
constexpr int kNameBytes = 12;
constexpr int kCallIdChars = 8;

// clang-format off
constexpr ControlSpec kControls[] = {
    {Id::kGroup, K::GroupBox, kNoText, 0, {8, 8, 520, 500}, ""},
    {Id::kGrid, K::Custom, kNoText, Id::kGroup, {16, 24, 504, 430}},
    {Id::kNameEdit, K::Custom, kNoText, Id::kGroup, {16, 24, 200, 18}, "", true},
    {Id::kCallTypeList, K::Custom, kNoText, Id::kGroup, {16, 24, 120, 18}, "", true},
    {Id::kCallIdEdit, K::Custom, kNoText, Id::kGroup, {16, 24, 120, 18}, "", true},
    {Id::kAdd, K::Button, 0, Id::kGroup, {16, 466, 100, 28}, "Add"},
    {Id::kDelete, K::Button, 0, Id::kGroup, {126, 466, 100, 28}, "Delete"},
    {Id::kExportCsv, K::Button, 0, Id::kGroup, {310, 466, 100, 28}, "Export CSV"},
    {Id::kImportCsv, K::Button, 0, Id::kGroup, {420, 466, 100, 28}, "Import CSV"},
    {Id::kFocusSink, K::Label, kNoText, 0, {0, 0, 1, 1}, ""},
};
// clang-format on
constexpr DialogTemplate kTemplate{226, "DMR Contacts", 536, 516, kControls};

// The grid and the editors laid over its cells.
ControlFactory ownControls() {
    return controlFactory({
        {Id::kGrid, widget<CGridCtrl>()},
        {Id::kNameEdit, textEdit(kNameBytes)},
        {Id::kCallTypeList, widget<CAddBox>()},
        {Id::kCallIdEdit, digitEdit(charLimit(kCallIdChars))},
    });
}

std::vector<PageId> refreshPages() {
    return {kDmrContactRefreshPages.begin(), kDmrContactRefreshPages.end()};
}

}  // namespace

// The contact list over the list table's DMR contact row. Entry k is grid row k + 1; the
// record it shows is the slot that name index entry k names (recordOf), and every rule works
// on that slot. Add takes the lowest free slot, Delete frees the row's slot (the list's one
// Add and Delete, which re-check the channel contacts).
class DmrContactBinding : public DocListBinding {
  public:
    explicit DmrContactBinding(PageContext& ctx) : DocListBinding(ListId::DmrContacts, ctx) {}

    // The used slots; with none the grid shows no row (the document's count reads 1 then).
    // Reloading is where a damaged index is rebuilt, before any row is used.
    int count() override {
        ensureDmrContactIndexes(doc());
        return usedDmrContactCount(doc());
    }

    std::optional<int> recordOf(int index) override {
        return peekDmrContactSlotOfRow(doc(), index);
    }

    // The row that becomes current is the last one, which need not be the new contact's
    // (rows follow the names).
    std::optional<int> addEntry() override {
        const int n = count();
        if (!DocListBinding::addEntry()) return std::nullopt;
        return n;
    }
    std::optional<int> deleteEntry(int index) override {
        const int n = count();
        const std::optional<int> slot = dmrContactSlotOfRow(doc(), index);
        if (!slot || !DocListBinding::deleteEntry(*slot)) return std::nullopt;
        return index >= n - 1 ? n - 2 : index;
    }
};

// The columns: the number, then name, call type and call ID of the row's slot.
ListPageSpec CDMRContactView::listSpec() {
    const auto slotOf = [this](int row) { return binding_->recordOf(row).value_or(0); };
    const auto callType = [this](int slot) {
        return get(doc().listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType);
    };
    // A commit works on the row's slot after the index is repaired; what it stored re-checks
    // the channel contacts.
    const auto commit = [this](auto rule) {
        return [this, rule](int row, const EditValue& v) {
            const std::optional<int> slot = dmrContactSlotOfRow(doc(), row);
            if (!slot) return false;
            const DmrContactCommit r = rule(*slot, v);
            for (const std::string& key : r.messages)
                ctx().messageBoxKey(this, key.c_str(), {}, MsgButtons::Ok, MsgIcon::Warning);
            if (r.stored) validateChannelContacts(doc());
            return r.stored;
        };
    };
    return {
        .headerSection = "DMRContact_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 200,
                 .text = [this, slotOf](int i) { return doc().GetDmrContactName(slotOf(i)); },
                 .editor = CellEditor::Text,
                 .commit = commit([this](int slot, const EditValue& v) {
                     return commitDmrContactName(doc(), slot, v.text);
                 }),
                 .refresh = refreshPages()},
                {.width = 120,
                 .align = Qt::AlignCenter,
                 .text =
                     [slotOf, callType](int i) {
                         return g_Setting.GetLangItem(kCallTypeSection,
                                                      callType(slotOf(i)) - kDmrCallPrivate);
                     },
                 .editor = CellEditor::List,
                 .items = [](int) { return langItemsUntilEmpty(kCallTypeSection); },
                 .commit = commit([this](int slot, const EditValue& v) {
                     return commitDmrContactCallType(doc(), slot, v.selection);
                 }),
                 .refresh = refreshPages()},
                {.width = 120,
                 .align = Qt::AlignCenter,
                 .text = [this, slotOf](
                             int i) { return std::to_string(doc().GetDmrContactId(slotOf(i))); },
                 // The all-call contact's ID is fixed: its cell is read-only.
                 .look =
                     [this, slotOf](int i, GridCell& cell) {
                         if (dmrContactCallIdEditable(doc(), slotOf(i))) return;
                         cell.background = palette().color(QPalette::Button);
                         cell.readOnly = true;
                     },
                 .editor = CellEditor::Text,
                 .control = form_.item<CHyDigitEdit>(Id::kCallIdEdit),
                 .commit = commit([this](int slot, const EditValue& v) {
                     // The cell's text when editing began: the stored ID, unchanged since.
                     std::string shown = std::to_string(doc().GetDmrContactId(slot));
                     return commitDmrContactCallId(doc(), slot, v.text, shown);
                 }),
                 .refresh = refreshPages()},
            },
        .headerHeight = 20,
        .rowHeight = 18,
        .refreshOnAddDelete = refreshPages(),
        // A name moves its row: every row is refilled after a commit.
        .refillAllOnCommit = true,
    };
}

CDMRContactView::CDMRContactView(PageContext& ctx) : CPageView(ctx, kTemplate, ownControls()) {
    binding_ = std::make_unique<DmrContactBinding>(ctx);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(Id::kGrid);
    list_->attach(grid, form_.item<QPushButton>(Id::kAdd), form_.item<QPushButton>(Id::kDelete));
    list_->setEditor(CellEditor::Text, form_.item<CHyEdit>(Id::kNameEdit));
    list_->setEditor(CellEditor::List, form_.item<CAddBox>(Id::kCallTypeList));
    list_->setRefreshPage(pageRefresh());
    QWidget* sink = form_.item(Id::kFocusSink);
    sink->setFocusPolicy(Qt::ClickFocus);
    list_->setBackgroundFocus(sink);
    form_.item<CHyEdit>(Id::kNameEdit)->setFocusOwner(grid);
    form_.item<CAddBox>(Id::kCallTypeList)->setFocusOwner(grid);
    form_.item<CHyDigitEdit>(Id::kCallIdEdit)->setFocusOwner(grid);

    connect(form_.item<QPushButton>(Id::kExportCsv), &QPushButton::clicked, this,
            &CDMRContactView::OnExportCsv);
    connect(form_.item<QPushButton>(Id::kImportCsv), &QPushButton::clicked, this,
            &CDMRContactView::OnImportCsv);
}

CDMRContactView::~CDMRContactView() = default;

void CDMRContactView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRContactView::LoadList() {
    list_->LoadList();
}

void CDMRContactView::ValidateChannelContacts() {
    validateChannelContacts(doc());
    for (PageId page : kDmrContactRefreshPages) ctx().refreshPage(page);
}

}  // namespace cw
