#pragma once
// The ZDC1200 system page's rules that need no window: the systems' shown values with their
// repairs, the field commits, the spin edits' arithmetic, the name commit, Add and Delete.
//
// Commits return the language key of the message to show, or null.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/span_step.h"

namespace cw {

class CDMRDoc;

// What the system page shows for system i, after ShowValues' repairs (a pre-carrier byte
// above 250 becomes 20, a bit-sync byte above 96 becomes 5, both written back).
struct Zdc1200SystemValues {
    std::string primaryId;  // four digits
    std::string groupId;    // three digits
    int pttIdType = 0;      // bits 1-0 of +0x16
    bool shortBeep = false;
    bool idDecode = false;
    int preCarrierMs = 0;  // byte x 25
    int bitSync = 0;       // 0..96, the list position
    int pauseSeconds = 0;  // 0 = off, else 5..75
};
Zdc1200SystemValues showZdc1200System(CDMRDoc& doc, int i);

// Field commits of system i. A drop-down without a selection (-1) stores nothing; the other
// bits of +0x16 stay.
void commitZdc1200PttIdType(CDMRDoc& doc, int i, int position);
void commitZdc1200PttIdDecode(CDMRDoc& doc, int i, bool on);
void commitZdc1200PttShortBeep(CDMRDoc& doc, int i, bool on);
void commitZdc1200BitSync(CDMRDoc& doc, int i, int position);

// The spin edits: pre-carrier 0..5,000 ms in steps of 25, wrapping; pause 5..75 s, wrapping
// through off (0, shown as `offText`).
SpanSettings zdc1200PreCarrierSpin();
SpanSettings zdc1200PauseSpin(std::string offText);

// Stores a spin edit's value (validated or stepped by the edit with the settings above):
// the pre-carrier in units of 25 ms, the pause in seconds (0 = off).
void storeZdc1200PreCarrier(CDMRDoc& doc, int i, int ms);
void storeZdc1200Pause(CDMRDoc& doc, int i, int seconds);

// Name: another system's name (exactly) is refused ("IDS_NAME_EXIST"); an empty name stores
// the default name. The count byte is repaired first.
const char* commitZdc1200SystemName(CDMRDoc& doc, int i, std::string_view text);

// Systems are added and deleted by the list's one Add and Delete (list_edit.h): a new system
// gets its defaults; a delete moves the contacts along (those of the deleted system go to
// system 1) while channels and analog emergency systems keep their system numbers.

}  // namespace cw
