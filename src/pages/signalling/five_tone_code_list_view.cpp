/*
 * Implements two near-identical list pages from one base class, each described by a
 * FiveToneCodeListShape: list id, template, caption, code length, header section and control ids.
 * controls() and factory() turn a shape into the six-control layout and its custom widgets.
 * listSpec turns it into three grid columns whose getters and setters pick the document's contact
 * or status calls. The constructor wires a DocListBinding and a ListPage to the grid and buttons,
 * and OnUpdate reloads the rows.
 */
#include "pages/signalling/five_tone_code_list_view.h"

#include <QAbstractButton>
#include <array>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "rules/signalling/five_tone_rules.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

using K = ControlKind;

// Byte limit of the in-place name edit on both pages.
constexpr int kNameBytes = 16;
constexpr int kCodeMode = 4;  // digits, A to G, R and the parentheses: no S groups here

using CV = C5TContactListView;
using SV = C5TStatusListView;

// Contact codes take up to 8 tones; status codes, below, up to 3.
constexpr FiveToneCodeListShape kContacts{.list = ListId::FiveToneContacts,
                                          .templateId = 249,
                                          .caption = "5-Tone Contacts",
                                          .codeChars = 8,
                                          .headerSection = "5T_ContactList_List",
                                          .frame = CV::kFrame,
                                          .nameEdit = CV::kNameEdit,
                                          .codeEdit = CV::kCodeEdit,
                                          .grid = CV::kGrid,
                                          .add = CV::kAdd,
                                          .del = CV::kDelete};
constexpr FiveToneCodeListShape kStatus{.list = ListId::FiveToneStatus,
                                        .templateId = 250,
                                        .caption = "5-Tone Status List",
                                        .codeChars = 3,
                                        .headerSection = "5T_StatusList_List",
                                        .frame = SV::kFrame,
                                        .nameEdit = SV::kNameEdit,
                                        .codeEdit = SV::kCodeEdit,
                                        .grid = SV::kGrid,
                                        .add = SV::kAdd,
                                        .del = SV::kDelete};

// constexpr, so both control tables are built at compile time from the same layout, with only ids
// and caption differing.
constexpr std::array<ControlSpec, 6> controls(const FiveToneCodeListShape& s) {
    return {{
        {s.frame, K::GroupBox, 0, 0, {8, 8, 320, 452}, s.caption},
        {s.grid, K::Custom, kNoText, s.frame, {16, 28, 304, 384}},
        {s.nameEdit, K::Custom, kNoText, s.frame, {16, 28, 140, 20}, "", true},
        {s.codeEdit, K::Custom, kNoText, s.frame, {16, 28, 100, 20}, "", true},
        {s.add, K::Button, 0, s.frame, {16, 420, 100, 28}, "Add"},
        {s.del, K::Button, 0, s.frame, {130, 420, 100, 28}, "Delete"},
    }};
}
constexpr auto kContactControls = controls(kContacts);
constexpr auto kStatusControls = controls(kStatus);
constexpr DialogTemplate kContactTemplate{kContacts.templateId, kContacts.caption, 336, 468,
                                          kContactControls};
constexpr DialogTemplate kStatusTemplate{kStatus.templateId, kStatus.caption, 336, 468,
                                         kStatusControls};

// The grid is custom; the name and code edits are the hidden in-place editors the grid columns
// use.
ControlFactory factory(const FiveToneCodeListShape& s) {
    return controlFactory({
        {s.grid, widget<CGridCtrl>()},
        {s.nameEdit, textEdit(kNameBytes)},
        {s.codeEdit, radioEdit(true)},
    });
}

}  // namespace

// The columns: the number, then name and code.
ListPageSpec FiveToneCodeListView::listSpec(const FiveToneCodeListShape& shape) {
    // Any list other than contacts is treated as the status list by every column lambda.
    const bool contacts = shape.list == ListId::FiveToneContacts;
    return {
        .headerSection = shape.headerSection,
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 140,
                 .text =
                     [this, contacts](int i) {
                         return contacts ? doc().GetFiveToneContactName(i)
                                         : doc().GetFiveToneStatusName(i);
                     },
                 .editor = CellEditor::Text,
                 .control = form_.item<CHyEdit>(shape.nameEdit),
                 .commit =
                     [this, contacts](int i, const EditValue& v) {
                         if (contacts)
                             doc().SetFiveToneContactName(i, v.text);
                         else
                             doc().SetFiveToneStatusName(i, v.text);
                         // Name commits always report success; uniqueness is left to the column's
                         // uniqueName flag.
                         return true;
                     },
                 .uniqueName = true},
                {.width = 100,
                 .text =
                     [this, contacts](int i) {
                         return contacts ? doc().GetFiveToneContactCodeText(i)
                                         : doc().GetFiveToneStatusCodeText(i);
                     },
                 .editor = CellEditor::Text,
                 .control = form_.item<CRadioEdit>(shape.codeEdit),
                 .setUp =
                     [chars = shape.codeChars](int, InPlaceEditor& e) {
                         // Runs each time the code cell opens, setting mode 4, the shape's tone
                         // limit and an empty start text.
                         static_cast<CRadioEdit&>(e).SetMode(kCodeMode, chars, "");
                     },
                 // A code the parsing refuses is dropped without a message.
                 .commit =
                     [this, contacts](int i, const EditValue& v) {
                         return contacts ? doc().SetFiveToneContactCodeText(i, v.text)
                                         : doc().SetFiveToneStatusCodeText(i, v.text);
                     }},
            },
    };
}

FiveToneCodeListView::FiveToneCodeListView(const DialogTemplate& tmpl,
                                           const FiveToneCodeListShape& shape, PageContext& ctx)
    : CPageView(ctx, tmpl, factory(shape)) {
    // Created before the ListPage, which is handed *binding_; the unique_ptr keeps it alive as
    // long as the view.
    binding_ = std::make_unique<DocListBinding>(shape.list, ctx);
    list_ = new ListPage(this, listSpec(shape), *binding_);
    auto* grid = form_.item<CGridCtrl>(shape.grid);
    list_->attach(grid, form_.item<QAbstractButton>(shape.add),
                  form_.item<QAbstractButton>(shape.del));
    list_->setBackgroundFocus(form_.item(shape.frame));
    // The frame takes focus only by clicking and serves as the list's background focus target.
    form_.item(shape.frame)->setFocusPolicy(Qt::ClickFocus);
    // Both in-place editors report the grid as their focus owner.
    form_.item<CHyEdit>(shape.nameEdit)->setFocusOwner(grid);
    form_.item<CRadioEdit>(shape.codeEdit)->setFocusOwner(grid);
}

// Defined here, where DocListBinding is a complete type, as the unique_ptr member's deleter needs.
FiveToneCodeListView::~FiveToneCodeListView() = default;

void FiveToneCodeListView::OnUpdate() {
    CPageView::OnUpdate();
    // Base set-up first, then the rows are read from the document again.
    LoadList();
}

void FiveToneCodeListView::LoadList() {
    list_->LoadList();
}

// Each concrete page only chooses its template and shape.
C5TContactListView::C5TContactListView(PageContext& ctx)
    : FiveToneCodeListView(kContactTemplate, kContacts, ctx) {}

C5TStatusListView::C5TStatusListView(PageContext& ctx)
    : FiveToneCodeListView(kStatusTemplate, kStatus, ctx) {}

}  // namespace cw
