#pragma once
// The encryption key page's rules that need no window: the key IDs, the key digits by key
// type and the hidden long keys. Add and Delete of the list, whose count is derived from its
// key IDs (a key ID of 0 from record 1 on ends the list), are the list's own
// (image/list_entries.h), as are the key ID range and the digits of each key type.

#include <optional>
#include <string>
#include <string_view>

#include "image/list_entries.h"

namespace cw {

class CDMRDoc;

inline constexpr int kKeyTypeCount = 3;  // types 1..3

int encryptKeyType(const CDMRDoc& doc, int i);

// The key cell of key i: its first keyDigitCount(type) digits; a type-3 key that is not
// revealed shows as 64 asterisks instead.
std::string encryptKeyCellText(const CDMRDoc& doc, int i, bool revealed);

// Language key of the message a refused commit shows; null when the commit was taken (or
// changed nothing without a message).
using CommitMessage = const char*;

// Key ID: an empty text changes nothing; a text that is no whole number in 1..255 is refused
// ("IDS_KeyID_OutRange"), as is the ID of another key of the list ("IDS_KeyID_Exist").
CommitMessage commitEncryptKeyId(CDMRDoc& doc, int i, std::string_view text);

// Name: the name of another key (case-sensitive) is refused ("IDS_NAME_EXIST"); an empty
// name stores the default name.
CommitMessage commitEncryptKeyName(CDMRDoc& doc, int i, std::string_view text);

// Key type: drop-down position 0..2 stores type position + 1; no selection stores nothing.
// The digits stay: the key shows as many of them as the new type takes.
void commitEncryptKeyType(CDMRDoc& doc, int i, int position);

// Key digits: the text is padded on the left with "0" and cut to its last n characters (n
// the type's digit count), then packed two to a byte. A text that holds any character that
// is not a hexadecimal digit (the asterisks of a hidden key among them) stores nothing.
// Returns whether the digits were stored (the page then reveals the key).
bool commitEncryptKeyDigits(CDMRDoc& doc, int i, std::string_view text);

}  // namespace cw
