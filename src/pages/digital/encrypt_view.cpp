#include "pages/digital/encrypt_view.h"

#include <QPushButton>
#include <array>
#include <string>

#include "image/dmr_doc.h"
#include "image/encrypt_key_rules.h"
#include "image/layout.h"
#include "pages/common/list_page_doc.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "shell/page_table.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using C = CDMREncryptView::Control;
enum Column : int { kKeyId = 1, kName = 2, kType = 3, kKey = 4 };

constexpr int kKeyIdChars = 3;
constexpr int kNameBytes = 10;
constexpr int kHexMode = 5;  // CRadioEdit: digits and A-F a-f

using K = ControlKind;

// clang-format off
constexpr ControlSpec kEncryptControls[] = {
    {C::kGroup, K::GroupBox, kNoText, 0, {8, 8, 852, 452}, ""},
    {C::kGrid, K::Custom, kNoText, C::kGroup, {16, 24, 836, 384}},
    {C::kKeyIdEdit, K::Custom, kNoText, C::kGroup, {16, 24, 55, 20}, "", true},
    {C::kNameEdit, K::Custom, kNoText, C::kGroup, {16, 24, 150, 20}, "", true},
    {C::kTypeList, K::Custom, kNoText, C::kGroup, {16, 24, 110, 20}, "", true},
    {C::kKeyEdit, K::Custom, kNoText, C::kGroup, {16, 24, 470, 20}, "", true},
    {C::kAdd, K::Button, 0, C::kGroup, {16, 420, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, C::kGroup, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kEncryptTemplate{225, "Encryption Key", 868, 468, kEncryptControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    switch (c.id) {
        case C::kGrid:
            return new CGridCtrl(host);
        case C::kKeyIdEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kKeyIdChars);
            return e;
        }
        case C::kNameEdit: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kNameBytes);
            return e;
        }
        case C::kTypeList:
            return new CAddBox(host);
        case C::kKeyEdit:
            return new CRadioEdit(host);
        default:
            return nullptr;
    }
}

ListPageSpec encryptKeySpec() {
    ListPageSpec s;
    s.headerSection = "DMREncrypt_List";
    s.columns = {{40, Qt::AlignCenter},
                 {55, Qt::AlignCenter},
                 {150, Qt::AlignCenter, false, false, {kChannelEditorPage}},
                 {110, Qt::AlignCenter, false, false, {kChannelEditorPage}},
                 {470, Qt::AlignCenter}};
    s.refreshOnAddDelete = {kChannelEditorPage};
    return s;
}

}  // namespace

class EncryptKeyBinding : public DocListBinding {
  public:
    EncryptKeyBinding(CDMREncryptView& view, std::function<CDMRDoc*()> getDoc)
        : DocListBinding(ListId::EncryptKeys, std::move(getDoc)), view_(view) {}

    // Every set-up hides the type-3 keys again.
    void hideKeys() { revealed_.fill(false); }

    std::string cellText(int i, int col) override {
        switch (col) {
            case kKeyId:
                return std::to_string(encryptKeyId(doc(), i));
            case kName:
                return doc().GetEncryptKeyName(i);
            case kType:
                return g_Setting.GetLangItem("DMREncrypt_Type", encryptKeyType(doc(), i) - 1);
            case kKey:
                return encryptKeyCellText(doc(), i, revealed_[static_cast<std::size_t>(i)]);
            default:
                return {};
        }
    }

    InPlaceEditor* editorFor(int i, int col) override {
        switch (col) {
            case kKeyId:
                return view_.form().item<CHyEdit>(C::kKeyIdEdit);
            case kName:
                return view_.form().item<CHyEdit>(C::kNameEdit);
            case kType: {
                auto* box = view_.form().item<CAddBox>(C::kTypeList);
                box->clear();
                for (int k = 0; k < kKeyTypeCount; ++k)
                    box->addItemBytes(g_Setting.GetLangItem("DMREncrypt_Type", k));
                return box;
            }
            case kKey: {
                auto* edit = view_.form().item<CRadioEdit>(C::kKeyEdit);
                edit->SetMode(kHexMode, keyDigitCount(encryptKeyType(doc(), i)), "");
                return edit;
            }
            default:
                return nullptr;
        }
    }

    bool commit(int i, int col, const EditValue& value) override {
        switch (col) {
            case kKeyId:
                return shown(commitEncryptKeyId(doc(), i, value.text)) && !value.text.empty();
            case kName:
                return shown(commitEncryptKeyName(doc(), i, value.text));
            case kType:
                commitEncryptKeyType(doc(), i, value.selection);
                return value.selection >= 0;
            case kKey:
                // The unchanged asterisks of a hidden key store nothing and keep it hidden.
                if (!commitEncryptKeyDigits(doc(), i, value.text)) return false;
                revealed_[static_cast<std::size_t>(i)] = true;
                return true;
            default:
                return false;
        }
    }

    int addEntry(int index) override {
        const std::optional<int> added = addEncryptKey(doc());
        if (added) revealed_[static_cast<std::size_t>(*added)] = false;
        return added.value_or(index);
    }
    void removeEntry(int index, int) override {
        if (!deleteEncryptKey(doc(), index)) return;
        // The flags move with their keys.
        for (std::size_t k = static_cast<std::size_t>(index); k + 1 < revealed_.size(); ++k)
            revealed_[k] = revealed_[k + 1];
        revealed_.back() = false;
    }

  private:
    // Shows a refused commit's message; true when there was none.
    bool shown(const char* message) {
        if (message) MessageBoxKey(&view_, message);
        return message == nullptr;
    }

    CDMREncryptView& view_;
    std::array<bool, kEncryptKeyCapacity> revealed_{};
};

CDMREncryptView::CDMREncryptView(DocFn getDoc, RefreshFn refresh)
    : CPageView(kEncryptTemplate, makeControl),
      getDoc_(getDoc ? std::move(getDoc) : DocFn(&GetDoc)),
      refresh_(refresh ? std::move(refresh) : RefreshFn(&RefreshPage)) {
    binding_ = std::make_unique<EncryptKeyBinding>(*this, getDoc_);
    list_ = new ListPage(this, encryptKeySpec(), *binding_);
    auto* grid = form_.item<CGridCtrl>(kGrid);
    list_->attach(grid, form_.item<QPushButton>(kAdd), form_.item<QPushButton>(kDelete));
    list_->setRefreshPage(refresh_);
    list_->setBackgroundFocus(form_.item(kGroup));
    form_.item(kGroup)->setFocusPolicy(Qt::ClickFocus);
    // Nothing is pasted into the key ID and key editors (the key editor takes none anyway).
    list_->blockPaste({form_.item(kKeyIdEdit), form_.item(kKeyEdit)});
    // Enter and Escape in an editor hand the focus to the grid.
    form_.item<CHyEdit>(kKeyIdEdit)->setFocusOwner(grid);
    form_.item<CHyEdit>(kNameEdit)->setFocusOwner(grid);
    form_.item<CAddBox>(kTypeList)->setFocusOwner(grid);
    form_.item<CRadioEdit>(kKeyEdit)->setFocusOwner(grid);
}

CDMREncryptView::~CDMREncryptView() = default;

void CDMREncryptView::OnUpdate() {
    CPageView::OnUpdate();
    binding_->hideKeys();
    LoadList();
}

void CDMREncryptView::LoadList() {
    list_->LoadList();
}

}  // namespace cw
