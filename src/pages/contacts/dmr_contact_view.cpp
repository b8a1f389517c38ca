#include "pages/contacts/dmr_contact_view.h"

#include <QPushButton>

#include "image/dmr_contact_rules.h"
#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using Id = CDMRContactView::Id;
using K = ControlKind;

enum Column : int { kName = 1, kCallType = 2, kCallId = 3 };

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

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case Id::kGrid:
            return new CGridCtrl(host);
        case Id::kNameEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        case Id::kCallTypeList:
            return new CAddBox(host);
        case Id::kCallIdEdit: {
            auto* e = new CHyDigitEdit(host);
            e->setMaxLength(kCallIdChars);
            return e;
        }
        default:
            return nullptr;
    }
}

std::vector<int> refreshPages() {
    return {kDmrContactRefreshPages.begin(), kDmrContactRefreshPages.end()};
}

ListPageSpec contactSpec() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ListPageSpec s;
    s.headerSection = "DMRContact_List";
    s.columns = {{40, Qt::AlignCenter},
                 {200, left, false, false, refreshPages()},
                 {120, Qt::AlignCenter, false, false, refreshPages()},
                 {120, Qt::AlignCenter, false, false, refreshPages()}};
    s.headerHeight = 20;
    s.rowHeight = 18;
    s.refreshOnAddDelete = refreshPages();
    // A name moves its row: every row is refilled after a commit.
    s.refillAllOnCommit = true;
    return s;
}

}  // namespace

// The contact list on the list framework. Entry k is grid row k + 1; the record it shows is
// the slot that name index entry k names (recordOf), and every rule works on that slot.
class DmrContactBinding : public ListBinding {
  public:
    explicit DmrContactBinding(CDMRContactView& view) : view_(view) {}

    // The used slots; with none the grid shows no row (the document's count reads 1 then).
    // Reloading is where a damaged index is rebuilt, before any row is used.
    int count() override {
        ensureDmrContactIndexes(doc());
        return usedDmrContactCount(doc());
    }
    int capacity() override { return kDmrContactCapacity; }

    std::optional<int> recordOf(int index) override {
        return peekDmrContactSlotOfRow(doc(), index);
    }

    std::string cellText(int index, int col) override {
        const std::optional<int> slot = recordOf(index);
        if (!slot) return {};
        switch (col) {
            case kName:
                return doc().GetDmrContactName(*slot);
            case kCallType:
                return g_Setting.GetLangItem(kCallTypeSection, callType(*slot) - kDmrCallPrivate);
            case kCallId:
                return std::to_string(doc().GetDmrContactId(*slot));
            default:
                return {};
        }
    }

    void cellLook(int index, int col, GridCell& cell) override {
        const std::optional<int> slot = recordOf(index);
        if (col != kCallId || !slot || callType(*slot) != kDmrCallAll) return;
        cell.background = view_.palette().color(QPalette::Button);
        cell.readOnly = true;
    }

    InPlaceEditor* editorFor(int index, int col) override {
        const std::optional<int> slot = recordOf(index);
        if (!slot) return nullptr;
        switch (col) {
            case kName:
                return view_.form().item<CHyEdit>(Id::kNameEdit);
            case kCallType: {
                auto* box = view_.form().item<CAddBox>(Id::kCallTypeList);
                box->clear();
                for (int n = 0;; ++n) {
                    const std::string text = g_Setting.GetLangItem(kCallTypeSection, n);
                    if (text.empty()) break;
                    box->addItemBytes(text);
                }
                return box;
            }
            case kCallId:
                if (!dmrContactCallIdEditable(doc(), *slot)) return nullptr;
                shownId_ = cellText(index, col);
                return view_.form().item<CHyDigitEdit>(Id::kCallIdEdit);
            default:
                return nullptr;
        }
    }

    bool commit(int index, int col, const EditValue& value) override {
        const std::optional<int> slot = dmrContactSlotOfRow(doc(), index);
        if (!slot) return false;
        DmrContactCommit r;
        switch (col) {
            case kName:
                r = commitDmrContactName(doc(), *slot, value.text);
                break;
            case kCallType:
                r = commitDmrContactCallType(doc(), *slot, value.selection);
                break;
            case kCallId:
                r = commitDmrContactCallId(doc(), *slot, value.text, shownId_);
                break;
            default:
                return false;
        }
        for (const std::string& key : r.messages) MessageBoxKey(&view_, key.c_str());
        if (r.stored) validateChannelContacts(doc());
        return r.stored;
    }

    // Add: the lowest free slot; the row that becomes current is the last one, which need
    // not be the new contact's (rows follow the names).
    int addEntry(int index) override {
        if (addDmrContact(doc())) validateChannelContacts(doc());
        return index;
    }
    // Delete frees the row's slot; the repairs run inside with the list's marker set.
    void removeEntry(int index, int) override {
        if (const std::optional<int> slot = dmrContactSlotOfRow(doc(), index))
            deleteDmrContact(doc(), *slot);
    }
    void fixReferences() override { validateChannelContacts(doc()); }

  private:
    CDMRDoc& doc() const { return view_.doc(); }
    int callType(int slot) const {
        return doc().listRecord(ListId::DmrContacts, slot)[DmrContactRecord::CallType];
    }

    CDMRContactView& view_;
    std::string shownId_;  // the call ID cell's text when its editing began
};

CDMRContactView::CDMRContactView(Links links)
    : CPageView(kTemplate, makeControl), links_(std::move(links)) {
    if (!links_.getDoc) links_.getDoc = [] { return GetDoc(); };
    if (!links_.refresh) links_.refresh = [](int page) { RefreshPage(page); };
    if (!links_.updateAllViews) links_.updateAllViews = [] { UpdateAllViews(); };

    binding_ = std::make_unique<DmrContactBinding>(*this);
    list_ = new ListPage(this, contactSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(Id::kGrid);
    list_->attach(grid, form_.item<QPushButton>(Id::kAdd), form_.item<QPushButton>(Id::kDelete));
    list_->setRefreshPage(links_.refresh);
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

CDMRContactView::~CDMRContactView() {
    // A page closed during an import: the worker is stopped and joined, nothing applied.
    if (importRunning()) {
        import_.cancel();
        endImportUi();
    }
}

CDMRDoc& CDMRContactView::doc() const {
    return *links_.getDoc();
}

void CDMRContactView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CDMRContactView::LoadList() {
    list_->LoadList();
}

void CDMRContactView::ValidateChannelContacts() {
    validateChannelContacts(doc());
    for (int page : kDmrContactRefreshPages) links_.refresh(page);
}

}  // namespace cw
