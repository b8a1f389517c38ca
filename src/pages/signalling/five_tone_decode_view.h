#pragma once
// C5TDecodeDefinitionView: page 29, the 5-tone decode definitions: decode type, auto
// acknowledge, the two timers, code system and three decode sequences, each with its code and
// a group mask of sixteen boxes. Showing a definition applies the definitions' rules first.
// A change of the code system, Add and Delete reload the personality page.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TDecodeDefinitionView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6500,
        kGrid = 6501,
        kAdd = 6502,
        kDelete = 6503,
        kCaption = 6504,
        kDecodeType = 6507,
        kAutoAck = 6509,
        kAutoResetTimer = 6511,
        kCallAnswerTimer = 6513,
        kOptionsGroup = 6505,
        kDefinitionsGroup = 6514,
        kCodeSystem = 6516,
    };
    // Sequence q (0..2): its type list, code edit and first group box.
    static constexpr int kSequenceType[3] = {6518, 6539, 6560};
    static constexpr int kSequenceCode[3] = {6520, 6541, 6562};
    static constexpr int kFirstGroupBox[3] = {6522, 6543, 6564};

    explicit C5TDecodeDefinitionView(PageContext& ctx);

    // The reload of RefreshPage: the auto-acknowledge and code system lists, the current
    // definition.
    void LoadLinkLists() { reloadLinkLists(); }

  protected:
    void fillLists() override;
    void fillLinkLists() override;
    void showRepairs() override;
    void showOwn(int index) override;
    void storeOwn(int control, const form::Value& value) override;
};

}  // namespace cw
