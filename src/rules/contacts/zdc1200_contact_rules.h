#pragma once
// The ZDC1200 contact page's rules that need no window: the contacts' call types and systems,
// the row fill's repairs and the commits. The ID ranges by call type, Add and Delete are the
// list's own (image/list_entries.h).
//
// Commits return the language key of the message to show, or null.

#include <string_view>

#include "image/list_entries.h"

namespace cw {

class CDMRDoc;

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

}  // namespace cw
