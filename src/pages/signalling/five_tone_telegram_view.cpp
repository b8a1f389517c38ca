/*
 * Runs the encoder-telegram page. It passes no control factory, so only the grid gets a special
 * widget. Its seven fields, six drop-downs and the repeat box, are all table fields, so the base
 * view shows and stores them through pick and bit rules with no storeOwn. The sequence and code
 * system lists follow the current counts. Telegram references are repaired before each show, and
 * showOwn only decides whether the third sequence can be chosen.
 */
#include "pages/signalling/five_tone_telegram_view.h"

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TEncoderTelegramsView;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 500, 372}, "Encoder Telegrams"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 300}},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 340, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 340, 80, 28}, "Delete"},
    {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 300, 278}, ""},
    {6305, K::Label, 0, V::kCaption, {210, 52, 140, 20}, "First Sequence"},
    {V::kFirstSequence, K::DropList, kNoText, V::kCaption, {360, 50, 130, 24}},
    {6307, K::Label, 0, V::kCaption, {210, 86, 140, 20}, "Second Sequence"},
    {V::kSecondSequence, K::DropList, kNoText, V::kCaption, {360, 84, 130, 24}},
    {6309, K::Label, 0, V::kCaption, {210, 120, 140, 20}, "Third Sequence"},
    {V::kThirdSequence, K::DropList, kNoText, V::kCaption, {360, 118, 130, 24}},
    {6311, K::Label, 0, V::kCaption, {210, 154, 140, 20}, "Hold Time [ms]"},
    {V::kHoldTime, K::DropList, kNoText, V::kCaption, {360, 152, 130, 24}},
    {6313, K::Label, 0, V::kCaption, {210, 188, 140, 20}, "Acknowledge Expected"},
    {V::kAckExpected, K::DropList, kNoText, V::kCaption, {360, 186, 130, 24}},
    {6315, K::Label, 0, V::kCaption, {210, 222, 140, 20}, "Repeat"},
    {V::kRepeat, K::CheckBox, kNoText, V::kCaption, {360, 222, 20, 20}},
    {6317, K::Label, 0, V::kCaption, {210, 256, 140, 20}, "Code System"},
    {V::kCodeSystem, K::DropList, kNoText, V::kCaption, {360, 254, 130, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{243, "Encoder Telegrams", 516, 388, kControls};

std::vector<FiveToneField> fields() {
    return {
        {.control = V::kFirstSequence, .pick = five_tone::kTelegramFirst},
        {.control = V::kSecondSequence, .pick = five_tone::kTelegramSecond},
        {.control = V::kThirdSequence, .pick = five_tone::kTelegramThird},
        {.control = V::kHoldTime, .pick = five_tone::kTelegramHold},
        {.control = V::kAckExpected, .pick = five_tone::kTelegramAckExpected},
        {.control = V::kRepeat, .coding = form::Coding::Check, .bit = five_tone::kTelegramRepeat},
        {.control = V::kCodeSystem, .pick = five_tone::kTelegramCodeSystem}};
}

// The arithmetic: 0 + 255 * 10 = 2550 gives the 256 entries.
constexpr int kHoldEntries = 256;  // 0 to 2,550 ms

}  // namespace

// Add and Delete refresh the one-touch, personality and auto-acknowledge pages.
C5TEncoderTelegramsView::C5TEncoderTelegramsView(PageContext& ctx)
    : FiveToneListView(kTemplate, {},
                       {ListId::FiveToneTelegrams,
                        "5T_EncoderTelegrams_List",
                        "IDS_5T_ENCODER_TELEGRAMS",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::OneTouch, PageId::Personalities, PageId::FiveToneAutoAcks}},
                       fields(), ctx) {}

void C5TEncoderTelegramsView::fillLists() {
    fill(kHoldTime, steps(0, 10, kHoldEntries));
    // Three bits hold the choice: at most eight entries.
    fill(kAckExpected, langList("5TAcknowledgeExpected", five_tone::kAckExpectedEntries));
}

void C5TEncoderTelegramsView::fillLinkLists() {
    // The first sequence list has no none entry, while the second and third start with one. With 2
    // sequences the first list holds 2 items and the others hold 3.
    const int sequences = doc().listCount(ListId::FiveToneSequences);
    fill(kFirstSequence, numbered("IDS_5T_ENCODER_SEQUENCES", sequences));
    fill(kSecondSequence, numbered("IDS_5T_ENCODER_SEQUENCES", sequences, true));
    fill(kThirdSequence, numbered("IDS_5T_ENCODER_SEQUENCES", sequences, true));
    fill(kCodeSystem,
         numbered("IDS_5ToneCodeSystem", doc().listCount(ListId::FiveToneCodeSystems)));
}

void C5TEncoderTelegramsView::showRepairs() {
    doc().FixFiveToneTelegramReferences();
}

// The raw second-sequence field of the record decides the enable. Because store shows the entry
// again after each change, the third list follows a new second choice at once.
void C5TEncoderTelegramsView::showOwn(int) {
    setEnabled(kThirdSequence, get(record(), FiveToneTelegramRecord::SecondSequence) != 0);
}

}  // namespace cw
