/*
 * Lays out the personality page and hands FiveToneListView its field list: five drop-downs bound
 * by pick rules and sixteen decode definition boxes marked own. fillLinkLists numbers the telegram
 * and code system lists from the current list counts, and showRepairs asks the document to fix the
 * personality references. showOwn and storeOwn read and write the definition bits of the current
 * personality, enabling each box from a per-personality mask.
 */
#include "pages/signalling/personality_view.h"

#include <array>

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace cw {

namespace {

using K = ControlKind;
using V = CPersonalityView;

constexpr int kBoxes = five_tone::kDecoderBoxes;
constexpr const char* kNumbers[kBoxes] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                          "9", "10", "11", "12", "13", "14", "15", "16"};
// Eighteen fixed controls, then one decode box per definition in slots 18 to 33.
constexpr int kFixed = 18;

constexpr std::array<ControlSpec, kFixed + kBoxes> makeControls() {
    std::array<ControlSpec, kFixed + kBoxes> c{{
        {V::kFrame, K::GroupBox, 0, 0, {8, 8, 600, 400}, "Personalities"},
        {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 330}},
        {V::kAdd, K::Button, 0, V::kFrame, {16, 368, 80, 28}, "Add"},
        {V::kDelete, K::Button, 0, V::kFrame, {106, 368, 80, 28}, "Delete"},
        {V::kCaption, K::Label, kNoText, V::kFrame, {200, 28, 300, 20}, "Personality 1"},
        {V::kPttGroup, K::GroupBox, 0, V::kFrame, {200, 52, 400, 160}, "PTT Personality"},
        {6006, K::Label, 0, V::kPttGroup, {210, 76, 170, 20}, "Key-up Mode"},
        {V::kKeyUpMode, K::DropList, kNoText, V::kPttGroup, {390, 74, 200, 24}},
        {6008, K::Label, 0, V::kPttGroup, {210, 108, 170, 20}, "Key-up Encode Type"},
        {V::kEncodeType, K::DropList, kNoText, V::kPttGroup, {390, 106, 200, 24}},
        {6010, K::Label, 0, V::kPttGroup, {210, 140, 170, 20}, "Key-up Encode Telegram"},
        {V::kKeyUpTelegram, K::DropList, kNoText, V::kPttGroup, {390, 138, 200, 24}},
        {6012, K::Label, 0, V::kPttGroup, {210, 172, 170, 20}, "De-key Encode Telegram"},
        {V::kDeKeyTelegram, K::DropList, kNoText, V::kPttGroup, {390, 170, 200, 24}},
        {V::kDecodeGroup, K::GroupBox, 0, V::kFrame, {200, 220, 400, 176}, "Decode Personality"},
        {6051, K::Label, 0, V::kDecodeGroup, {210, 244, 170, 20}, "5-Tone Code System"},
        {V::kCodeSystem, K::DropList, kNoText, V::kDecodeGroup, {390, 242, 200, 24}},
        {6026, K::Label, 0, V::kDecodeGroup, {210, 278, 300, 20}, "Decoder Definitions"},
    }};
    // Boxes sit in two rows of eight. Definition 9, labelled 10, lands at x = 258, y = 334.
    for (int d = 0; d < kBoxes; ++d)
        c[kFixed + d] = {V::kFirstDecoder + d,
                         K::CheckBox,
                         0,
                         V::kDecodeGroup,
                         {210 + (d % 8) * 48, 304 + (d / 8) * 30, 46, 22},
                         kNumbers[d]};
    return c;
}
constexpr auto kControls = makeControls();
constexpr DialogTemplate kTemplate{240, "Personality", 616, 416, kControls};

std::vector<FiveToneField> fields() {
    std::vector<FiveToneField> f = {
        {.control = V::kKeyUpMode, .pick = five_tone::kKeyUpMode},
        {.control = V::kEncodeType, .pick = five_tone::kKeyUpEncodeType},
        {.control = V::kKeyUpTelegram, .pick = five_tone::kKeyUpTelegram},
        {.control = V::kDeKeyTelegram, .pick = five_tone::kDeKeyTelegram},
        {.control = V::kCodeSystem, .pick = five_tone::kPersonalityCodeSystem},
    };
    for (int d = 0; d < kBoxes; ++d)
        f.push_back({.control = V::kFirstDecoder + d, .coding = form::Coding::Check, .own = true});
    return f;
}

}  // namespace

CPersonalityView::CPersonalityView(PageContext& ctx)
    : FiveToneListView(kTemplate, {},
                       {ListId::Personalities,
                        "Personality_List",
                        "IDS_PERSONALITY",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::ChannelEditor}},
                       fields(), ctx) {}

void CPersonalityView::fillLists() {
    fill(kKeyUpMode, langList("PTTKeyupMode"));
    fill(kEncodeType, langList("PTTKeyupEncodeType"));
}

void CPersonalityView::fillLinkLists() {
    // Both telegram lists are sized from the same telegram count. The de-key list is built with
    // the extra true argument and the key-up list without it.
    const int telegrams = doc().listCount(ListId::FiveToneTelegrams);
    fill(kKeyUpTelegram, numbered("ISDC_Telegram", telegrams));
    fill(kDeKeyTelegram, numbered("ISDC_Telegram", telegrams, true));
    fill(kCodeSystem,
         numbered("IDS_5ToneCodeSystem", doc().listCount(ListId::FiveToneCodeSystems)));
}

void CPersonalityView::showRepairs() {
    // The document repairs the personality references itself; the page only asks for it.
    doc().FixPersonalityReferences();
}

void CPersonalityView::showOwn(int index) {
    // The repairs of the key-up mode come from its pick rule, shown before this.
    const bool keyUp = record()[PersonalityRecord::KeyUpMode] != 0;
    setEnabled(kEncodeType, keyUp);
    setEnabled(kKeyUpTelegram, keyUp);
    const unsigned enabled = personalityDecoderEnables(doc(), index);
    for (int d = 0; d < kBoxes; ++d) {
        // Bit d of the mask enables box d + 1. A disabled box still shows its stored bit.
        setEnabled(kFirstDecoder + d, (enabled >> d) & 1u);
        binder_.show(kFirstDecoder + d, personalityDecoderBit(doc(), index, d) ? 1 : 0);
    }
}

void CPersonalityView::storeOwn(int control, const form::Value& value) {
    // In the field list, only the decode boxes are marked own, so the offset from kFirstDecoder is
    // the definition index. For example, id 6040 gives definition 5.
    storePersonalityDecoderBit(doc(), current(), control - kFirstDecoder, value.number != 0);
}

}  // namespace cw
