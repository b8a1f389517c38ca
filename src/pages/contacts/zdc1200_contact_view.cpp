/*
 * Builds the ZDC1200 contacts page: a grid with one row per contact, whose cells are edited in
 * place by a name edit, two drop lists and a hexadecimal ID edit laid over them. The constructor
 * creates the binding first, then gives it and the column spec from listSpec to a ListPage that
 * drives the grid and the Add and Delete buttons. Each column's commit calls a rule function and
 * returns whether the edit counts as a change; a refused commit's message is shown as a warning.
 * OnUpdate runs the base set-up and then reloads the rows.
 */
#include "pages/contacts/zdc1200_contact_view.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <string>

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "pages/common/list_page_doc.h"
#include "rules/contacts/zdc1200_contact_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using C = CZDC1200ContactView::Control;
// Both the call type cell's text and its drop list's entries come from this language section, so a
// stored call type is used directly as an index into it.
constexpr const char* kCallTypeSection = "DMR_CallType";

// Byte limit of the name editor.
constexpr int kNameBytes = 12;
// Number of hexadecimal digits the ID editor accepts.
constexpr int kIdDigits = 4;
constexpr int kHexMode = 5;  // CRadioEdit: digits and A-F a-f
// Position of the ID column in listSpec's columns (number, name, system, call type, ID); editorFor
// relies on this, so the two must change together.
constexpr int kIdColumn = 4;

using K = ControlKind;

// clang-format off
constexpr ControlSpec kControls[] = {
    {C::kLabel, K::Label, 0, 0, {8, 8, 300, 20}, "ZDC1200 Contacts"},
    {C::kGrid, K::Custom, kNoText, 0, {8, 32, 500, 380}},
    {C::kNameEdit, K::Custom, kNoText, 0, {8, 32, 110, 18}, "", true},
    {C::kSystemList, K::Custom, kNoText, 0, {8, 32, 110, 18}, "", true},
    {C::kCallTypeList, K::Custom, kNoText, 0, {8, 32, 110, 18}, "", true},
    {C::kIdEdit, K::Custom, kNoText, 0, {8, 32, 110, 18}, "", true},
    {C::kAdd, K::Button, 0, 0, {8, 424, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, 0, {122, 424, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kTemplate{295, "ZDC1200 Contacts", 516, 460, kControls};

// The grid and the editors laid over its cells.
ControlFactory ownControls() {
    // Only the controls of kind Custom in kControls are made here; the label and the buttons come
    // from their kinds.
    return controlFactory({
        {C::kGrid, widget<CGridCtrl>()},
        {C::kNameEdit, textEdit(kNameBytes)},
        {C::kSystemList, widget<CAddBox>()},
        {C::kCallTypeList, widget<CAddBox>()},
        {C::kIdEdit, widget<CRadioEdit>()},
    });
}

}  // namespace

// The list's one Add and Delete (its row's own rules); a row's fill repairs its call type and
// system; the ID of the all-call contact opens no editor.
class Zdc1200ContactBinding : public DocListBinding {
  public:
    // The ID editor is a control of the page's form; the binding only points at it.
    Zdc1200ContactBinding(PageContext& ctx, CRadioEdit* idEdit)
        : DocListBinding(ListId::Zdc1200Contacts, ctx), idEdit_(idEdit) {}

    // Runs on every fill, so showing a row can change the document before its text is read.
    void fillRow(int index) override { repairZdc1200ContactRow(doc(), index); }

    // The ID column's spec names no editor; this supplies it, and an all-call row gets none,
    // matching the greyed cell.
    InPlaceEditor* editorFor(int index, int col) override {
        if (col != kIdColumn || zdc1200ContactCallType(doc(), index) == kZdc1200AllCall)
            return nullptr;
        // The mode is set again each time the editor is handed out, before it opens over the cell.
        idEdit_->SetMode(kHexMode, kIdDigits, "");
        return idEdit_;
    }

  private:
    CRadioEdit* idEdit_;
};

// Column 0 has no text function and shows the row number; the other four are name, system, call
// type and ID.
ListPageSpec CZDC1200ContactView::listSpec() {
    // Shows a refused commit's message; true when there was none.
    const auto shown = [this](const char* message) {
        // A null message means the rule accepted the value.
        if (message) ctx().messageBoxKey(this, message, {}, MsgButtons::Ok, MsgIcon::Warning);
        return message == nullptr;
    };
    return {
        .headerSection = "MDC1200Contact_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 110,
                 .text = [this](int i) { return doc().GetZdc1200ContactName(i); },
                 .editor = CellEditor::Text,
                 .control = form_.item<CHyEdit>(C::kNameEdit),
                 .commit =
                     [this, shown](int i, const EditValue& v) {
                         // Reports a change only when the rule returned no message.
                         return shown(commitZdc1200ContactName(doc(), i, v.text));
                     }},
                {.width = 110,
                 .text =
                     [this](int i) {
                         // The stored system number counts from one while the names are indexed
                         // from zero: a stored 1 shows the name of system 0.
                         return doc().GetZdc1200SystemName(zdc1200ContactSystem(doc(), i) - 1);
                     },
                 .editor = CellEditor::List,
                 .control = form_.item<CAddBox>(C::kSystemList),
                 .items =
                     [this](int) {
                         // Built anew each time the list opens, so systems added or renamed on the
                         // system page appear without a reload here.
                         std::vector<std::string> names;
                         const int n = doc().listCount(ListId::Zdc1200Systems);
                         for (int k = 0; k < n; ++k) names.push_back(doc().GetZdc1200SystemName(k));
                         return names;
                     },
                 .commit =
                     [this](int i, const EditValue& v) {
                         // Every system choice is reported as a change.
                         commitZdc1200ContactSystem(doc(), i, v.selection);
                         return true;
                     }},
                {.width = 110,
                 .align = Qt::AlignCenter,
                 .text =
                     [this](int i) {
                         // Unlike the system, the call type is used as the index unchanged.
                         return g_Setting.GetLangItem(kCallTypeSection,
                                                      zdc1200ContactCallType(doc(), i));
                     },
                 .editor = CellEditor::List,
                 .control = form_.item<CAddBox>(C::kCallTypeList),
                 .items = [](int) { return langItemsUntilEmpty(kCallTypeSection); },
                 .commit =
                     [this, shown](int i, const EditValue& v) {
                         // Read before the commit so choosing the type the row already has reports
                         // no change, even though the rule accepted it.
                         const int before = zdc1200ContactCallType(doc(), i);
                         return shown(commitZdc1200ContactCallType(doc(), i, v.selection)) &&
                                v.selection != before;
                     }},
                {.width = 110,
                 .align = Qt::AlignCenter,
                 .text = [this](int i) { return doc().GetZdc1200ContactIdText(i); },
                 .look =
                     [this](int i, GridCell& cell) {
                         // All-call rows get the button colour, signalling the ID cell that
                         // editorFor leaves without an editor.
                         if (zdc1200ContactCallType(doc(), i) == kZdc1200AllCall)
                             cell.background = QApplication::palette().color(QPalette::Button);
                     },
                 // The editor comes from the binding: none for the all-call contact.
                 .commit =
                     [this, shown](int i, const EditValue& v) {
                         // The ID text is compared before and after, so a commit that stores the
                         // same text reports no change.
                         const std::string before = doc().GetZdc1200ContactIdText(i);
                         return shown(commitZdc1200ContactId(doc(), i, v.text)) &&
                                doc().GetZdc1200ContactIdText(i) != before;
                     }},
            },
    };
}

CZDC1200ContactView::CZDC1200ContactView(PageContext& ctx)
    : CPageView(ctx, kTemplate, ownControls()) {
    // binding_ is created before list_ because the ListPage keeps a reference to it.
    binding_ = std::make_unique<Zdc1200ContactBinding>(ctx, form_.item<CRadioEdit>(kIdEdit));
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    // After Add or Delete only this page is refreshed.
    list_->setRefreshPage(pageRefresh());
    list_->setBackgroundFocus(form_.item(kLabel));
    // The label accepts focus from clicks, so it can serve as the grid's background focus target.
    form_.item(kLabel)->setFocusPolicy(Qt::ClickFocus);
    // Enter and Escape in an editor hand the focus to the grid.
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
    form_.item<CAddBox>(kSystemList)->setFocusOwner(grid);
    form_.item<CAddBox>(kCallTypeList)->setFocusOwner(grid);
    form_.item<CRadioEdit>(kIdEdit)->setFocusOwner(grid);
}

CZDC1200ContactView::~CZDC1200ContactView() = default;

// Reloads the rows after the base set-up so the grid shows the document as set up.
void CZDC1200ContactView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

// Delegates to the ListPage, which refills every row through the binding.
void CZDC1200ContactView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
