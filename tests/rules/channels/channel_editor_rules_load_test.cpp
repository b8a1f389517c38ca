// Loading the channel editor: the selector and the lists whose entries come from the image,
// with the count repairs and index repairs that loading writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/channels/channel_editor_rules.h"
#include "support/channel_editor_fake.h"

namespace {

using namespace cw;
using namespace cw::dch;
using Texts = std::vector<std::string>;

// Three named channels and a two-row contact index. The fake context answers string and language
// lookups and counts calls to the reference repair.
class LoadLists : public ::testing::Test {
  protected:
    LoadLists() {
        setU16le(doc.at(kChannelCountAt), 3);
        doc.storeChannelName(0, "Home");
        doc.storeChannelName(1, "Depot");
        doc.storeChannelName(2, "Yard");
        // Names exist only for contacts 0 and 2, so the list text depends on which slot each index
        // row names.
        test::setDmrContacts(doc, {3, 1});
        doc.SetDmrContactName(0, "Alpha");
        doc.SetDmrContactName(2, "Bravo");
        // IDS_LocalID becomes the first entry of the DMR ID list, as the CountsAreReadByTheirRules
        // test shows.
        ctx.strings["IDS_OFF"] = "Off";
        ctx.strings["IDS_LocalID"] = "Local ID";
        // Only the language items that are set become entries, as in the step list of
        // FixedEntries.
        ctx.lang[{"StepFreq", 0}] = "5 kHz";
        ctx.lang[{"StepFreq", 1}] = "12.5 kHz";
    }
    // Each load runs the reference repair once; fixCalls counts these calls.
    ChannelEditorLists load(int ch = 0) { return LoadChannelEditorLists(doc, ch, ctx); }

    CDMRDoc doc;
    test::FakeEditorContext ctx{doc};
};

TEST_F(LoadLists, SelectorHoldsTheChannelsThenBothVfos) {
    ChannelEditorLists l = load(1);
    EXPECT_EQ(l.selector, (Texts{"1: Home", "2: Depot", "3: Yard", "VFO A", "VFO B"}));
    EXPECT_EQ(l.selectorPosition, 1);
    // VFO A's position equals the channel count (3) and VFO B follows at 4.
    EXPECT_EQ(load(VFO_A_INDEX).selectorPosition, 3);
    EXPECT_EQ(load(VFO_B_INDEX).selectorPosition, 4);
    EXPECT_EQ(ctx.fixCalls, 3);  // once per load

    // A stored count of 0 lists one channel, and loading writes 1 back to the image.
    setU16le(doc.at(kChannelCountAt), 0);  // read as 1 and repaired
    EXPECT_EQ(load().selector, (Texts{"1: Home", "VFO A", "VFO B"}));
    EXPECT_EQ(u16le(doc.at(kChannelCountAt)), 1);
}

TEST_F(LoadLists, ContactsInIndexOrderAndADamagedRowKeepsItsPlace) {
    // "None" comes first, then the contacts in index row order, not slot order.
    EXPECT_EQ(*load().entries(kTxContact), (Texts{"None", "Bravo", "Alpha"}));

    // The damaged row keeps its place as an empty entry, so "Alpha" stays at position 2.
    setU16le(doc.at(kDmrContactIndexAt), 0x0FFF);  // row 1 names slot 4095
    EXPECT_EQ(*load().entries(kTxContact), (Texts{"None", "", "Alpha"}));
    EXPECT_EQ(doc.GetDmrContactIndexEntry(0), 0);  // emptied in the image
}

TEST_F(LoadLists, CountsAreReadByTheirRules) {
    *doc.at(0xB000) = 0;  // scan list count: 0 reads as 1 and is written back
    doc.SetScanListName(0, "Scan");
    EXPECT_EQ(*load().entries(kScanList), (Texts{"None", "Scan"}));
    // The scan list count is written back as 1.
    EXPECT_EQ(*doc.at(0xB000), 1);

    *doc.at(0x36000) = 0;  // DMR ID count: 0 reads as 1, and stays 0
    doc.SetDmrIdName(0, "Office");
    EXPECT_EQ(*load().entries(kDmrId), (Texts{"Local ID", "Office"}));
    // Unlike the scan list count, the DMR ID count is read as 1 but left at 0 in the image.
    EXPECT_EQ(*doc.at(0x36000), 0);
}

TEST_F(LoadLists, EncryptKeysGiveTheKeyTable) {
    // Key count: 1 + the run of non-zero key IDs from record 1.
    *doc.listRecord(ListId::EncryptKeys, 1) = 7;
    *doc.listRecord(ListId::EncryptKeys, 2) = 9;
    // Records 1 and 2 hold non-zero IDs, so the run has length 2 and keyCount is 1 + 2 = 3. This
    // gives three keys after "None".
    doc.SetEncryptKeyName(0, "K0");
    doc.SetEncryptKeyName(1, "K1");
    doc.SetEncryptKeyName(2, "K2");
    const ChannelEditorLists l = load();
    EXPECT_EQ(l.keyCount, 3);
    EXPECT_EQ(*l.entries(kEncryptKey), (Texts{"None", "K0", "K1", "K2"}));
}

TEST_F(LoadLists, SignallingSystemsFollowTheChannelsSignallingType) {
    *doc.at(kZdc1200SystemCountAt) = 2;
    doc.SetZdc1200SystemName(0, "Z1");
    doc.SetZdc1200SystemName(1, "Z2");
    *doc.at(kDtmfSystemCountAt) = 1;
    doc.SetDtmfSystemName(0, "D1");

    // Type 1 lists the ZDC1200 systems, type 2 the DTMF systems, and types 0 and 5 list only
    // "None". The DTMF system list shows the DTMF systems whatever the type.
    const int kinds[] = {0, 1, 2, 5};
    const Texts expected[] = {{"None"}, {"None", "Z1", "Z2"}, {"None", "D1"}, {"None"}};
    for (int k = 0; k < 4; ++k) {
        doc.setChannelBits(2, ChannelRecord::SignalingType, kinds[k]);
        const ChannelEditorLists l = load(2);
        EXPECT_EQ(*l.entries(kRxSignaling), expected[k]) << kinds[k];
        EXPECT_EQ(*l.entries(kTxSignaling), expected[k]) << kinds[k];
        EXPECT_EQ(*l.entries(kDtmfSystem), (Texts{"None", "D1"}));
    }
}

TEST_F(LoadLists, FixedEntries) {
    const ChannelEditorLists l = load();
    EXPECT_EQ(*l.entries(kDetectResetTime),
              (Texts{"Off", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s"}));
    EXPECT_EQ(*l.entries(kSquelchLevel), (Texts{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(*l.entries(kStepFreq), (Texts{"5 kHz", "12.5 kHz"}));
    // An empty vector here rather than a missing list: entries returns a list with no items.
    EXPECT_EQ(*l.entries(kAutoResetMode), Texts{});  // no language items: an empty list
}

}  // namespace
