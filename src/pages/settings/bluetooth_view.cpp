// The Bluetooth page: its form (template 297) and set-up.

#include "pages/settings/bluetooth_view.h"

#include "rules/settings/general_rules.h"
#include "rules/settings/settings_fields.h"
#include "rules/settings/settings_form_rules.h"

namespace cw {

namespace {

using K = ControlKind;

using namespace bluetooth;

// Both gain drop-downs are filled from the same numbered list, starting at 1 and built from this
// count.
constexpr int kGainCount = 5;

constexpr ControlSpec kControls[] = {
    {kLabel, K::Label, 0, 0, {16, 18, 180, 20}, "Bluetooth"},
    {kOn, K::CheckBox, kNoText, 0, {200, 16, 22, 24}},
    {2032, K::Label, 0, 0, {16, 50, 180, 20}, "First gain"},
    {kGain1, K::DropList, kNoText, 0, {200, 48, 120, 24}},
    {2034, K::Label, 0, 0, {16, 82, 180, 20}, "Second gain"},
    {kGain2, K::DropList, kNoText, 0, {200, 80, 120, 24}},
    {2036, K::Label, 0, 0, {16, 114, 180, 20}, "Speaker"},
    {kSpeaker, K::DropList, kNoText, 0, {200, 112, 120, 24}},
};

}  // namespace

// The page's form: its dialog id, caption, a 340 by 150 size and the controls above.
const DialogTemplate kBluetoothTemplate{kBluetoothDialog, "Bluetooth", 340, 150, kControls};

CBluetoothView::CBluetoothView(PageContext& ctx)
    : CFieldFormView(kBluetoothTemplate, {}, ctx, kLabel) {}

// Fills the lists before LoadPage so the positions it shows already have entries to select.
void CBluetoothView::OnUpdate() {
    CPageView::OnUpdate();
    const std::vector<std::string> gains = NumberEntries(1, kGainCount);
    fillList(kGain1, gains);
    fillList(kGain2, gains);
    // The speaker entries are the language texts of the "BluetoothSpeakerSelection" section.
    fillList(kSpeaker, LangListEntries(programLangSource(), "BluetoothSpeakerSelection"));
    LoadPage();
}

}  // namespace cw
