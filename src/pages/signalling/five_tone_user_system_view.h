#pragma once
// C5TUserSystemView: page 32, the two user-defined 5-tone tone systems: the tone duration, the
// frequency of each tone digit 0 to F, and the reference standards that fill both in one step.
// Add and Delete reload the code system page, which offers the user type only while two user
// systems exist.

#include "pages/signalling/five_tone_list_view.h"

namespace cw {

class C5TUserSystemView : public FiveToneListView {
    Q_OBJECT

  public:
    enum Id : int {
        kFrame = 6800,
        kGrid = 6801,
        kAdd = 6802,
        kDelete = 6803,
        kCaption = 6804,
        kDuration = 6806,
        kStandard = 6808,
        kFirstToneLabel = 6809,
        kFirstTone = 6825,  // tone k: kFirstTone + k
    };

    explicit C5TUserSystemView(PageContext& ctx);

  protected:
    void fillLists() override;
    void showOwn(int index) override;
    void storeOwn(int control, const form::Value& value) override;
};

}  // namespace cw
