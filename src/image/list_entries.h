#pragma once
// How entries join and leave the lists whose rows of the list table (list_table.h) name rules
// of their own, which list_edit.h's Add and Delete run: the defaults of a new entry, what a
// delete renumbers beyond the reference repairs, and Add and Delete of the lists whose count
// is no stored number. With them are the few record facts those rules share with the pages'
// rules (the current-zone bytes, the key digits by key type, the ID ranges). The DMR contacts'
// slots are dmr_contact_list.h's.

#include <cstdint>
#include <optional>
#include <string>

namespace cw {

class CDMRDoc;

// --- zones -------------------------------------------------------------------------------------

enum class Band { A, B };

// The stored current zone of a band (byte 0x6005 or 0x6007), 1..250; any other value reads
// as 1 and 1 is written back.
int zoneByte(CDMRDoc& doc, Band band);

// A new zone has its default name and channel 1 as its only member; after a delete each
// band's current zone follows: the deleted zone's bands go to zone 1, bands on later zones
// move down by one (when the last zone goes, only its bands move, to zone 1).
void initZone(CDMRDoc& doc, int index);
void zoneAfterDelete(CDMRDoc& doc, int deleted, int oldCount);

// --- roaming zones -----------------------------------------------------------------------------

// A new roaming zone has its default name and roaming channel 1 as its only member; after a
// delete the roam zone byte follows (the deleted zone's byte goes to zone 1, later zones move
// down by one).
void initRoamZone(CDMRDoc& doc, int index);
void roamZoneAfterDelete(CDMRDoc& doc, int deleted, int oldCount);

// --- RX group lists ----------------------------------------------------------------------------

// Add: list `count` joins (its used-map bit set), gets the default name and an empty member
// list (member place 0 only; the other places keep their bytes). Returns its index; nothing
// at 32 lists. With a count of 0 this makes list 0; the rest of the map is never rewritten.
std::optional<int> addRxGroupList(CDMRDoc& doc);

// Delete of list `index`: the later lists move down one place (across the two blocks), the
// last used-map bit is cleared, the record at the old last place gets the default name and an
// empty member list; then the channels' RX group numbers are renumbered with the marker set.
// Returns the list current afterwards; nothing with fewer than two lists.
std::optional<int> deleteRxGroupList(CDMRDoc& doc, int index);

// --- encryption keys ---------------------------------------------------------------------------

inline constexpr int kKeyIdMin = 1;
inline constexpr int kKeyIdMax = 255;

// Digits a key of `type` has: 14 for type 1, 64 for type 3, 10 for any other type.
int keyDigitCount(int type);

int encryptKeyId(const CDMRDoc& doc, int i);
// True when a key among the first `count` other than `except` has key ID `id`.
bool encryptKeyIdTaken(const CDMRDoc& doc, int count, int except, int id);

// Adds key `count`: the lowest key ID from 1 that no key has, type 1, the default name, and
// the default key digits of the settings over the 14 digits of type 1 (0 without the
// setting). Returns its index, or nothing at 16 keys.
std::optional<int> addEncryptKey(CDMRDoc& doc);

// Deletes key `current`: later keys move down one place, channels' key numbers follow
// (the deleted key's become none), and the record at the old last place gets key ID 0 and
// all 32 key bytes zeroed. Returns the key that is current afterwards, or nothing when the
// list keeps its last key.
std::optional<int> deleteEncryptKey(CDMRDoc& doc, int current);

// --- DMR IDs -----------------------------------------------------------------------------------

inline constexpr std::uint32_t kDmrIdMin = 1;
inline constexpr std::uint32_t kDmrIdMax = 16'777'215;

std::uint32_t dmrIdValue(const CDMRDoc& doc, int i);

// The defaults of a new entry `index`: the lowest ID from 1 that no earlier entry has, and
// the default name. The list's Delete moves the later entries down one place and runs the
// channel repairs; channels keep their DMR ID numbers.
void initDmrId(CDMRDoc& doc, int index);

// --- ZDC1200 contacts --------------------------------------------------------------------------

// IDs by call type: private 0001..DFFF, group E000..EFFF, the one all-call contact FFFF.
inline constexpr std::uint16_t kZdc1200PrivateIdFirst = 0x0001;
inline constexpr std::uint16_t kZdc1200PrivateIdLast = 0xDFFF;
inline constexpr std::uint16_t kZdc1200GroupIdFirst = 0xE000;
inline constexpr std::uint16_t kZdc1200GroupIdLast = 0xEFFF;
inline constexpr std::uint16_t kZdc1200AllCallId = 0xFFFF;

// An ID as its text: four upper-case hexadecimal digits.
std::string zdc1200IdText(std::uint16_t id);
// True when a contact other than `except` among the first `count` has this ID text.
bool zdc1200ContactIdTaken(const CDMRDoc& doc, int count, int except, const std::string& id);
// The lowest ID from `first` to `last` that no other contact has; `last` when all are taken.
std::string lowestFreeZdc1200ContactId(const CDMRDoc& doc, int count, int except,
                                       std::uint16_t first, std::uint16_t last);

// Adds contact `count` with the defaults and the lowest free group ID; the count setter
// recounts the group contacts. Returns its index, or nothing at 180 contacts.
std::optional<int> addZdc1200Contact(CDMRDoc& doc);

// Deletes contact `current`: the later contacts move down one place, the count setter
// recounts. Nothing else refers to the contacts. Returns the contact current afterwards, or
// nothing when one contact is left.
std::optional<int> deleteZdc1200Contact(CDMRDoc& doc, int current);

// --- 5-tone lists ------------------------------------------------------------------------------

// The defaults a new entry gets.
void initFiveToneContact(CDMRDoc& doc, int i);     // default name, empty code
void initFiveToneStatus(CDMRDoc& doc, int i);      // default name, empty code
void initFiveToneCodeSystem(CDMRDoc& doc, int i);  // type 0, repeat E, group A; +3 kept
void initFiveToneUserSystem(CDMRDoc& doc, int u);  // 70 ms and the default frequencies
void initFiveToneTelegram(CDMRDoc& doc, int t);    // sequence 1, hold 100 ms; +4 bits 4-7,
                                                   // +6 and +7 kept
void initFiveToneAutoAck(CDMRDoc& doc, int a);     // telegram 1, no delay; bits 1-7 of +2 and
                                                   // +3 kept

}  // namespace cw
