/*
 * Edits the 5-tone auto-acknowledge list through the shared FiveToneListView: a name grid with Add
 * and Delete beside a caption box holding three detail controls. fields() ties the telegram and
 * delay lists to their pick fields and the check box to a single bit. fillLists fills the delay
 * list, fillLinkLists refills the telegram list from the document's telegram count, and
 * showRepairs runs the document's auto-ack fix.
 */
#include "pages/signalling/five_tone_auto_ack_view.h"

#include "image/dmr_doc.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TAutoAcknowledgeView;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 500, 372}, "Auto Acknowledge"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 300}},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 340, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 340, 80, 28}, "Delete"},
    {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 300, 140}, ""},
    {6605, K::Label, 0, V::kCaption, {210, 52, 140, 20}, "Acknowledge Telegram"},
    {V::kTelegram, K::DropList, kNoText, V::kCaption, {360, 50, 130, 24}},
    {6607, K::Label, 0, V::kCaption, {210, 86, 140, 20}, "Acknowledge Delay [ms]"},
    {V::kDelay, K::DropList, kNoText, V::kCaption, {360, 84, 130, 24}},
    {6609, K::Label, 0, V::kCaption, {210, 120, 140, 20}, "Channel Free"},
    {V::kChannelFree, K::CheckBox, kNoText, V::kCaption, {360, 120, 20, 20}},
};
// clang-format on
constexpr DialogTemplate kTemplate{246, "Auto Acknowledge", 516, 388, kControls};

std::vector<FiveToneField> fields() {
    // Only the channel-free row sets a coding and a bit; the two drop lists give just their pick.
    return {{.control = V::kTelegram, .pick = five_tone::kAutoAckTelegram},
            {.control = V::kDelay, .pick = five_tone::kAutoAckDelay},
            {.control = V::kChannelFree,
             .coding = form::Coding::Check,
             .bit = five_tone::kAutoAckChannelFree}};
}

constexpr int kDelayEntries = 255;  // 20 to 5,100 ms after "off"

}  // namespace

C5TAutoAcknowledgeView::C5TAutoAcknowledgeView(PageContext& ctx)
    : FiveToneListView(kTemplate, {},
                       {ListId::FiveToneAutoAcks,
                        "5T_AutoAcknowledge_List",
                        "IDS_5T_AUTO_ACKNOWLEDGE",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::FiveToneDecodes}},
                       fields(), ctx) {}

void C5TAutoAcknowledgeView::fillLists() {
    // Starts at 20 and steps by 20 over 255 entries, so the last is 20 + 254 × 20 = 5,100 ms.
    fill(kDelay, steps(20, 20, kDelayEntries, true));
}

void C5TAutoAcknowledgeView::fillLinkLists() {
    // One numbered entry per telegram now in the document, so the choices follow the size of the
    // telegram list.
    fill(kTelegram,
         numbered("IDS_5T_ENCODER_TELEGRAMS", doc().listCount(ListId::FiveToneTelegrams)));
}

void C5TAutoAcknowledgeView::showRepairs() {
    doc().FixFiveToneAutoAcks();
}

}  // namespace cw
