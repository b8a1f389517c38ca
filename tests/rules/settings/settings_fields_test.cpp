// The settings-block field table: its rows never share bits, every field reads back what was
// written without touching its neighbours, and the encodings at their edges.

#include "rules/settings/settings_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "image/config_image.h"

namespace {

using namespace cw;

// Builds the label streamed after each failing expectation, so a failure names the field by its
// dialog and control.
std::string where(const SettingsField& f) {
    return "dialog " + std::to_string(f.dialog) + " control " + std::to_string(f.control);
}

// Gives the field's bits within one byte; a width of 8 or more yields 0xFF. For example, width 2
// at shift 4 gives ((1 << 2) - 1) << 4 = 0x30.
std::uint8_t bitMask(const SettingsField& f) {
    return static_cast<std::uint8_t>(((f.width >= 8 ? 0x100u : (1u << f.width)) - 1) << f.shift);
}

// The bytes a field spans.
std::uint32_t byteCount(const SettingsField& f) {
    // Text fields span their own size, Id24 three bytes, Word two, Freq four, and every other
    // coding one byte; the tests below apply a field's one-byte mask to each byte it spans.
    switch (f.coding) {
        case FieldCoding::Text:
            return f.size;
        case FieldCoding::Id24:
            return 3;
        case FieldCoding::Word:
            return 2;
        case FieldCoding::Freq:
            return 4;
        default:
            return 1;
    }
}

// Every row must sit in 0x5000..0x52FF or 0x8B00..0x8B09, fit its bits inside a byte, claim no bit
// another row already claimed, be the only row for its dialog and control, and be the very row the
// lookup returns.
TEST(SettingsFieldTable, FieldsLieInTheirAreasAndNeverShareBits) {
    // Maps each byte offset to the OR of the masks claimed so far; an offset not seen yet starts
    // at 0.
    std::map<std::uint32_t, std::uint8_t> used;
    std::set<std::pair<int, int>> controls;
    for (const SettingsField& f : settingsFields()) {
        const bool inBlock = f.offset >= 0x5000 && f.offset < 0x5300;
        const bool inLoneWorker = f.offset >= 0x8B00 && f.offset < 0x8B0A;
        EXPECT_TRUE(inBlock || inLoneWorker) << where(f);
        EXPECT_LE(f.shift + f.width, 8) << where(f);
        // A multi-byte field claims the same mask in each of its bytes, so two overlapping wide
        // fields collide on their first shared byte.
        for (std::uint32_t at = f.offset; at < f.offset + byteCount(f); ++at) {
            EXPECT_EQ(used[at] & bitMask(f), 0) << where(f) << " shares bits";
            used[at] |= bitMask(f);
        }
        EXPECT_TRUE(controls.insert({f.dialog, f.control}).second) << where(f) << " twice";
        // Compares addresses, so the lookup must hand back the row inside the table itself.
        EXPECT_EQ(findSettingsField(f.dialog, f.control), &f) << where(f);
        if (f.coding == FieldCoding::Scaled) {
            // Scaled fields are checked for a nonzero up-down setting.
            EXPECT_NE(f.upDown, 0) << where(f);
        }
    }
}

TEST(SettingsFieldTable, EachDialogHasItsRunOfFields) {
    // A dialog number no row uses gives an empty run.
    EXPECT_EQ(settingsFieldsOf(kMenuDialog).size(), 62u);  // reset time and 61 menu items
    EXPECT_EQ(settingsFieldsOf(kKeyDialog).size(), 20u);
    EXPECT_EQ(settingsFieldsOf(kAlertDialog).size(), 24u);
    EXPECT_EQ(settingsFieldsOf(999).size(), 0u);
    std::size_t total = 0;
    // Each run may hold only its own dialog's rows, and the eight runs together must add up to the
    // whole table, so no row lies outside these dialogs.
    for (auto d : {kParameterDialog, kAlertDialog, kKeyDialog, kMenuDialog, kLoneWorkerDialog,
                   kManDownDialog, kBluetoothDialog, kFmDialog}) {
        for (const SettingsField& f : settingsFieldsOf(d)) EXPECT_EQ(f.dialog, d);
        total += settingsFieldsOf(d).size();
    }
    EXPECT_EQ(total, settingsFields().size());
}

// A value each coding can hold that is not what a fill pattern already holds, so a write
// that stores nothing shows.
std::vector<int> sampleValues(const SettingsField& f) {
    // Position tries 0, the all-ones value for its width and 1; PositionOr uses its limit; Scaled
    // uses multiples of the unit shifted by the bias, e.g. unit 10 and bias 1 give 10 and 80;
    // Mapped tries the first, second and last list index.
    switch (f.coding) {
        case FieldCoding::Position:
            return {0, (1 << f.width) - 1, 1};
        case FieldCoding::PositionOr:
            return {0, f.limit, 1};
        case FieldCoding::ZoneNumber:
            return {0, 249, 9};
        case FieldCoding::KeyFunction:
            return {0, 36, 12};
        case FieldCoding::Scaled:
            return {f.unit * (0 + f.bias), f.unit * (7 + f.bias)};
        case FieldCoding::Capped:
            return {0, f.limit};
        case FieldCoding::Mapped:
            return {0, 1, static_cast<int>(f.values.size()) - 1};
        default:
            return {0, 1};  // check boxes
    }
}

// Texts each text coding can hold.
std::vector<std::string> sampleTexts(const SettingsField& f) {
    // Id24 fields take decimal numbers; other text fields take an empty text, a text that fills
    // the field with '7's, and a short text.
    if (f.coding == FieldCoding::Id24) return {"1", "16776415", "70000"};
    return {"", std::string(f.size, '7'), "12"};
}

// Two complementary fills, 0xA5 and 0x5A, make any bit the write leaves alone show up in at least
// one pass, and the guard bytes on either side catch writes that spill past the field.
TEST(SettingsFieldTable, EveryFieldReadsBackWhatWasWrittenAndKeepsTheRestOfItsByte) {
    ConfigImage image;
    for (const SettingsField& f : settingsFields()) {
        if (f.holdsText()) {
            for (std::uint8_t fill : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
                for (const std::string& text : sampleTexts(f)) {
                    // Fills from one byte before the field to one byte after it, byteCount + 2
                    // bytes in all.
                    std::memset(image.at(f.offset - 1), fill, byteCount(f) + 2);
                    // Text fields go through writeField on the raw image data, and readField
                    // returns the text.
                    ASSERT_TRUE(writeField(image.data(), f, {-1, text})) << where(f) << " " << text;
                    EXPECT_EQ(readField(image.data(), f).text, text) << where(f);
                    EXPECT_EQ(*image.at(f.offset - 1), fill) << where(f);
                    EXPECT_EQ(*image.at(f.offset + byteCount(f)), fill) << where(f);
                }
            }
            // Text fields have no bit mask to check, so the numeric checks below are skipped.
            continue;
        }
        for (std::uint8_t fill : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
            for (int value : sampleValues(f)) {
                // Non-text fields span one byte, so three bytes cover the field and its two
                // neighbours.
                std::memset(image.at(f.offset - 1), fill, 3);
                ASSERT_TRUE(writeSettingsField(image, f, value)) << where(f) << " " << value;
                EXPECT_EQ(readSettingsField(image, f), value) << where(f);
                // FlagA5 and ByteBool fields are left out of the check on the bits outside the
                // mask.
                if (f.coding != FieldCoding::FlagA5 && f.coding != FieldCoding::ByteBool) {
                    // Bits outside the field's mask must still hold the fill after the write.
                    EXPECT_EQ(*image.at(f.offset) & ~bitMask(f), fill & ~bitMask(f)) << where(f);
                }
                EXPECT_EQ(*image.at(f.offset - 1), fill) << where(f);
                EXPECT_EQ(*image.at(f.offset + 1), fill) << where(f);
            }
        }
    }
}

// One stored-byte example: the byte placed at the field's offset, the value written, whether the
// write should report storing, and the byte expected afterwards.
struct EncodingCase {
    const char* what;
    std::uint16_t dialog;
    std::uint16_t control;
    std::uint8_t before;
    int value;
    bool stores;
    std::uint8_t after;
};

// Worked example from the table: power save position 4 sits in bits 7-5, so 4 << 5 = 0x80 is ORed
// into the kept bits 0x1F, giving 0x9F. In every case that stores nothing, the byte after equals
// the byte before.
TEST(SettingsFieldEncodings, StoredBytes) {
    const EncodingCase cases[] = {
        {"write lock checked", kParameterDialog, 1347, 0x00, 1, true, 0xA5},
        {"write lock cleared", kParameterDialog, 1347, 0xA5, 0, true, 0x00},
        {"power save position 4 keeps bits 4-0", kParameterDialog, 5203, 0x1F, 4, true, 0x9F},
        {"alert volume with no selection stores 3", kAlertDialog, 1652, 0x12, -1, true, 0x32},
        {"alert volume above its list stores 3", kAlertDialog, 1654, 0x12, 6, true, 0x32},
        {"alert tone with no selection stores 0", kAlertDialog, 1663, 0x57, -1, true, 0x50},
        {"keypad lock delay 10 s", kParameterDialog, 5210, 0x00, 10, true, 1},
        {"transmit preamble 300 ms", kParameterDialog, 4403, 0x00, 300, true, 3},
        {"activation wait 450 ms", kParameterDialog, 4412, 0x00, 450, true, 6},
        {"call hold 2.5 s in tenths", kParameterDialog, 4409, 0x00, 25, true, 5},
        {"a shown value below the field stores 0", kParameterDialog, 4403, 0x44, 60, true, 0},
        {"menu item 60 is bit 6 of 0x5107", kMenuDialog, 1966, 0x00, 1, true, 0x40},
        {"menu item 3", kMenuDialog, 1909, 0x00, 1, true, 0x01},
        {"recording on", kParameterDialog, 4485, 0x02, 1, true, 0xA2},
        {"recording off", kParameterDialog, 4485, 0xA2, 0, true, 0x02},
        {"single band mode above 0", kParameterDialog, 4469, 0x00, 3, true, 0x01},
        {"FM step for position 1 only", kFmDialog, 2053, 0x10, 2, true, 0x00},
        {"zone position past zone 250 stores zone 1", kParameterDialog, 1312, 0x07, 300, true, 1},
        {"zone position for zone 250", kParameterDialog, 1312, 0x07, 249, true, 250},
        {"backlight mode above 2 stores 2", kParameterDialog, 1438, 0x00, 5, true, 2},
        {"data server entry 2 stores 3", kParameterDialog, 1621, 0x00, 2, true, 3},
        {"data server entry 1", kParameterDialog, 1621, 0x03, 1, true, 1},
        {"boot screen above 1 stores 1 into bits 1-0", kParameterDialog, 1336, 0xFC, 3, true, 0xFD},
        {"boot screen with no selection stores nothing", kParameterDialog, 1336, 0xFE, -1, false,
         0xFE},
        {"zone with no selection stores nothing", kParameterDialog, 1312, 0x07, -1, false, 0x07},
        {"a list with no selection stores nothing", kParameterDialog, 2174, 0x03, -1, false, 0x03},
        {"set-above-zero with no selection stores nothing", kParameterDialog, 1333, 0xFF, -1, false,
         0xFF},
        {"set-for-one with no selection stores nothing", kFmDialog, 2053, 0xFF, -1, false, 0xFF},
        {"a key function with no selection stores nothing", kKeyDialog, 2824, 0x09, -1, false,
         0x09},
        {"a position too wide for its bits stores nothing", kParameterDialog, 4461, 0x01, 4, false,
         0x01},
        {"a key function code of 37 stores 0", kKeyDialog, 2824 + 17, 0x09, 37, true, 0},
        {"lone worker on", kLoneWorkerDialog, 1142, 0x00, 1, true, 1},
        {"man down off", kManDownDialog, 1500, 0x01, 0, true, 0},
        {"volume level: any entry but the first sets bit 4", kAlertDialog, 1451, 0x00, 2, true,
         0x10},
        {"volume level with no selection stores nothing", kAlertDialog, 1451, 0x10, -1, false,
         0x10},
        {"FM mode with no selection stores nothing", kFmDialog, 2051, 0x04, -1, false, 0x04},
    };
    // One image serves all cases, because each case sets the field's first byte before it writes.
    ConfigImage image;
    for (const auto& c : cases) {
        const SettingsField* f = findSettingsField(c.dialog, c.control);
        ASSERT_NE(f, nullptr) << c.what;
        *image.at(f->offset) = c.before;
        // The write's return value must match whether the case stores.
        EXPECT_EQ(writeSettingsField(image, *f, c.value), c.stores) << c.what;
        EXPECT_EQ(*image.at(f->offset), c.after) << c.what;
    }
}

// Key control 2826 skips 0x5156, which control 1252 holds, so the key fields after it are one byte
// further on.
TEST(SettingsFieldEncodings, PlacesOfKeysAndSplitFields) {
    EXPECT_EQ(findSettingsField(kKeyDialog, 2824)->offset, 0x5154u);
    EXPECT_EQ(findSettingsField(kKeyDialog, 2825)->offset, 0x5155u);
    EXPECT_EQ(findSettingsField(kKeyDialog, 2826)->offset, 0x5157u);  // past the long press
    EXPECT_EQ(findSettingsField(kKeyDialog, 2841)->offset, 0x5166u);
    EXPECT_EQ(findSettingsField(kKeyDialog, 1252)->offset, 0x5156u);
    // The last two menu check boxes store nothing.
    EXPECT_EQ(findSettingsField(kMenuDialog, 1967), nullptr);
    EXPECT_EQ(findSettingsField(kMenuDialog, 1968), nullptr);
}

// Reads apply their own rules to stored bytes that no write would produce.
TEST(SettingsFieldEncodings, ReadRules) {
    ConfigImage image;
    *image.at(0x5199) = 0x01;  // only 0xA5 means checked
    EXPECT_EQ(readSettingsField(image, *findSettingsField(kParameterDialog, 1347)), 0);
    *image.at(0x5000) = 0;  // no zone: no position
    EXPECT_EQ(readSettingsField(image, *findSettingsField(kParameterDialog, 1312)), -1);
    *image.at(0x5020) = 0x37;
    EXPECT_EQ(readSettingsField(image, *findSettingsField(kParameterDialog, 5210)), 280);
    *image.at(0x8B05) = 2;  // man down: only 1 means on
    EXPECT_EQ(readSettingsField(image, *findSettingsField(kManDownDialog, 1500)), 0);
    *image.at(0x5052) = 0x9C;  // a stored volume outside its list reads as it stands
    // 0x9C holds 9 in the volume nibble, beyond the list, and it is returned unchanged.
    EXPECT_EQ(readSettingsField(image, *findSettingsField(kAlertDialog, 1652)), 9);
}

}  // namespace
