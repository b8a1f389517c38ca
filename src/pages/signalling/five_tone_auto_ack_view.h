#pragma once
// C5TAutoAcknowledgeView: page 30, the 5-tone auto-acknowledge entries: the telegram sent as
// the acknowledge, its delay and the channel-free switch. Add and Delete reload the decode
// definition page; a delete renumbers the definitions' entries.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TAutoAcknowledgeView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6600,
        kGrid = 6601,
        kAdd = 6602,
        kDelete = 6603,
        kCaption = 6604,
        kTelegram = 6606,
        kDelay = 6608,
        kChannelFree = 6610,
    };

    explicit C5TAutoAcknowledgeView(PageContext& ctx);

    // The reload of RefreshPage: the telegram list and the current entry.
    void LoadTelegramList() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
};

}  // namespace cw
