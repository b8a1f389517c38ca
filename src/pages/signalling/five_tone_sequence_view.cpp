/*
 * Runs the encoder-sequence page. Its four drop-downs are table fields that the base view shows
 * and stores through pick rules. The code edit is an own field: showOwn loads it from the
 * document's code text and storeOwn parses the text back through storeFiveToneCodeText. The fixed
 * lists are built once per update, while the code system list follows the count of code systems.
 * The sequence code systems are repaired before each show.
 */
#include "pages/signalling/five_tone_sequence_view.h"

#include "image/dmr_doc.h"
#include "widgets/edit_radio.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TEncoderSequencesView;

constexpr int kCodeMode = 3;  // digits, A to G, R, S and the parentheses
constexpr int kCodeChars = 64;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 500, 372}, "Encoder Sequences"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 300}},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 340, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 340, 80, 28}, "Delete"},
    {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 300, 210}, ""},
    {6205, K::Label, 0, V::kCaption, {210, 52, 140, 20}, "Signaling Type"},
    {V::kSignalingType, K::DropList, kNoText, V::kCaption, {360, 50, 130, 24}},
    {6207, K::Label, 0, V::kCaption, {210, 86, 140, 20}, "Code System"},
    {V::kCodeSystem, K::DropList, kNoText, V::kCaption, {360, 84, 130, 24}},
    {6209, K::Label, 0, V::kCaption, {210, 120, 140, 20}, "Pretime [ms]"},
    {V::kPretime, K::DropList, kNoText, V::kCaption, {360, 118, 130, 24}},
    {6211, K::Label, 0, V::kCaption, {210, 154, 140, 20}, "Extended First Tone [ms]"},
    {V::kFirstTone, K::DropList, kNoText, V::kCaption, {360, 152, 130, 24}},
    {6213, K::Label, 0, V::kCaption, {210, 188, 140, 20}, "Code"},
    {V::kCode, K::Edit, kNoText, V::kCaption, {360, 186, 130, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{242, "Encoder Sequences", 516, 388, kControls};

// Only the code edit becomes an upper-case CRadioEdit; showOwn reaches it as CRadioEdit, so it
// must be created here.
QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    if (c.id != V::kCode) return nullptr;
    auto* e = new CRadioEdit(host);
    e->setUpperCase(true);
    return e;
}

std::vector<FiveToneField> fields() {
    return {{.control = V::kSignalingType, .pick = five_tone::kSequenceSignalingType},
            {.control = V::kCodeSystem, .pick = five_tone::kSequenceCodeSystem},
            {.control = V::kPretime, .pick = five_tone::kSequencePretime},
            {.control = V::kFirstTone, .pick = five_tone::kSequenceFirstTone},
            {.control = V::kCode, .coding = form::Coding::Text, .own = true}};
}

// The arithmetic: 140 + 241 * 10 = 2550.
constexpr int kPretimeEntries = 242;    // 140 to 2,550 ms
// The arithmetic: 10 + 254 * 10 = 2550. The Close entry comes first, so the list holds 256 items.
constexpr int kFirstToneEntries = 255;  // 10 to 2,550 ms after "off"

}  // namespace

// Telegrams choose sequences from a list sized by the sequence count, so Add and Delete refresh
// the telegram page.
C5TEncoderSequencesView::C5TEncoderSequencesView(PageContext& ctx)
    : FiveToneListView(kTemplate, makeControl,
                       {ListId::FiveToneSequences,
                        "5T_EncoderSequences_List",
                        "IDS_5T_ENCODER_SEQUENCES",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::FiveToneTelegrams}},
                       fields(), ctx) {}

void C5TEncoderSequencesView::fillLists() {
    fill(kSignalingType, langList("5TSignalingType"));
    fill(kPretime, steps(140, 10, kPretimeEntries));
    fill(kFirstTone, steps(10, 10, kFirstToneEntries, true));
}

void C5TEncoderSequencesView::fillLinkLists() {
    fill(kCodeSystem,
         numbered("IDS_5ToneCodeSystem", doc().listCount(ListId::FiveToneCodeSystems)));
}

void C5TEncoderSequencesView::showRepairs() {
    doc().FixFiveToneSequenceCodeSystems();
}

void C5TEncoderSequencesView::showOwn(int index) {
    form_.item<CRadioEdit>(kCode)->SetMode(kCodeMode, kCodeChars,
                                           doc().GetFiveToneSequenceCodeText(index));
}

// The control is not checked, because the code edit is the page's only own field.
void C5TEncoderSequencesView::storeOwn(int, const form::Value& value) {
    // A text the parsing refuses is dropped; the stored code is shown again.
    storeFiveToneCodeText(sequenceCodeField(doc(), current()), kSequenceCodeWidth, value.text,
                          five_tone::kDefaultSequenceCode);
}

}  // namespace cw
