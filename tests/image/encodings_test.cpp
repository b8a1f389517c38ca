/*
 * Checks the encodings used by the document's fields: fixed-width texts cut on whole two-byte
 * characters, four-byte BCD frequencies in 10 Hz units, the frequency checks with their
 * replacement texts, DTMF and 5-tone codes, and calibration values. Each function works on a byte
 * buffer supplied by the caller, and most cases compare the whole buffer, so bytes written beyond
 * the field show up.
 */
#include "image/encodings.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cw;
using Bytes = std::vector<std::uint8_t>;

// Turns a string of symbols into the bytes a field should hold.
Bytes bytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// --- fixed texts -------------------------------------------------------------------------------

TEST(FixedText, Reads) {
    // Reading stops at the first zero or at the field width; a first byte of 0x00 or 0xFF means an
    // empty field, whatever follows it.
    struct Case {
        Bytes field;
        std::string want;
    };
    const Case cases[] = {
        {{'A', 'B', 0, 'C'}, "AB"},
        {{'A', 'B', 'C', 'D'}, "ABCD"},  // full width, no terminator
        {{0x00, 'B', 'C', 'D'}, ""},
        {{0xFF, 'B', 'C', 'D'}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFixedText(c.field.size(), c.field.data()), c.want);
}

TEST(FixedText, EmptyTextClearsOnlyTheFirstByte) {
    Bytes f = {0x41, 0x42, 0x43, 0x44};
    SetFixedText("", 4, f.data());
    EXPECT_EQ(f, (Bytes{0x00, 0x42, 0x43, 0x44}));
    EXPECT_EQ(GetFixedText(4, f.data()), "");
}

TEST(FixedText, WritesZeroFillAndCutAtAWholeCharacter) {
    struct Case {
        std::string text;
        Bytes want;
    };
    // Each field starts as 0xFF, so the expected bytes show what the setter wrote, and unused
    // bytes become 0. A pair such as 0xC4 0xE3 is written whole or not at all: after "abc" only
    // one byte is free, so the fourth byte becomes 0, while in "a" + pair + "z" the pair fits. Of
    // five such bytes, only the first two pairs fit the four bytes.
    const Case cases[] = {
        {"ab", {'a', 'b', 0, 0}},
        {"abcdef", {'a', 'b', 'c', 'd'}},
        // a double-byte character that would be split at the width is left out whole
        {"abc\xC4\xE3", {'a', 'b', 'c', 0}},
        {"a\xC4\xE3z", {'a', 0xC4, 0xE3, 'z'}},
        {"\xC4\xE3\xBA\xC3\xCA", {0xC4, 0xE3, 0xBA, 0xC3}},
    };
    for (const auto& c : cases) {
        Bytes f(4, 0xFF);
        SetFixedText(c.text, 4, f.data());
        EXPECT_EQ(f, c.want) << c.text;
    }
}

// --- frequencies -------------------------------------------------------------------------------

TEST(FreqBcd, Formats) {
    // The four bytes hold eight BCD digits, lowest pair first, three before the point and five
    // after: 0x45 0x23 0x51 0x14 reads as 14 51 23 45, so 145.12345. The plain format drops
    // leading zeros of the whole part and shows an all-0xFF field as empty, while the raw format
    // prints every nibble.
    struct Case {
        std::array<std::uint8_t, 4> b;
        std::string want;
        std::string raw;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x50, 0x00}, "5.00000", "5.00000"},
        {{0x00, 0x00, 0x00, 0x05}, "50.00000", "50.00000"},
        {{0x00, 0x00, 0x55, 0x14}, "145.50000", "145.50000"},
        {{0x00, 0x00, 0x00, 0x40}, "400.00000", "400.00000"},
        {{0x45, 0x23, 0x51, 0x14}, "145.12345", "145.12345"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "", "fff.fffff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFreqBcd(c.b.data()), c.want);
        EXPECT_EQ(FormatFreqBcdRaw(c.b.data()), c.raw);
    }
}

TEST(FreqBcd, WritesDigitsLowestPairFirst) {
    // 43'990'000 units of 10 Hz is 439.90000 MHz, whose digit pairs 43 99 00 00 are written in
    // reverse order.
    std::array<std::uint8_t, 4> b{};
    FreqToBcd(43'990'000, b.data());
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0x00, 0x00, 0x99, 0x43}));
    FreqToBcd(14'512'345, b.data());
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0x45, 0x23, 0x51, 0x14}));
}

TEST(FreqText, ValueRule) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> want;
    };
    // Results are in 10 Hz units, and decimals past the fifth are cut, not rounded. A text with no
    // digits gives 0, while more than three digits before the point give no value at all.
    const Case cases[] = {
        {"145.5", 14'550'000},
        {"145.123456", 14'512'345},  // further decimals cut, not rounded
        {"145", 14'500'000},
        {"5", 500'000},
        {".5", 50'000},
        {"999.99999", 99'999'999},
        {"abc", 0},
        {"14x5", 14},
        // more than three integer digits: refused instead of overflowing
        {"1450", std::nullopt},
        {"4294967296", std::nullopt},
        {"12345.6", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(freqTextToUnits(c.text), c.want) << c.text;
}

TEST(FreqText, SetStoresOrRefuses) {
    // A refused text leaves the field as it was; an empty text stores the unset value, all 0xFF.
    std::array<std::uint8_t, 4> b{0x00, 0x00, 0x55, 0x14};
    EXPECT_FALSE(SetFreqText("1450", b.data()));
    EXPECT_EQ(FormatFreqBcd(b.data()), "145.50000");  // old value kept
    EXPECT_TRUE(SetFreqText("438.5", b.data()));
    EXPECT_EQ(FormatFreqBcd(b.data()), "438.50000");
    EXPECT_TRUE(SetFreqText("", b.data()));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

struct CheckCase {
    const char* name;
    const char* text;
    std::int32_t vhfLow;
    const char* model;
    // 0 when the text is accepted, otherwise the rule it breaks: 1 between the bands, 2 above the
    // UHF high edge, 3 below the lower bound.
    int result;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" vhfLow " << c.vhfLow << " model " << c.model;
}

class CheckFreq : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFreq, ResultAndReplacementThatPasses) {
    const auto& c = GetParam();
    // UHF 400 to 480 MHz and a VHF high edge of 174 MHz are fixed; each case chooses the VHF low
    // edge and the model text.
    BandLimits lim;
    lim.uhfLow = 40'000'000;
    lim.uhfHigh = 48'000'000;
    lim.vhfLow = c.vhfLow;
    lim.vhfHigh = 17'400'000;
    // For "KT5510-256-V2" the lower bound is 113 MHz in both cases, so 120 passes against a 136
    // MHz edge and 110 fails against a 108 MHz one; with the other model text the edge itself is
    // the bound. An empty text, and one with no value such as "1450", pass as 0.
    EXPECT_EQ(CheckFreqText(c.text, lim, c.model), c.result);
    if (c.result != 0) {
        // Whatever replaces a rejected text must itself be accepted.
        const std::string repl = FormatBandLimit(c.result, lim, c.model);
        EXPECT_EQ(CheckFreqText(repl, lim, c.model), 0) << repl;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CheckFreq, ::testing::Values(
    CheckCase{"InsideVhf",                  "150",  13'600'000, "KT5510-256-V2", 0},
    CheckCase{"BetweenTheBands",            "200",  13'600'000, "KT5510-256-V2", 1},
    CheckCase{"AboveUhfHigh",               "481",  13'600'000, "KT5510-256-V2", 2},
    CheckCase{"BelowTheModelBound",         "112",  13'600'000, "KT5510-256-V2", 3},
    CheckCase{"ModelBoundBelowVhfLow",      "120",  13'600'000, "KT5510-256-V2", 0},  // 113 MHz
    CheckCase{"OtherModelBelowVhfLow",      "120",  13'600'000, "OTHER",         3},
    CheckCase{"ModelBoundAboveVhfLow",      "110",  10'800'000, "KT5510-256-V2", 3},
    CheckCase{"OtherModelAboveVhfLow",      "110",  10'800'000, "OTHER",         0},
    CheckCase{"EmptyText",                  "",     13'600'000, "OTHER",         0},
    CheckCase{"TextWithoutValue",           "1450", 13'600'000, "OTHER",         0}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST(FreqText, BandLimitTexts) {
    BandLimits lim;  // 400-480, 136-174
    // Each result code has a replacement text: 1 the UHF low edge, 2 the UHF high edge, 3 the
    // lower bound, and 0 none.
    EXPECT_EQ(FormatBandLimit(1, lim, ""), "400.00000");
    EXPECT_EQ(FormatBandLimit(2, lim, ""), "480.00000");
    EXPECT_EQ(FormatBandLimit(3, lim, ""), "136.00000");
    EXPECT_EQ(FormatBandLimit(3, lim, "KT5510"), "136.00000");
    // The 113 MHz bound above a 108 MHz VHF edge: the replacement is the bound, not the edge
    // the test would refuse again.
    lim.vhfLow = 10'800'000;
    EXPECT_EQ(FormatBandLimit(3, lim, "KT5510-256-V2"), "113.00000");
    EXPECT_EQ(FormatBandLimit(3, lim, "OTHER"), "108.00000");
    EXPECT_EQ(FormatBandLimit(0, lim, ""), "");
    // Unlike the BCD format, formatting units keeps leading zeros: 500'000 becomes 005.00000.
    EXPECT_EQ(formatFreqUnits(500'000), "005.00000");
}

TEST(FreqText, OffsetCompareAndAirBand) {
    // Offsets are checked against 99.99 MHz, and that limit is the text offered for code 1.
    EXPECT_EQ(CheckOffsetText("99.99"), 0);
    EXPECT_EQ(CheckOffsetText("99.991"), 1);
    EXPECT_EQ(CheckOffsetText(""), 0);
    EXPECT_EQ(FormatOffsetLimit(1), "99.99000");

    EXPECT_EQ(CompareFreqText("145", "144.9"), 1);
    EXPECT_EQ(CompareFreqText("144.9", "145"), -1);
    // The two are equal once the sixth decimal is cut; if either side is empty the comparison
    // gives 0.
    EXPECT_EQ(CompareFreqText("145", "145.000001"), 0);
    EXPECT_EQ(CompareFreqText("", "145"), 0);
    EXPECT_EQ(CompareFreqText("145", ""), 0);

    // Frequencies below 136 MHz, and an empty text, count as AM.
    EXPECT_TRUE(IsAmFreqText(""));
    EXPECT_TRUE(IsAmFreqText("118.1"));
    EXPECT_TRUE(IsAmFreqText("135.99999"));
    EXPECT_FALSE(IsAmFreqText("136"));
}

// --- DTMF --------------------------------------------------------------------------------------

TEST(DtmfCode, FormatEndsAtTheFirstByteAbove16) {
    // Each byte is one DTMF symbol: 0x0 to 0xF print as hex digits and 0x10 as P. The first byte
    // above 0x10, here 0xFF, ends the code, so the 0x03 after it is never shown.
    Bytes f = {0x01, 0x02, 0x0A, 0x0F, 0x10, 0xFF, 0x03};
    f.resize(16, 0xFF);
    EXPECT_EQ(FormatDtmfCode(f.data()), "12AFP");
    f[0] = 17;
    EXPECT_EQ(FormatDtmfCode(f.data()), "");
}

TEST(DtmfCode, Parse) {
    struct Case {
        const char* text;
        Bytes head;  // the rest of the 16 bytes is 0xFF
    };
    // Parsing stops at the first character that is not a symbol, so "12X4" keeps only 1 and 2, and
    // a 17-digit text is cut to 16; the unused rest of the field is 0xFF.
    const Case cases[] = {
        {"12a4", {0x01, 0x02, 0x0A, 0x04}},  // lower-case letters are digits too
        {"12X4", {0x01, 0x02}},
        {"p0f", {0x10, 0x00, 0x0F}},
        {"", {}},
        {"12345678901234567", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        // The 17 bytes are the 16-byte field plus one guard byte that must stay 0.
        Bytes f(17, 0x00);
        ParseDtmfCode(c.text, f.data());
        Bytes want = c.head;
        want.resize(16, 0xFF);
        want.push_back(0x00);  // the byte after the field is untouched
        EXPECT_EQ(f, want) << c.text;
    }
}

// --- 5-tone ------------------------------------------------------------------------------------

struct FiveToneCase {
    const char* name;
    const char* text;
    std::size_t width;
    bool ok;
    std::string stored;  // symbols before the zero fill
};

void PrintTo(const FiveToneCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class FiveTone : public ::testing::TestWithParam<FiveToneCase> {};

TEST_P(FiveTone, Parse) {
    const auto& c = GetParam();
    // The 0xEE fill shows that a refused text leaves every byte as it was, and that an accepted
    // one stores its symbols followed by zeros to the end.
    Bytes f(c.width, 0xEE);
    const Bytes before = f;
    EXPECT_EQ(Parse5ToneCode(c.text, f.data(), c.width), c.ok) << c.text;
    if (!c.ok) {
        EXPECT_EQ(f, before) << "a refused text leaves the field";
        return;
    }
    Bytes want = bytes(c.stored);
    want.resize(c.width, 0x00);
    EXPECT_EQ(f, want) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FiveTone, ::testing::Values(
    FiveToneCase{"A2WithoutA1",          "1(A2)",        9, false, ""},
    FiveToneCase{"GroupsA1A2",           "(A1)(A2)5",    9, true,  "HI5"},
    FiveToneCase{"GroupsReadWithoutCase", "(a1)(a2)5",   9, true,  "HI5"},
    FiveToneCase{"UnknownGroupLetter",   "12(X1)3",      9, false, ""},
    FiveToneCase{"GroupsS1S2S3",         "(S1)(S2)(S3)", 9, true,  "XYZ"},
    FiveToneCase{"S2WithoutS1",          "(S2)",         9, false, ""},
    FiveToneCase{"NoGroupA9",            "(A9)",         9, false, ""},
    FiveToneCase{"NoGroupS4",            "(S4)",         9, false, ""},
    FiveToneCase{"UnclosedGroup",        "(A1",          9, false, ""},
    FiveToneCase{"HOnlyInsideAGroup",    "12H",          9, false, ""},
    FiveToneCase{"CutToTheFieldWidth",   "0123456789",   4, true,  "012"},
    FiveToneCase{"RReadWithoutCase",     "12r",          4, true,  "12R"},
    // the predecessor must be among the stored symbols
    FiveToneCase{"A2AfterAStoredA1",     "12(A1)(A2)",   4, true,  "12H"},
    FiveToneCase{"A2BeforeA1",           "(A2)12(A1)",   4, false, ""},
    FiveToneCase{"EmptyText",            "",             4, true,  ""}),
    [](const ::testing::TestParamInfo<FiveToneCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST(FiveToneText, LongTextsAreRefused) {
    // Texts of up to 255 characters are accepted and cut to the field, which keeps 16 symbols and
    // a final zero; a text of 256 characters is refused.
    Bytes f(17, 0xEE);
    EXPECT_TRUE(Parse5ToneCode(std::string(255, '1'), f.data(), 17));
    EXPECT_EQ(f[15], '1');
    EXPECT_EQ(f[16], 0);
    EXPECT_FALSE(Parse5ToneCode(std::string(256, '1'), f.data(), 17));
}

TEST(FiveToneText, Format) {
    // Formatting turns the group symbols back into their names and stops at the first zero, so Q
    // is never shown; a first byte of 0xFF reads as an empty code.
    const Bytes code = {'H', 'I', '5', 'R', 'X', 'Y', 0, 'Q', 0};
    EXPECT_EQ(Format5ToneCode(code.data(), code.size()), "(A1)(A2)5R(S1)(S2)");
    const Bytes empty = {0xFF, '1', '2', 0};
    EXPECT_EQ(Format5ToneCode(empty.data(), empty.size()), "");
}

// --- calibration -------------------------------------------------------------------------------

TEST(Calibration, Tenths) {
    struct Case {
        std::array<std::uint8_t, 2> b;
        const char* want;
    };
    // Two BCD bytes, lowest pair first, hold tenths: 0x50 0x02 reads as 0250, shown as 25.0 with
    // no leading zero.
    const Case cases[] = {{{0x00, 0x40}, "400.0"}, {{0x99, 0x09}, "99.9"}, {{0x50, 0x02}, "25.0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatCalibTenths(c.b.data()), c.want);
}

TEST(Calibration, MHzText) {
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> want;
        const char* shown;
    };
    // "12.345" keeps two decimals: the bytes 0x00 0x40 0x23 0x01 read back as 012.34000. Values
    // below 10 or above 99 are held to those bounds, and an empty text stores all 0xFF.
    const Case cases[] = {
        {"5", {0x00, 0x00, 0x00, 0x01}, "10.00"},    // held to 10.00
        {"150", {0x00, 0x00, 0x90, 0x09}, "99.00"},  // held to 99.00
        {"20", {0x00, 0x00, 0x00, 0x02}, "20.00"},  {"12.345", {0x00, 0x40, 0x23, 0x01}, "12.34"},
        {"", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 4> b{};
        EXPECT_TRUE(SetCalibMHzText(c.text, b.data()));
        EXPECT_EQ(b, c.want) << c.text;
        EXPECT_EQ(FormatCalibMHz(b.data()), c.shown);
    }
    std::array<std::uint8_t, 4> b{0x00, 0x00, 0x00, 0x02};
    // A text of 99999 is refused rather than held to 99.00, and the old bytes stay.
    EXPECT_FALSE(SetCalibMHzText("99999", b.data()));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0x02}));
}

}  // namespace
