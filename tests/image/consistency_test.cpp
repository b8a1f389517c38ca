// The consistency pass and the reference fix-ups: the renumbering rules, the marker guard and
// delete protocol, each fix-up's cases, and the pass over random images.

#include "image/consistency.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "support/doc_fixture.h"

namespace cw {
namespace {

using R = ChannelRecord;

// --- rules -----------------------------------------------------------------------------------

TEST(RenumberRules, WhileDeletingAndAtRest) {
    // Each row gives a reference r, the deleted entry d and the list's capacity cap, then what r
    // becomes in a 1-based field and in a 0-based field. A 1-based r names entry r-1, so with d=3
    // the 1-based 4 is the deleted entry and the 0-based 3 is. Both of those turn into 0. Anything
    // naming a later entry is lowered by one, even past the capacity: 5 becomes 4 and 9 becomes 8.
    struct Case {
        int r, d, cap, oneBased, zeroBased;
    } cases[] = {
        // Deleting entry 3 of 8.
        {0, 3, 8, 0, 0},
        {3, 3, 8, 3, 0},  // 1-based 3 is entry 2: kept; 0-based 3 is the deleted entry
        {4, 3, 8, 0, 3},  // 1-based 4 is the deleted entry
        {5, 3, 8, 4, 4},
        {9, 3, 8, 8, 8},
        // At rest (marker = capacity 8): only values past the list change, and they become
        // "none" rather than one less on every pass.
        {8, 8, 8, 8, 0},
        {9, 8, 8, 0, 0},
        {40, 8, 8, 0, 0},
        {7, 8, 8, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renumberOneBased(c.r, c.d, c.cap), c.oneBased) << c.r << " d=" << c.d;
        EXPECT_EQ(renumberZeroBased(c.r, c.d, c.cap), c.zeroBased) << c.r << " d=" << c.d;
    }
    // The fourth argument is what a reference to the deleted entry becomes. With d=3 the 1-based 4
    // names the deleted entry, so it gets 1 instead of 0.
    EXPECT_EQ(renumberOneBased(4, 3, 8, 1), 1);  // a field that cannot be "none"
}

// A scope sets the list's deleted-index marker to the index it is given and puts the list's rest
// value back when it ends. The lambda leaves through an early return and the try block through an
// exception, and the marker must be restored on both paths.
TEST(DeletedIndexScope, MarkerBackAtRestOnEveryExit) {
    test::SettingGuard settings;
    auto earlyReturn = [](bool leave) {
        DeletedIndexScope scope(MarkedList::QuickTexts, 4);
        // While the scope lives, the marker holds 4 and isDeleting reports the list as being in a
        // delete.
        EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::QuickTexts], 4);
        EXPECT_TRUE(isDeleting(MarkedList::QuickTexts));
        if (leave) return 1;
        return 2;
    };
    earlyReturn(true);
    // The quick-text marker rests at 20.
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::QuickTexts], 20);
    try {
        DeletedIndexScope scope(MarkedList::Channels, 7);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    // The channel marker rests at 1024, and isDeleting turns false once the marker is back at
    // rest.
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::Channels], 1024);
    EXPECT_FALSE(isDeleting(MarkedList::Channels));
}

// --- fixture ---------------------------------------------------------------------------------

class ConsistencyTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the settings guard and the fixed clock exist
    // before the document. The constructor body then creates a new image dated by that clock, so
    // every test starts from the same contents.
    ConsistencyTest() { doc->OnNewDocument(clock); }

    std::uint8_t* ch(int i) { return doc->channelRecord(i); }
    // The channel count is a 16-bit little-endian word. The fix-ups use it to decide how many
    // channel records are live, as the zone test shows when a member past the count is dropped.
    void setChannelCount(int n) {
        setU16le(doc->at(kChannelCountAt), static_cast<std::uint16_t>(n));
    }
    // A used DMR contact in slot s with a call type; counts and indexes rebuilt.
    void addContact(int s, std::uint32_t id, int type) {
        // The call type sits in byte 0x16 of the contact record; the tests use 4 for a group call,
        // 3 for a private call and 5 for all call. The count, the type counts and both indexes are
        // rebuilt so they agree with the new slot before any fix-up runs.
        doc->setDmrContactSlotUsed(s, true);
        doc->SetDmrContactName(s, "c" + std::to_string(s));
        doc->SetDmrContactId(s, id);
        *doc->at(dmrContactAddress(s) + 0x16) = static_cast<std::uint8_t>(type);
        doc->UpdateDmrContactCount();
        doc->UpdateDmrContactTypeCounts();
        doc->RebuildDmrContactIndex();
        doc->RebuildDmrContactIdIndex();
    }
    std::uint8_t* zone(int z) { return doc->at(zoneAddress(z)); }
    // A zone keeps its member count in byte 0x10 and its members as 16-bit, 1-based channel
    // numbers from offset 0x11.
    std::vector<int> zoneMembers(int z) {
        std::vector<int> out;
        for (int j = 0; j < zone(z)[0x10]; ++j) out.push_back(u16le(zone(z) + 0x11 + 2 * j));
        return out;
    }
    void setZoneMembers(int z, std::vector<int> members) {
        // Only the count and the listed members are written; words past the new count keep
        // whatever they held.
        zone(z)[0x10] = static_cast<std::uint8_t>(members.size());
        for (std::size_t j = 0; j < members.size(); ++j)
            setU16le(zone(z) + 0x11 + 2 * j, static_cast<std::uint16_t>(members[j]));
    }
    // A scan list keeps its member count in byte 0x0B and its 16-bit members from offset 0x18. In
    // the scan-list tests the first member is the list's head.
    std::uint8_t* scanList(int s) { return doc->at(scanListAddress(s)); }
    void setScanMembers(int s, std::vector<int> members) {
        scanList(s)[0x0B] = static_cast<std::uint8_t>(members.size());
        for (std::size_t j = 0; j < members.size(); ++j)
            setU16le(scanList(s) + 0x18 + 2 * j, static_cast<std::uint16_t>(members[j]));
    }
    std::vector<int> scanMembers(int s) {
        std::vector<int> out;
        for (int j = 0; j < scanList(s)[0x0B]; ++j)
            out.push_back(u16le(scanList(s) + 0x18 + 2 * j));
        return out;
    }

    test::SettingGuard settings;
    test::FixedDateClock clock{2023, 6, 1};
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

// A freshly created image must come through ValidateImage byte for byte. The clone is taken first,
// so the comparison is made against a separate buffer.
TEST_F(ConsistencyTest, DefaultImageNeedsNoRepair) {
    const ConfigImage before = doc->image().clone();
    doc->ValidateImage();
    EXPECT_TRUE(doc->image() == before);
    // Every page's own validation runs next, then the two fix-ups that do write on a new image.
    // Their writes are undone by hand below, before the final comparison.
    for (int page = 0; page < kPageCount; ++page) doc->ValidatePageData(PageId{page});
    doc->FixMulticallRanges();
    doc->FixRoamZoneMembers();
    // Only the roaming counts (0 in a new image, read as 1) are written.
    EXPECT_EQ(*doc->at(kRoamZoneCountAt), 1);
    EXPECT_EQ(*doc->at(kRoamChannelCountAt), 1);
    *doc->at(kRoamZoneCountAt) = 0;
    *doc->at(kRoamChannelCountAt) = 0;
    // Roaming zone 0 got its member repair (count 0 -> 1, member 1).
    std::memset(doc->at(roamZoneAddress(0) + 0x10), 0, 2);
    // Once the four roaming bytes are reset, no other byte of the image may differ from the clone.
    EXPECT_TRUE(doc->image() == before);
}

// Each fault's fixed() returns false until the validation of that fault's page has run.
TEST_F(ConsistencyTest, EachPageRepairsItsOwnLists) {
    // One fault per repair; a page fixes its own and leaves the others.
    struct Fault {
        PageId page;
        void (*make)(CDMRDoc&);
        bool (*fixed)(CDMRDoc&);
    } faults[] = {
        {PageId::ChannelEditor, [](CDMRDoc& d) { d.setChannelBits(0, R::EncryptKey, 40); },
         [](CDMRDoc& d) { return d.channelBits(0, R::EncryptKey) == 0; }},
        {PageId::Zones, [](CDMRDoc& d) { setU16le(d.at(zoneAddress(0) + 0x11), 0); },
         [](CDMRDoc& d) { return u16le(d.at(zoneAddress(0) + 0x11)) == 1; }},
        {PageId::RxGroupLists, [](CDMRDoc& d) { setU24le(d.at(rxGroupAddress(0) + 0x0B), 777); },
         [](CDMRDoc& d) { return u24le(d.at(rxGroupAddress(0) + 0x0B)) == 0; }},
        {PageId::FiveToneCodeSystems, [](CDMRDoc& d) { *d.at(fiveToneCodeSystemAddress(0)) = 10; },
         [](CDMRDoc& d) { return *d.at(fiveToneCodeSystemAddress(0)) == 0; }},
        {PageId::Zdc1200Contacts, [](CDMRDoc& d) { setU16le(d.at(kZdc1200ContactCountAt), 0); },
         [](CDMRDoc& d) { return u16le(d.at(kZdc1200ContactCountAt)) == 1; }},
    };
    // All five faults are made at once, before any validation.
    for (const Fault& f : faults) f.make(*doc);
    // Parameters has no repair, and RoamZones repairs none of these five lists, so neither page
    // may clear any fault.
    doc->ValidatePageData(PageId::Parameters);  // a page without a repair
    doc->ValidatePageData(PageId::RoamZones);
    for (const Fault& f : faults) EXPECT_FALSE(f.fixed(*doc)) << "page " << pageIndex(f.page);
    for (const Fault& f : faults) {
        // Each page in turn must clear its own fault. A key of 40 becomes 0, a zone member of 0
        // becomes 1, and an RX group member ID 777 with no contact becomes 0. A code-system type
        // of 10 becomes 0, and a ZDC1200 contact count of 0 becomes 1.
        doc->ValidatePageData(f.page);
        EXPECT_TRUE(f.fixed(*doc)) << "page " << pageIndex(f.page);
    }
}

// --- channels --------------------------------------------------------------------------------

TEST_F(ConsistencyTest, ChannelCountZeroReadsOneAndIsStored) {
    // A zero count is not left for readers to reinterpret: validation writes 1 into the word
    // itself.
    setChannelCount(0);
    doc->ValidateImage();
    EXPECT_EQ(u16le(doc->at(kChannelCountAt)), 1);
}

// Channel 1 gets different receive and transmit frequencies, so talk-around is legal to begin
// with. Contact slot 5, which is contact number 6, is a group contact the channel may point at.
TEST_F(ConsistencyTest, ChannelRulesAtRest) {
    setChannelCount(2);
    doc->InitChannel(1);
    doc->SetChannelFreqText(1, true, "430.00000");
    doc->SetChannelFreqText(1, false, "435.00000");
    addContact(5, 1234, 4);

    // Each case starts from the same clean bytes, makes one field bad or good, and checks the
    // value the fix-up must leave.
    struct Case {
        const char* what;
        void (*set)(CDMRDoc&);
        bool (*check)(CDMRDoc&);
    } cases[] = {
        {"scan list above 32 cleared", [](CDMRDoc& d) { d.setChannelBits(1, R::ScanList, 40); },
         [](CDMRDoc& d) { return d.channelBits(1, R::ScanList) == 0; }},
        {"RX group list past 32 cleared, not lowered",
         [](CDMRDoc& d) { d.setChannelBits(1, R::RxGroupList, 40); },
         [](CDMRDoc& d) { return d.channelBits(1, R::RxGroupList) == 0; }},
        {"RX group list 32 kept", [](CDMRDoc& d) { d.setChannelBits(1, R::RxGroupList, 32); },
         [](CDMRDoc& d) { return d.channelBits(1, R::RxGroupList) == 32; }},
        {"emergency system past 8 cleared",
         [](CDMRDoc& d) { d.setChannelBits(1, R::EmergencySystem, 20); },
         [](CDMRDoc& d) { return d.channelBits(1, R::EmergencySystem) == 0; }},
        {"key past 16 cleared", [](CDMRDoc& d) { d.setChannelBits(1, R::EncryptKey, 17); },
         [](CDMRDoc& d) { return d.channelBits(1, R::EncryptKey) == 0; }},
        {"talk-around kept on two frequencies",
         [](CDMRDoc& d) { d.setChannelBits(1, R::TalkAround, 1); },
         [](CDMRDoc& d) { return d.channelBits(1, R::TalkAround) == 1; }},
        {"talk-around cleared when receive only",
         [](CDMRDoc& d) {
             d.setChannelBits(1, R::TalkAround, 1);
             // Receive only leaves nothing to talk around, so the flag must go even though the
             // frequencies differ.
             d.setChannelBits(1, R::RxOnly, 1);
         },
         [](CDMRDoc& d) { return d.channelBits(1, R::TalkAround) == 0; }},
        {"talk-around cleared on equal frequencies",
         [](CDMRDoc& d) {
             d.setChannelBits(1, R::TalkAround, 1);
             // The transmit frequency is set equal to the receive one, 430.00000.
             d.SetChannelFreqText(1, false, "430.00000");
         },
         [](CDMRDoc& d) { return d.channelBits(1, R::TalkAround) == 0; }},
        {"alarm ack needs the indication",
         [](CDMRDoc& d) { d.setChannelBits(1, R::EmergencyAlarmAck, 1); },
         [](CDMRDoc& d) { return d.channelBits(1, R::EmergencyAlarmAck) == 0; }},
        {"alarm ack kept with the indication",
         [](CDMRDoc& d) {
             d.setChannelBits(1, R::EmergencyAlarmAck, 1);
             d.setChannelBits(1, R::EmergencyAlarmIndication, 1);
         },
         [](CDMRDoc& d) { return d.channelBits(1, R::EmergencyAlarmAck) == 1; }},
        {"listed contact kept", [](CDMRDoc& d) { d.SetChannelContact(1, 6); },
         [](CDMRDoc& d) { return d.GetChannelContact(1) == 6; }},
        {"unlisted contact cleared", [](CDMRDoc& d) { d.SetChannelContact(1, 7); },
         [](CDMRDoc& d) { return u16le(d.at(channelContactWordAddress(1))) == 0; }},
        {"signalling systems cleared without a type",
         [](CDMRDoc& d) {
             d.setChannelBits(1, R::RxSignalingSystem, 3);
             // With no signalling type, both system fields are cleared. That leaves byte 25 of the
             // record, where the check looks for them, at zero.
             d.setChannelBits(1, R::TxSignalingSystem, 2);
         },
         [](CDMRDoc& d) { return d.channelRecord(1)[25] == 0; }},
        {"ZDC1200 systems past 4 cleared",
         [](CDMRDoc& d) {
             d.setChannelBits(1, R::SignalingType, 1);
             d.setChannelBits(1, R::RxSignalingSystem, 9);
             // Under type 1, a receive system of 9 is past 4 and is cleared, while a transmit
             // system of 4 is kept, so byte 25 reads 0x04.
             d.setChannelBits(1, R::TxSignalingSystem, 4);
         },
         [](CDMRDoc& d) { return d.channelRecord(1)[25] == 0x04; }},
        {"monitor squelch needs a receive tone",
         [](CDMRDoc& d) { d.setChannelBits(1, R::MonitorSquelchMode, 3); },
         [](CDMRDoc& d) { return d.channelBits(1, R::MonitorSquelchMode) == 0; }},
        {"monitor squelch kept with a tone",
         [](CDMRDoc& d) {
             // A 67.0 receive tone is what lets monitor squelch mode 3 stand.
             d.SetToneText(1, true, "67.0");
             d.setChannelBits(1, R::MonitorSquelchMode, 3);
         },
         [](CDMRDoc& d) { return d.channelBits(1, R::MonitorSquelchMode) == 3; }},
    };
    // Everything the fix-up can reach lies before the local contact area.
    constexpr std::size_t kLists = kLocalContactAreaAt;
    // This snapshot covers the whole reachable range after setup. Restoring it before each case
    // keeps one case's edits from leaking into the next.
    const std::vector<std::uint8_t> clean(doc->at(0), doc->at(0) + kLists);
    for (const auto& c : cases) {
        std::memcpy(doc->at(0), clean.data(), kLists);
        c.set(*doc);
        // The pass runs twice, and the second run must change nothing, since a repaired image is
        // the input of every later pass.
        doc->FixChannelReferences();
        EXPECT_TRUE(c.check(*doc)) << c.what;
        const std::vector<std::uint8_t> once(doc->at(0), doc->at(0) + kLists);
        doc->FixChannelReferences();
        EXPECT_EQ(std::memcmp(doc->at(0), once.data(), kLists), 0)
            << c.what << ": second pass changed something";
    }
}

// --- zones -----------------------------------------------------------------------------------

TEST_F(ConsistencyTest, ZoneMembersAtRest) {
    // With three channels, 0 and 2,000 are turned into channel 1, while 5, past the count, is
    // dropped. The member count falls from 3 to 2.
    setChannelCount(3);
    setZoneMembers(0, {0, 5, 2000});
    doc->FixZoneMembers();
    EXPECT_EQ(zoneMembers(0), (std::vector<int>{1, 1}));  // 0 and 2,000 become 1, 5 goes
}

TEST_F(ConsistencyTest, ChannelDeleteRenumbersZonesScanListsAndEmergency) {
    setChannelCount(10);
    for (int i = 0; i < 10; ++i) {
        doc->InitChannel(i);
        doc->SetChannelFreqText(i, true, "430.00000");
    }
    addContact(0, 100, 4);         // group contact in slot 0 (number 1)
    // Channel 10 gets a group contact so that emergency system 0 may keep it as its revert channel
    // while it is renumbered.
    doc->SetChannelContact(9, 1);  // channel 10 can carry an emergency call
    *doc->at(kZoneCountAt) = 2;
    setZoneMembers(0, {1, 3, 4, 10});
    setZoneMembers(1, {3});
    setU16le(doc->at(dmrEmergencyAddress(0) + 0x0C), 10);

    // Channel 3 (index 2) is deleted: the records are closed up and the count lowered.
    runDeleteProtocol(*doc, MarkedList::Channels, 2, [&] {
        // The body shifts channels 4 to 10 down one place. Contact words live apart from the
        // records, so each is copied alongside its record; the channel moved to number 9 then
        // still carries the group contact the revert channel needs.
        for (int i = 2; i < 9; ++i) {
            doc->CopyNextChannel(i);
            std::memcpy(doc->at(channelContactWordAddress(i)),
                        doc->at(channelContactWordAddress(i + 1)), 2);
        }
        // The count is lowered together with the records, as a real delete would do.
        setChannelCount(9);
    });
    // Zone 0 drops 3 and lowers 4 and 10 by one. Zone 1 held only 3, and it is left with channel 1
    // rather than with no members.
    EXPECT_EQ(zoneMembers(0), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(zoneMembers(1), (std::vector<int>{1}));  // its only member went
    EXPECT_EQ(u16le(doc->at(dmrEmergencyAddress(0) + 0x0C)), 9);
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::Channels], 1024);
}

// --- scan lists ------------------------------------------------------------------------------

TEST_F(ConsistencyTest, ScanListHeadIsNeverTouched) {
    setChannelCount(6);
    for (int i = 0; i < 6; ++i) doc->InitChannel(i);
    // Channel index 3 is made digital, which is what the scan list's flag word records for its
    // members.
    doc->SetChannelType(3, 1);
    // Head 1 (flag set), members 1, 2, 4.
    setScanMembers(0, {1, 1, 2, 4});
    // The 16-bit word at 0x16 holds a bit per position in the list; bit 0 is set here for the
    // head.
    setU16le(scanList(0) + 0x16, 0x0001);
    runDeleteProtocol(*doc, MarkedList::Channels, 0, [&] {
        for (int i = 0; i < 5; ++i) doc->CopyNextChannel(i);
        setChannelCount(5);
    });
    // Channel 1 went: the head stays as it was, 2 -> 1, 4 -> 3 (a digital channel: flagged).
    EXPECT_EQ(scanMembers(0), (std::vector<int>{1, 1, 3}));
    // Bit 0 stays with the head, and bit 2 now marks position 2. That position holds channel 3,
    // the digital channel moved down from 4.
    EXPECT_EQ(u16le(scanList(0) + 0x16), 0x0005);
}

TEST_F(ConsistencyTest, ScanListPriorityChannels) {
    setChannelCount(8);
    for (int i = 0; i < 8; ++i) doc->InitChannel(i);
    setScanMembers(0, {1, 5, 7});
    // Byte 0x0E holds the kinds of both priority channels, and 0x22 lists both. The priorities
    // themselves are 16-bit channel numbers at 0x11 and 0x13.
    scanList(0)[0x0E] = 0x22;         // both priorities listed
    setU16le(scanList(0) + 0x11, 5);  // a member
    setU16le(scanList(0) + 0x13, 6);  // not a member
    runDeleteProtocol(*doc, MarkedList::Channels, 1, [&] {
        for (int i = 1; i < 7; ++i) doc->CopyNextChannel(i);
        setChannelCount(7);
    });
    // After channel 2 is deleted, the first priority, a member, follows its channel from 5 to 4.
    // The second priority, 6, is not a member, so the high nibble of 0x0E goes and 0x02 is left.
    EXPECT_EQ(scanMembers(0), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(u16le(scanList(0) + 0x11), 4);
    EXPECT_EQ(scanList(0)[0x0E], 0x02);  // only the second lost its kind

    // A designated channel past the channels is cleared with its transmit mode.
    scanList(0)[0x0C] = 0x23;
    // A designated channel of 2,000 lies past the eight channels. It is set to 1, and the 0x20
    // part of byte 0x0C, which goes with it, is cleared, so 0x23 becomes 0x03.
    setU16le(scanList(0) + 0x0F, 2000);
    doc->FixScanListMembers();
    EXPECT_EQ(scanList(0)[0x0C], 0x03);
    EXPECT_EQ(u16le(scanList(0) + 0x0F), 1);
}

// --- DMR emergency, RX groups, one-touch calls -------------------------------------------------

TEST_F(ConsistencyTest, EmergencyRevertNeedsATransmittingGroupChannel) {
    // Contact 1 is a group and contact 2 a private call. Channel 1 transmits on the group, channel
    // 2 is receive only on it, and channel 3 calls the private contact. Of the reverts 1, 2 and 3,
    // only revert 1 may stand.
    setChannelCount(3);
    for (int i = 0; i < 3; ++i) doc->InitChannel(i);
    addContact(0, 10, 4);
    addContact(1, 11, 3);
    doc->SetChannelContact(0, 1);
    doc->SetChannelContact(1, 1);
    doc->SetChannelRxOnly(1, 1);
    doc->SetChannelContact(2, 2);  // private call
    const int reverts[] = {1, 2, 3};
    for (int e = 0; e < 3; ++e)
        setU16le(doc->at(dmrEmergencyAddress(e) + 0x0C), static_cast<std::uint16_t>(reverts[e]));
    *doc->at(dmrEmergencyAddress(3) + 0x0A) = 3;
    *doc->at(dmrEmergencyAddress(3) + 0x0B) = 3;
    // System 3 has bytes 0x0A and 0x0B set to 3, and the fix-up answers by setting bit 0 of its
    // byte 0x11.
    doc->FixDmrEmergencyChannels();
    EXPECT_EQ(u16le(doc->at(dmrEmergencyAddress(0) + 0x0C)), 1);
    EXPECT_EQ(u16le(doc->at(dmrEmergencyAddress(1) + 0x0C)), 0);  // receive only
    EXPECT_EQ(u16le(doc->at(dmrEmergencyAddress(2) + 0x0C)), 0);  // private call
    EXPECT_EQ(*doc->at(dmrEmergencyAddress(3) + 0x11) & 1, 1);    // automatic call
}

// Members are 24-bit IDs from byte 0x0B, and only IDs of group contacts are kept. 600 is private
// and 700 has no contact. With both side by side, the later 500 must still move up to second place
// in a single pass, and zeros are left behind it.
TEST_F(ConsistencyTest, RxGroupLosesAdjacentUnknownMembersInOnePass) {
    addContact(1, 500, 4);
    addContact(2, 600, 3);  // private: not a group member
    std::uint8_t* members = doc->at(rxGroupAddress(0) + 0x0B);
    const std::uint32_t ids[] = {500, 600, 700, 500};
    for (int j = 0; j < 4; ++j) setU24le(members + 3 * j, ids[j]);
    doc->FixRxGroupMembers();
    EXPECT_EQ(u24le(members), 500u);
    EXPECT_EQ(u24le(members + 3), 500u);
    EXPECT_EQ(u24le(members + 6), 0u);
    EXPECT_EQ(u24le(members + 9), 0u);
}

TEST_F(ConsistencyTest, OneTouchEntriesFollowTheirOwnCallMode) {
    addContact(3, 900, 5);  // all call
    // Each entry has a call mode in byte 0, a target in byte 1, a quick text in byte 3 and a
    // separate contact word. By the results below, mode 2 targets the 2-tone list and mode 3
    // targets the 5-tone telegrams.
    struct Entry {
        int mode, target, quickText, word;
    } entries[] = {{2, 4, 0, 0}, {3, 4, 0, 0}, {1, 4, 7, 4}, {0, 4, 7, 0}, {1, 0, 25, 801}};
    for (int e = 0; e < 5; ++e) {
        std::uint8_t* rec = doc->at(oneTouchAddress(e));
        rec[0] = static_cast<std::uint8_t>(entries[e].mode);
        rec[1] = static_cast<std::uint8_t>(entries[e].target);
        rec[3] = static_cast<std::uint8_t>(entries[e].quickText);
        setU16le(doc->at(oneTouchContactWordAddress(e)),
                 static_cast<std::uint16_t>(entries[e].word));
    }
    // At rest: the all-call contact, the word past 800 and the quick text past 20 go.
    doc->FixOneTouchReferences();
    EXPECT_EQ(u16le(doc->at(oneTouchContactWordAddress(2))), 0);
    EXPECT_EQ(u16le(doc->at(oneTouchContactWordAddress(4))), 0);
    EXPECT_EQ(doc->at(oneTouchAddress(2))[3], 7);
    EXPECT_EQ(doc->at(oneTouchAddress(4))[3], 0);
    // A telegram delete renumbers only the 5-tone entry's target.
    runDeleteProtocol(*doc, MarkedList::FiveToneTelegrams, 1, [] {});
    // Deleting telegram index 1 lowers the mode-3 entry's target from 4 to 3; the mode-2 and
    // mode-0 entries keep their 4.
    EXPECT_EQ(doc->at(oneTouchAddress(0))[1], 4);
    EXPECT_EQ(doc->at(oneTouchAddress(1))[1], 3);
    EXPECT_EQ(doc->at(oneTouchAddress(3))[1], 4);
    // A 2-tone list delete of the named entry clears to entry 0.
    runDeleteProtocol(*doc, MarkedList::TwoToneList, 4, [] {});
    // The 2-tone list is 0-based, so deleting index 4 deletes target 4 itself, and the mode-2
    // entry is set to 0.
    EXPECT_EQ(doc->at(oneTouchAddress(0))[1], 0);
}

// --- signalling ------------------------------------------------------------------------------

TEST_F(ConsistencyTest, TwoToneDecodeRows) {
    // Decode rows are three bytes each, starting at 0x31. The byte at 0x2F is a flag the fix-up
    // keeps in step with the rows.
    std::uint8_t* sys = doc->at(twoToneSystemAddress(0));
    const std::uint8_t rows[4][3] = {{0, 3, 1}, {2, 0, 1}, {2, 3, 1}, {0, 0, 0}};
    std::memcpy(sys + 0x31, rows, sizeof rows);
    sys[0x2F] = 0x01;
    // A row with no first byte loses the rest, and a row with no second byte loses its third. So
    // {0,3,1} becomes all zero, {2,0,1} becomes {2,0,0}, and {2,3,1} is kept.
    doc->FixTwoToneDecodeRows();
    const std::uint8_t expect[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 1}, {0, 0, 0}};
    EXPECT_EQ(std::memcmp(sys + 0x31, expect, sizeof expect), 0);
    EXPECT_EQ(sys[0x2F], 0x01);  // row 2 still replies
    // 0x39 is the third byte of row 2 (0x31 + 2*3 + 2). Once it is zero no row replies, and the
    // flag at 0x2F is cleared.
    sys[0x39] = 0;
    doc->FixTwoToneDecodeRows();
    EXPECT_EQ(sys[0x2F], 0x00);
}

TEST_F(ConsistencyTest, PersonalityDecoderBitsShareOneCodeSystem) {
    *doc->at(kFiveToneDecodeCountAt) = 4;
    // Each decoder's code system is byte 3 of its record, and the personality word at 0x0E has one
    // bit per decoder.
    const int systems[] = {2, 2, 5, 9};  // 9 reads as 0 and is written back
    for (int d = 0; d < 4; ++d)
        *doc->at(fiveToneDecodeAddress(d) + 3) = static_cast<std::uint8_t>(systems[d]);
    setU16le(doc->at(personalityAddress(0) + 0x0E), 0x801B);  // 0, 1, 3, 4 and 15
    // Bits 0 and 1 share system 2 and stay. Bit 3's decoder reads as system 0, so that bit is
    // dropped, and bits 4 and 15 lie past the four decoders. In all, 0x801B becomes 0x0003.
    doc->FixPersonalityReferences();
    // 0 and 1 agree; 3 (system 0) differs from them; 4 and 15 lie past the count.
    EXPECT_EQ(u16le(doc->at(personalityAddress(0) + 0x0E)), 0x0003);
}

TEST_F(ConsistencyTest, DecodeDefinitionRepairs) {
    *doc->at(kFiveToneDecodeCountAt) = 2;
    // d0 has bad values in its header and in its three 20-byte parts at offsets 4, 24 and 44. d1
    // has a type of 9 and an auto-acknowledge of 40, and the fix-up clears both.
    std::uint8_t* d0 = doc->at(fiveToneDecodeAddress(0));
    d0[0] = 4;  // needs an auto-acknowledge
    d0[1] = 0;
    d0[2] = 0x03;  // timers: only types 0 and 1 keep them
    d0[3] = 12;
    d0[4 + 20] = 0;  // part 2 off: part 3 goes off too
    d0[4 + 40] = 1;
    // The word at offset 18 of a part holds group positions. 0xFFFF is cut to the low five bits,
    // one per digit of the five-digit code.
    setU16le(d0 + 4 + 18, 0xFFFF);  // part 1 code "12345": five group positions
    setU16le(d0 + 24 + 18, 0x0001);
    setU16le(d0 + 44 + 18, 0x0003);
    std::uint8_t* d1 = doc->at(fiveToneDecodeAddress(1));
    d1[0] = 9;
    d1[1] = 40;
    // Expected results: the auto-acknowledge of 0 becomes 1 for type 4, and the timer bits and the
    // code system 12 go. Part 3 is switched off along with part 2, and the position words of both
    // switched-off parts are cleared.
    doc->FixFiveToneDecodeDefinitions();
    EXPECT_EQ(d0[1], 1);
    EXPECT_EQ(d0[2] & 0x03, 0);
    EXPECT_EQ(d0[3], 0);
    EXPECT_EQ(u16le(d0 + 4 + 18), 0x001F);
    EXPECT_EQ(u16le(d0 + 24 + 18), 0);
    EXPECT_EQ(d0[4 + 40], 0);
    EXPECT_EQ(u16le(d0 + 44 + 18), 0);
    EXPECT_EQ(d1[0], 0);
    EXPECT_EQ(d1[1], 0);
}

TEST_F(ConsistencyTest, CodeSystemTypesNeedTwoUserSystems) {
    *doc->at(kFiveToneCodeSystemCountAt) = 3;
    *doc->at(fiveToneCodeSystemAddress(1)) = 9;
    *doc->at(fiveToneCodeSystemAddress(2)) = 12;
    // Code systems 1 and 2 get types 9 and 12, which stand only while two user systems exist. The
    // user-system bytes are copied first to show the fix-up leaves them alone.
    std::vector<std::uint8_t> users(doc->at(fiveToneUserSystemAddress(0)),
                                    doc->at(fiveToneUserSystemAddress(0)) + 72);
    *doc->at(kFiveToneUserSystemCountAt) = 2;
    doc->FixFiveToneCodeSystemTypes();
    EXPECT_EQ(*doc->at(fiveToneCodeSystemAddress(1)), 9);
    *doc->at(kFiveToneUserSystemCountAt) = 1;
    doc->FixFiveToneCodeSystemTypes();
    // With one user system, both types fall to 0.
    EXPECT_EQ(*doc->at(fiveToneCodeSystemAddress(1)), 0);
    EXPECT_EQ(*doc->at(fiveToneCodeSystemAddress(2)), 0);
    EXPECT_EQ(std::memcmp(users.data(), doc->at(fiveToneUserSystemAddress(0)), 72), 0);
}

TEST_F(ConsistencyTest, MulticallMaximumNotBelowMinimum) {
    // Each multicall range is a minimum and a maximum code, of width 9 here. A maximum below its
    // minimum, or longer than it, is replaced by the minimum, as "345" against "12" shows.
    const std::uint32_t min0 = 0x25437, max0 = 0x25440;
    Parse5ToneCode("500", doc->at(min0), 9);
    Parse5ToneCode("400", doc->at(max0), 9);
    Parse5ToneCode("12", doc->at(min0 + 19), 9);
    Parse5ToneCode("345", doc->at(max0 + 19), 9);  // longer: replaced too
    Parse5ToneCode("10", doc->at(min0 + 38), 9);
    Parse5ToneCode("99", doc->at(max0 + 38), 9);  // fine
    doc->FixMulticallRanges();
    EXPECT_EQ(Format5ToneCode(doc->at(max0), 9), "500");
    EXPECT_EQ(Format5ToneCode(doc->at(max0 + 19), 9), "12");
    // "99" has the same length as "10" and is not below it, so it is kept.
    EXPECT_EQ(Format5ToneCode(doc->at(max0 + 38), 9), "99");
}

TEST_F(ConsistencyTest, MulticallRangesOfBothGroups) {
    // Every range of both groups at once: a swapped one gets its maximum repaired, a sound
    // one is kept.
    struct Case {
        std::uint32_t min, max, width;
        const char* low;
        const char* high;
        const char* repaired;
    };
    // Address ranges step by 19 bytes with width 9, and status ranges step by 9 bytes with width
    // 4. Each row gives the low code, the high code and the maximum expected afterwards.
    const Case cases[] = {
        {0x25437, 0x25440, 9, "500", "400", "500"},            // Address range 1
        {0x25437 + 19, 0x25440 + 19, 9, "12", "34", "34"},     // Address range 2
        {0x25437 + 38, 0x25440 + 38, 9, "777", "776", "777"},  // Address range 3
        {0x25476, 0x2547A, 4, "12", "34", "34"},               // Status range 1
        {0x25476 + 9, 0x2547A + 9, 4, "9", "8", "9"},          // Status range 2
        {0x25476 + 18, 0x2547A + 18, 4, "301", "310", "310"},  // Status range 3
    };
    for (const Case& c : cases) {
        // ASSERT stops the test if any code fails to parse, before the pass runs.
        ASSERT_TRUE(Parse5ToneCode(c.low, doc->at(c.min), c.width));
        ASSERT_TRUE(Parse5ToneCode(c.high, doc->at(c.max), c.width));
    }
    doc->FixMulticallRanges();
    for (const Case& c : cases) {
        // No minimum is ever changed; only maximums may be.
        EXPECT_EQ(Format5ToneCode(doc->at(c.min), c.width), c.low) << std::hex << c.min;
        EXPECT_EQ(Format5ToneCode(doc->at(c.max), c.width), c.repaired) << std::hex << c.max;
    }
}

TEST_F(ConsistencyTest, RoamZoneMembers) {
    *doc->at(kRoamChannelCountAt) = 4;
    *doc->at(kRoamZoneCountAt) = 1;
    // A roaming zone holds a count byte at 0x10 and one byte per member channel from 0x11.
    std::uint8_t* z = doc->at(roamZoneAddress(0));
    const std::uint8_t members[] = {2, 0, 9, 4, 200};
    z[0x10] = 5;
    std::memcpy(z + 0x11, members, 5);
    doc->FixRoamZoneMembers();  // 0 and 200 -> 1; 9 is past the four channels
    // The count falls from 5 to 4 as 9 is dropped, and the remaining members keep their order.
    EXPECT_EQ(z[0x10], 4);
    EXPECT_EQ(std::vector<int>(z + 0x11, z + 0x15), (std::vector<int>{2, 1, 4, 1}));
    // Deleting roaming channel 2 (index 1) removes it from the zone and lowers 4 to 3; both 1s
    // stay.
    runDeleteProtocol(*doc, MarkedList::RoamChannels, 1,
                      [&] { *doc->at(kRoamChannelCountAt) = 3; });
    EXPECT_EQ(z[0x10], 3);
    EXPECT_EQ(std::vector<int>(z + 0x11, z + 0x14), (std::vector<int>{1, 3, 1}));
}

// --- deletes, one table over the lists ---------------------------------------------------------

// One reference of a list: where it lives (made reachable by `prepare`) and how it counts.
struct RefCase {
    // The fields say how one reference to a list is stored: which list and which entry is deleted,
    // and whether numbering starts at 1. They also hold the pointer, getter and setter that reach
    // the field.
    const char* name;
    MarkedList list;
    int d;  // the entry deleted
    bool oneBased;
    int deleted;  // what the deleted entry's reference becomes
    int zero;     // what a reference of 0 becomes (fields that cannot be "none" make it 1)
    void (*prepare)(CDMRDoc&);
    std::uint8_t* (*place)(CDMRDoc&);
    int (*get)(const std::uint8_t*);
    void (*set)(std::uint8_t*, int);
};

// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const RefCase& c, std::ostream* os) {
    *os << c.name;
}

int byteAt(const std::uint8_t* p) {
    return *p;
}
void setByte(std::uint8_t* p, int v) {
    *p = static_cast<std::uint8_t>(v);
}
int u16At(const std::uint8_t* p) {
    return u16le(p);
}
void setU16At(std::uint8_t* p, int v) {
    setU16le(p, static_cast<std::uint16_t>(v));
}
// The channel fields share their byte with other bits, so these helpers read and write only the
// low six or five bits. The setters OR the value in without masking it, so it must fit the field;
// the largest value the test writes is d+3, which is 6.
int low6(const std::uint8_t* p) {
    return *p & 0x3F;
}
void setLow6(std::uint8_t* p, int v) {
    *p = static_cast<std::uint8_t>((*p & 0xC0) | v);
}
int low5(const std::uint8_t* p) {
    return *p & 0x1F;
}
void setLow5(std::uint8_t* p, int v) {
    *p = static_cast<std::uint8_t>((*p & 0xE0) | v);
}
// This is the prepare step for cases whose field is already reachable in a new image.
void nothing(CDMRDoc&) {}

// Rows set deleted and zero to 1 where the field cannot be "none". first_sequence_on_telegram maps
// the deleted entry to 1 yet leaves 0 as 0.
const RefCase kRefCases[] = {
    {"key_on_channel", MarkedList::EncryptKeys, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.channelRecord(0) + 15; }, low6, setLow6},
    {"rx_group_on_channel", MarkedList::RxGroupLists, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.channelRecord(0) + 17; }, low6, setLow6},
    {"emergency_on_channel", MarkedList::DmrEmergencySystems, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.channelRecord(0) + 11; }, low5, setLow5},
    {"scan_list_on_channel", MarkedList::ScanLists, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.channelRecord(0) + 9; }, low6, setLow6},
    {"zdc1200_on_contact", MarkedList::Zdc1200Systems, 1, true, 1, 1, nothing,
     [](CDMRDoc& d) { return d.at(zdc1200ContactAddress(0) + 0x11); }, byteAt, setByte},
    {"quick_text_on_one_touch", MarkedList::QuickTexts, 3, true, 0, 0,
     [](CDMRDoc& d) { *d.at(oneTouchAddress(0)) = 1; },
     [](CDMRDoc& d) { return d.at(oneTouchAddress(0) + 3); }, byteAt, setByte},
    {"two_tone_list_on_one_touch", MarkedList::TwoToneList, 3, false, 0, 0,
     [](CDMRDoc& d) { *d.at(oneTouchAddress(0)) = 2; },
     [](CDMRDoc& d) { return d.at(oneTouchAddress(0) + 1); }, byteAt, setByte},
    {"two_tone_system_on_list", MarkedList::TwoToneSystems, 3, false, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(twoToneListAddress(0) + 0x21); }, byteAt, setByte},
    {"telegram_on_auto_ack", MarkedList::FiveToneTelegrams, 3, false, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneAutoAckAddress(0)); }, byteAt, setByte},
    {"telegram_on_personality", MarkedList::FiveToneTelegrams, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(personalityAddress(0) + 3); }, byteAt, setByte},
    {"key_up_telegram", MarkedList::FiveToneTelegrams, 3, true, 1, 1, nothing,
     [](CDMRDoc& d) { return d.at(personalityAddress(0) + 2); }, byteAt, setByte},
    {"sequence_on_telegram", MarkedList::FiveToneSequences, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneTelegramAddress(0) + 1); }, byteAt, setByte},
    {"first_sequence_on_telegram", MarkedList::FiveToneSequences, 3, true, 1, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneTelegramAddress(0)); }, byteAt, setByte},
    {"code_system_on_sequence", MarkedList::FiveToneCodeSystems, 3, false, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneSequenceAddress(0) + 1); }, byteAt, setByte},
    {"code_system_on_decode", MarkedList::FiveToneCodeSystems, 3, false, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneDecodeAddress(0) + 3); }, byteAt, setByte},
    {"auto_ack_on_decode", MarkedList::FiveToneAutoAcks, 3, true, 0, 0, nothing,
     [](CDMRDoc& d) { return d.at(fiveToneDecodeAddress(0) + 1); }, byteAt, setByte},
    {"channel_on_emergency_revert", MarkedList::Channels, 3, true, 0, 0,
     [](CDMRDoc& d) {
         // Every channel transmits on a group contact, so any revert channel is usable.
         d.setDmrContactSlotUsed(0, true);
         *d.at(dmrContactAddress(0) + 0x16) = 4;
         // There are ten channels, each on group contact 1, so the revert channel passes the
         // transmit-group check for every value the test writes.
         setU16le(d.at(kChannelCountAt), 10);
         for (int i = 0; i < 10; ++i) d.SetChannelContact(i, 1);
     },
     [](CDMRDoc& d) { return d.at(dmrEmergencyAddress(0) + 0x0C); }, u16At, setU16At},
};

// The fixture supplies a fresh document for each case, and the parameter supplies the row of the
// table.
class DeleteRenumbering : public ConsistencyTest, public ::testing::WithParamInterface<RefCase> {};

// Worked for a 1-based field with d=3: 3 is kept, 4 is the deleted entry, and 5 and 6 become 4 and
// 5. For a 0-based field, 3 is the deleted entry and 4 to 6 are lowered. The body is empty, so no
// entries move and only the references are renumbered.
TEST_P(DeleteRenumbering, EarlierKeptDeletedClearedLaterLowered) {
    const RefCase& c = GetParam();
    c.prepare(*doc);
    const int d = c.d;
    // Each value names an entry of the list; the expected results follow the list's base.
    const int values[] = {0, d, d + 1, d + 2, d + 3};
    for (int r : values) {
        // Each value is written fresh before its own delete, so results do not chain from one
        // value to the next.
        c.set(c.place(*doc), r);
        runDeleteProtocol(*doc, c.list, d, [] {});
        int want = r;
        if (r == 0) {
            want = c.zero;
        } else if (c.oneBased) {
            if (r == d + 1)
                want = c.deleted;
            else if (r > d + 1)
                want = r - 1;
        } else {
            if (r == d)
                want = c.deleted;
            else if (r > d)
                want = r - 1;
        }
        EXPECT_EQ(c.get(c.place(*doc)), want) << c.name << " r=" << r;
        // After every delete, the marker must be back at the list's rest value.
        EXPECT_EQ(g_Setting.DeletedIndexMarker[c.list], DeletedIndexMarkers::restValue(c.list));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, DeleteRenumbering, ::testing::ValuesIn(kRefCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the lists above, DMR contacts are not closed up. Freeing slot 1 clears references to
// contact 2 and leaves contact 3 as 3.
TEST_F(ConsistencyTest, DmrContactDeleteKeepsOtherSlots) {
    setChannelCount(3);
    addContact(0, 10, 4);
    addContact(1, 11, 4);
    addContact(2, 12, 4);
    for (int i = 0; i < 3; ++i) doc->SetChannelContact(i, i + 1);
    runDeleteProtocol(*doc, MarkedList::DmrContacts, 1, [&] {
        doc->setDmrContactSlotUsed(1, false);
        doc->UpdateDmrContactCount();
        doc->RebuildDmrContactIndex();
    });
    EXPECT_EQ(doc->GetChannelContact(0), 1);
    EXPECT_EQ(doc->GetChannelContact(1), 0);
    EXPECT_EQ(doc->GetChannelContact(2), 3);  // contacts keep their slots
}

// --- random images -----------------------------------------------------------------------------

// The areas the pass may write: counts, records and indexes whose references it repairs.
struct Area {
    // This is a half-open range of image offsets.
    std::uint32_t from, to;  // [from, to)
};

// Every byte the pass changes must fall inside one of these areas; a write anywhere else fails the
// random test.
std::vector<Area> repairedAreas() {
    std::vector<Area> a = {
        {kChannelCountAt, kChannelCountAt + 2},
        {0x3010, 0x4000},    // channels 0-83
        {0xF000, 0x1B000},   // channels 84-1,023
        {0x1E000, 0x1E800},  // contact words
        {0x5300, 0x5319},    // one-touch entries
        {0x1E800, 0x1E80A},  // their contact words
        {0x6000, 0x7000},    // zone header and zones 0-27
        {0x2B000, 0x33000},  // zones 28-249
        {0x7100, 0x7740},    // DMR contact display index
        {0x8011, 0x8620},    // RX groups 0-13
        {0xC001, 0xCA00},    // RX groups 14-31
        {0x8620, 0x86C0},    // DMR emergency systems
        {0x9000, 0xA000},    // 2-tone
        {0xB000, 0xB800},    // scan lists
        {0x25000, 0x26000},  // 5-tone
        {0x33100, 0x34000},  // ZDC1200 contact counts and contacts
    };
    return a;
}

TEST(ConsistencyRandom, NeverWritesOutsideItsAreasAndSecondPassIsIdle) {
    test::SettingGuard settings;
    test::FixedDateClock clock{2023, 6, 1};
    auto doc = std::make_unique<CDMRDoc>();
    doc->OnNewDocument(clock);
    const ConfigImage base = doc->image().clone();
    const auto areas = repairedAreas();
    // Only offsets up to 0x1000 bytes past the local contact area are compared.
    constexpr std::uint32_t kWatched = kLocalContactAreaAt + 0x1000;

    // Each seed first restores the watched bytes from the base image, so seeds do not build on
    // each other's damage. A seeded mt19937 makes every run disturb the same bytes.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::memcpy(doc->image().data(), base.data(), kWatched);
        std::mt19937 rng(seed);
        // Early seeds disturb a few bytes (mostly consistent images), later ones whole blocks.
        const double rate = seed <= 8 ? 0.002 : seed <= 16 ? 0.05 : 1.0;
        std::bernoulli_distribution hit(rate);
        for (std::uint32_t at = 0x3000; at < kLocalContactAreaAt; ++at)
            if (hit(rng)) *doc->at(at) = static_cast<std::uint8_t>(rng());
        // The counts that pick how far the pass walks, across their whole range.
        setU16le(doc->at(kChannelCountAt), static_cast<std::uint16_t>(rng() % 1100));

        std::vector<std::uint8_t> before(doc->at(0), doc->at(0) + kWatched);
        doc->ValidateImage();
        // This is a byte-by-byte diff against the snapshot, with each changed offset checked
        // against every area.
        for (std::uint32_t at = 0; at < kWatched; ++at) {
            if (before[at] == *doc->at(at)) continue;
            bool allowed = false;
            for (const Area& a : areas) allowed = allowed || (at >= a.from && at < a.to);
            ASSERT_TRUE(allowed) << "seed " << seed << " wrote 0x" << std::hex << at;
        }
        // The second pass must find nothing left to repair.
        std::vector<std::uint8_t> once(doc->at(0), doc->at(0) + kWatched);
        doc->ValidateImage();
        ASSERT_EQ(std::memcmp(once.data(), doc->at(0), kWatched), 0)
            << "seed " << seed << ": the second pass changed something";
    }
}

}  // namespace
}  // namespace cw
