#include "pages/contacts/lcontact_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "image/dmr_doc.h"
#include "rules/contacts/local_contact_rules.h"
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

using Id = CLContactView::Id;
using K = ControlKind;

enum Column : int { kName = 1, kCallType = 2, kCallId = 3, kCallAlert = 4, kColumn5 = 5 };

constexpr int kNameBytes = 16;
constexpr int kShortTextBytes = 8;  // the call ID and the column-5 text
constexpr int kTextBytes = 16;

// clang-format off
constexpr ControlSpec kControls[] = {
    {Id::kLabel, K::Label, 0, 0, {8, 8, 400, 20}, "Local contacts"},
    {Id::kGrid, K::Custom, kNoText, 0, {8, 32, 864, 540}},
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
    {Id::kAdd, K::Button, 0, 0, {352, 582, 120, 28}, "Add"},
    {Id::kDelete, K::Button, 0, 0, {482, 582, 120, 28}, "Delete"},
    {Id::kExportCsv, K::Button, 0, 0, {622, 582, 120, 28}, "Export CSV"},
    {Id::kImportCsv, K::Button, 0, 0, {752, 582, 120, 28}, "Import CSV"},
};
// clang-format on
// The page is narrower than the grid's ten columns: it fits a small window, where the grid
// scrolls them, and opens wide enough to show them all where the window has the room.
constexpr DialogTemplate kTemplate{229, "Local Contacts", 880, 620, kControls};

// The grid and the editors laid over its cells.
ControlFactory ownControls() {
    return controlFactory({
        {Id::kGrid, widget<CGridCtrl>()},
        {Id::kNameEdit, textEdit(kNameBytes)},
        {Id::kComboList, widget<CAddBox>()},
        {Id::kCallIdEdit, textEdit(kShortTextBytes)},
        {Id::kColumn5Edit, textEdit(kShortTextBytes)},
        {Id::kTextEdit, textEdit(kTextBytes)},
    });
}

}  // namespace

// The list on the list framework: the rows are a window over the list (page * 50 + row), and
// every rule is one of rules/contacts/local_contact_rules.h; the columns are the page's rows below.
class LContactBinding : public ListBinding {
  public:
    explicit LContactBinding(CLContactView& view) : view_(view) {}

    int count() override { return view_.doc().GetLocalContactCount(); }
    int capacity() override { return localContactCapacity(); }
    // Add answers the old count, the last place, which becomes current whoever it shows.
    std::optional<int> addEntry() override { return addLocalContact(view_.doc(), view_.idFlags_); }
    std::optional<int> deleteEntry(int index) override {
        return deleteLocalContact(view_.doc(), index);
    }

  private:
    CLContactView& view_;
};

namespace {

// The list's columns; `view` answers for the document, the texts and the messages.
ListPageSpec contactSpec(CLContactView& view, const std::function<CDMRDoc&()>& doc,
                         const LocalContactTexts& texts, LocalContactIdFlags& idFlags) {
    const auto control = [&view](int id) -> InPlaceEditor* {
        return view.form().item<CHyEdit>(id);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto text = [doc, &texts](int col) {
        return [doc, &texts, col](int k) { return GetLocalContactCellText(doc(), texts, k, col); };
    };
    // Shows a commit's messages; a contact that moved in ID order reloads the whole list.
    const auto done = [&view](const LocalContactCommit& r) {
        for (const std::string& key : r.messages)
            view.ctx().messageBoxKey(&view, key.c_str(), {}, MsgButtons::Ok, MsgIcon::Warning);
        if (r.reload) view.LoadList();
        return r.stored;
    };
    const auto grey = [&view](bool on, GridCell& cell) {
        if (on) cell.background = view.palette().color(QPalette::Button);
    };
    const auto textColumn = [&](int col, int editId) {
        return ListColumn{.width = 120,
                          .align = left,
                          .text = text(col),
                          .editor = CellEditor::Text,
                          .control = control(editId),
                          .commit = [doc, done, col](int k, const EditValue& v) {
                              return done(commitLocalContactText(doc(), k, col, v.text));
                          }};
    };

    ListPageSpec s;
    s.headerSection = "LContact_List";
    s.columns = {
        {.width = 90, .align = Qt::AlignCenter},
        {.width = 120,
         .align = left,
         .text = text(kName),
         .editor = CellEditor::Text,
         .control = control(Id::kNameEdit),
         .commit =
             [doc, done](int k, const EditValue& v) {
                 return done(commitLocalContactName(doc(), k, v.text));
             }},
        // The call type offers its first entry only, so a group or all call is kept unless
        // the user picks that entry.
        {.width = 114,
         .align = Qt::AlignCenter,
         .text = text(kCallType),
         .editor = CellEditor::List,
         .items =
             [](int) { return std::vector<std::string>{g_Setting.GetLangItem("DMR_CallType", 0)}; },
         .storesOnlyAPick = true,
         .commit =
             [doc, done, &idFlags](int k, const EditValue& v) {
                 return done(commitLocalContactCallType(doc(), idFlags, k, v.selection));
             }},
        {.width = 96,
         .align = Qt::AlignCenter,
         .text = text(kCallId),
         .look = [doc, grey](int k, GridCell& c) { grey(localContactIdCellGrey(doc(), k), c); },
         .editor = CellEditor::Text,
         .control = control(Id::kCallIdEdit),
         .commit =
             [doc, done](int k, const EditValue& v) {
                 return done(commitLocalContactCallId(doc(), k, v.text));
             }},
        {.width = 120,
         .align = Qt::AlignCenter,
         .text = text(kCallAlert),
         .look = [doc, grey](int k, GridCell& c) { grey(localContactAlertCellGrey(doc(), k), c); },
         .editor = CellEditor::List,
         .items = [&texts](int) { return texts.callAlerts; },
         .commit =
             [doc, done](int k, const EditValue& v) {
                 return done(commitLocalContactCallAlert(doc(), k, v.selection));
             }},
        textColumn(kColumn5, Id::kColumn5Edit),
        textColumn(6, Id::kTextEdit),
        textColumn(7, Id::kTextEdit),
        textColumn(8, Id::kTextEdit),
        textColumn(9, Id::kTextEdit),
    };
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

CLContactView::CLContactView(PageContext& ctx) : CPageView(ctx, kTemplate, ownControls()) {
    texts_ = localContactTexts(g_Setting);

    binding_ = std::make_unique<LContactBinding>(*this);
    list_ = new ListPage(this,
                         contactSpec(
                             *this, [this]() -> CDMRDoc& { return doc(); }, texts_, idFlags_),
                         *binding_);
    auto* grid = form_.item<CGridCtrl>(Id::kGrid);
    list_->attach(grid, form_.item<QPushButton>(Id::kAdd), form_.item<QPushButton>(Id::kDelete));
    list_->attachPager(
        form_.item<QPushButton>(Id::kFirstPage), form_.item<QPushButton>(Id::kPrevPage),
        form_.item<QPushButton>(Id::kNextPage), form_.item<QPushButton>(Id::kLastPage),
        form_.item<QLineEdit>(Id::kPageNumber), form_.item<QLabel>(Id::kPageCount));
    list_->setEditor(CellEditor::List, form_.item<CAddBox>(Id::kComboList));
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

CLContactView::~CLContactView() = default;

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
