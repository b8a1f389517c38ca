#pragma once
// Rules of the keys page: which key lists the radio's version reply enables, the long-press
// duration's text and steps, and the one-touch call lists. List 1 holds five calls, each a
// call mode with its target (a DMR contact by slot word, a 2-tone list entry or a 5-tone
// telegram by index), the DMR call's call type and quick text; list 2 holds ten DMR contact
// words. The page reads and writes through these functions only; the cell texts and states
// read without writing, the row fills and commits write their repairs back.

#include <cstdint>
#include <string>
#include <vector>

#include "image/layout.h"
#include "image/list_settings_records.h"
#include "settings/span_step.h"

namespace cw {

class CDMRDoc;

// The keypad's default input type: a position in the language list "KeypadDefaultInputType".
inline constexpr std::uint32_t kKeypadInputTypeAt = 0x5149;

// --- keys --------------------------------------------------------------------------------

// Key pair p (keys 2p and 2p + 1): pair 0 always; pair p from 1 on when bit p - 1 of byte 2
// of the version reply is set.
bool keyPairEnabled(const CDMRDoc& doc, int pair);
// One-touch list 2: when bit 3 of byte 1 of the version reply is set.
bool oneTouchList2Enabled(const CDMRDoc& doc);

// The list position that shows key k's stored code: the code itself, 0 for a code of 37 or
// more (every key takes every function, so position p stands for function p).
int keyFunctionPosition(const CDMRDoc& doc, int k);
// Stores the function of position p; a position that stands for no function stores 0. A
// negative position (no selection) stores nothing.
void setKeyFunctionPosition(CDMRDoc& doc, int k, int p);

// The long-press duration in tenths of a second, as the edit shows it: the stored half
// seconds times 5.
int longPressTenths(const CDMRDoc& doc);
// The spin edit's settings: 0.5 to 5.0 s in steps of 0.5 s, wrapping. A typed text goes to the
// nearest half second (halves up) and is clamped into the range (spanStepTenths).
SpanSettings longPressSpan();
// Stores a duration in tenths (clamped to 5..50) as half seconds.
void setLongPressTenths(CDMRDoc& doc, int tenths);

// --- one-touch list 1 --------------------------------------------------------------------

// A call mode outside 0..3 is only found in a damaged file: the row shows no mode, names its
// contact word in the target column as a DMR row would, and no edit of it writes the target
// byte with a contact's slot number (see commitOneTouch).
inline bool isKnownCallMode(int mode) {
    return mode >= 0 && mode < kOneTouchCallModeCount;
}

// Grid columns of list 1.
enum OneTouchColumn : int {
    kOneTouchLabel = 0,
    kOneTouchMode = 1,
    kOneTouchTarget = 2,
    kOneTouchCallType = 3,
    kOneTouchQuickText = 4,
};

// The call types a DMR call may take with a contact of `contactType`, position by position:
// a private contact 0, 1, 3 to 8; any other 0, 2, 3.
std::vector<int> oneTouchCallTypes(int contactType);

// The contact word of entry e (list 1: e = 0..4; list 2: e = 5..14), a value above 800 read as
// 0; `repair` writes that 0 back.
int oneTouchWord(CDMRDoc& doc, int e);
int peekOneTouchWord(const CDMRDoc& doc, int e);

// The row fill of entry e: the word repaired, and for a DMR call the call type that does not
// fit the contact repaired to 0 (no contact: 0; private: 2 becomes 0; other: 1 or above 3
// becomes 0), both written back.
void fillOneTouchRow(CDMRDoc& doc, int e);

// Which cells of entry e may be edited (as stored): target with a mode, call type with a DMR
// call that names a contact, quick text with such a call of call type 3.
bool oneTouchCellEditable(const CDMRDoc& doc, int e, int column);
// The text of a cell of entry e, read without writing.
std::string oneTouchCellText(const CDMRDoc& doc, int e, int column);

// The entries a drop-down list offers and the value each position stores (the one-touch
// target table).
struct OneTouchChoices {
    std::vector<std::string> texts;
    std::vector<int> values;
};
// The choices of a cell of entry e as its begin-edit fills them. The target list of a 2-tone or
// 5-tone call holds at most 32 entries, whatever the stored counts say; the quick text count
// is repaired to 1 when outside 1..20 (written back).
OneTouchChoices oneTouchChoices(CDMRDoc& doc, int e, int column);
// "IDS_NONE" (0) and the used DMR contacts in name order, all-call contacts left out, by slot
// number (1..800).
OneTouchChoices oneTouchContactChoices(CDMRDoc& doc);

// Commits position p (from `choices`) of a cell of entry e. A negative position stores
// nothing.
void commitOneTouch(CDMRDoc& doc, int e, int column, int p, const OneTouchChoices& choices);

// --- one-touch list 2 --------------------------------------------------------------------

inline constexpr int kOneTouchList2Count = 10;
// The word of list 2 entry j lies after the five of list 1.
constexpr int oneTouchList2Word(int j) {
    return kOneTouchCapacity + j;
}
// Position 0 stores 0, any other the slot number its choice names.
void commitOneTouch2(CDMRDoc& doc, int j, int p, const OneTouchChoices& choices);

}  // namespace cw
