#pragma once
// CDetailListView: a list page whose entries are named in the grid and edited in the detail
// controls beside it (the emergency, 2-tone, DTMF and ZDC1200 systems). Beyond the list page it
// shows the current entry (ShowValues) whenever another becomes current, after a stored name and
// after every commit of the page's form binder (runAfter), and captions the detail frame with
// the entry's number and name. A page whose list is a number and a name describes it in one
// DetailList row:
//
//   bindList({.list = ListId::DtmfSystems,
//             .headerSection = "Phone_System_List",
//             .name = {.width = 140, .uniqueName = true, .refresh = {PageId::ChannelEditor}}});
//
// and keeps its detail controls: a form binder (form::Binder<Page> binder_{*this}) whose rows
// commit into current(), and ShowValues.

#include "image/list_table.h"
#include "pages/common/list_page_view.h"

namespace cw {

// A list of numbered, named entries of the document: the pages its names refresh are also
// refreshed after Add and Delete.
struct DetailList {
    ListId list = ListId::DmrEmergencySystems;
    const char* headerSection = "";  // the grid's header texts
    NameColumn name = {};
};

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
    // Once, in the page's constructor: the list of numbers and names, Add and Delete as the
    // list's row has them; an entry made current is shown.
    void bindList(const DetailList& list);

    // "%d: %s" of entry `index` (from 0) and its name on the detail frame.
    void captionDetails(int index) const;

  private:
    int details_;
    ListId list_ = ListId::DmrEmergencySystems;
};

}  // namespace cw
