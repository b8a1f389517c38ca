#pragma once
// CDetailListView: a list page whose entries are named in the grid and edited in the detail
// controls beside it (the emergency, 2-tone, DTMF and ZDC1200 systems). Beyond the list page it
// shows the current entry (ShowValues) whenever another becomes current, after a stored name and
// after every commit of the page's form binder (runAfter), and captions the detail frame with
// the entry's number and name.
//
//   class CDtmfEncodeSystemView : public CDetailListView {
//     public:
//       void ShowValues() override;              // the detail controls of current()
//     private:
//       form::Binder<CDtmfEncodeSystemView> binder_{*this};
//   };
//   bindList(ListId::DtmfSystems, {.headerSection = "Phone_System_List",
//                                  .columns = {numberColumn(), nameColumn({...})}, ...});

#include <functional>
#include <string>

#include "image/list_table.h"
#include "pages/common/list_page_view.h"

namespace cw {

class CDetailListView : public CListPageView {
    Q_OBJECT

  public:
    // Shows the current entry in the detail controls.
    virtual void ShowValues() = 0;
    // The form binder's steps after a commit: the entry is shown again.
    void runAfter(unsigned) { ShowValues(); }

  protected:
    // `details` is the detail frame whose caption names the current entry.
    CDetailListView(PageContext& ctx, const DialogTemplate& tmpl, const ListControls& controls,
                    int details, const ControlFactory& own = {});

    using CListPageView::bindList;
    // The document's list `list`, shown in the details whenever another entry becomes current.
    void bindList(ListId list, ListPageSpec spec);

    // A name commit that stores through `store`, which answers the message key of a refused
    // name (null: stored); a stored name shows the entry again, whose caption holds it.
    std::function<bool(int, const EditValue&)> nameCommit(
        std::function<const char*(int index, const std::string& text)> store);

    // "%d: %s" of entry `index` (from 0) and its name on the detail frame.
    void captionDetails(int index, const std::string& name) const;

  private:
    int details_;
};

}  // namespace cw
