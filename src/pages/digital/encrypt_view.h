#pragma once
// CDMREncryptView: page 12, the encryption keys: one grid row per key (key ID, name, type,
// key digits), edited in place, with Add and Delete. The rules are in
// rules/digital/encrypt_key_rules.h. Keys of type 3 show as asterisks until their digits are
// committed; every set-up hides them again. The key ID and key editors take nothing pasted.
// The channel editor (page 3) offers the keys by name, so it is refreshed after a name, a
// type, Add or Delete.

#include "pages/common/list_page_view.h"

namespace cw {

class EncryptKeyBinding;

class CDMREncryptView : public CListPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kGrid = 4505,
        kAdd = 4506,
        kDelete = 4507,
        kNameEdit = 4508,
        kKeyIdEdit = 4509,
        kKeyEdit = 4510,
        kTypeList = 1491,
        kFrame = 4511,
    };

    explicit CDMREncryptView(PageContext& ctx);
    ~CDMREncryptView() override;

  private:
    ListPageSpec listSpec();
    // Every set-up hides the type-3 keys again.
    void fillLists() override;

    EncryptKeyBinding* keys_ = nullptr;  // the list's binding, owned by the base
};

}  // namespace cw
