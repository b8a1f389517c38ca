// The small radio settings forms' rules on an image made from the defaults: the menu entries
// and their bits, the alert nibbles and their repairs, the lone worker and man down bounds and
// cuts, the FM frequencies and names, and the fixed lists.

#include "rules/settings/settings_form_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "image/config_image.h"
#include "image/dmr_doc.h"
#include "rules/settings/fm_rules.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_fields.h"

namespace {

using namespace cw;

// The list lookup answers only for VolumeLevel entries 0-2 and FMMode entries 0-1 and gives an
// empty text otherwise; the key lookup wraps the key in angle brackets, so the tests can see which
// text key a list used.
LangSource fakeLang() {
    return {[](std::string_view section, int n) -> std::string {
                if (section == "VolumeLevel" && n < 3) return "level " + std::to_string(n);
                if (section == "FMMode" && n < 2) return "mode " + std::to_string(n);
                return {};
            },
            [](std::string_view key) { return "<" + std::string(key) + ">"; }};
}

// Each test gets a new document filled by InitDefaults; byte() returns a reference, so tests both
// set and read image bytes through it.
class FormRules : public ::testing::Test {
  protected:
    FormRules() { doc.InitDefaults(); }
    ConfigImage& image() { return doc.image(); }
    std::uint8_t& byte(std::uint32_t at) { return *image().at(at); }
    CDMRDoc doc;
};

// --- menu ------------------------------------------------------------------------------------

struct MenuBit {
    // The image offset of the byte that holds the entry's bit.
    std::uint32_t at;
    int bit;  // -1: no bit
};

// Entry k -> byte and bit, written out as the radio's menu bytes lay them out.
std::array<MenuBit, menu::kEntryCount> menuBits() {
    std::array<MenuBit, menu::kEntryCount> m{};
    const auto run = [&](int first, int last, std::uint32_t at, int bit) {
        // Post-increment hands the starting bit to the first entry and moves up one bit for each
        // later entry.
        for (int k = first; k <= last; ++k) m[static_cast<std::size_t>(k)] = {at, bit++};
    };
    run(0, 2, 0x5100, 0);
    run(3, 3, 0x5102, 0);
    run(4, 11, 0x5103, 0);
    run(12, 19, 0x5104, 0);
    run(20, 27, 0x5105, 0);
    run(28, 28, 0x5106, 0);
    run(29, 34, 0x5107, 0);
    run(35, 39, 0x5108, 0);
    run(40, 45, 0x5109, 0);
    run(46, 49, 0x510A, 0);
    run(50, 51, 0x510B, 0);
    run(52, 59, 0x510C, 0);
    run(60, 60, 0x5107, 6);
    // Offset 0 with bit -1 marks an entry that stores nothing.
    m[61] = m[62] = {0, -1};
    return m;
}

// For every entry, clearing then setting the tick must change only that entry's own bit across
// 0x5100..0x5110; an entry without a bit must report not stored and leave all 17 bytes as they
// were.
TEST_F(FormRules, EachMenuEntryTogglesExactlyItsBit) {
    const auto bitsOf = menuBits();
    for (int k = 0; k < menu::kEntryCount; ++k) {
        const MenuBit mb = bitsOf[static_cast<std::size_t>(k)];
        for (bool tick : {false, true}) {
            // 0x11 bytes cover 0x5100 through 0x5110 inclusive, which takes in the reset time byte
            // too.
            std::array<std::uint8_t, 0x11> before{};
            for (std::uint32_t at = 0x5100; at <= 0x5110; ++at) before[at - 0x5100] = byte(at);
            const bool stored = StoreFormField(image(), kMenuDialog, menu::kFirstEntry + k, tick);
            EXPECT_EQ(stored, mb.bit >= 0) << "entry " << k;
            for (std::uint32_t at = 0x5100; at <= 0x5110; ++at) {
                std::uint8_t expected = before[at - 0x5100];
                if (mb.bit >= 0 && at == mb.at)
                    expected = static_cast<std::uint8_t>(tick ? expected | (1u << mb.bit)
                                                              : expected & ~(1u << mb.bit));
                ASSERT_EQ(byte(at), expected) << "entry " << k << " byte " << std::hex << at;
            }
            if (mb.bit >= 0) {
                EXPECT_EQ(MenuEntryTicked(image(), k), tick) << "entry " << k;
            }
        }
    }
    // The last two entries have no bit, so MenuEntryTicked gives an empty optional for them.
    EXPECT_FALSE(MenuEntryTicked(image(), 61).has_value());
    EXPECT_FALSE(MenuEntryTicked(image(), 62).has_value());
}

TEST_F(FormRules, MenuOfANewImageAndItsResetTime) {
    for (int k = 0; k <= 60; ++k) {
        // By the menu map, entries 11, 19, 27 and 59 sit in bit 7 of their bytes; a new image
        // leaves those unticked and ticks all the rest.
        const bool bit7 = k == 11 || k == 19 || k == 27 || k == 59;
        EXPECT_EQ(MenuEntryTicked(image(), k), !bit7) << "entry " << k;
    }
    EXPECT_EQ(FormFieldValue(image(), kMenuDialog, menu::kResetTime), 5);
    const auto entries = MenuResetTimeEntries(fakeLang());
    ASSERT_EQ(entries.size(), 61u);
    // Entry 0 of the reset time list is the IDS_OFF text key, and entries 1-60 are plain numbers.
    EXPECT_EQ(entries[0], "<IDS_OFF>");
    EXPECT_EQ(entries[60], "60");
    EXPECT_TRUE(StoreFormField(image(), kMenuDialog, menu::kResetTime, 60));
    EXPECT_EQ(byte(0x5110), 60);
    // No selection (-1) is refused and the byte keeps 60.
    EXPECT_FALSE(StoreFormField(image(), kMenuDialog, menu::kResetTime, -1));
    EXPECT_EQ(byte(0x5110), 60);
    byte(0x5110) = 200;  // shown as it stands: one beyond the list selects nothing
    EXPECT_EQ(FormFieldValue(image(), kMenuDialog, menu::kResetTime), 200);
}

// --- alerts ----------------------------------------------------------------------------------

TEST_F(FormRules, AlertPairsRepairTheirNibblesWhenShown) {
    // Stored alert byte, then the volume and tone it should show, then the byte after the repair.
    struct Case {
        std::uint8_t stored;
        int volume, tone;
        std::uint8_t after;
    };
    // The volume is in the high nibble (0-5) and the tone in the low nibble (0-4); an out-of-range
    // volume becomes 3 and an out-of-range tone becomes 0. E.g. 0x62: volume 6 becomes 3 and tone
    // 2 stays, giving 0x32; 0xF7 becomes 0x30.
    const Case cases[] = {
        {0x30, 3, 0, 0x30}, {0xF7, 3, 0, 0x30}, {0x54, 5, 4, 0x54},
        {0x65, 3, 0, 0x30}, {0x0F, 0, 0, 0x00}, {0x62, 3, 2, 0x32},
    };
    for (int j = 0; j < alert::kPairCount; ++j) {
        for (const Case& c : cases) {
            // Alert pair j is stored at 0x5052 + j.
            byte(0x5052 + j) = c.stored;
            // Showing a pair writes the repaired byte back to the image.
            const AlertPair p = ShowAlertPair(image(), j);
            EXPECT_EQ(p.volume, c.volume) << std::hex << int(c.stored);
            EXPECT_EQ(p.tone, c.tone) << std::hex << int(c.stored);
            EXPECT_EQ(byte(0x5052 + j), c.after) << std::hex << int(c.stored);
        }
    }
}

TEST_F(FormRules, AlertListsAndTheirStores) {
    // The first volume entry ("current volume") stores 0 and keeps the tone.
    byte(0x5052) = 0x32;
    // The first volume entry clears the volume nibble and keeps tone 2, so 0x32 becomes 0x02.
    EXPECT_TRUE(StoreFormField(image(), kAlertDialog, alert::kFirstVolume, 0));
    EXPECT_EQ(byte(0x5052), 0x02);
    // The third volume level entry sets bit 4 and reads back as the second.
    byte(0x5058) = 0x00;
    // The volume level lives in bit 4 of 0x5058: entry 2 sets it and reads back as entry 1, and
    // entry 0 clears it.
    EXPECT_TRUE(StoreFormField(image(), kAlertDialog, alert::kVolumeLevel, 2));
    EXPECT_EQ(byte(0x5058), 0x10);
    EXPECT_EQ(FormFieldValue(image(), kAlertDialog, alert::kVolumeLevel), 1);
    EXPECT_TRUE(StoreFormField(image(), kAlertDialog, alert::kVolumeLevel, 0));
    EXPECT_EQ(byte(0x5058), 0x00);

    const auto volumes = AlertVolumeEntries(fakeLang());
    ASSERT_EQ(volumes.size(), 6u);
    EXPECT_EQ(volumes[0], "<IDS_CurrentVolume>");
    EXPECT_EQ(volumes[5], "5");
    EXPECT_EQ(AlertToneEntries(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(VolumeLevelEntries(fakeLang()).size(), 3u);
}

TEST_F(FormRules, VibrationFollowsTheIdentityBitAndStillReadsItsOwn) {
    // Bit 0 of 0x10A0 decides availability; 0xFE clears it, but the vibration field still reads
    // its own byte at 0x5080.
    byte(0x10A0) = 0xFE;
    byte(0x5080) = 0x01;
    EXPECT_FALSE(VibrationAvailable(image()));
    EXPECT_EQ(FormFieldValue(image(), kAlertDialog, alert::kVibration), 1);
    byte(0x10A0) = 0x01;
    EXPECT_TRUE(VibrationAvailable(image()));
}

// --- lone worker and man down ------------------------------------------------------------------

TEST_F(FormRules, ReminderBoundAndCut) {
    // The response time is stored at 0x8B01 and the reminder at 0x8B02; RepairLoneWorker returns
    // the reminder's bound and cuts a reminder above it.
    struct Case {
        int response;
        int reminder;
        int bound;
        int after;
    };
    // The traced bound is response × 60 - 1, held to 255: 4 gives 239 and 1 gives 59, while 5
    // gives 299, held to 255. A response of 0 gives 255 and leaves the reminder untouched.
    const Case cases[] = {
        {4, 250, 239, 239},  // 4 minutes: 0..239, cut
        {4, 239, 239, 239}, {4, 240, 239, 239},
        {5, 250, 255, 250},  // 5 minutes: nothing cut
        {1, 60, 59, 59},    {255, 255, 255, 255},
        {0, 7, 255, 7},  // no response time: neither cut nor written
        {0, 255, 255, 255},
    };
    for (const Case& c : cases) {
        byte(0x8B01) = static_cast<std::uint8_t>(c.response);
        byte(0x8B02) = static_cast<std::uint8_t>(c.reminder);
        EXPECT_EQ(RepairLoneWorker(image()), c.bound) << c.response << " " << c.reminder;
        EXPECT_EQ(byte(0x8B02), c.after) << c.response << " " << c.reminder;
    }
}

// The entry is stored at 0x8B07 and the pre-alert at 0x8B09; the cases trace a bound equal to the
// entry held to 6 (10 and 70 give 6, 3 gives 3), and a pre-alert above the bound is cut to it.
TEST_F(FormRules, PreAlertBoundAndCut) {
    struct Case {
        int entry;
        int preAlert;
        int bound;
        int after;
    };
    const Case cases[] = {
        {3, 5, 3, 3}, {10, 3, 6, 3}, {10, 6, 6, 6}, {0, 4, 0, 0}, {70, 0, 6, 0}, {6, 6, 6, 6},
    };
    for (const Case& c : cases) {
        byte(0x8B07) = static_cast<std::uint8_t>(c.entry);
        byte(0x8B09) = static_cast<std::uint8_t>(c.preAlert);
        EXPECT_EQ(RepairManDown(image()), c.bound) << c.entry << " " << c.preAlert;
        EXPECT_EQ(byte(0x8B09), c.after) << c.entry << " " << c.preAlert;
    }
}

// The lone worker switch at 0x8B00 and the man down switch at 0x8B05 read as on only when the byte
// is exactly 1, so 2 and 0xFF show off. Stores write the whole byte as 1 or 0.
TEST_F(FormRules, SwitchesReadOnlyOneAsOnAndStoreOneOrZero) {
    for (auto [at, control, dialog] : {std::tuple{0x8B00u, worker::kLoneOn, kLoneWorkerDialog},
                                       std::tuple{0x8B05u, worker::kDownOn, kManDownDialog}}) {
        for (auto [stored, shown] : {std::pair{0, 0}, {1, 1}, {2, 0}, {0xFF, 0}}) {
            byte(at) = static_cast<std::uint8_t>(stored);
            EXPECT_EQ(FormFieldValue(image(), dialog, control), shown) << stored;
        }
        EXPECT_TRUE(StoreFormField(image(), dialog, control, 1));
        EXPECT_EQ(byte(at), 1);
        EXPECT_TRUE(StoreFormField(image(), dialog, control, 0));
        EXPECT_EQ(byte(at), 0);
    }
}

// The exit delay list has 256 entries: numbers from 0 up to 254, and at kInfiniteExitDelay the
// Infinite2 text key. Storing 255 writes 255 to 0x8B08.
TEST_F(FormRules, ExitDelayListEndsWithInfinite) {
    const auto entries = ExitDelayEntries(fakeLang());
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], "0");
    EXPECT_EQ(entries[254], "254");
    EXPECT_EQ(entries[worker::kInfiniteExitDelay], "<IDS_Infinite2>");
    EXPECT_TRUE(StoreFormField(image(), kManDownDialog, worker::kExitDelay, 255));
    EXPECT_EQ(byte(0x8B08), 255);
}

// --- Bluetooth -------------------------------------------------------------------------------

TEST_F(FormRules, BluetoothFields) {
    // Defaults read 0, 2, 2 and 0. Storing list position 4 for control 2035 writes 4 to 0x5172.
    EXPECT_EQ(FormFieldValue(image(), kBluetoothDialog, 2031), 0);
    EXPECT_EQ(FormFieldValue(image(), kBluetoothDialog, 2033), 2);
    EXPECT_EQ(FormFieldValue(image(), kBluetoothDialog, 2035), 2);
    EXPECT_EQ(FormFieldValue(image(), kBluetoothDialog, 2037), 0);
    EXPECT_TRUE(StoreFormField(image(), kBluetoothDialog, 2035, 4));  // gain 5
    EXPECT_EQ(byte(0x5172), 4);
    byte(0x5170) = 0xA4;
    // Control 2031 changes only bit 0 of 0x5170, so 0xA4 toggles to 0xA5 and back.
    EXPECT_TRUE(StoreFormField(image(), kBluetoothDialog, 2031, 1));
    EXPECT_EQ(byte(0x5170), 0xA5);
    EXPECT_TRUE(StoreFormField(image(), kBluetoothDialog, 2031, 0));
    EXPECT_EQ(byte(0x5170), 0xA4);
    byte(0x5171) = 9;  // shown as it stands: the list selects nothing
    EXPECT_EQ(FormFieldValue(image(), kBluetoothDialog, 2033), 9);
}

// --- FM broadcast ------------------------------------------------------------------------------

TEST_F(FormRules, FmFrequencyTexts) {
    // Frequencies are stored in 10 kHz steps and shown in MHz with three decimals, e.g. 8705 shows
    // as 87.050 and 1 as 0.010; both 0 and 0xFFFF show empty.
    struct Case {
        std::uint16_t stored;
        const char* text;
    };
    const Case cases[] = {{8750, "87.500"}, {8705, "87.050"},   {0, ""},
                          {0xFFFF, ""},     {20000, "200.000"}, {1, "0.010"}};
    for (const Case& c : cases) EXPECT_EQ(FmFrequencyText(c.stored), c.text) << c.stored;
}

// A commit that leaves the opened text unchanged stores nothing. Otherwise the text is rounded to
// whole kHz and then cut to 10 kHz steps (87.5555 becomes 87.556, then 8755) and held to 200 MHz;
// empty, zero, negative and non-numeric texts store 0.
TEST_F(FormRules, FmFrequencyCommits) {
    struct Case {
        const char* what;
        std::uint16_t before;
        const char* text;  // typed over what the editor opened with
        bool stores;
        std::uint16_t after;
    };
    const Case cases[] = {
        {"left unchanged", 8705, "87.050", false, 8705},
        {"87.5", 8705, "87.5", true, 8750},
        {"87.555 drops the 5 kHz", 8705, "87.555", true, 8755},
        {"87.5555 rounds to the kHz first", 8705, "87.5555", true, 8755},
        {"250 is held to 200 MHz", 8705, "250", true, 20000},
        {"emptied", 8705, "", true, 0},
        {"zero", 8705, "0", true, 0},
        {"not a number", 8705, "x", true, 0},
        {"negative", 8705, "-3", true, 0},
        {"a 30-digit text", 8705, "123456789012345678901234567890", true, 20000},
        {"no frequency left unchanged", 0xFFFF, "", false, 0xFFFF},
        {"no frequency typed", 0xFFFF, "100", true, 10000},
        {"zero left unchanged", 0, "", false, 0},
    };
    for (const Case& c : cases) {
        // Channel 7's frequency is the first two bytes of its 16-byte record at 0x5500, low byte
        // first.
        image().at(0x5500 + 16 * 7)[0] = static_cast<std::uint8_t>(c.before);
        image().at(0x5500 + 16 * 7)[1] = static_cast<std::uint8_t>(c.before >> 8);
        // The editor opens with the shown text, so 0xFFFF and 0 both open empty and an empty
        // commit changes nothing.
        const std::string opened = FmEditorText(image(), 7);
        EXPECT_EQ(CommitFmFrequencyText(image(), 7, opened, c.text), c.stores) << c.what;
        EXPECT_EQ(FmFrequency(image(), 7), c.after) << c.what;
    }
}

TEST_F(FormRules, FmNamesModeStepAndCurrentChannel) {
    const std::uint16_t freq = FmFrequency(image(), 19);
    // The first byte of channel 20's record is saved to prove the name write stays inside channel
    // 19's record.
    const std::uint8_t after = byte(0x5500 + 16 * 20);
    SetFmChannelName(image(), 19, "Classic FM radio station");
    // The name is cut to 14 bytes, and the frequency bytes of the same record are kept.
    EXPECT_EQ(FmChannelName(image(), 19), "Classic FM rad");  // 14 bytes
    EXPECT_EQ(FmFrequency(image(), 19), freq);
    EXPECT_EQ(byte(0x5500 + 16 * 20), after);
    SetFmChannelName(image(), 19, "");
    EXPECT_EQ(FmChannelName(image(), 19), "");

    // Step and mode share 0x5090: the step is bit 4 (0x10) and the mode is bit 2 (0x04), and each
    // store keeps the other bit.
    byte(0x5090) = 0x00;
    EXPECT_TRUE(StoreFormField(image(), kFmDialog, fm::kStep, 1));  // "50K"
    EXPECT_EQ(byte(0x5090), 0x10);
    EXPECT_TRUE(StoreFormField(image(), kFmDialog, fm::kMode, 1));
    EXPECT_EQ(byte(0x5090), 0x14);
    EXPECT_TRUE(StoreFormField(image(), kFmDialog, fm::kStep, 0));
    EXPECT_EQ(byte(0x5090), 0x04);
    // The current channel is stored as the raw index in 0x5091.
    EXPECT_TRUE(StoreFormField(image(), kFmDialog, fm::kCurrent, 19));
    EXPECT_EQ(byte(0x5091), 19);

    EXPECT_EQ(FmModeEntries(fakeLang()), (std::vector<std::string>{"mode 0", "mode 1"}));
    EXPECT_EQ(FmStepEntries(), (std::vector<std::string>{"100K", "50K"}));
    EXPECT_EQ(FmCurrentChannelEntries().size(), 20u);
}

}  // namespace
