// ZDC1200 contacts and systems: the contacts' ID ranges by call type, call-type changes with
// their free-ID search, Add and Delete with the type-1 recount, the row repairs; the systems'
// spin arithmetic, ID texts, flag bits that keep their neighbours, and a delete that moves the
// contacts along while channels keep their numbers.

#include "rules/signalling/zdc1200_system_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/list_edit.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

using C = Zdc1200ContactRecord;
using S = Zdc1200SystemRecord;

struct Contact {
    const char* name;
    int callType;
    const char* id;
    int system = 1;
};

class Zdc1200RulesTest : public ChannelGroupTest {
  protected:
    void putContacts(const std::vector<Contact>& contacts) {
        for (std::size_t k = 0; k < contacts.size(); ++k) {
            const int i = static_cast<int>(k);
            doc.SetZdc1200ContactName(i, contacts[k].name);
            set(rec(i), C::CallType, static_cast<std::uint8_t>(contacts[k].callType));
            set(rec(i), C::System, static_cast<std::uint8_t>(contacts[k].system));
            doc.SetZdc1200ContactIdText(i, contacts[k].id);
        }
        doc.SetZdc1200ContactCount(static_cast<int>(contacts.size()));
    }
    void putSystems(int count) {
        for (int i = 0; i < count; ++i) {
            doc.InitZdc1200System(i);
            doc.SetZdc1200SystemName(i, "Sys" + std::to_string(i + 1));
        }
        byteAt(kZdc1200SystemCountAt) = static_cast<std::uint8_t>(count);
    }
    std::uint8_t* rec(int i) { return doc.listRecord(ListId::Zdc1200Contacts, i); }
    std::uint8_t* sys(int i) { return doc.listRecord(ListId::Zdc1200Systems, i); }
    std::string id(int i) { return doc.GetZdc1200ContactIdText(i); }
    int type1Count() { return wordAt(kZdc1200Type1CountAt); }
    int contactCount() { return wordAt(kZdc1200ContactCountAt); }
};

std::string str(const char* s) {
    return s ? s : "";
}

// --- contacts ----------------------------------------------------------------------------------

TEST_F(Zdc1200RulesTest, IdCommitsKeepEachTypeInItsRange) {
    struct Case {
        const char* what;
        int callType;
        const char* text;
        const char* message;
        const char* stored;
    } cases[] = {
        {"private, short text padded", 0, "5", nullptr, "0005"},
        {"private, lower case upper-cased", 0, "abc", nullptr, "0ABC"},
        {"private, group range ignored silently", 0, "E000", nullptr, "0100"},
        {"private, zero ignored silently", 0, "0", nullptr, "0100"},
        {"private, long text cut to four", 0, "012345", nullptr, "0123"},
        {"private, another contact's ID", 0, "0200", "IDS_CALLID_EXIST", "0100"},
        {"group, in range", 1, "e00a", nullptr, "E00A"},
        {"group, private range refused", 1, "0005", "IDS_ID_1200ID_OutRange", "E100"},
        {"group, all-call ID refused", 1, "FFFF", "IDS_ID_1200ID_OutRange", "E100"},
        {"group, another contact's ID", 1, "E200", "IDS_CALLID_EXIST", "E100"},
        {"all call, never edited", 2, "E005", nullptr, "FFFF"},
    };
    for (const Case& c : cases) {
        const char* start = c.callType == 0 ? "0100" : c.callType == 1 ? "E100" : "FFFF";
        putContacts({{"A", c.callType, start}, {"B", 0, "0200"}, {"C", 1, "E200"}});
        EXPECT_EQ(str(commitZdc1200ContactId(doc, 0, c.text)), str(c.message)) << c.what;
        EXPECT_EQ(id(0), c.stored) << c.what;
    }
}

TEST_F(Zdc1200RulesTest, CallTypeChangesTakeTheLowestFreeIdOfTheNewRange) {
    putContacts({{"A", 1, "E005"}, {"B", 0, "0001"}, {"C", 1, "E000"}, {"D", 2, "FFFF"}});

    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 0), nullptr);
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 0);
    EXPECT_EQ(id(0), "0002");  // 0001 is B's

    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 1), nullptr);
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 1);
    EXPECT_EQ(id(0), "E001");  // not E005: the lowest that C does not hold

    // The same type again changes nothing.
    doc.SetZdc1200ContactIdText(0, "E00F");
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 1), nullptr);
    EXPECT_EQ(id(0), "E00F");

    // A second all-call contact is refused; the first keeps FFFF.
    EXPECT_EQ(str(commitZdc1200ContactCallType(doc, 0, 2)), "IDS_CAN_NOT_SELECT_THIS_ITEM");
    EXPECT_EQ(zdc1200ContactCallType(doc, 0), 1);
    EXPECT_EQ(id(0), "E00F");
    EXPECT_EQ(id(3), "FFFF");

    // The all-call contact may become a private one, and then A may take all call.
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 3, 0), nullptr);
    EXPECT_EQ(id(3), "0002");
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 0, 2), nullptr);
    EXPECT_EQ(id(0), "FFFF");

    // No selection counts as a group call.
    EXPECT_EQ(commitZdc1200ContactCallType(doc, 1, -1), nullptr);
    EXPECT_EQ(zdc1200ContactCallType(doc, 1), 1);
    EXPECT_EQ(id(1), "E001");
}

TEST_F(Zdc1200RulesTest, CallTypeCommitLeavesTheType1CountAsItWas) {
    putContacts({{"A", 1, "E000"}, {"B", 0, "0001"}});
    ASSERT_EQ(type1Count(), 1);
    ASSERT_EQ(commitZdc1200ContactCallType(doc, 1, 1), nullptr);
    EXPECT_EQ(type1Count(), 1);  // recounted only by the count setter
}

TEST_F(Zdc1200RulesTest, AddTakesTheFirstFreeGroupIdAndRecounts) {
    putContacts({{"A", 1, "E000"}, {"B", 0, "0001"}});
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), 2);
    EXPECT_EQ(contactCount(), 3);
    EXPECT_EQ(id(2), "E001");
    EXPECT_EQ(zdc1200ContactCallType(doc, 2), 1);
    EXPECT_EQ(zdc1200ContactSystem(doc, 2), 1);
    EXPECT_EQ(doc.GetZdc1200ContactName(2), "Contact 1");
    EXPECT_EQ(type1Count(), 2);

    putContacts({{"A", 0, "0001"}});
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), 1);
    EXPECT_EQ(id(1), "E000");
}

TEST_F(Zdc1200RulesTest, AddStopsAt180AndDeleteAtOne) {
    putContacts({{"A", 1, "E000"}});
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 0), std::nullopt);
    for (int n = 1; n < kZdc1200ContactCapacity; ++n)
        ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), n);
    EXPECT_EQ(addListEntry(doc, ListId::Zdc1200Contacts), std::nullopt);
    EXPECT_EQ(contactCount(), kZdc1200ContactCapacity);
    EXPECT_EQ(id(179), "E0B3");
}

TEST_F(Zdc1200RulesTest, DeleteMovesLaterContactsDownAndRecounts) {
    putContacts({{"A", 1, "E000"}, {"B", 1, "E001"}, {"C", 0, "0001"}});
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 0), 0);
    EXPECT_EQ(contactCount(), 2);
    EXPECT_EQ(doc.GetZdc1200ContactName(0), "B");
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "C");
    EXPECT_EQ(type1Count(), 1);
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Contacts, 1),
              0);  // the last one: the one before is current
    EXPECT_EQ(contactCount(), 1);
    EXPECT_EQ(doc.GetZdc1200ContactName(0), "B");
}

TEST_F(Zdc1200RulesTest, NamesAreUniqueAndEmptyGetsTheDefault) {
    putContacts({{"A", 1, "E000"}, {"B", 1, "E001"}});
    EXPECT_EQ(str(commitZdc1200ContactName(doc, 1, "A")), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "B");
    EXPECT_EQ(str(commitZdc1200ContactName(doc, 1, "a")), "");  // case-sensitive
    EXPECT_EQ(commitZdc1200ContactName(doc, 1, ""), nullptr);
    EXPECT_EQ(doc.GetZdc1200ContactName(1), "Contact 1");
}

TEST_F(Zdc1200RulesTest, SystemCommitStoresPositionPlusOne) {
    putContacts({{"A", 1, "E000"}});
    const struct {
        int position;
        int stored;
    } cases[] = {{3, 4}, {0, 1}, {2, 3}, {-1, 1}};
    for (const auto& c : cases) {
        commitZdc1200ContactSystem(doc, 0, c.position);
        EXPECT_EQ(zdc1200ContactSystem(doc, 0), c.stored) << c.position;
    }
}

TEST_F(Zdc1200RulesTest, RowRepairsAreWrittenBack) {
    putContacts({{"A", 7, "E000", 0}, {"B", 2, "FFFF", 5}, {"C", 0, "0001", 4}});
    set(rec(0), C::CallType, 7);  // the count setter had already repaired it
    for (int i = 0; i < 3; ++i) repairZdc1200ContactRow(doc, i);
    EXPECT_EQ(get(rec(0), C::CallType), 1);
    EXPECT_EQ(get(rec(0), C::System), 1);
    EXPECT_EQ(get(rec(1), C::CallType), 2);
    EXPECT_EQ(get(rec(1), C::System), 1);
    EXPECT_EQ(get(rec(2), C::CallType), 0);
    EXPECT_EQ(get(rec(2), C::System), 4);
}

// --- systems -----------------------------------------------------------------------------------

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
    doc.SetZdc1200GroupIdText(0, "5");
    EXPECT_EQ(get(sys(0), S::GroupId), 0xE005);
    EXPECT_EQ(showZdc1200System(doc, 0).groupId, "005");
}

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
    EXPECT_EQ(showZdc1200System(doc, 0).preCarrierMs, 6250);
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
}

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
    EXPECT_EQ(sys(0)[0x16], 0xF1);
}

TEST_F(Zdc1200RulesTest, BitSyncListPositionIsTheByte) {
    putSystems(1);
    commitZdc1200BitSync(doc, 0, 96);
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
    commitZdc1200BitSync(doc, 0, -1);  // no selection: nothing
    EXPECT_EQ(get(sys(0), S::BitSyncLength), 96);
}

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
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Systems), 2);
    ASSERT_EQ(addListEntry(doc, ListId::Zdc1200Systems), 3);
    EXPECT_EQ(addListEntry(doc, ListId::Zdc1200Systems), std::nullopt);
}

TEST_F(Zdc1200RulesTest, DeleteFirstOfThreeMovesContactsAlongAndChannelsKeepTheirNumbers) {
    putSystems(3);
    putContacts({{"A", 1, "E000", 1}, {"B", 1, "E001", 2}, {"C", 1, "E002", 3}});
    // A ZDC1200-signalling channel on system 3, and an analog emergency system on system 3.
    setChannelCount(1);
    doc.setChannelBits(0, ChannelRecord::SignalingType, 1);
    doc.setChannelBits(0, ChannelRecord::RxSignalingSystem, 3);
    doc.setChannelBits(0, ChannelRecord::TxSignalingSystem, 3);
    doc.listRecord(ListId::AnalogEmergencySystems, 0)[0x13] = 2;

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
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::Zdc1200Systems));

    // The last one: the one before becomes current; one system left cannot go.
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Systems, 1), 0);
    EXPECT_EQ(byteAt(kZdc1200SystemCountAt), 1);
    EXPECT_EQ(deleteListEntry(doc, ListId::Zdc1200Systems, 0), std::nullopt);
}

}  // namespace
}  // namespace cw::test
