#pragma once
// CListPageView: a page whose centre is one list grid (ListPage) with its hidden in-place
// editors and, mostly, Add and Delete. The page names its controls once (ListControls), its list
// as a ListPageSpec and its image side as a ListBinding; the base makes the grid and the name
// editor, binds the list to its controls (Add and Delete, the pages it refreshes, the background
// click that commits an open editor, Enter and Escape in every column's editor handing the focus
// to the grid) and reloads the list at every set-up. The page keeps only its own rules.
//
//   CPhoneListView::CPhoneListView(PageContext& ctx)
//       : CListPageView(ctx, kTemplate, namedListControls<CPhoneListView>(16), makeNumberEdit) {
//       bindList(ListId::PhoneList,
//                {.headerSection = "Phone_List",
//                 .columns = {numberColumn(),
//                             nameColumn(ListId::PhoneList, {.width = 140, .uniqueName = true}),
//                             {.width = 140, .text = ..., .editor = CellEditor::Text, ...}}});
//   }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/list_table.h"
#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;

// A rule that stores an edited text into entry `index` and answers the message key of a
// refused text (null: stored).
using TextCommit = const char* (*)(CDMRDoc& doc, int index, std::string_view text);

// The column of the entries' names, edited in place by the page's name editor.
struct NameColumn {
    int width = 125;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // The list's own name rule; none: the list's name setter stores the text (an empty one
    // becoming the default name).
    TextCommit store = nullptr;
    bool uniqueName = false;  // a name another entry has is refused (ListColumn::uniqueName)
    std::vector<PageId> refresh = {};  // pages refreshed after a name is stored
};

// The controls the base looks after. The grid is made here (a CGridCtrl), and the name editor
// (a CHyEdit holding at most `nameBytes`) when the page has one; 0 is none.
struct ListControls {
    int background = 0;  // takes the focus on a click beside the controls
    int grid = 0;
    int nameEdit = 0;
    int nameBytes = 0;
    int add = 0;  // without them the list has a fixed number of entries
    int del = 0;
};

// The controls of a page that names them kFrame (the list's frame, the background target),
// kGrid, kNameEdit, kAdd and kDelete.
template <class Page>
constexpr ListControls namedListControls(int nameBytes) {
    return {.background = Page::kFrame,
            .grid = Page::kGrid,
            .nameEdit = Page::kNameEdit,
            .nameBytes = nameBytes,
            .add = Page::kAdd,
            .del = Page::kDelete};
}

class CListPageView : public CPageView {
    Q_OBJECT

  public:
    ~CListPageView() override;

    // The base texts, the page's own lists (fillLists), then the list.
    void OnUpdate() override;
    // Rebuilds the grid from the image (the page's reload).
    void LoadList();

    ListPage& list() const { return *list_; }
    int current() const { return list_->current(); }

  protected:
    // `own` makes the page's other Custom controls.
    CListPageView(PageContext& ctx, const DialogTemplate& tmpl, const ListControls& controls,
                  const ControlFactory& own = {});

    // Once, in the page's constructor: the list and its binding (kept as long as the page).
    void bindList(std::unique_ptr<ListBinding> binding, ListPageSpec spec);
    // The same for a document list with the common rules (DocListBinding).
    void bindList(ListId list, ListPageSpec spec);

    // What OnUpdate fills before the list is loaded (the drop-downs of the page's own
    // controls); nothing by default.
    virtual void fillLists() {}
    // Refills a drop-down of the page with these entries (GBK bytes).
    void fillItems(int control, const std::vector<std::string>& items) const;

    // Shows a refused commit's message; true when there was none.
    bool accepted(const char* messageKey);

    // The column every list starts with: the entry's number from 1, centred.
    static ListColumn numberColumn() { return {.width = 40, .align = Qt::AlignCenter}; }
    // The column of the entries' names: edited in place by the page's name editor.
    ListColumn nameColumn(ListColumn column) const;
    // The names of document list `list`; `stored` runs after a name was stored.
    ListColumn nameColumn(ListId list, const NameColumn& name, std::function<void()> stored = {});
    // A column of whole numbers edited as text in `control`, centred: `value` is entry i's
    // number, `store` its rule; an empty text changes nothing.
    ListColumn numberEditColumn(int width, int control, std::function<int(int index)> value,
                                TextCommit store);

    const ListControls& controls() const { return controls_; }

  private:
    ListControls controls_;
    std::unique_ptr<ListBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
