// DMR and analog emergency systems: the revert-channel lists and their repairs, the enabling
// matrices, the field commits, names, the alarm identity's range and case, and the DMR list's
// delete renumbering the channels.

#include "rules/settings/emergency_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/list_edit.h"
#include "image/list_settings_records.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

using E = DmrEmergencySystem;
using A = AnalogEmergencySystem;

// Fixture that writes contacts, channels and emergency systems straight into `doc` and reads the
// records back. The systems are reached through `doc.listRecord`, so every check looks at the
// stored bytes rather than at a returned copy.
class EmergencyRulesTest : public ChannelGroupTest {
  protected:
    // Contact slot s with the given call type (3 private, 4 group, 5 all call).
    void putContact(int slot, int callType) {
        set(doc.at(dmrContactAddress(slot)), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(callType));
    }
    // Channel i: type, receive-only flag and transmit contact (slot number, 0 none).
    void putChannel(int i, int type, bool rxOnly, int contact) {
        doc.setChannelBits(i, ChannelRecord::ChannelType, type);
        doc.setChannelBits(i, ChannelRecord::RxOnly, rxOnly ? 1 : 0);
        // The contact number counts from 1 and 0 means none, so contact `n` refers to contact slot
        // `n - 1`.
        doc.SetChannelContact(i, contact);
    }
    // `n` channels, each a digital one on the group contact in slot 0.
    void putQualifyingChannels(int n) {
        putContact(0, 4);
        setChannelCount(n);
        // Contact 1 is slot 0, which was just made a group contact, so every one of these channels
        // qualifies as a DMR revert channel.
        for (int i = 0; i < n; ++i) putChannel(i, 1, false, 1);
    }
    void putDmrSystems(int count) {
        for (int i = 0; i < count; ++i) {
            // Each record is initialised and named E1, E2, … before the count is raised. Records
            // beyond the count keep whatever names they hold, and the delete and add tests depend
            // on that.
            doc.InitDmrEmergencySystem(i);
            doc.SetDmrEmergencyName(i, "E" + std::to_string(i + 1));
        }
        // The count byte is written last and by hand, so tests can place records that lie past the
        // count.
        byteAt(kDmrEmergencyCountAt) = static_cast<std::uint8_t>(count);
    }
    std::uint8_t* dmr(int i) { return doc.listRecord(ListId::DmrEmergencySystems, i); }
    std::uint8_t* analog(int i) { return doc.listRecord(ListId::AnalogEmergencySystems, i); }
    // Reads the stored revert channel, which counts channels from 1 and uses 0 for none.
    int dmrRevert(int i) { return get(dmr(i), E::RevertChannel); }
    int analogRevert(int i) { return get(analog(i), A::RevertChannel); }
};

// Turns a null result into an empty string so it can be compared. The name commits return nullptr
// on success and a message key on refusal.
std::string str(const char* s) {
    return s ? s : "";
}

// --- DMR -------------------------------------------------------------------------------------

TEST(DmrEmergencyEnables, Matrix) {
    // The four ints and the bool are passed to `dmrEmergencyEnables` in declaration order. `on`
    // lists the flags expected from the result.
    struct Case {
        int t, m;
        bool a;
        int c;
        // alarm mode, revert channel, retries, auto call, call count + hot mic, rx duration
        std::array<bool, 6> on;
    } cases[] = {
        {0, 2, true, 5, {0, 0, 0, 0, 0, 0}},  // type 0 or 1: nothing but the alarm type
        {1, 2, true, 5, {0, 0, 0, 0, 0, 0}},
        {2, 1, true, 5, {1, 1, 1, 0, 0, 0}},   // mode 1: no call
        {2, 2, false, 5, {1, 1, 1, 1, 0, 0}},  // no automatic call: no call count
        {2, 2, true, 5, {1, 1, 1, 1, 1, 1}},
        {2, 2, true, 1, {1, 1, 1, 1, 1, 0}},  // one call: no receive duration
        {2, 3, true, 2, {1, 1, 0, 1, 1, 1}},  // mode 3: no retries
        {3, 3, true, 2, {1, 1, 0, 0, 1, 1}},  // type 3 with mode 3: the call is forced
        {3, 2, true, 2, {1, 1, 1, 1, 1, 1}},
        {4, 3, false, 2, {1, 1, 0, 1, 0, 0}},
        {5, 2, true, 5, {0, 1, 1, 0, 0, 0}},  // type 5: no mode, no call
    };
    for (const Case& c : cases) {
        const DmrEmergencyEnables e = dmrEmergencyEnables(c.t, c.m, c.a, c.c);
        // The six flags are packed into one array so each row fails as a single comparison that
        // prints its inputs.
        const std::array<bool, 6> got = {e.alarmMode, e.revertChannel, e.retries,
                                         e.autoCall,  e.callCount,     e.rxDuration};
        EXPECT_EQ(got, c.on) << "t=" << c.t << " m=" << c.m << " a=" << c.a << " c=" << c.c;
    }
}

TEST_F(EmergencyRulesTest, Type3WithMode3SetsTheAutomaticCallAndDisablesIt) {
    putQualifyingChannels(1);
    putDmrSystems(1);
    commitDmrEmergencyList(doc, 0, DmrEmergencyList::AlarmType, 3);
    // A list position is stored as position + 1 for the alarm mode, so position 2 selects mode 3.
    commitDmrEmergencyList(doc, 0, DmrEmergencyList::AlarmMode, 2);  // mode 3
    const auto q = dmrEmergencyRevertChannels(doc);
    // Showing does the forcing. The automatic-call bit is set in the record even though it was
    // never committed.
    DmrEmergencyValues v = showDmrEmergencySystem(doc, 0, q);
    EXPECT_TRUE(v.autoCall);
    EXPECT_EQ(bits(dmr(0), E::AutoEmergencyCall), 1u);
    // The check box is disabled because the call is forced, yet the call count stays enabled
    // because the forced call counts as on.
    EXPECT_FALSE(v.enables.autoCall);
    EXPECT_TRUE(v.enables.callCount);  // the forced call counts as on

    // Position 1 stores mode 2. The check box comes back, and nothing clears the bit that showing
    // set.
    commitDmrEmergencyList(doc, 0, DmrEmergencyList::AlarmMode, 1);  // mode 2
    v = showDmrEmergencySystem(doc, 0, q);
    EXPECT_TRUE(v.enables.autoCall);
    EXPECT_TRUE(v.autoCall);  // the bit stays set
}

TEST_F(EmergencyRulesTest, QualifyingRule) {
    struct Case {
        const char* what;
        int type;
        bool rxOnly;
        int contactType;  // 0: no contact
        bool qualifies;
    } cases[] = {
        {"digital, group contact", 1, false, 4, true},
        {"receive-only", 1, true, 4, false},
        {"analog", 0, false, 4, false},
        {"channel type 2", 2, false, 4, false},
        {"private contact", 1, false, 3, false},
        {"all-call contact", 1, false, 5, false},
        {"no contact", 1, false, 0, false},
    };
    for (const Case& c : cases) {
        // Every case rebuilds the single channel, so no row inherits the contact or flags of the
        // row before it.
        setChannelCount(1);
        putContact(4, c.contactType);
        // Channel contact 5 is contact slot 4, the slot whose call type this row sets.
        putChannel(0, c.type, c.rxOnly, c.contactType ? 5 : 0);
        EXPECT_EQ(dmrEmergencyChannelQualifies(doc, 0), c.qualifies) << c.what;
        // The revert list holds the indexes of the qualifying channels, so its size must agree
        // with the single-channel rule.
        EXPECT_EQ(dmrEmergencyRevertChannels(doc).size(), c.qualifies ? 1u : 0u) << c.what;
    }
}

TEST_F(EmergencyRulesTest, RevertChannelMapsListPositionsToChannels) {
    putContact(0, 4);
    putContact(1, 3);
    setChannelCount(5);
    putChannel(0, 1, false, 2);  // private: not listed
    putChannel(1, 1, false, 1);
    putChannel(2, 1, true, 1);  // receive-only: not listed
    putChannel(3, 1, false, 1);
    putChannel(4, 1, false, 1);
    putDmrSystems(2);
    const auto q = dmrEmergencyRevertChannels(doc);
    // Of the five channels, 0 (private contact) and 2 (receive-only) are left out. The list holds
    // channel indexes counted from 0.
    ASSERT_EQ(q, (std::vector<int>{1, 3, 4}));

    // Position p picks `q[p - 1]` and stores it plus 1. Here position 2 gives `q[1] = 3`, which is
    // stored as 4. Position 0 is the none entry.
    commitDmrEmergencyRevert(doc, 0, q, 2);
    EXPECT_EQ(dmrRevert(0), 4);  // channel 3 counted from 1
    EXPECT_EQ(showDmrEmergencySystem(doc, 0, q).revertChannel, 2);
    // A negative position means no selection, and the stored channel is left untouched.
    commitDmrEmergencyRevert(doc, 0, q, -1);  // no selection: nothing
    EXPECT_EQ(dmrRevert(0), 4);
    commitDmrEmergencyRevert(doc, 0, q, 0);
    EXPECT_EQ(dmrRevert(0), 0);
    EXPECT_EQ(showDmrEmergencySystem(doc, 0, q).revertChannel, 0);

    // A stored channel the list does not hold is stored as 0 when shown.
    set(dmr(1), E::RevertChannel, 3);  // the receive-only channel
    // Stored 3 is channel index 2, which the list does not hold. Showing both reports position 0
    // and writes the 0 back into the record.
    EXPECT_EQ(showDmrEmergencySystem(doc, 1, q).revertChannel, 0);
    EXPECT_EQ(dmrRevert(1), 0);
}

TEST_F(EmergencyRulesTest, NoQualifyingChannelStoresZeroEverywhere) {
    setChannelCount(2);
    putContact(0, 3);
    putChannel(0, 1, false, 1);
    putChannel(1, 0, false, 0);
    putDmrSystems(8);
    for (int i = 0; i < 8; ++i)
        set(dmr(i), E::RevertChannel, static_cast<std::uint16_t>(i % 2 + 1));
    const auto q = dmrEmergencyRevertChannels(doc);
    ASSERT_TRUE(q.empty());
    // Only system 3 is shown, yet the loop below finds 0 in all eight systems. With an empty list,
    // one show clears every system's revert channel.
    EXPECT_EQ(showDmrEmergencySystem(doc, 3, q).revertChannel, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dmrRevert(i), 0) << i;
}

TEST_F(EmergencyRulesTest, ChannelWhoseContactTurnsPrivateLeavesTheList) {
    putQualifyingChannels(3);
    putContact(1, 4);
    // Channel 2 now uses contact slot 1, which is a group contact for now, so all three channels
    // qualify.
    doc.SetChannelContact(2, 2);
    putDmrSystems(2);
    auto q = dmrEmergencyRevertChannels(doc);
    // Position 3 is `q[2]`, which is channel 2, stored as 3. Position 1 on the next line is
    // channel 0, stored as 1.
    commitDmrEmergencyRevert(doc, 0, q, 3);  // channel 2 counted from 0
    commitDmrEmergencyRevert(doc, 1, q, 1);
    ASSERT_EQ(dmrRevert(0), 3);

    putContact(1, 3);  // channel 2's contact becomes a private call
    // The list has to be rebuilt by the caller. `showDmrEmergencySystem` is judged against the
    // list it is given.
    q = dmrEmergencyRevertChannels(doc);
    EXPECT_EQ(q, (std::vector<int>{0, 1}));
    // Showing system 0 finds its stored channel missing from the new list and writes 0 back to the
    // record.
    EXPECT_EQ(showDmrEmergencySystem(doc, 0, q).revertChannel, 0);
    EXPECT_EQ(dmrRevert(0), 0);
    EXPECT_EQ(dmrRevert(1), 1);  // the other system keeps its channel
}

TEST_F(EmergencyRulesTest, ListCommitsStorePositionsAndNoSelectionNothing) {
    putDmrSystems(1);
    const struct {
        DmrEmergencyList list;
        Field<U8> field;
        int position;
        int stored;
    } cases[] = {
        {DmrEmergencyList::AlarmType, E::AlarmType, 4, 4},
        {DmrEmergencyList::AlarmMode, E::AlarmMode, 2, 3},
        {DmrEmergencyList::ImpoliteRetries, E::ImpoliteCount, 0, 1},
        {DmrEmergencyList::PoliteRetries, E::PoliteCount, 14, 15},
        {DmrEmergencyList::CallCount, E::EmergencyCallCount, 254, 255},
        {DmrEmergencyList::HotMicDuration, E::HotMicDuration, 5, 6},
        {DmrEmergencyList::RxDuration, E::RxDuration, 11, 12},
    };
    for (const auto& c : cases) {
        commitDmrEmergencyList(doc, 0, c.list, c.position);
        EXPECT_EQ(get(dmr(0), c.field), c.stored) << c.field.offset;
        // The same list with no selection must leave the value from the previous commit in place.
        commitDmrEmergencyList(doc, 0, c.list, -1);
        EXPECT_EQ(get(dmr(0), c.field), c.stored) << c.field.offset;
    }
    // The automatic call is bit 0 of its byte. Filling the upper nibble shows that setting or
    // clearing the flag keeps the other seven bits.
    dmr(0)[E::AutoEmergencyCall.byte] = 0xF0;
    commitDmrEmergencyAutoCall(doc, 0, true);
    EXPECT_EQ(dmr(0)[E::AutoEmergencyCall.byte], 0xF1);
    commitDmrEmergencyAutoCall(doc, 0, false);
    EXPECT_EQ(dmr(0)[E::AutoEmergencyCall.byte], 0xF0);
}

TEST_F(EmergencyRulesTest, DeletingSystem2Of3RenumbersTheChannels) {
    putQualifyingChannels(4);
    putDmrSystems(3);
    // Channel references to systems count from 1 and 0 means none. Channel 3 refers to no system.
    const int systems[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        // Byte 11 of each channel is filled with the three flag bits so the test can see that
        // renumbering leaves them set.
        doc.channelRecord(i)[11] = 0xE0;  // alarm indication, acknowledgement, call indication
        doc.setChannelBits(i, ChannelRecord::EmergencySystem, systems[i]);
    }
    // The return value is the index that becomes current after the delete, here 1.
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrEmergencySystems, 1), 1);
    EXPECT_EQ(byteAt(kDmrEmergencyCountAt), 2);
    EXPECT_EQ(doc.GetDmrEmergencyName(1), "E3");
    // The channel that referred to the deleted system 2 drops to 0. The one that referred to
    // system 3 moves down to 2. References to system 1 and to none are kept.
    const int want[] = {1, 0, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.channelBits(i, ChannelRecord::EmergencySystem), want[i]) << i;
        // Only the system bits are rewritten. The indication flags at 0xE0 stay set.
        EXPECT_EQ(doc.channelRecord(i)[11] & 0xE0, 0xE0) << i;
    }
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::DmrEmergencySystems));

    // The name of the new system 2 is still in the record beyond the count: not compared.
    EXPECT_EQ(commitDmrEmergencyName(doc, 1, "E3"), nullptr);
    // The duplicate is refused with a message key, and the stored name is left unchanged.
    EXPECT_EQ(str(commitDmrEmergencyName(doc, 1, "E1")), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetDmrEmergencyName(1), "E3");

    // The last one: the one before is current; one left cannot go.
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrEmergencySystems, 1), 0);
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrEmergencySystems, 0), std::nullopt);
}

TEST_F(EmergencyRulesTest, AddGivesDefaultsUpToEight) {
    putDmrSystems(1);
    // Index 3 lies beyond the count of 1 but still takes part in the name search, so the first
    // added system cannot be named Alarm 1.
    doc.SetDmrEmergencyName(3, "Alarm 1");  // beyond the count, still compared
    ASSERT_EQ(addListEntry(doc, ListId::DmrEmergencySystems), 1);
    EXPECT_EQ(doc.GetDmrEmergencyName(1), "Alarm 2");
    // Each add returns the new index. Names take the lowest free number: index 2 gets Alarm 3, and
    // index 3 gets Alarm 1 because only its own old record held that name.
    for (int n = 2; n < 8; ++n) ASSERT_EQ(addListEntry(doc, ListId::DmrEmergencySystems), n);
    // A ninth add is refused with nullopt and the count stays at 8.
    EXPECT_EQ(addListEntry(doc, ListId::DmrEmergencySystems), std::nullopt);
    EXPECT_EQ(byteAt(kDmrEmergencyCountAt), 8);
    EXPECT_EQ(get(dmr(7), E::AlarmMode), 1);
    EXPECT_EQ(get(dmr(7), E::ImpoliteCount), 15);
    EXPECT_EQ(get(dmr(7), E::PoliteCount), 5);
    EXPECT_EQ(doc.GetDmrEmergencyName(7), "Alarm 7");
    EXPECT_EQ(doc.GetDmrEmergencyName(3), "Alarm 1");  // freed by its own old name
    // An empty name is replaced by the lowest free default. Alarm 1 through Alarm 7 are in use, so
    // index 0 becomes Alarm 8.
    EXPECT_EQ(commitDmrEmergencyName(doc, 0, ""), nullptr);
    EXPECT_EQ(doc.GetDmrEmergencyName(0), "Alarm 8");
}

// --- analog ----------------------------------------------------------------------------------

TEST(AnalogEmergencyEnables, Matrix) {
    struct Case {
        // The three ints are passed to `analogEmergencyEnables` in order. Rows whose first value
        // is 0 or 1 expect every control disabled.
        int t, d, m;
        // id type, identity, mode, retries, revert, local alarm, alarm duration, auto call,
        // call, background tone
        std::array<bool, 10> on;
    } cases[] = {
        {0, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 0, 0, {1, 0, 1, 0, 1, 1, 1, 0, 0, 0}},
        {2, 0, 1, {1, 0, 1, 0, 1, 1, 1, 0, 1, 1}},
        {2, 1, 0, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {2, 1, 1, {1, 1, 1, 1, 1, 0, 0, 1, 1, 0}},
        {2, 1, 2, {1, 1, 1, 0, 1, 0, 0, 1, 1, 0}},
        {3, 0, 1, {1, 0, 1, 0, 1, 0, 1, 0, 1, 1}},  // local alarm only with type 2
        {4, 1, 2, {1, 1, 1, 0, 1, 0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        const AnalogEmergencyEnables e = analogEmergencyEnables(c.t, c.d, c.m);
        const std::array<bool, 10> got = {
            e.idType,     e.identity,      e.alarmMode, e.retries, e.revertChannel,
            e.localAlarm, e.alarmDuration, e.autoCall,  e.call,    e.backgroundTone};
        EXPECT_EQ(got, c.on) << "t=" << c.t << " d=" << c.d << " m=" << c.m;
    }
}

TEST_F(EmergencyRulesTest, AlarmIdentityTexts) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"12", "0012"}, {"a123", "A123"}, {"A123", "A123"}, {"F000", "DEEE"}, {"E000", "DEEE"},
        {"0", "0001"},  {"dEe", "0DEE"},  {"0F00", "0777"}, {"00f1", "0777"},
    };
    for (const auto& c : cases) {
        // Each text is written over a known 0777, so a text that is refused shows up as 0777 still
        // stored.
        doc.SetEmergencyIdText(1, "0777");
        doc.SetEmergencyIdText(1, c.text);
        EXPECT_EQ(doc.GetEmergencyIdText(1), c.stored) << c.text;
    }
    doc.SetEmergencyIdText(1, "a123");
    // The four characters are stored as a 16-bit value of hexadecimal digits, so a123 becomes
    // 0xA123.
    EXPECT_EQ(get(analog(1), A::AlarmId), 0xA123);
}

TEST_F(EmergencyRulesTest, AnalogRevertChannelTakesTheFirstListedWhenNotHeld) {
    setChannelCount(4);
    putChannel(0, 0, true, 0);
    putChannel(1, 0, false, 0);
    putChannel(2, 0, true, 0);
    putChannel(3, 1, false, 0);
    const auto list = analogEmergencyRevertChannels(doc);
    // The analog list leaves out only receive-only channels. Digital channel 3 is listed, and no
    // contact is required.
    ASSERT_EQ(list, (std::vector<int>{1, 3}));

    set(analog(0), A::RevertChannel, 4);
    // Stored 4 is channel 3, which sits at list position 1, and that is the position shown.
    EXPECT_EQ(showAnalogEmergencySystem(doc, 0, list).revertChannel, 1);
    EXPECT_EQ(analogRevert(0), 4);
    // Stored 0 (none), 1 and 3 (receive-only channels 0 and 2) and 5 (past the channel count) are
    // not held. Showing picks position 0 and stores channel 1 as 2.
    for (const int stored : {0, 1, 3, 5}) {
        set(analog(0), A::RevertChannel, static_cast<std::uint16_t>(stored));
        EXPECT_EQ(showAnalogEmergencySystem(doc, 0, list).revertChannel, 0) << stored;
        EXPECT_EQ(analogRevert(0), 2) << stored;
    }
    // Positions index the list directly, with no none entry: position 1 is channel 3, stored as 4.
    commitAnalogEmergencyRevert(doc, 0, list, 1);
    EXPECT_EQ(analogRevert(0), 4);
    commitAnalogEmergencyRevert(doc, 0, list, -1);
    EXPECT_EQ(analogRevert(0), 4);
}

TEST_F(EmergencyRulesTest, EveryChannelReceiveOnlyStoresZero) {
    setChannelCount(3);
    for (int i = 0; i < 3; ++i) putChannel(i, 0, true, 0);
    const auto list = analogEmergencyRevertChannels(doc);
    EXPECT_TRUE(list.empty());
    // Systems 0 to 3 each start with stored channel 2. With an empty list, showing any of them
    // reports 0 and clears the stored value.
    for (int i = 0; i < 4; ++i) {
        set(analog(i), A::RevertChannel, 2);
        EXPECT_EQ(showAnalogEmergencySystem(doc, i, list).revertChannel, 0);
        EXPECT_EQ(analogRevert(i), 0);
    }
    set(analog(0), A::RevertChannel, 2);
    // With the list empty, position 0 is the only entry and stores 0.
    commitAnalogEmergencyRevert(doc, 0, list, 0);  // the "None" entry
    EXPECT_EQ(analogRevert(0), 0);
}

TEST_F(EmergencyRulesTest, AnalogListCommitsAndFlags) {
    putDmrSystems(8);
    // Snapshots 160 bytes from the first DMR record, so the check below shows that the analog
    // commits never write into them.
    std::vector<std::uint8_t> dmrBefore(dmr(0), dmr(0) + 8 * 20);
    const struct {
        AnalogEmergencyList list;
        Field<U8> field;
        int position;
        int stored;
    } cases[] = {
        {AnalogEmergencyList::HotMicDuration, A::HotMicDuration, 5, 6},  // 60 s
        {AnalogEmergencyList::AlarmType, A::AlarmType, 3, 3},
        {AnalogEmergencyList::IdType, A::AlarmIdType, 1, 1},
        {AnalogEmergencyList::SignalingSystem, A::SignalingSystem, 3, 3},
        {AnalogEmergencyList::ImpoliteRetries, A::ImpoliteCount, 14, 15},
        {AnalogEmergencyList::PoliteRetries, A::PoliteCount, 14, 15},
        {AnalogEmergencyList::AlarmMode, A::AlarmMode, 2, 2},
        {AnalogEmergencyList::AlarmDuration, A::AlarmDuration, 9, 10},
        {AnalogEmergencyList::AlarmCount, A::AlarmCount, 254, 255},
        {AnalogEmergencyList::SquelchMode, A::SquelchMode, 1, 1},
        {AnalogEmergencyList::CallCount, A::EmergencyCallCount, 0, 1},
        {AnalogEmergencyList::RxDuration, A::RxDuration, 11, 12},
    };
    for (const auto& c : cases) {
        commitAnalogEmergencyList(doc, 2, c.list, c.position);
        EXPECT_EQ(get(analog(2), c.field), c.stored) << c.field.offset;
        commitAnalogEmergencyList(doc, 2, c.list, -1);
        EXPECT_EQ(get(analog(2), c.field), c.stored) << c.field.offset;
    }
    // After the loop, raw byte 33 of record 2 is checked as well as the value read through its
    // field.
    EXPECT_EQ(analog(2)[33], 6);
    EXPECT_EQ(std::vector<std::uint8_t>(dmr(0), dmr(0) + 8 * 20), dmrBefore);

    const struct {
        AnalogEmergencyFlag flag;
        std::uint32_t offset;
    } flags[] = {{AnalogEmergencyFlag::LocalAlarm, 27},
                 {AnalogEmergencyFlag::AutoCall, 30},
                 {AnalogEmergencyFlag::BackgroundTone, 35}};
    // Each flag is bit 0 of its own byte. The 0xA0 pattern must remain untouched in both
    // directions.
    for (const auto& f : flags) {
        analog(2)[f.offset] = 0xA0;
        commitAnalogEmergencyFlag(doc, 2, f.flag, true);
        EXPECT_EQ(analog(2)[f.offset], 0xA1) << f.offset;
        commitAnalogEmergencyFlag(doc, 2, f.flag, false);
        EXPECT_EQ(analog(2)[f.offset], 0xA0) << f.offset;
    }
}

TEST_F(EmergencyRulesTest, AnalogNamesMayRepeatAndEmptyShowsTheDefault) {
    // Unlike the DMR list, the same name can be written to two records without a refusal.
    doc.SetEmergencyName(0, "Same");
    doc.SetEmergencyName(1, "Same");
    EXPECT_EQ(doc.GetEmergencyName(0), "Same");
    EXPECT_EQ(doc.GetEmergencyName(1), "Same");
    analog(3)[0] = 0;
    // A first byte of 0 makes the name read as Emergency n, where n is the index plus 1.
    EXPECT_EQ(doc.GetEmergencyName(3), "Emergency 4");
    EXPECT_EQ(doc.listName(ListId::AnalogEmergencySystems, 3), "Emergency 4");  // stored
    // Writing an empty name reads back the same way as a zeroed first byte, as the default for
    // that index.
    doc.SetEmergencyName(2, "");
    EXPECT_EQ(doc.GetEmergencyName(2), "Emergency 3");
}

}  // namespace
}  // namespace cw::test
