#pragma once
// CPersonalityView: page 24, the 5-tone personalities: the PTT part (key-up mode, encode type,
// key-up and de-key telegrams), the code system, and which of the sixteen decode definitions
// belong to the personality (only definitions of one code system together). Add and Delete
// reload the channel editor.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class CPersonalityView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6000,
        kGrid = 6001,
        kAdd = 6002,
        kDelete = 6003,
        kCaption = 6004,
        kPttGroup = 6005,
        kKeyUpMode = 6007,
        kEncodeType = 6009,
        kKeyUpTelegram = 6011,
        kDeKeyTelegram = 6013,
        kDecodeGroup = 6025,
        kFirstDecoder = 6035,  // definition d: kFirstDecoder + d
        kCodeSystem = 6052,
    };

    explicit CPersonalityView(PageContext& ctx);

    // The reload of RefreshPage: the telegram and code system lists, the current personality.
    void LoadLinkLists() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
    void showOwn(int index) override;
    void storeOwn(int control, const form::Value& value) override;
};

}  // namespace cw
