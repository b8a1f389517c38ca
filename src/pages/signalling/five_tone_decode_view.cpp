/*
 * Runs the decode-definition page. A compile-time table places the fixed option controls and then
 * generates three sequence rows, each with a type list, a code edit and sixteen group boxes. The
 * option lists and the sequence types are table fields that the base view shows and stores through
 * pick and bit rules. The code edits and group boxes are own fields: showOwn loads them after
 * setting the enables from decodeEnables, and storeOwn sends them back to the document. A change
 * of code system refreshes the personality page.
 */
#include "pages/signalling/five_tone_decode_view.h"

#include <array>

#include "image/dmr_doc.h"
#include "widgets/edit_radio.h"

namespace cw {

namespace {

using K = ControlKind;
using V = C5TDecodeDefinitionView;

constexpr int kSequences = five_tone::kDecodeSequences;
constexpr int kBits = five_tone::kGroupBits;
constexpr int kCodeMode = 3;
constexpr int kCodeChars = 64;

constexpr const char* kNumbers[kBits] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                         "9", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* kSequenceNames[kSequences] = {"Sequence 1", "Sequence 2", "Sequence 3"};

// Must equal the number of entries in the brace list of makeControls, which is 17. The loop writes
// its rows from this slot onward, so a wrong count would overwrite fixed entries or leave slots
// empty.
constexpr int kFixed = 17;
// For 16 group bits that is 5 + 32 = 37 slots per sequence, which makes the array 17 + 3 * 37 =
// 128 entries.
constexpr int kPerSequence = 5 + 2 * kBits;  // label, type, code label, code, group label,
                                             // 16 boxes with their number labels

// The three sequence rows, their 48 group boxes and the 48 number labels come from one loop.
constexpr std::array<ControlSpec, kFixed + kSequences * kPerSequence> makeControls() {
    std::array<ControlSpec, kFixed + kSequences * kPerSequence> c{{
        {V::kFrame, K::GroupBox, 0, 0, {8, 8, 860, 480}, "Decode Definitions"},
        {V::kGrid, K::Custom, kNoText, V::kFrame, {16, 28, 170, 400}},
        {V::kAdd, K::Button, 0, V::kFrame, {16, 440, 80, 28}, "Add"},
        {V::kDelete, K::Button, 0, V::kFrame, {106, 440, 80, 28}, "Delete"},
        {V::kCaption, K::GroupBox, kNoText, V::kFrame, {200, 28, 660, 450}, ""},
        {V::kOptionsGroup, K::GroupBox, 0, V::kCaption, {210, 48, 640, 110}, "Decode Options"},
        {6506, K::Label, 0, V::kOptionsGroup, {220, 70, 120, 20}, "Decode Type"},
        {V::kDecodeType, K::DropList, kNoText, V::kOptionsGroup, {340, 68, 150, 24}},
        {6508, K::Label, 0, V::kOptionsGroup, {510, 70, 120, 20}, "Auto Acknowledge"},
        {V::kAutoAck, K::DropList, kNoText, V::kOptionsGroup, {630, 68, 150, 24}},
        {6510, K::Label, 0, V::kOptionsGroup, {220, 110, 120, 20}, "Auto Reset Timer"},
        {V::kAutoResetTimer, K::CheckBox, kNoText, V::kOptionsGroup, {340, 110, 20, 20}},
        {6512, K::Label, 0, V::kOptionsGroup, {510, 110, 120, 20}, "Call Answer Timer"},
        {V::kCallAnswerTimer, K::CheckBox, kNoText, V::kOptionsGroup, {630, 110, 20, 20}},
        {V::kDefinitionsGroup,
         K::GroupBox,
         0,
         V::kCaption,
         {210, 166, 640, 300},
         "Decode Telegram Definitions"},
        {6515, K::Label, 0, V::kDefinitionsGroup, {220, 190, 120, 20}, "Code System"},
        {V::kCodeSystem, K::DropList, kNoText, V::kDefinitionsGroup, {340, 188, 150, 24}},
    }};
    // Each sequence uses 21 consecutive ids, starting at its type id minus one. For sequence 0
    // that is label 6517, type 6518, code label 6519, code 6520, group label 6521 and boxes 6522
    // to 6537. Sequence 1 then starts at 6538.
    for (int q = 0; q < kSequences; ++q) {
        const int base = kFixed + q * kPerSequence;
        // The rows are 80 units apart, at y = 226, 306 and 386, and the group boxes sit 34 units
        // below each row.
        const int y = 226 + q * 80;
        const int label = V::kSequenceType[q] - 1;  // 6517, 6538, 6559
        c[base] = {
            label, K::Label, 0, V::kDefinitionsGroup, {220, y + 2, 90, 20}, kSequenceNames[q]};
        c[base + 1] = {
            V::kSequenceType[q], K::DropList, kNoText, V::kDefinitionsGroup, {310, y, 110, 24}};
        c[base + 2] = {label + 2, K::Label, 0, V::kDefinitionsGroup, {440, y + 2, 50, 20}, "Code"};
        c[base + 3] = {
            V::kSequenceCode[q], K::Edit, kNoText, V::kDefinitionsGroup, {490, y, 200, 24}};
        c[base + 4] = {label + 4, K::Label, 0, V::kDefinitionsGroup, {220, y + 34, 50, 20},
                       "Group"};
        for (int i = 0; i < kBits; ++i) {
            // The boxes are 34 units apart. Box 16 (i = 15) is at x = 790, and its number label
            // ends at 822, inside the definitions group, which ends at 850.
            const int x = 280 + i * 34;
            // Each box takes the even slot and its number label the odd slot after it. The labels
            // have no id, so the form cannot reach them.
            c[base + 5 + 2 * i] = {V::kFirstGroupBox[q] + i,
                                   K::CheckBox,
                                   kNoText,
                                   V::kDefinitionsGroup,
                                   {x, y + 34, 16, 20}};
            c[base + 6 + 2 * i] = {
                kNoId,      K::Label, kNoText, V::kDefinitionsGroup, {x + 16, y + 36, 16, 16},
                kNumbers[i]};
        }
    }
    return c;
}
// The table is built at compile time, so the generated rows cost nothing at run time.
constexpr auto kControls = makeControls();
constexpr DialogTemplate kTemplate{245, "Decode Definitions", 876, 496, kControls};

bool isCode(int id) {
    for (int q = 0; q < kSequences; ++q)
        if (id == V::kSequenceCode[q]) return true;
    return false;
}

// Only the three code edits get a widget here, upper-case CRadioEdit edits; every other id returns
// null. showOwn and storeOwn reach these edits as CRadioEdit, so they must be created by this
// factory.
QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    if (!isCode(c.id)) return nullptr;
    auto* e = new CRadioEdit(host);
    e->setUpperCase(true);
    return e;
}

// The rows are the five option fields, then 18 per sequence (type, code and 16 boxes), 59 in all.
// The code and box rows are marked own, so the base view leaves their showing and storing to
// showOwn and storeOwn.
std::vector<FiveToneField> fields() {
    std::vector<FiveToneField> f = {
        {.control = V::kDecodeType, .pick = five_tone::kDecodeType},
        {.control = V::kAutoAck, .pick = five_tone::kDecodeAutoAck},
        {.control = V::kAutoResetTimer,
         .coding = form::Coding::Check,
         .bit = five_tone::kDecodeAutoResetTimer},
        {.control = V::kCallAnswerTimer,
         .coding = form::Coding::Check,
         .bit = five_tone::kDecodeCallAnswerTimer},
        {.control = V::kCodeSystem,
         .pick = five_tone::kDecodeCodeSystem,
         .refresh = PageId::Personalities},
    };
    for (int q = 0; q < kSequences; ++q) {
        f.push_back({.control = V::kSequenceType[q], .pick = five_tone::decodeSequenceType(q)});
        f.push_back({.control = V::kSequenceCode[q], .coding = form::Coding::Text, .own = true});
        for (int i = 0; i < kBits; ++i)
            f.push_back(
                {.control = V::kFirstGroupBox[q] + i, .coding = form::Coding::Check, .own = true});
    }
    return f;
}

}  // namespace

// A change made by Add or Delete refreshes the personality page.
C5TDecodeDefinitionView::C5TDecodeDefinitionView(PageContext& ctx)
    : FiveToneListView(kTemplate, makeControl,
                       {ListId::FiveToneDecodes,
                        "5T_DecodeDefinition_List",
                        "IDS_5T_DECODE_DEFINITION",
                        kFrame,
                        kGrid,
                        kAdd,
                        kDelete,
                        kCaption,
                        {PageId::Personalities}},
                       fields(), ctx) {}

// Every sequence type list is filled from the same language list.
void C5TDecodeDefinitionView::fillLists() {
    fill(kDecodeType, langList("5TDecodeType"));
    for (int q = 0; q < kSequences; ++q) fill(kSequenceType[q], langList("5TSequenceType"));
}

void C5TDecodeDefinitionView::fillLinkLists() {
    // The auto-acknowledge list starts with the IDS_NONE text. With two auto-acknowledge entries
    // it holds three items: the none text, "<text> 1" and "<text> 2".
    fill(kAutoAck,
         numbered("IDS_5T_AUTO_ACKNOWLEDGE", doc().listCount(ListId::FiveToneAutoAcks), true));
    fill(kCodeSystem,
         numbered("IDS_5ToneCodeSystem", doc().listCount(ListId::FiveToneCodeSystems)));
}

// The base view calls this before it reads the record on every show, so the values shown are the
// repaired ones.
void C5TDecodeDefinitionView::showRepairs() {
    doc().FixFiveToneDecodeDefinitions();
}

// This runs inside ShowCurrent's Filling scope, after every field has been enabled. The enables
// set here can only narrow that.
void C5TDecodeDefinitionView::showOwn(int index) {
    const DecodeEnables e = decodeEnables(doc(), index);
    setEnabled(kAutoAck, e.autoAck);
    setEnabled(kAutoResetTimer, e.timers);
    setEnabled(kCallAnswerTimer, e.timers);
    for (int q = 0; q < kSequences; ++q) {
        setEnabled(kSequenceType[q], e.sequenceType[q]);
        setEnabled(kSequenceCode[q], e.code[q]);
        // Reloads each code edit from the document's code text with mode 3 and at most 64
        // characters.
        form_.item<CRadioEdit>(kSequenceCode[q])
            ->SetMode(kCodeMode, kCodeChars, doc().GetFiveToneDecodeCodeText(index, q));
        for (int i = 0; i < kBits; ++i) {
            // Only the first groupBoxes[q] boxes stay enabled. With 8 of them, boxes 1 to 8 are
            // enabled and 9 to 16 are disabled, but all sixteen still show their stored bits.
            setEnabled(kFirstGroupBox[q] + i, i < e.groupBoxes[q]);
            binder_.show(kFirstGroupBox[q] + i, decodeGroupBit(doc(), index, q, i) ? 1 : 0);
        }
    }
}

// Afterwards the base store calls ShowCurrent, so a refused code text or a changed bit is shown
// again from the document.
void C5TDecodeDefinitionView::storeOwn(int control, const form::Value& value) {
    for (int q = 0; q < kSequences; ++q) {
        if (control == kSequenceCode[q]) {
            // A refused text leaves the stored code; the show puts it back into the edit.
            storeFiveToneCodeText(decodeCodeField(doc(), current(), q), kDecodeCodeWidth,
                                  value.text, five_tone::kDefaultSequenceCode);
            return;
        }
        // A box id gives its bit by subtraction from the sequence's first box. For control 6545 at
        // q = 1 that is 6545 - 6543 = 2, box 3 of sequence 2. At q = 0 the same control gives 23,
        // which is out of range, so the loop moves on.
        const int bit = control - kFirstGroupBox[q];
        if (bit >= 0 && bit < kBits) {
            storeDecodeGroupBit(doc(), current(), q, bit, value.number != 0);
            return;
        }
    }
}

}  // namespace cw
