#pragma once
// CDMRRXGroupListView: page 14, the RX group lists. The list grid (names edited in place, Add
// and Delete) beside the member editor of the current list: the group-call contacts it does
// not hold yet ("available", in name order) and its members in stored order, with the four
// moves. Members are call IDs, so a contact whose ID changes or that stops being a group call
// leaves every list at the next member repair. Channels name a list by its number: a name,
// Add or Delete refreshes the channel list and the channel editor (pages 2 and 3). With no
// list at all (a used map whose bit 0 is clear) no list is current, the member grids stay
// empty and only Add works. The rules are in rules/contacts/rx_group_rules.h.

#include <string>

#include "pages/channels/member_page_view.h"

namespace cw {

class CDMRRXGroupListView : public CMemberPageView {
    Q_OBJECT

  public:
    enum Id : int {
        kListGroup = 4700,
        kNameEdit = 4701,
        kListGrid = 4702,
        kAdd = 4703,
        kDelete = 4704,
        kMemberGroup = 1491,
        kAvailLabel = 4705,
        kAvailGrid = 1492,
        kAvailEdit = 4706,
        kMemberLabel = 4712,
        kMemberGrid = 1493,
        kMemberEdit = 4714,
        kMoveIn = 4708,
        kMoveOut = 4709,
        kMoveUp = 4710,
        kMoveDown = 4711,
    };

    explicit CDMRRXGroupListView(PageContext& ctx);
    ~CDMRRXGroupListView() override;

    void OnUpdate() override;
    void LoadList();

    // The current list, -1 when there is none.
    int currentList() const;

  protected:
    // "%d: %s" of the current list; no caption when there is none.
    std::string EntryCaption() const override;
};

}  // namespace cw
