/*
 * Shows and stores the five signalling settings, each a drop-down tied to one pick rule over the
 * image. kSettings pairs each control with its rule, and kRows binds the same controls to the
 * binder. OnUpdate fills the lists and calls LoadPage, which shows each rule's pick read from the
 * start of the image. Each store writes through the matching rule and then loads the page again.
 */
#include "pages/signalling/signaling_configuration_view.h"

#include <QComboBox>
#include <string>

#include "image/dmr_doc.h"
#include "rules/signalling/five_tone_rules.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"

namespace cw {

namespace {

using K = ControlKind;
using V = CSignalingConfigurationView;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 420, 210}, "Signaling Configuration"},
    {6101, K::Label, 0, V::kFrame, {20, 36, 220, 20}, "Sequence Time-out [ms]"},
    {V::kSequenceTimeout, K::DropList, kNoText, V::kFrame, {250, 34, 160, 24}},
    {6103, K::Label, 0, V::kFrame, {20, 70, 220, 20}, "Acknowledge Expected Duration [s]"},
    {V::kAckExpectedDuration, K::DropList, kNoText, V::kFrame, {250, 68, 160, 24}},
    {6105, K::Label, 0, V::kFrame, {20, 104, 220, 20}, "Telegram Repeat Times"},
    {V::kTelegramRepeatTimes, K::DropList, kNoText, V::kFrame, {250, 102, 160, 24}},
    {6107, K::Label, 0, V::kFrame, {20, 138, 220, 20}, "Carrier Detect Wait Time [ms]"},
    {V::kCarrierDetectWait, K::DropList, kNoText, V::kFrame, {250, 136, 160, 24}},
    {6109, K::Label, 0, V::kFrame, {20, 172, 220, 20}, "Keyboard Input Data Type"},
    {V::kKeyboardInputDataType, K::DropList, kNoText, V::kFrame, {250, 170, 160, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{241, "Signaling Configuration", 436, 226, kControls};

// Each list and the image byte it shows.
struct Setting {
    int control;
    // The rule is passed with the image base to showPick and storePick, so it alone decides where
    // the byte is and how it maps to the list.
    PickRule rule;
};
constexpr Setting kSettings[] = {
    {V::kSequenceTimeout, five_tone::kSequenceTimeout},
    {V::kAckExpectedDuration, five_tone::kAckExpectedDuration},
    {V::kTelegramRepeatTimes, five_tone::kTelegramRepeatTimes},
    {V::kCarrierDetectWait, five_tone::kCarrierDetectWait},
    {V::kKeyboardInputDataType, five_tone::kKeyboardInputDataType},
};

// Rows name only the control. store finds the rule by looking the id up in kSettings, so the two
// tables need not share an order.
constexpr form::Row<V> kRows[] = {
    {.control = V::kSequenceTimeout},       {.control = V::kAckExpectedDuration},
    {.control = V::kTelegramRepeatTimes},   {.control = V::kCarrierDetectWait},
    {.control = V::kKeyboardInputDataType},
};

}  // namespace

CSignalingConfigurationView::CSignalingConfigurationView(PageContext& ctx)
    : CPageView(ctx, kTemplate) {
    binder_.connect(form_, kRows);
    form_.item(kFrame)->setFocusPolicy(Qt::ClickFocus);
}

void CSignalingConfigurationView::OnUpdate() {
    CPageView::OnUpdate();
    {
        form::Binder<V>::Filling filling(binder_);
        // Both millisecond lists step by 20 up to 5100, while the sequence time-out starts at 20
        // and the carrier wait at 0. The two count lists run from 1 to 255.
        fillComboNumbers(form_.item<QComboBox>(kSequenceTimeout), 20, 5100, 20);
        fillComboNumbers(form_.item<QComboBox>(kAckExpectedDuration), 1, 255);
        fillComboNumbers(form_.item<QComboBox>(kTelegramRepeatTimes), 1, 255);
        fillComboNumbers(form_.item<QComboBox>(kCarrierDetectWait), 0, 5100, 20);
        fillComboFromLanguage(form_.item<QComboBox>(kKeyboardInputDataType),
                              "5TKeyboardInputDataType");
    }
    LoadPage();
}

void CSignalingConfigurationView::LoadPage() {
    form::Binder<V>::Filling filling(binder_);
    // Every rule reads from the image base, so the rules carry their own offsets.
    std::uint8_t* image = doc().at(0);
    for (const Setting& s : kSettings) binder_.show(s.control, showPick(image, s.rule));
}

void CSignalingConfigurationView::store(int control, const form::Value& value) {
    for (const Setting& s : kSettings)
        if (s.control == control) storePick(doc().at(0), s.rule, value.number);
    LoadPage();
}

}  // namespace cw
