// The keys page's rules: key lists enabled by the version reply, key codes and their list
// positions, the long-press duration's text and steps, and the one-touch lists: cell states,
// offered entries, stored values and the repairs written back, as tables.

#include "rules/settings/key_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "settings/setting.h"
#include "support/test_support.h"

namespace cw {
namespace {

using M = OneTouchCallMode;

// All tests share one CDMRDoc setup pattern. Cell texts in later tests come from the English
// language file loaded here.
class KeyRules : public testing::Test {
  protected:
    // Opened once for the whole suite, before any test runs. GetLangItem and GetLangString read
    // from it.
    static void SetUpTestSuite() {
        g_Setting.LangReader.Open((test::sourceDir() / "data" / "lang_en.lng").string());
    }
    // The slot map is first filled with 0xFF so only the four contacts below count as used. The
    // counts and both indexes are rebuilt only after all four exist, so the name-ordered offers
    // see every contact.
    void SetUp() override {
        doc->InitDefaults();
        g_Setting.DeletedIndexMarker.resetAll();
        // Contacts: slot 0 private "Pat", 1 group "Grp", 2 all call "All", 3 private "Abe".
        std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
        contact(0, "Pat", 100, kDmrCallPrivate);
        contact(1, "Grp", 200, kDmrCallGroup);
        contact(2, "All", 0xFFFFFF, kDmrCallAll);
        contact(3, "Abe", 300, kDmrCallPrivate);
        doc->UpdateDmrContactCount();
        doc->UpdateDmrContactTypeCounts();
        doc->RebuildDmrContactIndex();
        doc->RebuildDmrContactIdIndex();
    }
    // Marks the slot used, then sets its name, its DMR ID and the call type byte of its list
    // record.
    void contact(int slot, const char* name, std::uint32_t id, int type) {
        doc->setDmrContactSlotUsed(slot, true);
        doc->SetDmrContactName(slot, name);
        doc->SetDmrContactId(slot, id);
        set(doc->listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(type));
    }
    std::uint8_t* entry(int e) { return doc->at(oneTouchAddress(e)); }
    // The entry's contact word is 16-bit little-endian. From the offered values it is the slot
    // number plus one, with 0 for no contact: Pat in slot 0 is 1 and Abe in slot 3 is 4.
    int word(int e) { return u16le(doc->at(oneTouchContactWordAddress(e))); }
    // Entry e as a DMR call naming slot number w with call type t and quick text q.
    void dmrCall(int e, int w, int t, int q) {
        set(entry(e), OneTouchEntry::CallMode, 1);
        // w is stored as given, with no check, so tests can plant out-of-range words such as 900.
        setU16le(doc->at(oneTouchContactWordAddress(e)), static_cast<std::uint16_t>(w));
        set(entry(e), OneTouchEntry::CallType, static_cast<std::uint8_t>(t));
        set(entry(e), OneTouchEntry::QuickText, static_cast<std::uint8_t>(q));
    }
    // Builds the choices the cell would offer and commits position p against them, so p indexes
    // those choices and not raw values.
    void commit(int e, int column, int p) {
        commitOneTouch(*doc, e, column, p, oneTouchChoices(*doc, e, column));
    }

    // gtest makes a new fixture for each test, so every test starts from a fresh document.
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

// --- keys -----------------------------------------------------------------------------------

struct EnableCase {
    // Bytes 1 and 2 of the first version reply.
    std::uint8_t byte1, byte2;
    // Whether key pairs 0 to 8 are expected to be enabled.
    std::vector<bool> pairs;  // pairs 0..8
    // Whether one-touch list 2 is expected to be enabled.
    bool list2;
};

// In all four rows pair 0 is enabled. Pair 1 and list 2 switch on and off together, and pairs 2 to
// 8 are either all on or all off.
TEST_F(KeyRules, TheVersionReplyEnablesKeyPairsAndList2) {
    const std::vector<EnableCase> cases = {
        {0x00, 0x00, {true, false, false, false, false, false, false, false, false}, false},
        {0x08, 0x01, {true, true, false, false, false, false, false, false, false}, true},
        {0xF7, 0xFE, {true, false, true, true, true, true, true, true, true}, false},
        {0xFF, 0xFF, {true, true, true, true, true, true, true, true, true}, true},
    };
    for (const EnableCase& c : cases) {
        // Only bytes 1 and 2 change between rows, so each row starts from the previous row's
        // reply.
        doc->at(kVersionReplyAt[0])[1] = c.byte1;
        doc->at(kVersionReplyAt[0])[2] = c.byte2;
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(keyPairEnabled(*doc, p), c.pairs[static_cast<std::size_t>(p)])
                << "byte 2 " << int(c.byte2) << " pair " << p;
        EXPECT_EQ(oneTouchList2Enabled(*doc), c.list2) << int(c.byte1);
    }
}

// Code 37 lies past the last list index, 36, so the list shows entry 0. Showing must not rewrite
// the stored code.
TEST_F(KeyRules, ACodeOutsideTheListShowsEntryZeroAndEveryChoiceStoresItsIndex) {
    const std::uint32_t at = keyFunctionCodeAddress(5);
    *doc->at(at) = 37;
    EXPECT_EQ(keyFunctionPosition(*doc, 5), 0);
    EXPECT_EQ(*doc->at(at), 37) << "showing writes nothing";
    // The stored code equals the list position for each of the positions 0, 1, 17 and 36.
    for (int p : {0, 1, 17, 36}) {
        setKeyFunctionPosition(*doc, 5, p);
        EXPECT_EQ(*doc->at(at), p);
        EXPECT_EQ(keyFunctionPosition(*doc, 5), p);
    }
    setKeyFunctionPosition(*doc, 5, -1);
    // After the loop the byte holds 36. Position -1 leaves it there.
    EXPECT_EQ(*doc->at(at), 36) << "no selection stores nothing";
    // Key 1's code is at 0x5155, and key 2's at 0x5157 skips the long-press byte at 0x5156.
    EXPECT_EQ(keyFunctionCodeAddress(1), 0x5155u);
    EXPECT_EQ(keyFunctionCodeAddress(2), 0x5157u) << "after the long-press byte";
}

TEST_F(KeyRules, LongPressGoesToTheNearestHalfSecondAndWraps) {
    struct Step {
        const char* text;
        int direction;
        int tenths;
    };
    const SpanSettings span = longPressSpan();
    // Typed values round to the nearest half second within 0.5 to 5.0 s: 2.3 becomes 25, 2.2
    // becomes 20, and 2.25 rounds up to 25. 9 clamps to 50, and 0, 0.8 and unreadable text give 5,
    // 10 and 5. Arrows step 0.5 s and wrap, so 5.0 up gives 5 and 0.5 down gives 50.
    for (const Step& t : std::vector<Step>{{"2.3", 0, 25},
                                           {"2.2", 0, 20},
                                           {"9", 0, 50},
                                           {"2.25", 0, 25},
                                           {"0", 0, 5},
                                           {"0.8", 0, 10},
                                           {"x", 0, 5},
                                           {"5.0", +1, 5},
                                           {"0.5", -1, 50},
                                           {"2.5", +1, 30},
                                           {"2.5", -1, 20}})
        EXPECT_EQ(spanStepTenths(span, t.text, t.direction), t.tenths)
            << t.text << " " << t.direction;
    // The byte holds half seconds: 25 tenths stores 5.
    setLongPressTenths(*doc, 25);
    EXPECT_EQ(*doc->at(0x5156), 5);
    EXPECT_EQ(longPressTenths(*doc), 25);
    // 90 tenths is past the 5.0 s top, so it is clamped and the byte holds 10, not 18.
    setLongPressTenths(*doc, 90);
    EXPECT_EQ(*doc->at(0x5156), 10);
}

// --- one-touch list 1 -----------------------------------------------------------------------

struct CellCase {
    const char* name;
    // The values written into entry 0 before the column checks.
    int mode, word, callType, quickText;
    // Expected editability of columns 2, 3 and 4 (target, call type, quick text).
    std::vector<bool> editable;  // columns 2, 3, 4
};

// Column 2 is editable for every nonzero mode, even the damaged mode 7. Column 3 is editable only
// for a DMR call that names a contact. Column 4 also needs call type 3: type 1 leaves it locked.
TEST_F(KeyRules, CellStatesFollowModeContactAndCallType) {
    const std::vector<CellCase> cases = {
        {"no call", 0, 1, 3, 1, {false, false, false}},
        {"DMR without contact", 1, 0, 3, 1, {true, false, false}},
        {"DMR private, type 3", 1, 1, 3, 1, {true, true, true}},
        {"DMR private, type 1", 1, 1, 1, 0, {true, true, false}},
        {"2-tone", 2, 0, 0, 0, {true, false, false}},
        {"5-tone", 3, 0, 0, 0, {true, false, false}},
        {"damaged mode 7", 7, 1, 3, 1, {true, false, false}},
    };
    for (const CellCase& c : cases) {
        // dmrCall always writes mode 1, so the case's own mode is written over it next.
        dmrCall(0, c.word, c.callType, c.quickText);
        set(entry(0), OneTouchEntry::CallMode, static_cast<std::uint8_t>(c.mode));
        for (int col = 2; col <= 4; ++col)
            EXPECT_EQ(oneTouchCellEditable(*doc, 0, col),
                      c.editable[static_cast<std::size_t>(col - 2)])
                << c.name << ", column " << col;
    }
}

struct OfferCase {
    const char* name;
    // The entry's mode and contact word, and the column whose offers are read.
    int mode, word, column;
    // The stored value behind each offered position, in offer order.
    std::vector<int> values;  // the value each position stores
};

// The test sets 2 quick texts, 3 two-tone entries and 2 five-tone telegrams. Contact targets come
// as 0 and then slot + 1 in name order: Abe (4), Grp (2), Pat (1). Private calls are offered types
// 0, 1 and 3 to 8, group calls 0, 2 and 3, and a call with no contact gets no call type list.
TEST_F(KeyRules, EachCellOffersItsEntries) {
    doc->at(kQuickTextCountAt)[0] = 2;
    doc->at(kTwoToneListCountAt)[0] = 3;
    doc->at(kFiveToneTelegramCountAt)[0] = 2;
    const std::vector<OfferCase> cases = {
        {"modes", 0, 0, 1, {0, 1, 2, 3}},
        // Name order Abe, Grp, Pat; the all-call contact is never offered.
        {"DMR targets", 1, 0, 2, {0, 4, 2, 1}},
        {"2-tone targets", 2, 0, 2, {0, 1, 2}},
        {"5-tone targets", 3, 0, 2, {0, 1}},
        {"damaged mode: contacts", 9, 0, 2, {0, 4, 2, 1}},
        {"private call types", 1, 1, 3, {0, 1, 3, 4, 5, 6, 7, 8}},
        {"group call types", 1, 2, 3, {0, 2, 3}},
        {"no contact: no call type", 1, 0, 3, {}},
        {"quick texts", 1, 1, 4, {0, 1, 2}},
    };
    for (const OfferCase& c : cases) {
        dmrCall(0, c.word, 0, 0);
        set(entry(0), OneTouchEntry::CallMode, static_cast<std::uint8_t>(c.mode));
        const OneTouchChoices ch = oneTouchChoices(*doc, 0, c.column);
        EXPECT_EQ(ch.values, c.values) << c.name;
        // texts and values are parallel arrays, one text per offered value.
        EXPECT_EQ(ch.texts.size(), ch.values.size()) << c.name;
    }
    dmrCall(0, 0, 0, 0);
    const OneTouchChoices targets = oneTouchChoices(*doc, 0, 2);
    // The first text is "None", followed by the contact names in name order. "All" is missing.
    EXPECT_EQ(targets.texts, (std::vector<std::string>{"None", "Abe", "Grp", "Pat"}));
}

// The two-tone and five-tone offers are capped at 32 whatever the count byte says, and a count of
// 0 offers nothing. A quick text count of 0 is repaired to 1, giving the values {0, 1}, and the
// repair is written into the image.
TEST_F(KeyRules, TargetCountsAreClampedAndTheQuickTextCountRepaired) {
    set(entry(0), OneTouchEntry::CallMode, 2);
    doc->at(kTwoToneListCountAt)[0] = 0;
    EXPECT_TRUE(oneTouchChoices(*doc, 0, 2).values.empty());
    doc->at(kTwoToneListCountAt)[0] = 200;
    EXPECT_EQ(oneTouchChoices(*doc, 0, 2).values.size(), 32u);
    set(entry(0), OneTouchEntry::CallMode, 3);
    doc->at(kFiveToneTelegramCountAt)[0] = 99;
    EXPECT_EQ(oneTouchChoices(*doc, 0, 2).values.size(), 32u);

    // Word 1 (Pat, private) with call type 3, so the quick text column is live.
    dmrCall(0, 1, 3, 0);
    doc->at(kQuickTextCountAt)[0] = 0;
    EXPECT_EQ(oneTouchChoices(*doc, 0, 4).values, (std::vector<int>{0, 1}));
    EXPECT_EQ(doc->at(kQuickTextCountAt)[0], 1) << "written back";
}

struct CommitCase {
    const char* name;
    // The entry's state before the commit.
    int mode, word, callType, quickText, target;  // before
    // The cell committed and the position chosen in its offers.
    int column, position;
    // The state expected afterwards.
    int wantMode, wantWord, wantCallType, wantQuickText, wantTarget;
};

// Picking a different mode clears word, type, text and target. Picking the same mode changes
// nothing. A contact at position 1 is Abe (word 4) and keeps the type and text. Private position 2
// stores type 3 from {0, 1, 3, ...}, and group position 1 stores 2 from {0, 2, 3}. Any type other
// than 3 clears the quick text.
TEST_F(KeyRules, CommitsStoreWhatThePositionStandsFor) {
    doc->at(kQuickTextCountAt)[0] = 3;
    doc->at(kTwoToneListCountAt)[0] = 5;
    const std::vector<CommitCase> cases = {
        {"another mode clears the row", 1, 1, 3, 2, 0, 1, 2, 2, 0, 0, 0, 0},
        {"the same mode keeps it", 1, 1, 3, 2, 0, 1, 1, 1, 1, 3, 2, 0},
        {"mode none clears", 1, 1, 3, 2, 0, 1, 0, 0, 0, 0, 0, 0},
        {"a contact keeps type and text", 1, 1, 3, 2, 0, 2, 1, 1, 4, 3, 2, 0},
        {"target none clears", 1, 1, 3, 2, 0, 2, 0, 1, 0, 0, 0, 0},
        {"a 2-tone entry", 2, 0, 0, 0, 0, 2, 4, 2, 0, 0, 0, 4},
        {"private: third position is 3", 1, 1, 0, 0, 0, 3, 2, 1, 1, 3, 0, 0},
        {"group: second position is 2", 1, 2, 3, 2, 0, 3, 1, 1, 2, 2, 0, 0},
        {"a type other than 3 clears the text", 1, 1, 3, 2, 0, 3, 1, 1, 1, 1, 0, 0},
        {"quick text 3", 1, 1, 3, 0, 0, 4, 3, 1, 1, 3, 3, 0},
        // A damaged mode offers contacts, but the target byte cannot hold a slot number.
        {"damaged mode stores no target", 6, 1, 0, 0, 9, 2, 2, 6, 1, 0, 0, 9},
        {"no selection stores nothing", 1, 1, 3, 2, 0, 1, -1, 1, 1, 3, 2, 0},
    };
    for (const CommitCase& c : cases) {
        // Each case rebuilds entry 0 from its before values, so no case depends on the one before.
        dmrCall(0, c.word, c.callType, c.quickText);
        set(entry(0), OneTouchEntry::CallMode, static_cast<std::uint8_t>(c.mode));
        set(entry(0), OneTouchEntry::Target, static_cast<std::uint8_t>(c.target));
        commit(0, c.column, c.position);
        EXPECT_EQ(get(entry(0), OneTouchEntry::CallMode), c.wantMode) << c.name;
        EXPECT_EQ(word(0), c.wantWord) << c.name;
        EXPECT_EQ(get(entry(0), OneTouchEntry::CallType), c.wantCallType) << c.name;
        EXPECT_EQ(get(entry(0), OneTouchEntry::QuickText), c.wantQuickText) << c.name;
        EXPECT_EQ(get(entry(0), OneTouchEntry::Target), c.wantTarget) << c.name;
    }
}

TEST_F(KeyRules, TheRowFillRepairsWordAndCallTypeAndTheCellsShowIt) {
    dmrCall(0, 900, 3, 1);  // a word above 800
    // Word 900 names no contact, so the cell shows "None". Painting the cell leaves the word as
    // stored.
    EXPECT_EQ(oneTouchCellText(*doc, 0, 2), "None");
    EXPECT_EQ(word(0), 900) << "painting writes nothing";
    // The row fill is what writes repairs: the word becomes 0 and, with no contact, the call type
    // becomes 0.
    fillOneTouchRow(*doc, 0);
    EXPECT_EQ(word(0), 0);
    EXPECT_EQ(get(entry(0), OneTouchEntry::CallType), 0) << "no contact: call type 0";

    dmrCall(1, 1, 2, 0);  // private contact with call type 2
    dmrCall(2, 2, 5, 0);  // group contact with call type 5
    // Type 2 is not offered for a private contact, so the cell shows the text of call type 0.
    EXPECT_EQ(oneTouchCellText(*doc, 1, 3), g_Setting.GetLangItem("CallType", 0));
    fillOneTouchRow(*doc, 1);
    fillOneTouchRow(*doc, 2);
    // A private contact's type 2 and a group contact's type 5 are both reset to 0 by the fill.
    EXPECT_EQ(get(entry(1), OneTouchEntry::CallType), 0);
    EXPECT_EQ(get(entry(2), OneTouchEntry::CallType), 0);
    dmrCall(3, 2, 3, 2);
    fillOneTouchRow(*doc, 3);
    EXPECT_EQ(get(entry(3), OneTouchEntry::CallType), 3) << "a fitting type stays";

    set(entry(4), OneTouchEntry::CallMode, 3);
    set(entry(4), OneTouchEntry::Target, 1);
    // Five-tone target 1 shows as telegram 2: the shown number is the stored target plus one.
    EXPECT_EQ(oneTouchCellText(*doc, 4, 2), g_Setting.GetLangString("ISDC_Telegram") + " 2");
    set(entry(4), OneTouchEntry::CallMode, 4);
    EXPECT_EQ(oneTouchCellText(*doc, 4, 1), "") << "a mode the list lacks shows nothing";
}

// --- one-touch list 2 -----------------------------------------------------------------------

TEST_F(KeyRules, List2StoresTheChosenSlotAndPositionZeroStoresZero) {
    // List 2 offers the same name-ordered contacts: None, Abe, Grp, Pat. Position 2 is Grp in slot
    // 1, stored as word 2.
    const OneTouchChoices c = oneTouchContactChoices(*doc);
    commitOneTouch2(*doc, 3, 2, c);  // Grp
    EXPECT_EQ(word(oneTouchList2Word(3)), 2);
    // List 2 words are little-endian pairs starting at 0x1E80A, so entry 3's word is at 0x1E810.
    EXPECT_EQ(u16le(doc->at(0x1E80A + 2 * 3)), 2);
    commitOneTouch2(*doc, 3, 0, c);
    EXPECT_EQ(word(oneTouchList2Word(3)), 0);
    // 2000 is out of range. Reading it through oneTouchWord gives 0 and writes 0 back into the
    // image.
    setU16le(doc->at(0x1E80A + 2 * 9), 2000);
    EXPECT_EQ(oneTouchWord(*doc, oneTouchList2Word(9)), 0);
    EXPECT_EQ(u16le(doc->at(0x1E80A + 2 * 9)), 0) << "read back as 0";
}

}  // namespace
}  // namespace cw
