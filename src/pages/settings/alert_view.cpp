// The alert page (template 157) and the accessories page (template 213): their forms, the
// alert page's set-up and what its reload does beyond the field rows.

#include "pages/settings/alert_view.h"

#include "image/dmr_doc.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_fields.h"
#include "rules/settings/settings_form_rules.h"

namespace cw {

namespace {

using K = ControlKind;

// One line per tone switch: its label, check box and, for the six tones with a volume and a
// tone, the pair's index.
struct ToneLine {
    // Control id of the line's label.
    int label;
    // Control id of the switch's check box.
    int check;
    // The pair index places the volume list at kFirstVolume + 2 * pair and the tone list at
    // kFirstTone + 2 * pair.
    int pair;  // -1: none
    const char* caption;
};

// clang-format off
constexpr ToneLine kLines[] = {
    {1428, alert::kSideTone, -1, "Signalling side tone"},
    {1429, alert::kKeyTone, 0, "Key tone"},
    {1431, alert::kMessageTone, 1, "Message tone"},
    {1433, alert::kGroupCallTone, 2, "Group call tone"},
    {1430, alert::kPrivateCallTone, 3, "Private call tone"},
    {1436, alert::kCallEndTone, 4, "Call end tone"},
    {1434, alert::kCallOutTone, 5, "Outgoing call tone"},
    {1444, alert::kVoiceAnnouncement, -1, "Voice announcement"},
    {1452, alert::kPowerOnTone, -1, "Power-on tone"},
    {1454, alert::kLowBatteryAlarm, -1, "Low battery alarm"},
};
// clang-format on

constexpr int kTop = 56;
// Vertical step between lines.
constexpr int kRow = 30;
// Left edge of the volume lists and of their column title.
constexpr int kVolumeX = 250;
// Left edge of the tone lists and of their column title.
constexpr int kToneX = 370;

// Lays out one line per kLines entry from kTop down in kRow steps, then the vibration and volume
// level lines below.
std::vector<ControlSpec> buildControls() {
    std::vector<ControlSpec> c;
    // With the ten lines this is 56 + 30 * 10 = 356; the group box gets 436 so the two lines after
    // the loop fit inside it.
    const int bottom = kTop + kRow * static_cast<int>(std::size(kLines));
    c.push_back({alert::kGroup, K::GroupBox, 0, 0, {8, 8, 484, bottom + 80}, "Alert tones"});
    c.push_back({1448, K::Label, 0, alert::kGroup, {kVolumeX, 30, 110, 20}, "Volume"});
    c.push_back({1449, K::Label, 0, alert::kGroup, {kToneX, 30, 110, 20}, "Tone"});
    int y = kTop;
    for (const ToneLine& l : kLines) {
        c.push_back({l.label, K::Label, 0, alert::kGroup, {20, y + 2, 190, 20}, l.caption});
        c.push_back({l.check, K::CheckBox, kNoText, alert::kGroup, {214, y, 22, 24}});
        if (l.pair >= 0) {
            // The ids of volume and tone lists interleave in steps of two: pair 2 uses
            // kFirstVolume + 4 and kFirstTone + 4.
            c.push_back({alert::kFirstVolume + 2 * l.pair,
                         K::DropList,
                         kNoText,
                         alert::kGroup,
                         {kVolumeX, y, 110, 24}});
            c.push_back({alert::kFirstTone + 2 * l.pair,
                         K::DropList,
                         kNoText,
                         alert::kGroup,
                         {kToneX, y, 110, 24}});
        }
        y += kRow;
    }
    // A small gap sets the vibration and volume level lines apart from the tone switches.
    y += 8;
    c.push_back({1435, K::Label, 0, alert::kGroup, {20, y + 2, 190, 20}, "Vibration"});
    c.push_back({alert::kVibration, K::CheckBox, kNoText, alert::kGroup, {214, y, 22, 24}});
    y += kRow;
    c.push_back({1450, K::Label, 0, alert::kGroup, {20, y + 2, 190, 20}, "Volume level"});
    c.push_back({alert::kVolumeLevel, K::DropList, kNoText, alert::kGroup, {214, y, 146, 24}});
    return c;
}

const std::vector<ControlSpec>& controls() {
    // Built once on first use; the function-local static means the namespace-scope template can
    // call this during static initialisation without depending on another object's order.
    static const std::vector<ControlSpec> c = buildControls();
    return c;
}

}  // namespace

const DialogTemplate kAlertTemplate{kAlertDialog, "Alerts", 500, 460, controls()};
const DialogTemplate kAccessoriesTemplate{213, "Accessories", 300, 120, {}};

CAlertView::CAlertView(PageContext& ctx) : CFieldFormView(kAlertTemplate, {}, ctx, alert::kGroup) {}

// The volume, tone and volume level lists are filled before LoadPage so the stored values select
// existing entries; every pair gets the same two lists of entries.
void CAlertView::OnUpdate() {
    CPageView::OnUpdate();
    const LangSource lang = programLangSource();
    const std::vector<std::string> volumes = AlertVolumeEntries(lang);
    const std::vector<std::string> tones = AlertToneEntries();
    for (int j = 0; j < alert::kPairCount; ++j) {
        fillList(alert::kFirstVolume + 2 * j, volumes);
        fillList(alert::kFirstTone + 2 * j, tones);
    }
    fillList(alert::kVolumeLevel, VolumeLevelEntries(lang));
    LoadPage();
}

void CAlertView::beforeShow() {
    // One repair per pair, kPairCount in all.
    for (int j = 0; j < alert::kPairCount; ++j) ShowAlertPair(doc().image(), j);
}

void CAlertView::afterShow() {
    // Runs after the values show, so the box's enabled state follows the image just loaded.
    setEnabled({alert::kVibration}, VibrationAvailable(doc().image()));
}

CAccessoriesView::CAccessoriesView(PageContext& ctx) : CPageView(ctx, kAccessoriesTemplate) {}

}  // namespace cw
