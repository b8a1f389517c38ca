// Digit and code texts of the list records: packed key digits, the four-nibble signalling IDs
// and the APRS tone word.

#include "image/list_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace {

using namespace cw;

// --- packed hexadecimal digits ---------------------------------------------------------------

struct HexCase {
    // The number of digits to pack, not bytes; two digits fill one byte.
    int n;
    const char* text;
    std::array<std::uint8_t, 6> want;  // the destination starts as 0xEE everywhere
};

// Digits after the first non-digit are stored as 0 up to n, as in "12G456" giving 12 00 00 00 00.
// Bytes past the n digits keep their 0xEE. With n = 3 and "ABCD", A and B fill the first byte and
// C fills only the high nibble of the second, so 0xEE becomes 0xCE.
TEST(HexDigits, PackingStopsAtTheFirstNonDigitOrAfterNDigits) {
    const HexCase cases[] = {
        {10, "4719382056", {0x47, 0x19, 0x38, 0x20, 0x56, 0xEE}},
        {10, "ab12", {0xAB, 0x12, 0x00, 0x00, 0x00, 0xEE}},
        {10, "12G456", {0x12, 0x00, 0x00, 0x00, 0x00, 0xEE}},
        {10, "", {0x00, 0x00, 0x00, 0x00, 0x00, 0xEE}},
        // More digits than n: the packing stops after n and the byte after stays.
        {10, "0123456789ABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xEE}},
        {4, "FFFFFFFF", {0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE}},
        // An odd n fills only the high nibble of the last byte it reaches.
        {3, "ABCD", {0xAB, 0xCE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 6> dest;
        dest.fill(0xEE);
        SetHexDigits(c.n, dest.data(), c.text);
        EXPECT_EQ(dest, c.want) << c.n << " " << c.text;
    }
}

TEST(HexDigits, FormatReadsNibblesHighFirst) {
    const std::uint8_t bytes[] = {0x58, 0x2A, 0xF1};
    // The count is in nibbles, so 3 reads the 5, the 8 and the high nibble of 0x2A.
    EXPECT_EQ(FormatHexDigits(bytes, 6), "582AF1");
    EXPECT_EQ(FormatHexDigits(bytes, 3), "582");
    EXPECT_EQ(FormatHexDigits(bytes, 0), "");
}

TEST(HexDigits, KeyTextNeverReadsPastTheKeyField) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::EncryptKeys, 0);
    // The key field is filled with 64 sevens before the byte after it is changed, so any reading
    // past the field would show up as a different digit.
    SetHexDigits(64, rec + EncryptKeyRecord::KeyDigits.offset, std::string(64, '7'));
    rec[44] = 0x99;  // the next record's key ID
    // The length asked for is a limit on the digits read: 14 gives the first 14, and 80 stops at
    // the field's 64.
    EXPECT_EQ(doc.GetEncryptKeyText(0, 14), std::string(14, '7'));
    EXPECT_EQ(doc.GetEncryptKeyText(0, 80), std::string(64, '7'));
}

// --- signalling IDs --------------------------------------------------------------------------

TEST(SignallingIds, PrimaryIdReadsWithinTheRangeOfTheRadio) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::Zdc1200Systems, 2);
    // A read shows out-of-range words as the nearest limit of the range: 0x0000 and 0xFFFF show
    // "0001", and 0xE123 shows "DEEE". Words inside the range show all four digits.
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0xFFFF, "0001"}, {0xE123, "DEEE"}, {0x0012, "0012"},
        {0x0000, "0001"}, {0x1FFF, "1"},  // unset digits show nothing; "1" sorts between the limits
        {0xDEEE, "DEEE"}, {0xA0B0, "A0B0"},
    };
    for (const auto& [v, want] : cases) {
        set(rec, Zdc1200SystemRecord::PrimaryId, v);
        EXPECT_EQ(doc.GetZdc1200PrimaryIdText(2), want) << std::hex << v;
    }
}

TEST(SignallingIds, PrimaryIdStoresPaddedAndLimitedText) {
    CDMRDoc doc;
    const std::uint8_t* rec = doc.listRecord(ListId::Zdc1200Systems, 1);
    // Short texts are padded with leading zeros ("12" becomes 0x0012). Empty or zero texts become
    // the low limit 0x0001, and texts above "DEEE" are stored as 0xDEEE. Only the first four
    // digits are used, so "12345" becomes 0x1234.
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"12", 0x0012},    {"", 0x0001},     {"0", 0x0001}, {"E000", 0xDEEE},
        {"ABCD", 0xABCD},  {"abcd", 0xDEEE},  // byte-wise, lower case sorts above "DEEE"
        {"12345", 0x1234},
    };
    for (const auto& [text, want] : cases) {
        doc.SetZdc1200PrimaryIdText(1, text);
        EXPECT_EQ(get(rec, Zdc1200SystemRecord::PrimaryId), want) << text;
    }
}

TEST(SignallingIds, GroupIdCarriesAnEInFront) {
    CDMRDoc doc;
    const std::uint8_t* rec = doc.listRecord(ListId::Zdc1200Systems, 0);
    // A group ID is three digits under a high nibble of E. "5" becomes the little-endian word
    // 0xE005, and the read drops the E and pads to "005".
    doc.SetZdc1200GroupIdText(0, "5");
    EXPECT_EQ(rec[0x14], 0xE0);
    EXPECT_EQ(rec[0x13], 0x05);
    EXPECT_EQ(doc.GetZdc1200GroupIdText(0), "005");
    doc.SetZdc1200GroupIdText(0, "A1C");
    EXPECT_EQ(u16le(rec + 0x13), 0xEA1C);
    EXPECT_EQ(doc.GetZdc1200GroupIdText(0), "A1C");
}

TEST(SignallingIds, ContactIdShowsEveryNibbleAndTakesFourDigits) {
    CDMRDoc doc;
    const std::uint8_t* rec = doc.listRecord(ListId::Zdc1200Contacts, 179);
    // Unlike the primary ID, a contact ID has no range limits: lower-case digits are taken, a
    // short text is zero-padded, and FFFF reads back as it was stored.
    doc.SetZdc1200ContactIdText(179, "12345");
    EXPECT_EQ(get(rec, Zdc1200ContactRecord::ContactId), 0x1234);
    doc.SetZdc1200ContactIdText(179, "f");
    EXPECT_EQ(get(rec, Zdc1200ContactRecord::ContactId), 0x000F);
    EXPECT_EQ(doc.GetZdc1200ContactIdText(179), "000F");
    doc.SetZdc1200ContactIdText(179, "FFFF");
    EXPECT_EQ(doc.GetZdc1200ContactIdText(179), "FFFF");
}

TEST(SignallingIds, EmergencyAlarmIdFollowsTheSystemIdRules) {
    CDMRDoc doc;
    std::uint8_t* rec = doc.listRecord(ListId::AnalogEmergencySystems, 2);
    // The emergency ID word is little-endian at offset 0x14, and it is clamped like the primary
    // ID: 0xFFFF reads "0001", "3b" stores 0x003B, and "F123" stores the high limit.
    setU16le(rec + 0x14, 0xFFFF);
    EXPECT_EQ(doc.GetEmergencyIdText(2), "0001");
    doc.SetEmergencyIdText(2, "3b");
    EXPECT_EQ(rec[0x15], 0x00);
    EXPECT_EQ(rec[0x14], 0x3B);
    EXPECT_EQ(doc.GetEmergencyIdText(2), "003B");
    doc.SetEmergencyIdText(2, "F123");
    EXPECT_EQ(doc.GetEmergencyIdText(2), "DEEE");
}

// --- APRS tone -------------------------------------------------------------------------------

TEST(AprsTone, TextsStoreTheirToneWord) {
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"67", 0x0670},    {"67.0", 0x0670},        {"88.54", 0x0885}, {"300.0", 0x2600},
        {"50", 0x0650},    {"250.3", 0x2503},       {"", 0xFFFF},      {"x12", 0xFFFF},
        {"D023I", 0xC023}, {"d754n", 0x8754},       {"D18", 0x8023},   {"D0289", 0x8023},
        {"D0281", 0x8023}, {"99999999999", 0x2600},
    };
    CDMRDoc doc;
    // One document is reused, since each set overwrites the whole word.
    for (const auto& [text, want] : cases) {
        doc.SetAprsToneText(text);
        EXPECT_EQ(u16le(doc.at(0x574A)), want) << text;
    }
}

TEST(AprsTone, ToneWordsShowTheirText) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x8754, "D754N"}, {0xC023, "D023I"}, {0x0670, "67.0"},
        {0x2503, "250.3"}, {0xFFFF, ""},      {0xFF12, ""},
    };
    CDMRDoc doc;
    for (const auto& [v, want] : cases) {
        // A word whose high byte is 0xFF reads as no tone, whatever the low byte holds.
        setU16le(doc.at(0x574A), v);
        EXPECT_EQ(doc.GetAprsToneText(), want) << std::hex << v;
    }
}

}  // namespace
