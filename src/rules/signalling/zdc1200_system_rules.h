#pragma once
// The ZDC1200 contact and system pages' rules that need no window: the contacts' ID ranges by
// call type, their commits, Add and Delete; the systems' shown values with their repairs, the
// field commits, the spin edits' arithmetic, the name commit, Add and Delete.
//
// Commits return the language key of the message to show, or null.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/list_entries.h"
#include "settings/span_step.h"

namespace cw {

class CDMRDoc;

// --- contacts ----------------------------------------------------------------------------------

// Call types: entries of the "DMR_CallType" list.
inline constexpr int kZdc1200Private = 0;
inline constexpr int kZdc1200Group = 1;
inline constexpr int kZdc1200AllCall = 2;

int zdc1200ContactCallType(const CDMRDoc& doc, int i);
int zdc1200ContactSystem(const CDMRDoc& doc, int i);  // counted from 1

// The row fill's repairs, written back: a call type outside 0..2 becomes 1, a system number
// outside 1..4 becomes 1.
void repairZdc1200ContactRow(CDMRDoc& doc, int i);

// Name: another contact's name (case-sensitive) is refused ("IDS_NAME_EXIST"); an empty name
// stores the default name.
const char* commitZdc1200ContactName(CDMRDoc& doc, int i, std::string_view text);

// System: the list position p stores system p + 1; no selection (-1) stores system 1.
void commitZdc1200ContactSystem(CDMRDoc& doc, int i, int position);

// Call type p: the same type changes nothing; a second all-call contact is refused
// ("IDS_CAN_NOT_SELECT_THIS_ITEM"); otherwise the contact takes the lowest ID of the new
// type's range that no other contact has (all call: FFFF). No selection counts as a group
// call. The type-1 count beside the contact count is left as it is.
const char* commitZdc1200ContactCallType(CDMRDoc& doc, int i, int position);

// ID of a private or group contact: left-padded with "0" to four digits, cut to four,
// upper-cased; a private ID outside 0001..DFFF is ignored without a message, a group ID
// outside E000..EFFF gives "IDS_ID_1200ID_OutRange", another contact's ID "IDS_CALLID_EXIST".
// An all-call contact's ID is never edited.
const char* commitZdc1200ContactId(CDMRDoc& doc, int i, std::string_view text);

// --- systems -----------------------------------------------------------------------------------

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
