// How every list reads its count: one table of stored values at the edges (0, the capacity,
// one above it), what the read gives and what the image holds afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "settings/setting.h"

namespace {

using namespace cw;

// Reads a list's count field at the width its spec gives: 1 or 2 bytes, with any other width read
// as 4 bytes, little-endian.
std::uint32_t stored(const CDMRDoc& doc, const ListSpec& spec) {
    const std::uint8_t* at = doc.at(spec.countAt);
    switch (spec.countBytes) {
        case 1:
            return at[0];
        case 2:
            return u16le(at);
        default:
            return u32le(at);
    }
}

// Writes the count at the same width, truncating v to fit the field.
void store(CDMRDoc& doc, const ListSpec& spec, std::uint32_t v) {
    std::uint8_t* at = doc.at(spec.countAt);
    switch (spec.countBytes) {
        case 1:
            at[0] = static_cast<std::uint8_t>(v);
            break;
        case 2:
            setU16le(at, static_cast<std::uint16_t>(v));
            break;
        default:
            setU32le(at, v);
            break;
    }
}

// One stored count: reads is what listCount must return, and storedAfter is what the count field
// must then hold, which shows whether the read wrote a repair back.
struct StoredCountCase {
    ListId list;
    std::uint32_t stored;
    int reads;
    std::uint32_t storedAfter;
};

std::string caseName(const StoredCountCase& c) {
    return std::string(listSpec(c.list).name) + " stored " + std::to_string(c.stored);
}

// Repaired lists: 0 and above the capacity read as 1 and 1 is written back.
std::vector<StoredCountCase> repaired(ListId list) {
    // With a capacity of 250, the case list is: stored 0 reads 1 and becomes 1, stored 250 stays
    // 250, and stored 251 reads 1 and becomes 1.
    const auto cap = static_cast<std::uint32_t>(listSpec(list).capacity);
    return {{list, 0, 1, 1}, {list, 1, 1, 1}, {list, cap, int(cap), cap}, {list, cap + 1, 1, 1}};
}

// Lists read as stored: every use stops at the capacity, the byte stays as it is.
std::vector<StoredCountCase> asStored(ListId list) {
    // Counts above the capacity are used as the capacity, but the field is left unchanged, up to
    // the largest byte value 255.
    const auto cap = static_cast<std::uint32_t>(listSpec(list).capacity);
    return {{list, 0, 0, 0},
            {list, cap, int(cap), cap},
            {list, cap + 1, int(cap), cap + 1},
            {list, 255, int(cap), 255}};
}

std::vector<StoredCountCase> storedCountCases() {
    std::vector<StoredCountCase> cases;
    for (ListId l : {ListId::Zones, ListId::ScanLists, ListId::RoamChannels, ListId::RoamZones,
                     ListId::QuickTexts, ListId::DtmfSystems, ListId::Zdc1200Systems,
                     ListId::DmrEmergencySystems, ListId::Zdc1200Contacts})
        for (const auto& c : repaired(l)) cases.push_back(c);
    for (ListId l : {ListId::TwoToneSystems, ListId::TwoToneList, ListId::Personalities,
                     ListId::FiveToneSequences, ListId::FiveToneTelegrams, ListId::FiveToneDecodes,
                     ListId::FiveToneAutoAcks, ListId::FiveToneCodeSystems,
                     ListId::FiveToneUserSystems, ListId::FiveToneContacts, ListId::FiveToneStatus})
        for (const auto& c : asStored(l)) cases.push_back(c);
    // DMR IDs: read as 1, never written back.
    cases.push_back({ListId::DmrIds, 0, 1, 0});
    // 251 reads as 1, like a repaired list, but the field keeps 251.
    cases.push_back({ListId::DmrIds, 250, 250, 250});
    cases.push_back({ListId::DmrIds, 251, 1, 251});
    // Phone list: 0 is repaired; above the 74 places of its block it is used as 74, kept.
    cases.push_back({ListId::PhoneList, 0, 1, 1});
    cases.push_back({ListId::PhoneList, 74, 74, 74});
    cases.push_back({ListId::PhoneList, 75, 74, 75});
    cases.push_back({ListId::PhoneList, 255, 74, 255});
    // Local contacts: 0 allowed; only what the image cannot hold drops to 0.
    cases.push_back({ListId::LocalContacts, 0, 0, 0});
    cases.push_back({ListId::LocalContacts, 500'000, 500'000, 500'000});
    // Only counts above 500,000 are reset, and the 0 is written back.
    cases.push_back({ListId::LocalContacts, 500'001, 0, 0});
    cases.push_back({ListId::LocalContacts, 600'000, 0, 0});
    cases.push_back({ListId::LocalContacts, 0xFFFFFFFF, 0, 0});
    return cases;
}

TEST(ListCounts, StoredCountsReadByTheirListsRule) {
    CDMRDoc doc;
    // The document is reused. Each case writes its own count first, so no case depends on the one
    // before it.
    for (const auto& c : storedCountCases()) {
        const ListSpec& spec = listSpec(c.list);
        store(doc, spec, c.stored);
        EXPECT_EQ(doc.listCount(c.list), c.reads) << caseName(c);
        EXPECT_EQ(stored(doc, spec), c.storedAfter) << caseName(c);
    }
}

TEST(ListCounts, LocalContactCountAboveARadiosSmallerCapacityIsKept) {
    // The capacity is a global setting, so the test saves it and restores it at the end to leave
    // later tests unaffected.
    const int saved = g_Setting.nLContactCapacity;
    g_Setting.nLContactCapacity = 1000;
    CDMRDoc doc;
    setU32le(doc.at(kLocalContactCountAt), 5000);
    // 5000 is above the radio's capacity of 1000 but is neither clamped nor rewritten.
    EXPECT_EQ(doc.GetLocalContactCount(), 5000);
    EXPECT_EQ(u32le(doc.at(kLocalContactCountAt)), 5000u);
    g_Setting.nLContactCapacity = saved;
}

TEST(ListCounts, RepairingTheZdc1200ContactCountAlsoStoresTheTypeCount) {
    CDMRDoc doc;
    setU16le(doc.at(kZdc1200ContactCountAt), 0);
    set(doc.listRecord(ListId::Zdc1200Contacts, 0), Zdc1200ContactRecord::CallType, 3);
    setU16le(doc.at(kZdc1200Type1CountAt), 77);
    EXPECT_EQ(doc.listCount(ListId::Zdc1200Contacts), 1);
    // Besides setting the count to 1, the repair sets record 0's call type to 1 and replaces the
    // stored type-1 count of 77 with 1.
    EXPECT_EQ(get(doc.listRecord(ListId::Zdc1200Contacts, 0), Zdc1200ContactRecord::CallType), 1);
    EXPECT_EQ(u16le(doc.at(kZdc1200Type1CountAt)), 1u);
}

TEST(ListCounts, FixedListsCountTheirCapacity) {
    CDMRDoc doc;
    EXPECT_EQ(doc.listCount(ListId::AnalogEmergencySystems), 4);
    EXPECT_EQ(doc.listCount(ListId::FmChannels), 20);
    EXPECT_EQ(doc.listCount(ListId::OneTouchCalls), 5);
}

// A count that comes from maps or records rather than a stored field: arrange builds the case on a
// cleared document, and reads is the expected count.
struct DerivedCountCase {
    const char* what;
    ListId list;
    std::function<void(CDMRDoc&)> arrange;
    int reads;
};

// Each case starts from maps and key IDs that hold nothing.
void clearMaps(CDMRDoc& doc) {
    // In the DMR contact slot map a 0xFF byte means no slot is used, while a zero map means every
    // slot is used.
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    setU32le(doc.at(kRxGroupUsedMapAt), 0);
    for (int r = 0; r < kEncryptKeyCapacity; ++r) doc.listRecord(ListId::EncryptKeys, r)[0] = 0;
}

// Clears the whole map before marking slots, so only the listed slots are used.
void useSlots(CDMRDoc& doc, std::initializer_list<int> slots) {
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    for (int s : slots) doc.setDmrContactSlotUsed(s, true);
}

// Writes the key IDs into records 0, 1, 2 and so on in order, leaving later records as clearMaps
// left them.
void keyIds(CDMRDoc& doc, std::initializer_list<int> ids) {
    int r = 0;
    for (int id : ids) set(doc.listRecord(ListId::EncryptKeys, r++), EncryptKeyRecord::KeyId, id);
}

TEST(ListCounts, CountsDerivedFromMapsAndRecords) {
    // DMR contacts count used slots wherever they are, so slots 0, 1 and 3 give 3, and no used
    // slot still gives 1. An RX map counts set bits from bit 0 until the first clear bit, so 0x07
    // gives 3. Key IDs count records up to the first zero ID, so 5 7 0 9 gives 2, and a first zero
    // gives 1.
    const DerivedCountCase cases[] = {
        {"no used slot", ListId::DmrContacts, [](CDMRDoc& d) { useSlots(d, {}); }, 1},
        {"slots 0, 1 and 3", ListId::DmrContacts,
         [](CDMRDoc& d) {
             useSlots(d, {0, 1, 3});
         },
         3},
        {"slot 799 only", ListId::DmrContacts, [](CDMRDoc& d) { useSlots(d, {799}); }, 1},
        {"every slot", ListId::DmrContacts,
         [](CDMRDoc& d) { std::memset(d.at(kDmrContactSlotMapAt), 0, kDmrContactSlotMapSize); },
         800},
        {"no RX group list", ListId::RxGroupLists, [](CDMRDoc&) {}, 0},
        {"RX map 07 00 00 00", ListId::RxGroupLists, [](CDMRDoc& d) { *d.at(0x8000) = 0x07; }, 3},
        {"RX map 0B: a gap ends the count", ListId::RxGroupLists,
         [](CDMRDoc& d) { *d.at(0x8000) = 0x0B; }, 2},
        {"RX map all set", ListId::RxGroupLists,
         [](CDMRDoc& d) { setU32le(d.at(0x8000), 0xFFFFFFFF); }, 32},
        {"key IDs 5 7 0 9", ListId::EncryptKeys,
         [](CDMRDoc& d) {
             keyIds(d, {5, 7, 0, 9});
         },
         2},
        {"key IDs 0 0", ListId::EncryptKeys,
         [](CDMRDoc& d) {
             keyIds(d, {0, 0});
         },
         1},
        {"every key ID set", ListId::EncryptKeys,
         [](CDMRDoc& d) {
             for (int r = 0; r < 16; ++r) d.listRecord(ListId::EncryptKeys, r)[0] = 1;
         },
         16},
    };
    CDMRDoc doc;
    for (const auto& c : cases) {
        // Each case runs on the same document, so the maps and key IDs from the previous case are
        // cleared first.
        clearMaps(doc);
        c.arrange(doc);
        EXPECT_EQ(doc.listCount(c.list), c.reads) << c.what;
    }
}

TEST(ListCounts, SetListCountStoresOnlyStoredCountsAndStaysWithinTheList) {
    CDMRDoc doc;
    doc.setListCount(ListId::Zones, 17);
    EXPECT_EQ(*doc.at(kZoneCountAt), 17);
    doc.setListCount(ListId::Zones, 400);
    // 400 is above the zone capacity and is stored as 250.
    EXPECT_EQ(*doc.at(kZoneCountAt), 250);
    doc.setListCount(ListId::LocalContacts, 123'456);
    EXPECT_EQ(u32le(doc.at(kLocalContactCountAt)), 123'456u);
    doc.setListCount(ListId::Zdc1200Contacts, 2);
    EXPECT_EQ(u16le(doc.at(kZdc1200ContactCountAt)), 2u);
    // A count derived from a map is left alone.
    const std::uint8_t before = *doc.at(kDmrContactSlotMapAt);
    // The slot map derives the DMR contact count, so setting that count writes nothing to the map.
    doc.setListCount(ListId::DmrContacts, 5);
    EXPECT_EQ(*doc.at(kDmrContactSlotMapAt), before);
}

}  // namespace
