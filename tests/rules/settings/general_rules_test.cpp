// The general parameter page's rules: every bound field shown and stored without touching its
// neighbours, the repairs that showing writes back, the spin conversions, the radio ID edits,
// the lists limited to their fields' bits and the password locks.

#include "rules/settings/general_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_settings_records.h"
#include "rules/settings/network_rules.h"
#include "rules/settings/settings_fields.h"
#include "settings/span_step.h"

namespace {

using namespace cw;
using namespace cw::param;

// The first test fills this block with a pattern. Every byte from `kBlock` up to `kBlock +
// kBlockSize` must keep its value outside the field being committed.
constexpr std::uint32_t kBlock = 0x5000;
constexpr std::uint32_t kBlockSize = 0x300;

// Bits of a field at its shift. Width 2 at shift 2 gives 3 << 2 = 0x0C, and a width of 8 or more
// gives 0xFF << shift, cut to a byte.
std::uint8_t fieldMask(const SettingsField& f) {
    return static_cast<std::uint8_t>(((f.width >= 8 ? 0x100u : (1u << f.width)) - 1) << f.shift);
}

bool isLockFlag(int control) {
    // A check box counts as a lock flag exactly when a password lock is registered for it.
    return FindLockByCheck(control) != nullptr;
}

// Values worth storing for a field, in the units ParameterValue shows.
std::vector<int> valuesFor(const SettingsField& f) {
    if (const ParameterSpin* spin = FindParameterSpin(f.control)) {
        // Spins test only their two ends. The preamble is raised to 420, the highest of the
        // minimums the repair test expects across battery-save modes.
        const int min = f.control == kTxPreamble ? 420 : spin->min;  // valid in every mode
        return {min, spin->max};
    }
    switch (f.coding) {
        case FieldCoding::Position: {
            // Positions 0, 1 and the top code. For a 2-bit field the top is 3, and whole-byte
            // fields use 9.
            const int top = f.width >= 8 ? 9 : (1 << f.width) - 1;
            return {0, 1, top};
        }
        case FieldCoding::Capped:
            return {0, f.limit};
        case FieldCoding::Mapped:
            return {0, 1, 2};
        case FieldCoding::ZoneNumber:
            return {0};
        default:
            return {0, 1};
    }
}

class GeneralRules : public ::testing::Test {
  protected:
    // Each test begins from the default image, so byte offsets not written by the test hold their
    // default values.
    GeneralRules() { doc.InitDefaults(); }
    std::uint8_t& byte(std::uint32_t at) { return *doc.at(at); }
    CDMRDoc doc;
};

TEST_F(GeneralRules, EveryBoundFieldShowsWhatItStoresAndKeepsItsNeighbours) {
    int checked = 0;
    for (const SettingsField& f : settingsFieldsOf(kParameterDialog)) {
        if (isLockFlag(f.control)) continue;  // the locks have their own rule
        if (f.holdsText()) continue;          // the edits: the alias and radio ID tests
        // Two complementary patterns make every neighbouring bit be seen both as 0 and as 1.
        for (std::uint8_t pattern : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
            for (int value : valuesFor(f)) {
                std::memset(doc.at(kBlock), pattern, kBlockSize);
                // The pattern fill also reaches the zone-count byte, so it is set to 3 after the
                // fill and the zone field has zones to refer to.
                byte(kZoneCountAt) = 3;
                std::array<std::uint8_t, kBlockSize> before;
                std::memcpy(before.data(), doc.at(kBlock), kBlockSize);

                ASSERT_TRUE(CommitParameterValue(doc, f.control, value)) << f.control;
                EXPECT_EQ(ParameterValue(doc, f.control), value)
                    << "control " << f.control << " value " << value;
                for (std::uint32_t i = 0; i < kBlockSize; ++i) {
                    const std::uint8_t keep =
                        kBlock + i == f.offset ? static_cast<std::uint8_t>(~fieldMask(f)) : 0xFF;
                    EXPECT_EQ(*doc.at(kBlock + i) & keep, before[i] & keep)
                        << "control " << f.control << " touched 0x" << std::hex << kBlock + i;
                }
                ++checked;
            }
        }
    }
    // Guards against an empty or almost empty field table, which would let the loop pass without
    // checking anything.
    EXPECT_GT(checked, 100);
}

TEST_F(GeneralRules, EncodingsOfTheSpecialListsAndTheOneBitLists) {
    // The data transmit server stores 0, 1 or 3; anything above 1 shows the third entry.
    byte(0x5044) = 2;
    EXPECT_EQ(ParameterValue(doc, kDataServer), 2);
    CommitParameterValue(doc, kDataServer, 2);
    EXPECT_EQ(byte(0x5044), 3);
    // The boot screen shows bits above 1 as 1 and stores a position above 1 as 1.
    byte(0x51AB) = 0xF3;
    EXPECT_EQ(ParameterValue(doc, kBootScreen), 1);
    CommitParameterValue(doc, kBootScreen, 3);
    // 0xF3 becomes 0xF1: position 3 is capped at 1, and the six upper bits survive.
    EXPECT_EQ(byte(0x51AB), 0xF1);
    // A backlight position above 2 stores 2.
    CommitParameterValue(doc, kBacklightMode, 5);
    EXPECT_EQ(byte(0x5070), 2);
    // Alias show priority sets its bit only for position 1; voice or beep for any above 0.
    byte(0x51AB) = 0;
    CommitParameterValue(doc, kAliasPriority, 2);
    // Bit 0x04 stays clear because only position 1 sets it.
    EXPECT_EQ(byte(0x51AB) & 0x04, 0);
    byte(0x5003) = 0;
    CommitParameterValue(doc, kVoiceOrBeep, 2);
    EXPECT_EQ(byte(0x5003), 0x04);
    // Check boxes of whole bytes write 0xA5 or 0; recording writes 0xA into the high nibble.
    CommitParameterValue(doc, kUserAssignedId, 1);
    EXPECT_EQ(byte(0x51B0), 0xA5);
    byte(0x5280) = 0x02;
    CommitParameterValue(doc, kRecording, 0);
    EXPECT_EQ(byte(0x5280), 0x02);
    CommitParameterValue(doc, kRecording, 1);
    EXPECT_EQ(byte(0x5280), 0xA2);
    // The current zone stores position + 1, and 1 above 250; no selection stores nothing.
    CommitParameterValue(doc, kCurrentZone, 250);
    EXPECT_EQ(byte(0x5000), 1);
    CommitParameterValue(doc, kCurrentZone, 4);
    EXPECT_EQ(byte(0x5000), 5);
    // A position of -1 is refused and returns false. The next lines check that the zone byte still
    // holds 5.
    EXPECT_FALSE(CommitParameterValue(doc, kCurrentZone, -1));
    EXPECT_FALSE(CommitParameterValue(doc, kTailReversal, -1));
    EXPECT_EQ(byte(0x5000), 5);
}

TEST_F(GeneralRules, ShowingRepairsPreambleBacklightAndZones) {
    struct Case {
        const char* what;
        int batterySave;
        int preamble;  // stored
        int preambleAfter;
        // `minimum` is what `TxPreambleMin` is expected to report for this battery-save mode.
        int minimum;
    };
    const Case cases[] = {
        {"mode 3, 300 ms", 3, 3, 5, 420}, {"mode 3, 480 ms", 3, 6, 6, 420},
        {"mode 2, 180 ms", 2, 1, 2, 240}, {"mode 0, 120 ms", 0, 0, 0, 120},
        {"mode 5, 120 ms", 5, 0, 0, 120},
    };
    for (const Case& c : cases) {
        // The battery-save mode sits in bits 7 to 5. The low five bits are filled so the test can
        // see that the repair keeps them.
        byte(0x5003) = static_cast<std::uint8_t>((c.batterySave << 5) | 0x1F);
        byte(0x5043) = static_cast<std::uint8_t>(c.preamble);
        RepairParameterValues(doc);
        EXPECT_EQ(byte(0x5043), c.preambleAfter) << c.what;
        // The stored code n is shown as (n + 2) × 60 ms. In mode 3, code 3 (300 ms) is below the
        // 420 ms minimum and is raised to code 5, which is 420 ms.
        EXPECT_EQ(ParameterValue(doc, kTxPreamble), (c.preambleAfter + 2) * 60) << c.what;
        EXPECT_EQ(TxPreambleMin(doc), c.minimum) << c.what;
        EXPECT_EQ(byte(0x5003) & 0x1F, 0x1F) << c.what;
    }

    // Asks the enable list for one control. A control that is missing fails the test instead of
    // passing silently.
    auto enabled = [&](int id) {
        for (const ControlState& s : ParameterEnables(doc))
            if (s.id == id) return s.enabled;
        ADD_FAILURE() << id;
        return false;
    };
    byte(0x5070) = 7;
    RepairParameterValues(doc);
    EXPECT_EQ(byte(0x5070), 2);
    EXPECT_EQ(ParameterValue(doc, kBacklightMode), 2);
    EXPECT_TRUE(enabled(kBacklightTime));
    EXPECT_TRUE(enabled(kBacklightTimeSpin));
    for (int mode : {0, 1}) {
        byte(0x5070) = static_cast<std::uint8_t>(mode);
        EXPECT_FALSE(enabled(kBacklightTime));
        EXPECT_FALSE(enabled(kBacklightTimeSpin));
    }

    // Current zone and zone count.
    const std::pair<int, int> zones[] = {{0, 3}, {251, 3}, {4, 3}, {0, 0}, {2, 251}};
    for (const auto& [current, count] : zones) {
        byte(0x5000) = static_cast<std::uint8_t>(current);
        byte(kZoneCountAt) = static_cast<std::uint8_t>(count);
        RepairParameterValues(doc);
        EXPECT_EQ(byte(0x5000), 1) << current << " of " << count;
        EXPECT_EQ(ParameterValue(doc, kCurrentZone), 0);
    }
    // The last pair left a count of 251, and the repair has reduced it to 1.
    EXPECT_EQ(byte(kZoneCountAt), 1);
    byte(kZoneCountAt) = 3;
    byte(0x5000) = 3;
    RepairParameterValues(doc);
    EXPECT_EQ(byte(0x5000), 3);
    EXPECT_EQ(CurrentZoneEntries(doc).size(), 3u);
    byte(kZoneCountAt) = 0;
    // Building the zone entries repairs a count of 0 to 1 as well, and leaves one entry.
    EXPECT_EQ(CurrentZoneEntries(doc).size(), 1u);
    EXPECT_EQ(byte(kZoneCountAt), 1);
}

TEST_F(GeneralRules, EnablingFollowsRecordingAndTheUserAssignedId) {
    auto enabled = [&](int id) {
        for (const ControlState& s : ParameterEnables(doc))
            if (s.id == id) return s.enabled;
        // Unlike the lambda in the test above, a missing control counts as enabled here.
        return true;
    };
    byte(0x5280) = 0x03;
    byte(0x5290) = 7;
    EXPECT_FALSE(enabled(kRecordSelect));
    EXPECT_FALSE(enabled(kRecordDelay));
    // Reading the enables writes nothing back: the recording bytes keep their values.
    EXPECT_EQ(byte(0x5280), 0x03);
    EXPECT_EQ(byte(0x5290), 7);
    byte(0x5280) = 0xA3;
    EXPECT_TRUE(enabled(kRecordSelect));
    byte(0x51B0) = 0x01;  // neither 0xA5 nor 0: off
    EXPECT_FALSE(enabled(kMinIdEdit));
    byte(0x51B0) = 0xA5;
    EXPECT_TRUE(enabled(kMaxIdEdit));

    byte(0x0001) = 0xFB;
    // The alias capability follows bit 0x04 of byte 1. 0xFB clears only that bit.
    EXPECT_FALSE(HasAliasCapability(doc));
    byte(0x0001) = 0x04;
    EXPECT_TRUE(HasAliasCapability(doc));
}

int stepped(const ParameterSpin& spin, const char* text, int direction) {
    SpanSettings s;
    s.m_nMin = spin.min;
    s.m_nMax = spin.max;
    s.m_nStep = spin.step;
    // Wrapping is switched on, so stepping past a spin's end comes round to the other end. Spins
    // that work in tenths go through the tenths parser.
    s.m_bWrap = 1;
    return spin.tenths ? spanStepTenths(s, text, direction) : spanStepInt(s, text, direction);
}

TEST_F(GeneralRules, SpinValuesAreStoredInTheirFieldsEncodings) {
    struct Case {
        int edit;
        const char* typed;
        int direction;
        int shown;
        std::uint32_t at;
        int stored;
    };
    const Case cases[] = {
        {kKeypadLockDelay, "7", 0, 5, 0x5020, 0},       // keypad auto-lock delay
        {kKeypadLockDelay, "300", +1, 5, 0x5020, 0},    // wraps
        {kKeypadLockDelay, "280", 0, 280, 0x5020, 55},  // a new image's value
        {kCallHangTime, "61", 0, 600, 0x5039, 120},     // call hang time, tenths
        {kCallHangTime, "4.0", 0, 40, 0x5039, 8},
        {kActivationWait, "360", 0, 360, 0x503C, 3},  // activation wait time
        {kActivationWait, "4800", +1, 300, 0x503C, 1},
        {kTxPreamble, "600", 0, 600, 0x5043, 8},  // TX preamble
        {kVoxDelay, "3.0", 0, 30, 0x5073, 30},    // VOX delay, tenths
        {kTimeoutReset, "255", +1, 0, 0x5078, 0},
    };
    for (const Case& c : cases) {
        const ParameterSpin* spin = FindParameterSpin(c.edit);
        ASSERT_NE(spin, nullptr);
        const int v = stepped(*spin, c.typed, c.direction);
        EXPECT_EQ(v, c.shown) << c.edit << " " << c.typed;
        CommitParameterValue(doc, c.edit, v);
        EXPECT_EQ(byte(c.at), c.stored) << c.edit << " " << c.typed;
        EXPECT_EQ(ParameterValue(doc, c.edit), v) << c.edit;
    }
}

TEST_F(GeneralRules, RadioIdsInsideTheRangeAreStoredAndOthersRefused) {
    const std::uint32_t before = get(doc.image().data(), RadioSettings::RadioDmrId);
    // Values above 16776415, zero, empty text and text too long for a number are each refused. The
    // stored ID must be the same as before.
    for (const char* text : {"16776416", "0", "", "99999999999999999999999"}) {
        EXPECT_EQ(CommitRadioIdText(doc, kRadioId, text), RadioIdEntry::Refused) << text;
        EXPECT_EQ(get(doc.image().data(), RadioSettings::RadioDmrId), before) << text;
    }
    ASSERT_EQ(CommitRadioIdText(doc, kRadioId, "16776415"), RadioIdEntry::Stored);
    EXPECT_EQ(ParameterText(doc, kRadioId), "16776415");
    // The ID occupies three bytes of a four-byte field. The fourth byte is stored as 0.
    EXPECT_EQ(*doc.at(RadioSettings::RadioDmrId.offset + 3), 0);
    // The network page then shows the radio subnet and the ID's three bytes.
    EXPECT_EQ(IpText(ShowNetworkValues(doc).radioIp), "10.255.252.223");

    ASSERT_EQ(CommitRadioIdText(doc, kMinIdEdit, "77"), RadioIdEntry::Stored);
    EXPECT_EQ(get(doc.image().data(), RadioSettings::MinRadioId), 77u);
    ASSERT_EQ(CommitRadioIdText(doc, kMaxIdEdit, "5"),
              RadioIdEntry::Stored);  // not compared with the minimum
    EXPECT_EQ(ParameterText(doc, kMaxIdEdit), "5");
    // Zero is refused for the maximum too, and the earlier 5 stays shown.
    EXPECT_EQ(CommitRadioIdText(doc, kMaxIdEdit, "0"), RadioIdEntry::Refused);
    EXPECT_EQ(ParameterText(doc, kMaxIdEdit), "5");
}

TEST_F(GeneralRules, ListsOfBitGroupsOfferOnlyWhatTheirBitsHold) {
    // A language file whose lists run long.
    LangSource lang{[](std::string_view section, int n) {
                        return n < 20 ? std::string(section) + " " + std::to_string(n)
                                      : std::string();
                    },
                    [](std::string_view key) { return std::string(key); }};
    const std::map<int, std::size_t> limits = {
        {kTailReversal, 4},    // tail reversal, bits 3-2
        {kBatterySave, 8},     // battery save mode, bits 7-5
        {kBurstTone, 16},      // burst tone, bits 7-4
        {kVoiceOrBeep, 2},     // voice or beep tone, one bit
        {kBootScreen, 4},      // boot screen, bits 1-0
        {kBacklightMode, 20},  // backlight mode, a whole byte
        {kTimeZone, 20},       // time zone, a whole byte
    };
    for (const auto& [control, count] : limits)
        EXPECT_EQ(ParameterListEntries(control, lang).size(), count) << control;

    // No choice from a full list reaches the neighbouring bits.
    byte(0x5002) = 0;
    const auto tail = ParameterListEntries(kTailReversal, lang);
    // The last of the four entries is position 3, which fills bits 3 and 2 as 0x0C without
    // reaching the other bits.
    CommitParameterValue(doc, kTailReversal, static_cast<int>(tail.size()) - 1);
    EXPECT_EQ(byte(0x5002), 0x0C);
    EXPECT_FALSE(CommitParameterValue(doc, kTailReversal, 4));
    EXPECT_EQ(byte(0x5002), 0x0C);

    // Numbers built with a format, after the language text where there is one.
    const auto timeout = ParameterListEntries(5048, lang);
    // The first entry comes from the language key. After it come 97 numbers, from 15 to 495 in
    // steps of 5.
    ASSERT_EQ(timeout.size(), 98u);
    EXPECT_EQ(timeout[0], "IDS_Infinite");
    EXPECT_EQ(timeout[1], "15");
    EXPECT_EQ(timeout[97], "495");
    const auto powerOff = ParameterListEntries(4467, lang);
    // After the first entry, 24 entries from 0.5 to 12.0 in steps of 0.5.
    ASSERT_EQ(powerOff.size(), 25u);
    EXPECT_EQ(powerOff[1], "0.5");
    EXPECT_EQ(powerOff[24], "12.0");
    const auto delay = ParameterListEntries(kRecordDelay, lang);
    ASSERT_EQ(delay.size(), 26u);
    EXPECT_EQ(delay[25], "5.0");
    EXPECT_EQ(ParameterListEntries(1335, lang).back(), "6500 ms");
    EXPECT_EQ(ParameterListEntries(1643, lang).size(), 9u);
    EXPECT_EQ(ParameterListEntries(4421, lang).back(), "120");
    // A section with a gap ends at the gap.
    LangSource gap{[](std::string_view, int n) { return n < 2 ? std::string("x") : std::string(); },
                   lang.string};
    EXPECT_EQ(ParameterListEntries(4465, gap).size(), 2u);
}

TEST_F(GeneralRules, LocksEmptyTheirPasswordWhenSwitchedEitherWay) {
    for (const PasswordLock& lock : PasswordLocks()) {
        StorePassword(doc, lock, "12345678");
        // Switching a lock on sets its flag byte to 0xA5 and empties the password stored before
        // it.
        ClickLock(doc, lock, true);
        EXPECT_EQ(ref(doc.image().data(), lock.flag), 0xA5);
        EXPECT_TRUE(IsLockOn(doc, lock));
        EXPECT_EQ(LockPassword(doc, lock), "");
        StorePassword(doc, lock, "4711");
        EXPECT_EQ(LockPassword(doc, lock), "4711");
        // Confirmation is needed whenever the typed text differs from the stored password,
        // including an empty text.
        EXPECT_FALSE(PasswordNeedsConfirmation(doc, lock, "4711"));
        EXPECT_TRUE(PasswordNeedsConfirmation(doc, lock, "47110"));
        EXPECT_TRUE(PasswordNeedsConfirmation(doc, lock, ""));
        // Switching off writes 0 to the flag and also empties the password.
        ClickLock(doc, lock, false);
        EXPECT_EQ(ref(doc.image().data(), lock.flag), 0);
        EXPECT_EQ(LockPassword(doc, lock), "");

        // Any flag other than 0xA5 reads as off and leaves the password alone.
        StorePassword(doc, lock, "999");
        ref(doc.image().data(), lock.flag) = 0xFF;
        EXPECT_FALSE(IsLockOn(doc, lock));
        EXPECT_EQ(ParameterValue(doc, lock.check), 0);
        EXPECT_EQ(LockPassword(doc, lock), "999");
    }
    // The three locks keep to their own bytes.
    StorePassword(doc, *FindLockByEdit(kReadPassword), "11111111");
    EXPECT_EQ(doc.GetReadPasswordText(), "11111111");
    EXPECT_EQ(doc.GetWritePasswordText(), "999");
    EXPECT_EQ(FindLockByCheck(kRadioLock)->edit, kRadioPassword);

    EXPECT_TRUE(IsPasswordText("12345678"));
    EXPECT_TRUE(IsPasswordText(""));
    // Password text is at most eight digits. Nine digits or a letter are refused, and empty text
    // is accepted.
    EXPECT_FALSE(IsPasswordText("123456789"));
    EXPECT_FALSE(IsPasswordText("12a4"));
}

TEST_F(GeneralRules, AliasesAreSixteenByteFixedTexts) {
    // Filling with 0xFF reads as an empty alias.
    std::memset(doc.at(RadioSettings::RadioAlias2.offset), 0xFF, 16);
    EXPECT_EQ(ParameterText(doc, kAlias2), "");
    CommitParameterText(doc, kAlias2, "ABCDEFGHIJKLMNOPQR");
    // Text longer than 16 characters is cut to the first 16.
    EXPECT_EQ(ParameterText(doc, kAlias2), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(doc.GetRadioAlias2Text(), "ABCDEFGHIJKLMNOP");
    CommitParameterText(doc, kAlias2, "");
    // An empty alias writes 0 to the first byte only. The following bytes keep the old text, here
    // B.
    EXPECT_EQ(*doc.at(RadioSettings::RadioAlias2.offset), 0);
    EXPECT_EQ(*doc.at(RadioSettings::RadioAlias2.offset + 1), 'B');
    CommitParameterText(doc, kRadioAlias, "Base");
    EXPECT_EQ(doc.GetRadioAliasText(), "Base");
}

}  // namespace
