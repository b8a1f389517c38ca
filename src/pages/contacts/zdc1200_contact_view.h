#pragma once
// CZDC1200ContactView: page 38, the contacts of the ZDC1200 signalling: name, system, call
// type and a four-digit hexadecimal ID whose range follows the call type. Filling a row repairs
// its call type and system number. The rules are in rules/contacts/zdc1200_contact_rules.h. Nothing
// else refers to these contacts, so Add and Delete refresh no other page; the ZDC1200 system page
// reloads this one after its names or its list change.

#include <functional>
#include <memory>

#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class Zdc1200ContactBinding;

class CZDC1200ContactView : public CPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kGrid = 3800,
        kAdd = 3801,
        kDelete = 3802,
        kLabel = 3803,
        kNameEdit = 3804,
        kCallTypeList = 3805,
        kIdEdit = 3806,
        kSystemList = 3807,
    };

    explicit CZDC1200ContactView(PageContext& ctx);
    ~CZDC1200ContactView() override;

    void OnUpdate() override;
    // The reload of RefreshPage (page 38).
    void LoadList();

    ListPage& list() const { return *list_; }

  private:
    ListPageSpec listSpec();

    std::unique_ptr<Zdc1200ContactBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
