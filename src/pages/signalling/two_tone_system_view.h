#pragma once
// C2TSystemView: page 22, the 2-tone signalling systems: a list of names edited in place, Add
// and Delete, and the current system's six timings in tenths of a second, its four tones in
// tenths of a hertz, the idle reply and the four decode rows (format, call type, reply). The
// channel editor and the 2-tone list name the systems, so every name change, Add and Delete
// reloads both; a Delete moves the 2-tone list entries with their systems. A count of 0 lists
// no system and the detail panel shows and stores nothing. The rules are in
// rules/signalling/two_tone_rules.h.

#include "pages/common/detail_list_view.h"
#include "widgets/form_binding.h"

namespace cw {

class C2TSystemView : public CDetailListView {
    Q_OBJECT

  public:
    enum Control : int {
        kFrame = 2300,
        kGrid = 2301,
        kNameEdit = 2302,
        kAdd = 2303,
        kDelete = 2304,
        kDetails = 2305,
        kPreCarrier = 2307,
        kPreCarrierSpin = 2308,
        kFirstTone = 2310,
        kFirstToneSpin = 2311,
        kSecondTone = 2313,
        kSecondToneSpin = 2314,
        kLongTone = 2316,
        kLongToneSpin = 2317,
        kInterval = 2319,
        kIntervalSpin = 2320,
        kPoliteWait = 2322,
        kPoliteWaitSpin = 2323,
        kToneA = 2325,
        kToneASpin = 2326,
        kToneB = 2328,
        kToneBSpin = 2329,
        kToneC = 2331,
        kToneCSpin = 2332,
        kToneD = 2334,
        kToneDSpin = 2335,
        kIdleReply = 2337,
        // Decode row k (0 to 3): its format list, call type list and reply box.
        kDecodeFormat1 = 2342,
        kDecodeCallType1 = 2343,
        kDecodeReply1 = 2344,
        kDecodeRowStep = 4,
    };
    static constexpr int decodeFormat(int row) { return kDecodeFormat1 + kDecodeRowStep * row; }
    static constexpr int decodeCallType(int row) { return kDecodeCallType1 + kDecodeRowStep * row; }
    static constexpr int decodeReply(int row) { return kDecodeReply1 + kDecodeRowStep * row; }

    explicit C2TSystemView(PageContext& ctx);
    ~C2TSystemView() override;

    // Shows the current system; showing writes the decode rows' repairs. Without a current
    // system the detail panel is disabled and empty.
    void ShowValues() override;

    // The form binder's side: one store per kind of control, then ShowValues.
    void storeTiming(int control, const form::Value& v);
    void storeTone(int control, const form::Value& v);
    void storeIdleReply(int control, const form::Value& v);
    void storeDecodeFormat(int control, const form::Value& v);
    void storeDecodeCallType(int control, const form::Value& v);
    void storeDecodeReply(int control, const form::Value& v);

  private:
    void fillLists() override;
    void setDetailsEnabled(bool on) const;

    form::Binder<C2TSystemView> binder_{*this};
};

}  // namespace cw
