#pragma once
// CMemberPageView: a page of an entry list beside the member editor of its current entry
// (MemberPage), with the page's own settings below them. The base makes and binds the shared
// controls, shows the current entry (its caption on the member frame, then its members), hands a
// left click on the page's background to the member editor, and gives the members' reload
// (LoadMembers). A page names the shared controls after MemberPageIds (kListGroup, kListGrid,
// kNameEdit, kAdd, kDelete, kMemberGroup, ...: namedMemberPageIds), makes its other custom
// controls with its own factory, and follows the members with OnMembersShown.

#include <memory>
#include <string>

#include "pages/channels/member_page.h"
#include "shell/page_view.h"

class QGroupBox;

namespace cw {

class ListPage;
class MemberListEditor;

// The ids of the shared controls of a page that names them after the fields of MemberPageIds.
template <class Page>
constexpr MemberPageIds namedMemberPageIds() {
    return {.listGroup = Page::kListGroup,
            .listGrid = Page::kListGrid,
            .nameEdit = Page::kNameEdit,
            .add = Page::kAdd,
            .del = Page::kDelete,
            .memberGroup = Page::kMemberGroup,
            .availLabel = Page::kAvailLabel,
            .availGrid = Page::kAvailGrid,
            .availEdit = Page::kAvailEdit,
            .memberLabel = Page::kMemberLabel,
            .memberGrid = Page::kMemberGrid,
            .memberEdit = Page::kMemberEdit,
            .moveIn = Page::kMoveIn,
            .moveOut = Page::kMoveOut,
            .moveUp = Page::kMoveUp,
            .moveDown = Page::kMoveDown};
}

// Where the zone pages put the shared controls: the entry list on the left, the member editor on
// the right, the page's own settings below the member editor.
constexpr MemberPageGeometry zonePageGeometry(int nameEditHeight) {
    return {.listGroup = {8, 8, 240, 452},
            .listGrid = {16, 28, 224, 380},
            .nameEdit = {16, 28, 140, nameEditHeight},
            .add = {16, 420, 104, 28},
            .del = {136, 420, 104, 28},
            .memberGroup = {256, 8, 536, 340},
            .availLabel = {266, 28, 225, 18},
            .availGrid = {266, 48, 225, 290},
            .availEdit = {266, 48, 205, 18},
            .moveIn = {501, 100, 40, 28},
            .memberLabel = {551, 28, 225, 18},
            .memberGrid = {551, 48, 225, 290},
            .memberEdit = {551, 48, 205, 18}};
}

// The shared controls of a page and what they hold, and the page's factory for its other custom
// controls.
struct MemberPageControls {
    MemberPageIds ids;
    int nameBytes;            // the entry name editor's limit
    int highlightBytes = 0;   // the candidate and member highlight edits' limit; 0: nameBytes
    ControlFactory own = {};  // the page's custom controls that are not shared ones
};

class CMemberPageView : public CPageView {
    Q_OBJECT

  public:
    ~CMemberPageView() override;

    // The current entry on the member frame's caption, then its members.
    virtual void ShowCurrent();
    // The members' reload.
    void LoadMembers();

    ListPage& list() const { return entries_->list(); }
    MemberListEditor& members() const { return entries_->members(); }
    // The current entry, entry 0 when none is.
    int current() const { return entries_->current(); }

  protected:
    CMemberPageView(PageContext& ctx, const DialogTemplate& tmpl,
                    const MemberPageControls& controls);
    // Once, in the page's constructor.
    void bindMembers(const MemberPageSetup& setup);

    // The member frame's caption of the current entry: "<number>: <name>".
    virtual std::string EntryCaption() const;
    // After the member editor has shown or changed the members: ShowCurrent, LoadMembers, a
    // move button (after the move), a background click. Nothing by default.
    virtual void OnMembersShown() {}

    // After the list page has moved the focus to the list's frame, a left click on the page's
    // background goes to the member editor.
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    MemberPageIds ids_;
    ListId list_ = ListId::Zones;
    std::unique_ptr<MemberPage> entries_;
    QGroupBox* memberGroup_ = nullptr;
};

}  // namespace cw
