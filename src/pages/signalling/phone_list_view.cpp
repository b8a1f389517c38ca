#include "pages/signalling/phone_list_view.h"

#include <QPushButton>

#include "image/dmr_doc.h"
#include "image/dtmf_rules.h"
#include "pages/common/list_page_doc.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/grid_ctrl.h"

namespace cw {

namespace {

using V = CPhoneListView;
using K = ControlKind;

constexpr int kNameBytes = 16;
constexpr int kNumberMode = 2;  // CRadioEdit: digits, A to F and P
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

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case V::kGrid:
            return new CGridCtrl(host);
        case V::kNameEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        case V::kNumberEdit: {
            auto* e = new CRadioEdit(host);
            e->setUpperCase(true);
            return e;
        }
        default:
            return nullptr;
    }
}

}  // namespace

ListPageSpec CPhoneListView::listSpec() {
    return {
        .headerSection = "Phone_List",
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 140,
                 .text = [this](int i) { return doc().GetPhoneEntryName(i); },
                 .editor = CellEditor::Text,
                 .control = form_.item<CHyEdit>(kNameEdit),
                 .commit =
                     [this](int i, const EditValue& v) {
                         doc().SetPhoneEntryName(i, v.text);
                         return true;
                     },
                 .uniqueName = true},
                {.width = 140,
                 .text = [this](int i) { return doc().GetPhoneNumberText(i); },
                 .editor = CellEditor::Text,
                 .control = form_.item<CRadioEdit>(kNumberEdit),
                 .setUp =
                     [](int, InPlaceEditor& e) {
                         static_cast<CRadioEdit&>(e).SetMode(kNumberMode, kNumberChars, "");
                     },
                 .commit =
                     [this](int i, const EditValue& v) {
                         setPhoneNumberText(doc(), i, v.text);
                         return true;
                     }},
            },
    };
}

CDMRDoc& CPhoneListView::doc() const {
    return *getDoc_();
}

CPhoneListView::CPhoneListView(DocFn getDoc)
    : CPageView(kTemplate, makeControl), getDoc_(getDoc ? std::move(getDoc) : DocFn(&GetDoc)) {
    binding_ = std::make_unique<DocListBinding>(ListId::PhoneList, getDoc_);
    list_ = new ListPage(this, listSpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    list_->setBackgroundFocus(form_.item(kFrame));
    form_.item(kFrame)->setFocusPolicy(Qt::ClickFocus);
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
    form_.item<CRadioEdit>(kNumberEdit)->setFocusOwner(grid);
}

CPhoneListView::~CPhoneListView() = default;

void CPhoneListView::OnUpdate() {
    CPageView::OnUpdate();
    LoadList();
}

void CPhoneListView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
