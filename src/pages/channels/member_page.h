#pragma once
// The part that the zone, scan list, roaming zone and RX group list pages share: an entry list
// (grid, name editor, Add and Delete) beside the member editor of the current entry (candidate
// and member grids with their highlight edits, and the four move buttons). A page gives the ids
// and places of these controls once (MemberPageShape), takes their template rows from
// memberPageRows, and lets its base CMemberPageView (member_page_view.h) make and bind them:
//
//   constexpr MemberPageShape kShape{.ids = namedMemberPageIds<Page>(), .at = {...}, ...};
//   constexpr auto kControls = joinRows(memberPageRows(kShape), std::array{ ...own rows... });
//   Page::Page(PageContext& ctx)
//       : CMemberPageView(ctx, kTemplate, {.ids = kShape.ids, .nameBytes = 16}) {
//       bindMembers({.list = ..., ...});
//   }
//
// The page keeps only its own settings beside them.

#include <QRect>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "image/list_table.h"
#include "pages/channels/group_member_store.h"
#include "widgets/form_builder.h"

class QWidget;

namespace cw {

class CDMRDoc;
class CPageView;
class ShowingListBinding;
class ListPage;
class MemberListEditor;
struct MemberLayout;

struct MemberPageIds {
    int listGroup, listGrid, nameEdit, add, del;
    int memberGroup, availLabel, availGrid, availEdit, memberLabel, memberGrid, memberEdit;
    int moveIn, moveOut, moveUp, moveDown;
};

// Where the shared controls sit; the move buttons are stacked 40 pixels apart from moveIn.
struct MemberPageGeometry {
    QRect listGroup, listGrid, nameEdit, add, del;
    QRect memberGroup, availLabel, availGrid, availEdit, moveIn, memberLabel, memberGrid,
        memberEdit;
};

struct MemberPageShape {
    MemberPageIds ids;
    MemberPageGeometry at;
    const char* listCaption;    // template texts until the language's replace them
    const char* memberCaption;  // the member grid's label
};

// The template rows of the shared controls, in the order the pages list them.
constexpr std::array<ControlSpec, 16> memberPageRows(const MemberPageShape& s) {
    using K = ControlKind;
    const MemberPageIds& i = s.ids;
    const MemberPageGeometry& g = s.at;
    const auto below = [](QRect r, int dy) { return r.translated(0, dy); };
    return {{
        {i.listGroup, K::GroupBox, 0, 0, g.listGroup, s.listCaption},
        {i.listGrid, K::Custom, kNoText, i.listGroup, g.listGrid},
        {i.nameEdit, K::Custom, kNoText, i.listGroup, g.nameEdit, "", true},
        {i.add, K::Button, 0, i.listGroup, g.add, "Add"},
        {i.del, K::Button, 0, i.listGroup, g.del, "Delete"},
        {i.memberGroup, K::GroupBox, kNoText, 0, g.memberGroup, ""},
        {i.availLabel, K::Label, 0, i.memberGroup, g.availLabel, "Channel List"},
        {i.availGrid, K::Custom, kNoText, i.memberGroup, g.availGrid},
        {i.availEdit, K::Custom, kNoText, i.memberGroup, g.availEdit, "", true},
        {i.moveIn, K::Button, 0, i.memberGroup, g.moveIn, "->"},
        {i.moveOut, K::Button, 0, i.memberGroup, below(g.moveIn, 40), "<-"},
        {i.moveUp, K::Button, 0, i.memberGroup, below(g.moveIn, 80), "^"},
        {i.moveDown, K::Button, 0, i.memberGroup, below(g.moveIn, 120), "v"},
        {i.memberLabel, K::Label, 0, i.memberGroup, g.memberLabel, s.memberCaption},
        {i.memberGrid, K::Custom, kNoText, i.memberGroup, g.memberGrid},
        {i.memberEdit, K::Custom, kNoText, i.memberGroup, g.memberEdit, "", true},
    }};
}

// Template rows one after the other (the shared rows, then the page's own).
template <std::size_t A, std::size_t B>
constexpr std::array<ControlSpec, A + B> joinRows(const std::array<ControlSpec, A>& a,
                                                  const std::array<ControlSpec, B>& b) {
    std::array<ControlSpec, A + B> out{};
    for (std::size_t k = 0; k < A; ++k) out[k] = a[k];
    for (std::size_t k = 0; k < B; ++k) out[A + k] = b[k];
    return out;
}

// The widget of a shared control: the three grids, the name editor that holds at most
// `nameBytes` and the highlight edits that hold at most `highlightBytes`; null for any other row.
QWidget* makeMemberPageControl(const MemberPageIds& ids, int nameBytes, int highlightBytes,
                               const ControlSpec& c, QWidget* host);

// A page whose members are not numbers of a candidate list (the RX group lists hold call IDs)
// makes its own store; `current` answers the list's current entry, -1 when none is.
using MemberStoreFactory =
    std::function<std::unique_ptr<MemberStore>(std::function<int()> current)>;

struct MemberPageSetup {
    ListId list;
    const MemberLayout* members;  // null with ownStore
    GroupCandidates candidates;
    void (CDMRDoc::*repair)();  // the member repair the member editor runs
    const char* headerSection;  // the entry grid's header texts
    int rowHeight;
    int headerHeight;
    std::vector<PageId> refresh;  // pages refreshed after a name, Add or Delete
    int memberColumnWidth;
    bool backgroundClearsMember = true;  // a background click clears the member selection too
    // Instead of `members`, `candidates` and `repair`: the page's own store, at most
    // `ownMaximum` members, none fixed.
    MemberStoreFactory ownStore = {};
    int ownMaximum = 0;
};

// The entry list and the member editor of a page, bound to its shared controls.
class MemberPage {
  public:
    // `showCurrent` is the page's own showing of the current entry (after a row is picked, a
    // reload or a stored name).
    MemberPage(CPageView& page, const MemberPageIds& ids, const MemberPageSetup& setup,
               std::function<void()> showCurrent);
    ~MemberPage();
    MemberPage(const MemberPage&) = delete;
    MemberPage& operator=(const MemberPage&) = delete;

    ListPage& list() const { return *list_; }
    MemberListEditor& members() const { return *members_; }
    // The current entry, entry 0 when none is.
    int current() const;

  private:
    std::unique_ptr<ShowingListBinding> binding_;
    std::unique_ptr<MemberStore> store_;
    ListPage* list_ = nullptr;
    MemberListEditor* members_ = nullptr;
};

}  // namespace cw
