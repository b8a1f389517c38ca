#pragma once
// The encryption key page's rules that need no window: the key IDs, the key digits by key
// type, the hidden long keys, and Add and Delete of a list whose count is derived from its
// key IDs (a key ID of 0 from record 1 on ends the list).

#include <optional>
#include <string>
#include <string_view>

namespace cw {

class CDMRDoc;

inline constexpr int kKeyIdMin = 1;
inline constexpr int kKeyIdMax = 255;
inline constexpr int kKeyTypeCount = 3;  // types 1..3

// Digits a key of `type` has: 14 for type 1, 64 for type 3, 10 for any other type.
int keyDigitCount(int type);

int encryptKeyId(const CDMRDoc& doc, int i);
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

// Adds key `count`: the lowest key ID from 1 that no key has, type 1, the default name, and
// the default key digits of the settings over the 14 digits of type 1 (0 without the
// setting). Returns its index, or nothing at 16 keys.
std::optional<int> addEncryptKey(CDMRDoc& doc);

// Deletes key `current`: later keys move down one place, channels' key numbers follow
// (the deleted key's become none), and the record at the old last place gets key ID 0 and
// all 32 key bytes zeroed. Returns the key that is current afterwards, or nothing when the
// list keeps its last key.
std::optional<int> deleteEncryptKey(CDMRDoc& doc, int current);

}  // namespace cw
