// ZDC1200 systems: the spin arithmetic, ID texts, flag bits that keep their neighbours, and a
// delete that moves the contacts along while channels keep their numbers.

#include "rules/signalling/zdc1200_system_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/list_edit.h"
#include "rules/contacts/zdc1200_contact_rules.h"
#include "support/zdc1200_fixture.h"

namespace cw::test {
namespace {

using S = Zdc1200SystemRecord;

// Each case types text, steps it by direction, and expects the shown milliseconds and the stored
// byte, which is the milliseconds over 25. "500" stepped up gives 525, stored as 21; "74" falls to
// 50, stored as 2; "6000" is held at 5000 (200). Stepping up from 5000 wraps to 0, and stepping
// down from 0 wraps to 5000.
TEST_F(Zdc1200RulesTest, PreCarrierSpinStoresUnitsOf25Ms) {
    putSystems(1);
    const struct {
        const char* text;
        int direction;
        int shown;
        int stored;
    } cases[] = {
        {"30", 0, 25, 1}, {"6000", 0, 5000, 200}, {"5000", 1, 0, 0}, {"0", -1, 5000, 200},
        {"-40", 0, 0, 0}, {"500", 1, 525, 21},    {"", 0, 0, 0},     {"74", 0, 50, 2},
    };
    for (const auto& c : cases) {
        const int ms = spanStepInt(zdc1200PreCarrierSpin(), c.text, c.direction);
        EXPECT_EQ(ms, c.shown) << c.text;
        storeZdc1200PreCarrier(doc, 0, ms);
        EXPECT_EQ(get(sys(0), S::PreCarrierTime), c.stored) << c.text;
    }
}

// The pause runs from Off, stored as 0, then from 5 to 75 seconds, wrapping at both ends: "5" down
// gives Off and Off down gives 75. "3" is raised to 5 and "99" is held at 75, and the byte holds
// the seconds unchanged.
TEST_F(Zdc1200RulesTest, PauseSpinWrapsThroughOff) {
    putSystems(1);
    const struct {
        const char* text;
        int direction;
        int stored;
    } cases[] = {
        {"5", -1, 0}, {"Off", 1, 5}, {"Off", -1, 75}, {"", 0, 0},    {"75", 1, 0},
        {"3", 0, 5},  {"99", 0, 75}, {"40", 1, 41},   {"Off", 0, 0}, {"12", 0, 12},
    };
    for (const auto& c : cases) {
        const int seconds = spanStepInt(zdc1200PauseSpin("Off"), c.text, c.direction);
        EXPECT_EQ(seconds, c.stored) << c.text;
        storeZdc1200Pause(doc, 0, seconds);
        EXPECT_EQ(get(sys(0), S::PauseTime), c.stored) << c.text;
    }
}

// Primary IDs show as four upper-case hex digits, raised to at least 0001 and held at DEEE at
// most.
TEST_F(Zdc1200RulesTest, SystemIdsAreStoredAndShownInTheirRanges) {
    putSystems(1);
    const struct {
        const char* text;
        const char* shown;
    } primary[] = {{"12", "0012"}, {"0", "0001"}, {"E000", "DEEE"}, {"abc", "0ABC"}};
    for (const auto& c : primary) {
        doc.SetZdc1200PrimaryIdText(0, c.text);
        EXPECT_EQ(showZdc1200System(doc, 0).primaryId, c.shown) << c.text;
    }
    // The group ID "5" is stored with 0xE in the top nibble, as 0xE005, and shown by its low three
    // digits.
    doc.SetZdc1200GroupIdText(0, "5");
    EXPECT_EQ(get(sys(0), S::GroupId), 0xE005);
    EXPECT_EQ(showZdc1200System(doc, 0).groupId, "005");
}

// Showing a system repairs out-of-range bytes in the record itself: pre-carrier 251 becomes 20,
// that is 500 ms, and bit sync 97 becomes 5.
TEST_F(Zdc1200RulesTest, ShowRepairsPreCarrierAndBitSync) {
    putSystems(1);
    set(sys(0), S::PreCarrierTime, 251);
    set(sys(0), S::BitSyncLength, 97);
    const Zdc1200SystemValues v = showZdc1200System(doc, 0);
    EXPECT_EQ(v.preCarrierMs, 500);
    EXPECT_EQ(v.bitSync, 5);
    EXPECT_EQ(get(sys(0), S::PreCarrierTime), 20);
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 5);
    set(sys(0), S::PreCarrierTime, 250);
    set(sys(0), S::BitSyncLength, 96);
    // 250 and 96 are kept as they are; 250 shows as 250 × 25 = 6250 ms.
    EXPECT_EQ(showZdc1200System(doc, 0).preCarrierMs, 6250);
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
}

// Byte 0x16 holds the PTT ID type in bits 1-0, short beep in bit 2 and ID decode in bit 3. Every
// handler, even one that only shows, must leave bits 7-4 alone.
TEST_F(Zdc1200RulesTest, FlagHandlersKeepBits7To4) {
    putSystems(1);
    struct Handler {
        const char* what;
        void (*run)(CDMRDoc&);
        std::uint8_t low;  // bits 3-0 after it, from 0
    } handlers[] = {
        {"PTT ID type", [](CDMRDoc& d) { commitZdc1200PttIdType(d, 0, 3); }, 0x3},
        {"PTT ID type, no selection", [](CDMRDoc& d) { commitZdc1200PttIdType(d, 0, -1); }, 0x0},
        {"short beep", [](CDMRDoc& d) { commitZdc1200PttShortBeep(d, 0, true); }, 0x4},
        {"decode", [](CDMRDoc& d) { commitZdc1200PttIdDecode(d, 0, true); }, 0x8},
        {"bit sync", [](CDMRDoc& d) { commitZdc1200BitSync(d, 0, 40); }, 0x0},
        {"pre-carrier", [](CDMRDoc& d) { storeZdc1200PreCarrier(d, 0, 100); }, 0x0},
        {"pause", [](CDMRDoc& d) { storeZdc1200Pause(d, 0, 9); }, 0x0},
        {"name", [](CDMRDoc& d) { commitZdc1200SystemName(d, 0, "New"); }, 0x0},
        {"primary ID", [](CDMRDoc& d) { d.SetZdc1200PrimaryIdText(0, "1234"); }, 0x0},
        {"group ID", [](CDMRDoc& d) { d.SetZdc1200GroupIdText(0, "123"); }, 0x0},
        {"show", [](CDMRDoc& d) { showZdc1200System(d, 0); }, 0x0},
    };
    for (const std::uint8_t high : {0x00, 0xA0, 0xF0}) {
        for (const Handler& h : handlers) {
            // Reset before each handler so that only its own low bits show up.
            sys(0)[0x16] = high;
            h.run(doc);
            EXPECT_EQ(sys(0)[0x16], high | h.low) << h.what << " high=" << int(high);
        }
    }
    // Turning a bit off keeps the others too.
    sys(0)[0x16] = 0xFF;
    commitZdc1200PttIdDecode(doc, 0, false);
    commitZdc1200PttShortBeep(doc, 0, false);
    commitZdc1200PttIdType(doc, 0, 1);
    // Starting from 0xFF: decode off gives 0xF7, short beep off gives 0xF3, and type 1 sets bits
    // 1-0 to 01, giving 0xF1.
    EXPECT_EQ(sys(0)[0x16], 0xF1);
}

// The selection is written as the byte with no mapping, so position 96 stores 96.
TEST_F(Zdc1200RulesTest, BitSyncListPositionIsTheByte) {
    putSystems(1);
    commitZdc1200BitSync(doc, 0, 96);
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
    commitZdc1200BitSync(doc, 0, -1);  // no selection: nothing
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
}

// A null result means the name was accepted. Taking another system's name returns the
// IDS_NAME_EXIST key and keeps the old name; a system's own name is accepted, and an empty name
// brings back the default.
TEST_F(Zdc1200RulesTest, SystemNamesAreUnique) {
    putSystems(3);
    EXPECT_EQ(str(commitZdc1200SystemName(doc, 1, "Sys1")), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetZdc1200SystemName(1), "Sys2");
    EXPECT_EQ(commitZdc1200SystemName(doc, 1, "Sys2"), nullptr);  // its own name
    EXPECT_EQ(commitZdc1200SystemName(doc, 1, ""), nullptr);
    EXPECT_EQ(doc.GetZdc1200SystemName(1), "ZDC1200 System 1");
}

TEST_F(Zdc1200RulesTest, AddGivesDefaultsAndStopsAtFour) {
    putSystems(1);
    // Record 1 lies past the count and is filled with 0xF7 first, so the add must write over old
    // bytes: its low bits become 0x8, with decode on, while 0xF0 stays.
    sys(1)[0x16] = 0xF7;
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Systems), 1);
    EXPECT_EQ(byteAt(kZdc1200SystemCountAt), 2);
    const Zdc1200SystemValues v = showZdc1200System(doc, 1);
    EXPECT_EQ(doc.GetZdc1200SystemName(1), "ZDC1200 System 1");
    EXPECT_EQ(v.primaryId, "0001");
    EXPECT_EQ(v.groupId, "001");
    EXPECT_EQ(v.preCarrierMs, 500);
    EXPECT_EQ(v.pttIdType, 0);
    EXPECT_FALSE(v.shortBeep);
    EXPECT_TRUE(v.idDecode);
    EXPECT_EQ(v.bitSync, 5);
    EXPECT_EQ(v.pauseSeconds, 0);
    EXPECT_EQ(sys(1)[0x16], 0xF8);  // bits 7-4 kept
    // Indexes up to 3 can be added; a fifth system gives nullopt.
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Systems), 2);
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Systems), 3);
    EXPECT_EQ(addListEntry(doc, ListId::Zdc1200Systems), std::nullopt);
}

// Contacts A, B and C use systems 1, 2 and 3. Deleting the first system moves each later contact's
// system down by one and puts the contacts of the deleted system on system 1. The channel and
// emergency references keep 3 and 2, even where they now point past the new count.
TEST_F(Zdc1200RulesTest, DeleteFirstOfThreeMovesContactsAlongAndChannelsKeepTheirNumbers) {
    putSystems(3);
    putContacts({{"A", 1, "E000", 1}, {"B", 1, "E001", 2}, {"C", 1, "E002", 3}});
    // A ZDC1200-signalling channel on system 3, and an analog emergency system on system 3.
    setChannelCount(1);
    doc.setChannelBits(0, ChannelRecord::SignalingType, 1);
    doc.setChannelBits(0, ChannelRecord::RxSignalingSystem, 3);
    doc.setChannelBits(0, ChannelRecord::TxSignalingSystem, 3);
    doc.listRecord(ListId::AnalogEmergencySystems, 0)[0x13] = 2;

    // The return value is the index that becomes current.
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Systems, 0), 0);
    EXPECT_EQ(byteAt(kZdc1200SystemCountAt), 2);
    EXPECT_EQ(doc.GetZdc1200SystemName(0), "Sys2");
    EXPECT_EQ(doc.GetZdc1200SystemName(1), "Sys3");
    EXPECT_EQ(doc.GetZdc1200SystemName(2), "Sys3");  // the old last record stays
    EXPECT_EQ(zdc1200ContactSystem(doc, 0), 1);      // its system went: system 1
    EXPECT_EQ(zdc1200ContactSystem(doc, 1), 1);
    EXPECT_EQ(zdc1200ContactSystem(doc, 2), 2);
    EXPECT_EQ(doc.channelBits(0, ChannelRecord::RxSignalingSystem), 3);
    EXPECT_EQ(doc.channelBits(0, ChannelRecord::TxSignalingSystem), 3);
    EXPECT_EQ(doc.listRecord(ListId::AnalogEmergencySystems, 0)[0x13], 2);
    // The deleted-index marker for this list is at rest again once the delete ends.
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::Zdc1200Systems));

    // The last one: the one before becomes current; one system left cannot go.
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Systems, 1), 0);
    EXPECT_EQ(byteAt(kZdc1200SystemCountAt), 1);
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Systems, 0), std::nullopt);
}

}  // namespace
}  // namespace cw::test
