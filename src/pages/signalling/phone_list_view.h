#pragma once
// CPhoneListView: page 36, the DTMF phone list: named DTMF numbers edited in place (name and
// number), Add and Delete. Nothing else in the image refers to the entries, so a delete
// repairs nothing and no other page is refreshed. The list holds the entries that fit in its
// block before the block's tag byte.

#include <functional>
#include <memory>

#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class DocListBinding;

class CPhoneListView : public CPageView {
    Q_OBJECT

  public:
    using DocFn = std::function<CDMRDoc*()>;

    enum Control : int {
        kFrame = 2600,
        kGrid = 2601,
        kNameEdit = 2602,
        kNumberEdit = 2603,
        kAdd = 2604,
        kDelete = 2605,
    };

    explicit CPhoneListView(DocFn getDoc = {});
    ~CPhoneListView() override;

    void OnUpdate() override;
    void LoadList();

    ListPage& list() const { return *list_; }

  private:
    ListPageSpec listSpec();
    CDMRDoc& doc() const;

    DocFn getDoc_;
    std::unique_ptr<DocListBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
