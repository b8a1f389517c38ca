/*
 * Builds the phone list page on CListPageView: a grid with a number column, a name column with
 * unique names, and a DTMF number column. Cells are edited in place through the hidden name and
 * number edits of the template. The number column reads its text from the document and writes it
 * back through setPhoneNumberText. OnUpdate also titles the frame with the page caption.
 */
#include "pages/signalling/phone_list_view.h"

#include "image/dmr_doc.h"
#include "rules/signalling/dtmf_rules.h"
#include "shell/child_frame.h"
#include "shell/page_ops.h"
#include "widgets/edit_radio.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

using V = CPhoneListView;
using K = ControlKind;

constexpr int kNameBytes = 16;
constexpr int kNumberMode = 2;  // CRadioEdit: digits, A to F and P
// A number holds at most sixteen characters. Names are limited to kNameBytes bytes through
// namedListControls.
constexpr int kNumberChars = 16;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 352, 452}, "Phone List"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 336, 384}},
    {V::kNameEdit, K::Custom, kNoText, V::kFrame, {16, 28, 140, 18}, "", true},
    {V::kNumberEdit, K::Custom, kNoText, V::kFrame, {16, 28, 140, 18}, "", true},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 420, 100, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kTemplate{271, "Phone List", 368, 468, kControls};

// Only the number edit is replaced, with a radio edit that upper-cases its input. The name edit
// returns nullptr.
QWidget* makeNumberEdit(const ControlSpec& c, QWidget* host) {
    if (c.id != V::kNumberEdit) return nullptr;
    auto* e = new CRadioEdit(host);
    e->setUpperCase(true);
    return e;
}

}  // namespace

CPhoneListView::CPhoneListView(PageContext& ctx)
    : CListPageView(ctx, kTemplate, namedListControls<CPhoneListView>(kNameBytes), makeNumberEdit) {
    bindList(ListId::PhoneList,
             {
                 .headerSection = "Phone_List",
                 .columns =
                     {
                         numberColumn(),
                         nameColumn(ListId::PhoneList, {.width = 140, .uniqueName = true}),
                         {.width = 140,
                          .text = [this](int i) { return doc().GetPhoneNumberText(i); },
                          .editor = CellEditor::Text,
                          .control = form_.item<CRadioEdit>(kNumberEdit),
                          .setUp =
                              [](int, InPlaceEditor& e) {
                                  // Before each in-place edit, the number edit gets its number
                                  // mode and the 16-character limit; the row index is not used.
                                  static_cast<CRadioEdit&>(e).SetMode(kNumberMode, kNumberChars,
                                                                      "");
                              },
                          .commit =
                              [this](int i, const EditValue& v) {
                                  setPhoneNumberText(doc(), i, v.text);
                                  // The commit reports success for every text it is given.
                                  return true;
                              }},
                     },
             });
}

CPhoneListView::~CPhoneListView() = default;

void CPhoneListView::OnUpdate() {
    CListPageView::OnUpdate();
    const std::string caption = pageCaption(this);
    // The title is set only when the page has a frame and a non-empty caption; otherwise the frame
    // keeps its title.
    if (CChildFrame* frame = CChildFrame::of(this); frame && !caption.empty())
        frame->setWindowTitle(qtext(caption));
}

}  // namespace cw
