/*
 * Builds the encryption key page on the shared list page base: a grid with number, key ID, name,
 * type and key digits columns, edited in place, with Add and Delete. EncryptKeyBinding keeps one
 * reveal flag per row and shifts the flags with the keys on Add and Delete. The key column's text
 * depends on the row's flag, its editor is limited to the digit count of the row's type each time
 * it opens, and a successful digit commit sets the flag. fillLists clears every flag at set-up;
 * keys_ points at the binding after the base takes ownership of it.
 */
#include "pages/digital/encrypt_view.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/common/list_page_doc.h"
#include "rules/digital/encrypt_key_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"

namespace cw {

namespace {

using C = CDMREncryptView::Control;
// The stored key type counts from one, so its name is item type minus one of this section.
constexpr const char* kTypeSection = "DMREncrypt_Type";

// Character limit of the key ID editor.
constexpr int kKeyIdChars = 3;
// Byte limit of the name editor.
constexpr int kNameBytes = 10;
constexpr int kHexMode = 5;  // CRadioEdit: digits and A-F a-f

using K = ControlKind;

// clang-format off
constexpr ControlSpec kEncryptControls[] = {
    {C::kFrame, K::GroupBox, kNoText, 0, {8, 8, 852, 452}, ""},
    {C::kGrid, K::Custom, kNoText, C::kFrame, {16, 24, 836, 384}},
    {C::kKeyIdEdit, K::Custom, kNoText, C::kFrame, {16, 24, 55, 20}, "", true},
    {C::kNameEdit, K::Custom, kNoText, C::kFrame, {16, 24, 150, 20}, "", true},
    {C::kTypeList, K::Custom, kNoText, C::kFrame, {16, 24, 110, 20}, "", true},
    {C::kKeyEdit, K::Custom, kNoText, C::kFrame, {16, 24, 470, 20}, "", true},
    {C::kAdd, K::Button, 0, C::kFrame, {16, 420, 100, 28}, "Add"},
    {C::kDelete, K::Button, 0, C::kFrame, {130, 420, 100, 28}, "Delete"},
};
// clang-format on
constexpr DialogTemplate kEncryptTemplate{225, "Encryption Key", 868, 468, kEncryptControls};

// The editors laid over the grid's cells; the grid and the name edit are the base's.
ControlFactory ownControls() {
    // Only the editors specific to this page are made here.
    return controlFactory({
        {C::kKeyIdEdit, textEdit(kKeyIdChars)},
        {C::kTypeList, widget<CAddBox>()},
        {C::kKeyEdit, widget<CRadioEdit>()},
    });
}

}  // namespace

// The list's one Add and Delete; the reveal flags of the type-3 keys move with their keys.
class EncryptKeyBinding : public DocListBinding {
  public:
    explicit EncryptKeyBinding(PageContext& ctx) : DocListBinding(ListId::EncryptKeys, ctx) {}

    // A new row's flag is cleared so the slot does not keep the flag of a key deleted earlier.
    std::optional<int> addEntry() override {
        const std::optional<int> added = DocListBinding::addEntry();
        if (added) revealed[static_cast<std::size_t>(*added)] = false;
        return added;
    }
    std::optional<int> deleteEntry(int index) override {
        // Taken before the delete because the count shrinks with it.
        const int n = count();
        const std::optional<int> current = DocListBinding::deleteEntry(index);
        if (!current) return current;
        // Clamped to the old row range so the shift starts at the removed row: with five rows and
        // index 7 the shift starts at 4.
        const auto d = static_cast<std::size_t>(std::clamp(index, 0, n - 1));
        // Each flag after the removed row moves up one: deleting row 1 moves flag 2 to 1, flag 3
        // to 2 and so on; the last slot is cleared because no key follows it.
        for (std::size_t k = d; k + 1 < revealed.size(); ++k) revealed[k] = revealed[k + 1];
        revealed.back() = false;
        return current;
    }

    // Type-3 keys whose digits were committed since the last set-up show in clear.
    std::array<bool, kEncryptKeyCapacity> revealed{};
};

// The columns: the number, then key ID, name, type and key digits.
ListPageSpec CDMREncryptView::listSpec() {
    // Shared by the type text and the key editor's set-up so both read the row's current type.
    const auto type = [this](int i) { return encryptKeyType(doc(), i); };
    return {
        .headerSection = "DMREncrypt_List",
        .columns =
            {
                numberColumn(),
                numberEditColumn(
                    55, kKeyIdEdit, [this](int i) { return encryptKeyId(doc(), i); },
                    commitEncryptKeyId),
                nameColumn(ListId::EncryptKeys, {.width = 150,
                                                 .align = Qt::AlignCenter,
                                                 .store = commitEncryptKeyName,
                                                 .refresh = {PageId::ChannelEditor}}),
                {.width = 110,
                 .align = Qt::AlignCenter,
                 .text = [type](int i) { return g_Setting.GetLangItem(kTypeSection, type(i) - 1); },
                 .editor = CellEditor::List,
                 .control = form_.item<CAddBox>(C::kTypeList),
                 .items = [](int) { return langItemsFixed(kTypeSection, kKeyTypeCount); },
                 .commit =
                     [this](int i, const EditValue& v) {
                         // Any chosen entry reports a change; a negative selection means nothing
                         // was chosen.
                         commitEncryptKeyType(doc(), i, v.selection);
                         return v.selection >= 0;
                     },
                 .refresh = {PageId::ChannelEditor}},
                {.width = 470,
                 .align = Qt::AlignCenter,
                 .text =
                     [this](int i) {
                         // The row's reveal flag decides whether the key shows its digits or
                         // asterisks.
                         return encryptKeyCellText(doc(), i,
                                                   keys_->revealed[static_cast<std::size_t>(i)]);
                     },
                 .editor = CellEditor::Text,
                 .control = form_.item<CRadioEdit>(C::kKeyEdit),
                 .setUp =
                     [type](int i, InPlaceEditor& e) {
                         // Reset on every opening because the digit count depends on the row's
                         // type and rows differ.
                         static_cast<CRadioEdit&>(e).SetMode(kHexMode, keyDigitCount(type(i)), "");
                     },
                 // The unchanged asterisks of a hidden key store nothing and keep it hidden.
                 .commit =
                     [this](int i, const EditValue& v) {
                         // The row is revealed only after the digits were stored; a refused commit
                         // leaves the flag as it was.
                         if (!commitEncryptKeyDigits(doc(), i, v.text)) return false;
                         keys_->revealed[static_cast<std::size_t>(i)] = true;
                         return true;
                     }},
            },
        .refreshOnAddDelete = {PageId::ChannelEditor},
    };
}

CDMREncryptView::CDMREncryptView(PageContext& ctx)
    : CListPageView(ctx, kEncryptTemplate, namedListControls<CDMREncryptView>(kNameBytes),
                    ownControls()) {
    // The raw pointer is taken before ownership moves into bindList.
    auto keys = std::make_unique<EncryptKeyBinding>(ctx);
    keys_ = keys.get();
    bindList(std::move(keys), listSpec());
    // Nothing is pasted into the key ID and key editors (the key editor takes none anyway).
    list().blockPaste({form_.item(kKeyIdEdit), form_.item(kKeyEdit)});
}

CDMREncryptView::~CDMREncryptView() = default;

void CDMREncryptView::fillLists() {
    // Called at set-up, so after every set-up each type-3 key is hidden again.
    keys_->revealed.fill(false);
}

}  // namespace cw
