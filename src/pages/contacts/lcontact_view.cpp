#include "pages/contacts/lcontact_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/local_contact_rules.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using Id = CLContactView::Id;
using K = ControlKind;

enum Column : int {
    kName = 1,
    kCallType = 2,
    kCallId = 3,
    kCallAlert = 4,
    kColumn5 = 5,
    kFirstText = 6,
    kLastText = 9,
};

constexpr int kNameBytes = 16;
constexpr int kShortTextBytes = 8;  // the call ID and the column-5 text
constexpr int kTextBytes = 16;

// clang-format off
constexpr ControlSpec kControls[] = {
    {Id::kLabel, K::Label, 0, 0, {8, 8, 400, 20}, "Local contacts"},
    {Id::kGrid, K::Custom, kNoText, 0, {8, 32, 1164, 540}},
    {Id::kNameEdit, K::Custom, kNoText, 0, {8, 32, 120, 23}, "", true},
    {Id::kComboList, K::Custom, kNoText, 0, {8, 32, 120, 23}, "", true},
    {Id::kCallIdEdit, K::Custom, kNoText, 0, {8, 32, 96, 23}, "", true},
    {Id::kColumn5Edit, K::Custom, kNoText, 0, {8, 32, 120, 23}, "", true},
    {Id::kTextEdit, K::Custom, kNoText, 0, {8, 32, 120, 23}, "", true},
    {Id::kFirstPage, K::Button, 0, 0, {8, 582, 40, 28}, "|<"},
    {Id::kPrevPage, K::Button, 0, 0, {52, 582, 40, 28}, "<"},
    {Id::kPageNumber, K::Edit, kNoText, 0, {100, 584, 64, 24}},
    {Id::kPageCount, K::Label, kNoText, 0, {168, 584, 80, 24}, ""},
    {Id::kNextPage, K::Button, 0, 0, {252, 582, 40, 28}, ">"},
    {Id::kLastPage, K::Button, 0, 0, {296, 582, 40, 28}, ">|"},
    {Id::kAdd, K::Button, 0, 0, {632, 582, 120, 28}, "Add"},
    {Id::kDelete, K::Button, 0, 0, {762, 582, 120, 28}, "Delete"},
    {Id::kExportCsv, K::Button, 0, 0, {922, 582, 120, 28}, "Export CSV"},
    {Id::kImportCsv, K::Button, 0, 0, {1052, 582, 120, 28}, "Import CSV"},
};
// clang-format on
constexpr DialogTemplate kTemplate{229, "Local Contacts", 1180, 620, kControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    const auto edit = [host](int bytes) {
        auto* e = new CHyEdit(host);
        e->setTextLimit(bytes);
        return e;
    };
    switch (c.id) {
        case Id::kGrid:
            return new CGridCtrl(host);
        case Id::kNameEdit:
            return edit(kNameBytes);
        case Id::kComboList:
            return new CAddBox(host);
        case Id::kCallIdEdit:
        case Id::kColumn5Edit:
            return edit(kShortTextBytes);
        case Id::kTextEdit:
            return edit(kTextBytes);
        default:
            return nullptr;
    }
}

}  // namespace

// The list on the list framework: the rows are a window over the list (page * 50 + row), and
// every rule is one of image/local_contact_rules.h.
class LContactBinding : public ListBinding {
  public:
    explicit LContactBinding(CLContactView& view) : view_(view) {}

    int count() override { return doc().GetLocalContactCount(); }
    int capacity() override { return localContactCapacity(); }

    std::string cellText(int index, int col) override {
        return GetLocalContactCellText(doc(), view_.texts_, index, col);
    }
    // Grey: the call ID of an all-call contact, the call alert of every contact whose stored
    // call type is not 0.
    void cellLook(int index, int col, GridCell& cell) override {
        const bool grey = (col == kCallId && localContactIdCellGrey(doc(), index)) ||
                          (col == kCallAlert && localContactAlertCellGrey(doc(), index));
        if (grey) cell.background = view_.palette().color(QPalette::Button);
    }

    InPlaceEditor* editorFor(int /*index*/, int col) override {
        switch (col) {
            case kName:
                return edit(Id::kNameEdit);
            case kCallType:
                // The call type offers its first entry only.
                return list({g_Setting.GetLangItem("DMR_CallType", 0)});
            case kCallId:
                return edit(Id::kCallIdEdit);
            case kCallAlert:
                return list(view_.texts_.callAlerts);
            case kColumn5:
                return edit(Id::kColumn5Edit);
            default:
                return col >= kFirstText && col <= kLastText ? edit(Id::kTextEdit) : nullptr;
        }
    }

    bool commit(int index, int col, const EditValue& value) override {
        LocalContactCommit r;
        switch (col) {
            case kName:
                r = commitLocalContactName(doc(), index, value.text);
                break;
            case kCallType:
                r = commitLocalContactCallType(doc(), view_.idFlags_, index, value.selection);
                break;
            case kCallId:
                r = commitLocalContactCallId(doc(), index, value.text);
                break;
            case kCallAlert:
                r = commitLocalContactCallAlert(doc(), index, value.selection);
                break;
            default:
                r = commitLocalContactText(doc(), index, col, value.text);
                break;
        }
        for (const std::string& key : r.messages) MessageBoxKey(&view_, key.c_str());
        // A contact that moved in ID order: the whole list is loaded again.
        if (r.reload) view_.LoadList();
        return r.stored;
    }

    // Add returns the old count, the last place, which becomes current whoever it shows.
    int addEntry(int index) override {
        return addLocalContact(doc(), view_.idFlags_).value_or(index);
    }
    void removeEntry(int index, int /*count*/) override { deleteLocalContact(doc(), index); }

  private:
    CDMRDoc& doc() const { return view_.doc(); }
    CHyEdit* edit(int id) const { return view_.form().item<CHyEdit>(id); }
    CAddBox* list(const std::vector<std::string>& items) const {
        auto* box = view_.form().item<CAddBox>(Id::kComboList);
        box->clear();
        for (const std::string& item : items) box->addItemBytes(item);
        return box;
    }

    CLContactView& view_;
};

namespace {

ListPageSpec contactSpec() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    ListPageSpec s;
    s.headerSection = "LContact_List";
    s.columns = {{90, centre}, {120, left}, {114, centre}, {96, centre}, {120, centre},
                 {120, left},  {120, left}, {120, left},   {120, left},  {120, left}};
    s.headerHeight = 45;
    s.rowHeight = 23;
    s.headerWrap = true;
    s.rowsPerPage = LCONTACT_GRID_ROWS;
    s.mayBeEmpty = true;
    // A commit may move contacts on the page (the ID order): every row is filled again.
    s.refillAllOnCommit = true;
    return s;
}

}  // namespace

CLContactView::CLContactView(Links links)
    : CPageView(kTemplate, makeControl), links_(std::move(links)) {
    if (!links_.getDoc) links_.getDoc = [] { return GetDoc(); };
    if (!links_.updateAllViews) links_.updateAllViews = [] { UpdateAllViews(); };
    texts_ = localContactTexts(g_Setting);

    binding_ = std::make_unique<LContactBinding>(*this);
    list_ = new ListPage(this, contactSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(Id::kGrid);
    list_->attach(grid, form_.item<QPushButton>(Id::kAdd), form_.item<QPushButton>(Id::kDelete));
    list_->attachPager(
        form_.item<QPushButton>(Id::kFirstPage), form_.item<QPushButton>(Id::kPrevPage),
        form_.item<QPushButton>(Id::kNextPage), form_.item<QPushButton>(Id::kLastPage),
        form_.item<QLineEdit>(Id::kPageNumber), form_.item<QLabel>(Id::kPageCount));
    // A click on the background gives the page itself the focus.
    setFocusPolicy(Qt::ClickFocus);
    list_->setBackgroundFocus(this);
    for (int id : {Id::kNameEdit, Id::kCallIdEdit, Id::kColumn5Edit, Id::kTextEdit})
        form_.item<CHyEdit>(id)->setFocusOwner(grid);
    form_.item<CAddBox>(Id::kComboList)->setFocusOwner(grid);

    connect(form_.item<QPushButton>(Id::kExportCsv), &QPushButton::clicked, this,
            &CLContactView::OnExportCsv);
    connect(form_.item<QPushButton>(Id::kImportCsv), &QPushButton::clicked, this,
            &CLContactView::OnImportCsv);
}

CLContactView::~CLContactView() {
    // A page closed during an import: the worker is stopped and joined, nothing applied.
    if (importRunning()) {
        import_.cancel();
        endImportUi();
    }
}

CDMRDoc& CLContactView::doc() const {
    return *links_.getDoc();
}

void CLContactView::OnUpdate() {
    CPageView::OnUpdate();
    texts_ = localContactTexts(g_Setting);
    LoadList();
}

void CLContactView::LoadList() {
    list_->LoadList();
}

void CLContactView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QWidget* owner = parentWidget() ? parentWidget() : window())
            owner->setFocus(Qt::OtherFocusReason);
    }
    CPageView::keyPressEvent(e);
}

}  // namespace cw
