/*
 * Edits the 5-tone code system list through FiveToneListView: a name grid with Add and Delete, and
 * three drop lists for type, repeat tone and group tone bound to their pick fields by fields().
 * fillLists names the two tone lists with hex digits. fillLinkLists builds the type list from the
 * document. Four other pages are named for refresh, and showRepairs runs showCodeSystemRepairs on
 * the document.
 */
#include "pages/signalling/five_tone_code_system_view.h"

#include <cstdio>

#include "image/dmr_doc.h"
#include "settings/lang_list.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TCodeSystemView;

// clang-format off
constexpr ControlSpec kControls[] = {
    {V::kFrame, K::GroupBox, 0, 0, {8, 8, 440, 372}, "Code Systems"},
    {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 300}},
    {V::kAdd, K::Button, 0, V::kFrame, {16, 340, 80, 28}, "Add"},
    {V::kDelete, K::Button, 0, V::kFrame, {106, 340, 80, 28}, "Delete"},
    {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 240, 140}, ""},
    {6705, K::Label, 0, V::kCaption, {210, 52, 100, 20}, "Type"},
    {V::kType, K::DropList, kNoText, V::kCaption, {320, 50, 110, 24}},
    {6707, K::Label, 0, V::kCaption, {210, 86, 100, 20}, "Repeat Tone"},
    {V::kRepeatTone, K::DropList, kNoText, V::kCaption, {320, 84, 110, 24}},
    {6709, K::Label, 0, V::kCaption, {210, 120, 100, 20}, "Group Tone"},
    {V::kGroupTone, K::DropList, kNoText, V::kCaption, {320, 118, 110, 24}},
};
// clang-format on
constexpr DialogTemplate kTemplate{247, "Code Systems", 456, 388, kControls};

std::vector<FiveToneField> fields() {
    return {{.control = V::kType, .pick = five_tone::kCodeSystemType},
            {.control = V::kRepeatTone, .pick = five_tone::kRepeatTone},
            {.control = V::kGroupTone, .pick = five_tone::kGroupTone}};
}

}  // namespace

C5TCodeSystemView::C5TCodeSystemView(PageContext& ctx)
    : FiveToneListView(kTemplate, {},
                       {ListId::FiveToneCodeSystems,
                        "5T_CodeSystem_List",
                        "IDS_5T_CODE_SYSTEM",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::FiveToneSequences, PageId::FiveToneTelegrams,
                         PageId::FiveToneDecodes, PageId::Personalities}},
                       fields(), ctx) {}

void C5TCodeSystemView::fillLists() {
    std::vector<std::string> digits;
    // One entry per tone digit, named in uppercase hex, so digit 10 is "A" and digit 15 is "F",
    // and each entry's index equals its digit.
    for (int d = 0; d < five_tone::kToneDigits; ++d) {
        // Four bytes hold up to three hex characters plus the terminator.
        char s[4];
        std::snprintf(s, sizeof s, "%X", d);
        digits.emplace_back(s);
    }
    // Repeat tone and group tone share the same entries.
    fill(kRepeatTone, digits);
    fill(kGroupTone, digits);
}

void C5TCodeSystemView::fillLinkLists() {
    // The type entries depend on the document, so they are built with the link lists rather than
    // the fixed ones.
    fill(kType, langItemsFixed("5T5ToneCodeSystemType", codeSystemTypeEntries(doc())));
}

void C5TCodeSystemView::showRepairs() {
    showCodeSystemRepairs(doc());
}

}  // namespace cw
