#pragma once
// The 5-tone contact list (page 33, C5TContactListView) and the 5-tone status list (page 34,
// C5TStatusListView): one page described twice by a table of values. A grid row per entry
// with its number, name and 5-tone code, both edited in place; names are unique within their
// list; Add and Delete. No other record refers to these lists.

#include <functional>
#include <memory>

#include "image/list_table.h"
#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class ListPage;
class DocListBinding;

// What tells the two pages apart.
struct FiveToneCodeListShape {
    ListId list;
    int templateId;
    const char* caption;
    int codeChars;  // the code edit's limit: 8 or 3 tones
    const char* headerSection;
    int frame, nameEdit, codeEdit, grid, add, del;
};

class FiveToneCodeListView : public CPageView {
    Q_OBJECT

  public:
    ~FiveToneCodeListView() override;

    void OnUpdate() override;
    void LoadList();
    ListPage& list() const { return *list_; }

  protected:
    FiveToneCodeListView(const DialogTemplate& tmpl, const FiveToneCodeListShape& shape,
                         PageContext& ctx);

  private:
    ListPageSpec listSpec(const FiveToneCodeListShape& shape);

    std::unique_ptr<DocListBinding> binding_;
    ListPage* list_ = nullptr;
};

class C5TContactListView : public FiveToneCodeListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6900,
        kNameEdit = 6901,
        kCodeEdit = 6902,
        kGrid = 6903,
        kAdd = 6904,
        kDelete = 6905,
    };

    explicit C5TContactListView(PageContext& ctx);
};

class C5TStatusListView : public FiveToneCodeListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 7000,
        kNameEdit = 7001,
        kCodeEdit = 7002,
        kGrid = 7003,
        kAdd = 7004,
        kDelete = 7005,
    };

    explicit C5TStatusListView(PageContext& ctx);
};

}  // namespace cw
