/*
 * Gives defaults and delete follow-ups to the document's lists, plus their own Add and Delete for
 * lists that keep no plain stored count. Init functions fill a record that has just joined its
 * list, and the afterDelete functions renumber the current-zone and roaming-zone bytes. The RX
 * group lists mark their end with a used-map bit and the encryption keys mark theirs with key ID
 * 0; both run their moves through runDeleteProtocol. Free-ID searches scan only the entries
 * already in the list.
 */
#include "image/list_entries.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_codes.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "settings/setting.h"

namespace cw {

// --- zones -------------------------------------------------------------------------------------

namespace {

std::uint8_t& zoneByteAt(CDMRDoc& doc, Band band) {
    // Returns a reference into the document, so callers can write the band's byte in place.
    return *doc.at(band == Band::A ? kCurrentZoneAAt : kCurrentZoneBAt);
}

}  // namespace

int zoneByte(CDMRDoc& doc, Band band) {
    std::uint8_t& z = zoneByteAt(doc, band);
    // Reading also repairs the byte: 0 or anything above kZoneCapacity is stored back as 1, so the
    // result is a 1-based zone number.
    if (z < 1 || z > kZoneCapacity) z = 1;
    return z;
}

void initZone(CDMRDoc& doc, int index) {
    doc.SetZoneName(index, {});
    // Only the first member slot is written; the others are not counted.
    doc.SetZoneMemberCount(index, 1);
    doc.SetZoneMember(index, 0, 1);
}

void zoneAfterDelete(CDMRDoc& doc, int deleted, int n) {
    // The current-zone bytes are the only references to zones: no other record is renumbered.
    const int a = zoneByte(doc, Band::A) - 1;
    const int b = zoneByte(doc, Band::B) - 1;
    for (auto [band, index] : {std::pair{Band::A, a}, std::pair{Band::B, b}}) {
        // Deleting the last zone moves nothing, so only a band on that zone changes.
        if (deleted >= n - 1) {
            // The last zone: nothing moved; a band on it goes to zone 1.
            if (index == n - 1) zoneByteAt(doc, band) = 1;
        } else if (index == deleted) {
            zoneByteAt(doc, band) = 1;
        } else if (index > deleted) {
            zoneByteAt(doc, band) = static_cast<std::uint8_t>(index);  // number index + 1, lowered
        }
    }
}

// --- roaming zones -----------------------------------------------------------------------------

void initRoamZone(CDMRDoc& doc, int index) {
    doc.SetRoamZoneName(index, {});
    // The members are written straight into the record: a count of 1 and member 0 set to 1.
    std::uint8_t* record = doc.listRecord(ListId::RoamZones, index);
    set(record, RoamZoneRecord::MemberCount, 1);
    set(record, RoamZoneRecord::Members[0], 1);
}

void roamZoneAfterDelete(CDMRDoc& doc, int deleted, int /*oldCount*/) {
    // The roam zone byte is the only reference to roaming zones.
    const int r = *doc.at(kCurrentRoamZoneAt);
    // r is 1-based. With r = 3, deleting index 2 resets the byte to 1 and deleting index 1 lowers
    // it to 2; a later delete leaves it alone.
    if (deleted == r - 1)
        *doc.at(kCurrentRoamZoneAt) = 1;
    else if (deleted < r - 1)
        *doc.at(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(r - 1);
}

// --- RX group lists ----------------------------------------------------------------------------

namespace {

void setUsedBit(CDMRDoc& doc, int i, bool on) {
    // Place i is bit i % 8 of byte i / 8: i = 10 is mask 0x04 in byte 1.
    std::uint8_t* byte = doc.at(kRxGroupUsedMapAt + static_cast<std::uint32_t>(i / 8));
    const auto mask = static_cast<std::uint8_t>(1u << (i % 8));
    *byte = static_cast<std::uint8_t>(on ? (*byte | mask) : (*byte & ~mask));
}

// A list at rest after it was made or emptied by a delete: the default name, no member.
void blankList(CDMRDoc& doc, int i) {
    doc.SetRxGroupListName(i, {});
    doc.SetRxGroupMember(i, 0, 0);
}

}  // namespace

std::optional<int> addRxGroupList(CDMRDoc& doc) {
    // No count is written here: the list grows by setting the used bit of place n.
    const int n = doc.GetRxGroupListCount();
    if (n >= kRxGroupCapacity) return std::nullopt;
    setUsedBit(doc, n, true);
    blankList(doc, n);
    return n;
}

std::optional<int> deleteRxGroupList(CDMRDoc& doc, int index) {
    const int n = doc.GetRxGroupListCount();
    // At least one list always stays.
    if (n < 2) return std::nullopt;
    const int d = std::clamp(index, 0, n - 1);
    const ListSpec& spec = listSpec(ListId::RxGroupLists);
    // After the moves, the old last place loses its used bit and is blanked, so no copy of a moved
    // list stays behind the end.
    runDeleteProtocol(doc, spec.marker, d, spec.repairs, [&] {
        for (int i = d; i <= n - 2; ++i) doc.copyNextListRecord(ListId::RxGroupLists, i);
        setUsedBit(doc, n - 1, false);
        blankList(doc, n - 1);
    });
    // Returns the same index, or the new last one when the last list went.
    return d == n - 1 ? n - 2 : d;
}

// --- encryption keys ---------------------------------------------------------------------------

namespace {

using R = EncryptKeyRecord;

// Two digits per byte, so this is the digit capacity of the key field.
constexpr int kMaxDigits = static_cast<int>(2 * R::KeyDigits.width);

}  // namespace

int keyDigitCount(int type) {
    // Type 1 has 14 digits, type 3 fills the whole field, and any other type has 10.
    if (type == 1) return 14;
    if (type == 3) return kMaxDigits;
    return 10;
}

int encryptKeyId(const CDMRDoc& doc, int i) {
    return get(doc.listRecord(ListId::EncryptKeys, i), R::KeyId);
}

// `except` skips the entry being edited; -1 skips none.
bool encryptKeyIdTaken(const CDMRDoc& doc, int count, int except, int id) {
    for (int k = 0; k < count; ++k)
        if (k != except && encryptKeyId(doc, k) == id) return true;
    return false;
}

std::optional<int> addEncryptKey(CDMRDoc& doc) {
    const int count = doc.GetEncryptKeyCount();
    if (count >= kEncryptKeyCapacity) return std::nullopt;
    // At most `count` IDs are taken, so the search stops within count + 1 steps at the lowest free
    // ID from kKeyIdMin.
    int id = kKeyIdMin;
    while (encryptKeyIdTaken(doc, count, -1, id)) ++id;
    std::uint8_t* r = doc.listRecord(ListId::EncryptKeys, count);
    set(r, R::KeyId, static_cast<std::uint8_t>(id));
    set(r, R::KeyType, 1);
    doc.SetEncryptKeyName(count, "");
    // The record may hold leftovers of a file: no digit of them stays behind the new key.
    std::fill_n(r + R::KeyDigits.offset, R::KeyDigits.width, std::uint8_t{0});
    // Type 1 takes 14 digits from the default key, and packing stops at its first non-hexadecimal
    // character.
    SetHexDigits(keyDigitCount(1), r + R::KeyDigits.offset, g_Setting.sDefaultEncryptKey);
    return count;
}

std::optional<int> deleteEncryptKey(CDMRDoc& doc, int current) {
    const int count = doc.GetEncryptKeyCount();
    // The last key is never deleted.
    if (count <= 1) return std::nullopt;
    const int last = count - 1;
    const int deleted = std::clamp(current, 0, last);
    // This overload runs the repairs that deleteFixUps gives for the key marker.
    runDeleteProtocol(doc, MarkedList::EncryptKeys, deleted, [&] {
        for (int i = deleted; i < last; ++i) doc.copyNextListRecord(ListId::EncryptKeys, i);
        // No stored count: key ID 0 at the old last place ends the list there, and its key
        // bytes go too, so no copy of a key stays behind the list's end.
        std::uint8_t* r = doc.listRecord(ListId::EncryptKeys, last);
        set(r, R::KeyId, 0);
        std::fill_n(r + R::KeyDigits.offset, R::KeyDigits.width, std::uint8_t{0});
    });
    return deleted == last ? last - 1 : deleted;
}

// --- DMR IDs -----------------------------------------------------------------------------------

namespace {

bool dmrIdTaken(const CDMRDoc& doc, int count, std::uint32_t id) {
    for (int k = 0; k < count; ++k)
        if (dmrIdValue(doc, k) == id) return true;
    return false;
}

}  // namespace

std::uint32_t dmrIdValue(const CDMRDoc& doc, int i) {
    // The ID is read as a 24-bit little-endian value at the record's Id offset.
    return u24le(doc.listRecord(ListId::DmrIds, i) + DmrIdRecord::Id.offset);
}

void initDmrId(CDMRDoc& doc, int index) {
    std::uint32_t id = kDmrIdMin;
    while (dmrIdTaken(doc, index, id)) ++id;
    doc.SetDmrIdValue(index, id);
    doc.SetDmrIdName(index, "");
}

// --- ZDC1200 contacts --------------------------------------------------------------------------

std::string zdc1200IdText(std::uint16_t id) {
    char text[8];
    // Four uppercase digits, zero-padded; a 16-bit value never needs more, and the buffer leaves
    // room for the terminator.
    std::snprintf(text, sizeof text, "%04X", id);
    return text;
}

bool zdc1200ContactIdTaken(const CDMRDoc& doc, int count, int except, const std::string& id) {
    for (int k = 0; k < count; ++k)
        if (k != except && doc.GetZdc1200ContactIdText(k) == id) return true;
    return false;
}

std::string lowestFreeZdc1200ContactId(const CDMRDoc& doc, int count, int except,
                                       std::uint16_t first, std::uint16_t last) {
    // The counter is unsigned, so last = 0xFFFF ends the loop instead of wrapping back to 0.
    for (unsigned id = first; id <= last; ++id)
        if (!zdc1200ContactIdTaken(doc, count, except,
                                   zdc1200IdText(static_cast<std::uint16_t>(id))))
            return zdc1200IdText(static_cast<std::uint16_t>(id));
    // When every ID in the range is taken, `last` is returned even though an entry already uses
    // it.
    return zdc1200IdText(last);
}

std::optional<int> addZdc1200Contact(CDMRDoc& doc) {
    const int count = doc.listCount(ListId::Zdc1200Contacts);
    if (count >= kZdc1200ContactCapacity) return std::nullopt;
    // The record is initialised before the count is raised, and the search looks only at the
    // existing entries 0 to count - 1.
    doc.InitZdc1200Contact(count);
    doc.SetZdc1200ContactIdText(
        count,
        lowestFreeZdc1200ContactId(doc, count, count, kZdc1200GroupIdFirst, kZdc1200GroupIdLast));
    doc.SetZdc1200ContactCount(count + 1);
    return count;
}

std::optional<int> deleteZdc1200Contact(CDMRDoc& doc, int current) {
    const int count = doc.listCount(ListId::Zdc1200Contacts);
    if (count <= 1) return std::nullopt;
    const int c = std::clamp(current, 0, count - 1);
    // Later records move down one place and the count drops; no marker or repairs run for this
    // list.
    for (int k = c; k < count - 1; ++k) doc.copyNextListRecord(ListId::Zdc1200Contacts, k);
    doc.SetZdc1200ContactCount(count - 1);
    // Returns the same index, or the new last one when the last contact went.
    return c == count - 1 ? count - 2 : c;
}

// --- 5-tone lists ------------------------------------------------------------------------------

namespace {

// The default frequencies of a new user tone system, tones 0 to F, in Hz.
constexpr std::uint16_t kDefaultUserTones[FiveToneUserSystemRecord::Tones.count] = {
    815, 882, 954, 1032, 1117, 1209, 1308, 1415, 1531, 1657, 1930, 2270, 2098, 2457, 1792, 2750};
constexpr std::uint8_t kDefaultToneDuration = 7;

}  // namespace

void initFiveToneContact(CDMRDoc& doc, int i) {
    doc.SetFiveToneContactName(i, "");
    // A new contact starts with an empty name and an empty code.
    doc.SetFiveToneContactCodeText(i, "");
}

void initFiveToneStatus(CDMRDoc& doc, int i) {
    doc.SetFiveToneStatusName(i, "");
    doc.SetFiveToneStatusCodeText(i, "");
}

void initFiveToneCodeSystem(CDMRDoc& doc, int i) {
    // Only the type, repeat tone and group tone are written; the rest of the record keeps what it
    // held.
    std::uint8_t* rec = doc.listRecord(ListId::FiveToneCodeSystems, i);
    set(rec, FiveToneCodeSystemRecord::Type, 0);
    set(rec, FiveToneCodeSystemRecord::RepeatTone, 14);
    set(rec, FiveToneCodeSystemRecord::GroupTone, 10);
}

void initFiveToneUserSystem(CDMRDoc& doc, int u) {
    std::uint8_t* rec = doc.listRecord(ListId::FiveToneUserSystems, u);
    set(rec, FiveToneUserSystemRecord::ToneDuration, kDefaultToneDuration);
    // Each tone index gets the table entry at the same index.
    for (int k = 0; k < FiveToneUserSystemRecord::Tones.count; ++k)
        set(rec, FiveToneUserSystemRecord::Tones[k], kDefaultUserTones[k]);
}

void initFiveToneTelegram(CDMRDoc& doc, int t) {
    std::uint8_t* rec = doc.listRecord(ListId::FiveToneTelegrams, t);
    set(rec, FiveToneTelegramRecord::FirstSequence, 1);
    set(rec, FiveToneTelegramRecord::SecondSequence, 0);
    set(rec, FiveToneTelegramRecord::ThirdSequence, 0);
    set(rec, FiveToneTelegramRecord::HoldTime, 10);
    set(rec, FiveToneTelegramRecord::AckExpected, 0);
    set(rec, FiveToneTelegramRecord::Repeat, 0);
    set(rec, FiveToneTelegramRecord::CodeSystemType, 0);
}

void initFiveToneAutoAck(CDMRDoc& doc, int a) {
    // A new auto-ack record starts with telegram, delay and channel-free all at 0.
    std::uint8_t* rec = doc.listRecord(ListId::FiveToneAutoAcks, a);
    set(rec, FiveToneAutoAckRecord::Telegram, 0);
    set(rec, FiveToneAutoAckRecord::Delay, 0);
    set(rec, FiveToneAutoAckRecord::ChannelFree, 0);
}

}  // namespace cw
