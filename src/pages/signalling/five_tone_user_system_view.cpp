/*
 * Builds and runs the user tone system page. It lays out a dialog template in which a loop places
 * the sixteen tone label and edit pairs, fits the tone frequency controls with digit edits, and
 * hands FiveToneListView a field list. The duration list is bound by a pick rule. The standard
 * list and the sixteen tone edits are marked own, so showOwn and storeOwn handle them against the
 * current entry. Picking a standard rewrites the whole entry in one step through the document.
 */
#include "pages/signalling/five_tone_user_system_view.h"

#include <QComboBox>
#include <array>

#include "image/dmr_doc.h"
#include "widgets/edit_hy.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TUserSystemView;

constexpr int kTones = five_tone::kToneDigits;
constexpr int kFixed = 9;
constexpr int kFrequencyChars = 4;
constexpr int kDurationEntries = 254;  // 20 to 2,550 ms

constexpr const char* kToneLabels[kTones] = {
    "Tone 0", "Tone 1", "Tone 2", "Tone 3", "Tone 4", "Tone 5", "Tone 6", "Tone 7",
    "Tone 8", "Tone 9", "Tone A", "Tone B", "Tone C", "Tone D", "Tone E", "Tone F"};

// The sixteen labels and edits come from one loop.
constexpr std::array<ControlSpec, kFixed + 2 * kTones> makeControls() {
    // The nine fixed controls take slots 0 to 8. The loop below fills slots 9 to 40, with the
    // label of tone k at 9 + 2k and its edit right after it.
    std::array<ControlSpec, kFixed + 2 * kTones> c{{
        {V::kFrame, K::GroupBox, 0, 0, {8, 8, 560, 440}, "User Systems"},
        {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 370}},
        {V::kAdd, K::Button, 0, V::kFrame, {16, 410, 80, 28}, "Add"},
        {V::kDelete, K::Button, 0, V::kFrame, {106, 410, 80, 28}, "Delete"},
        {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 360, 410}, ""},
        {6805, K::Label, 0, V::kCaption, {210, 52, 140, 20}, "Tone Duration [ms]"},
        {V::kDuration, K::DropList, kNoText, V::kCaption, {360, 50, 100, 24}},
        {6807, K::Label, 0, V::kCaption, {210, 84, 140, 20}, "Reference Standard"},
        {V::kStandard, K::DropList, kNoText, V::kCaption, {360, 82, 180, 24}},
    }};
    for (int k = 0; k < kTones; ++k) {
        // Tones sit in two columns of eight. Tone A (k = 10) goes to column 1 at x = 380 and row 2
        // at y = 194, and its edit starts at x = 464.
        const int x = 210 + (k / 8) * 170;
        const int y = 122 + (k % 8) * 36;
        c[kFixed + 2 * k] = {V::kFirstToneLabel + k, K::Label,      0, V::kCaption,
                             {x, y + 2, 80, 20},     kToneLabels[k]};
        c[kFixed + 2 * k + 1] = {
            V::kFirstTone + k, K::Edit, kNoText, V::kCaption, {x + 84, y, 60, 24}};
    }
    return c;
}
constexpr auto kControls = makeControls();
constexpr DialogTemplate kTemplate{248, "User Systems", 576, 456, kControls};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    // Only the sixteen tone edits get a widget of their own: a digit edit of at most four
    // characters. Every other id returns nullptr.
    if (c.id >= V::kFirstTone && c.id < V::kFirstTone + kTones) {
        auto* e = new CHyDigitEdit(host);
        e->setTextLimit(kFrequencyChars);
        return e;
    }
    return nullptr;
}

std::vector<FiveToneField> fields() {
    std::vector<FiveToneField> f = {
        {.control = V::kDuration, .pick = five_tone::kToneDuration},
        {.control = V::kStandard, .own = true},
    };
    for (int k = 0; k < kTones; ++k)
        f.push_back({.control = V::kFirstTone + k, .coding = form::Coding::Text, .own = true});
    return f;
}

}  // namespace

C5TUserSystemView::C5TUserSystemView(PageContext& ctx)
    : FiveToneListView(kTemplate, makeControl,
                       {ListId::FiveToneUserSystems,
                        "5T_UserSystem_List",
                        "IDS_5T_USER_SYSTEM",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::FiveToneCodeSystems}},
                       fields(), ctx) {}

void C5TUserSystemView::fillLists() {
    fill(kDuration, steps(20, 10, kDurationEntries));
    fill(kStandard, langList("5TStandard"));
    // The first standard is selected right after the fill. showOwn never shows this list, so it
    // keeps its last pick while the user moves between entries.
    combo(kStandard)->setCurrentIndex(0);
}

void C5TUserSystemView::showOwn(int index) {
    // Each tone's frequency for the entry at index is shown as decimal text.
    for (int k = 0; k < kTones; ++k)
        binder_.show(kFirstTone + k, std::to_string(showUserToneFrequency(doc(), index, k)));
}

void C5TUserSystemView::storeOwn(int control, const form::Value& value) {
    if (control == kStandard) {
        // A negative number stores nothing. The early return keeps the standard id out of the tone
        // path below.
        if (value.number >= 0) doc().ApplyFiveToneStandard(value.number, current());
        return;
    }
    // Any other own control is a tone edit, and its offset is the tone digit. For example, id 6835
    // gives tone 10, the edit labelled Tone A.
    storeUserToneFrequency(doc(), current(), control - kFirstTone, value.text);
}

}  // namespace cw
