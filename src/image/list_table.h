#pragma once
// What every list of the image shares, described once per list: where its records lie, how
// its count is read (and whether the read writes a repair back), where its entries' names
// are and how an empty name becomes a unique default name. The document's generic list
// operations (doc_lists.cpp) work from this table alone; the named accessors of each list
// are one-line views onto them.

#include <cstdint>
#include <optional>
#include <span>

#include "image/byte_view.h"
#include "settings/setting.h"

namespace cw {

enum class ListId : std::uint8_t {
    Zones,
    ScanLists,
    RoamChannels,
    RoamZones,
    DmrContacts,
    RxGroupLists,
    QuickTexts,
    EncryptKeys,
    LocalContacts,
    DmrIds,
    DtmfSystems,
    PhoneList,
    Zdc1200Systems,
    Zdc1200Contacts,
    DmrEmergencySystems,
    AnalogEmergencySystems,
    TwoToneSystems,
    TwoToneList,
    Personalities,
    FiveToneSequences,
    FiveToneTelegrams,
    FiveToneDecodes,
    FiveToneAutoAcks,
    FiveToneCodeSystems,
    FiveToneUserSystems,
    FiveToneContacts,
    FiveToneStatus,
    FmChannels,
    OneTouchCalls,
    Count
};

inline constexpr std::size_t kListCount = static_cast<std::size_t>(ListId::Count);

// How a list's count is read. Every rule yields a count within 0..capacity, so no caller
// walks past the list's records.
enum class CountRule : std::uint8_t {
    Fixed,            // no count: always the capacity
    RepairedToOne,    // 0 or above the capacity reads as 1, and 1 is written back
    ReadAsOne,        // 0 or above the capacity reads as 1; the stored value stays
    ZeroRepaired,     // 0 reads as 1 and 1 is written back; above the capacity counts as
                      // the capacity and the stored value stays
    AsStored,         // read as stored; above the capacity counts as the capacity, stays
    Zdc1200Contacts,  // 0 or above the capacity: the contact count is set to 1 (type counts too)
    SlotMap,          // used slots of the slot map; 0 reads as 1; nothing written
    UsedMap,          // index of the first clear bit of the used map, 0..capacity
    KeyIds,           // 1 + the run of non-zero key IDs from record 1 on
    LocalContacts,    // 32 bits; 0 allowed; above the image's 500,000 reads as 0, written back
};

// Which other entries a default name must differ from.
enum class NameScope : std::uint8_t {
    CountedEntries,  // entries 0..count-1 (the count read by the list's rule)
    UsedSlots,       // every used slot of the slot map
    AllRecords,      // every record up to the capacity, counted or not
};

// The last number a default-name search tries.
enum class NameBound : std::uint8_t {
    Fixed,          // DefaultName::bound
    ListCount,      // the list's count
    RadioCapacity,  // the radio's local contact capacity (CSetting::nLContactCapacity)
};

struct DefaultName {
    const char* key = nullptr;    // language key of the text; null: the list stores no name
    bool blank = true;            // "%s %d"; false: "%s%d"
    bool ownNumberFirst = false;  // try the entry's own number i+1 first
    bool search = true;           // false: the own number at once, no comparison
    NameScope scope = NameScope::CountedEntries;
    NameBound boundRule = NameBound::Fixed;
    int bound = 0;
};

class CDMRDoc;

// A reference repair of the document (consistency.cpp).
using FixUp = void (CDMRDoc::*)();
// The defaults of a new entry `index` (Add).
using EntryInit = void (*)(CDMRDoc& doc, int index);
// A list's own renumbering after entry `deleted` of `oldCount` left it, beyond the repairs
// (the zones' band bytes, the roam zone byte); runs while the list's marker is set.
using AfterDelete = void (*)(CDMRDoc& doc, int deleted, int oldCount);
// A list whose count is not a stored number (the DMR contacts' slot map, the encryption keys'
// key IDs) adds and deletes by rules of its own, which run the same delete protocol (marker,
// repairs). Add returns the new entry (a slot list: its slot), nothing when full; Delete
// returns the entry current afterwards (a slot list: the freed slot), nothing when nothing
// was deleted.
using OwnAdd = std::optional<int> (*)(CDMRDoc& doc);
using OwnDelete = std::optional<int> (*)(CDMRDoc& doc, int index);

struct ListSpec {
    ListId id;
    const char* name;
    int capacity;
    std::uint32_t recordSize;
    std::uint32_t (*address)(int);  // layout.h's placement rule
    CountRule countRule;
    std::uint32_t countAt;    // image offset of the stored count or map (0: none)
    std::uint8_t countBytes;  // width of a stored count: 1, 2 or 4
    ByteField nameField;      // width 0: the records have no name
    bool lengthPrefixed;      // the name is a text whose length byte sits before it
    DefaultName defaultName;
    // Add and Delete (list_edit.h).
    std::optional<MarkedList> marker = {};  // the deletion marker, when others refer to it
    std::span<const FixUp> repairs = {};    // run by a delete while the marker is set, in order
    EntryInit init = nullptr;               // null: the new entry gets its default name only
    AfterDelete afterDelete = nullptr;
    // Lists with a derived count add and delete by these instead.
    OwnAdd ownAdd = nullptr;
    OwnDelete ownDelete = nullptr;
};

// The table, indexed by ListId.
std::span<const ListSpec> listSpecs();
const ListSpec& listSpec(ListId id);

}  // namespace cw
