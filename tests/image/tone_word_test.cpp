/*
 * Checks the tone word coding in both directions. Texts become 16-bit words, with clamping,
 * truncation and fallback values, and words format back to texts. Round trips cover every tenth
 * from 65.0 to 260.0 and every octal DCS code from D000 to D777 in both polarities.
 */
#include "image/tone_word.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace cw;

TEST(ToneWord, TextsToWords) {
    struct Case {
        const char* text;
        std::uint16_t want;
    };
    // Hundredths are dropped, not rounded, so 88.59 gives 0x0885. 50 and 300 clamp to 0x0650 and
    // 0x2600. A DCS text without polarity, or with digit 8 or 9, falls back to 0x8023, and texts
    // with no tone give 0xFFFF.
    const Case cases[] = {
        {"67", 0x0670},    {"67.0", 0x0670},  {"67.05", 0x0670}, {"067.0", 0x0670},
        {"88.59", 0x0885}, {"50", 0x0650},    {"300", 0x2600},   {"999.9", 0x2600},
        {"D754i", 0xC754}, {"D754I", 0xC754}, {"D023N", 0x8023}, {"d023n", 0x8023},
        {"D754", 0x8023},  {"D089N", 0x8023}, {"d12", 0x8023},   {"N", 0xFFFF},
        {"x", 0xFFFF},     {"", 0xFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(ToneWordFromText(c.text), c.want) << c.text;
}

TEST(ToneWord, WordsToTexts) {
    struct Case {
        std::uint16_t word;
        const char* want;
    };
    // A high byte of 0xFF formats as empty. Other words print their nibbles as they stand, so
    // 0x0A7B gives "a7.b".
    const Case cases[] = {
        {0x0670, "67.0"},  {0x1000, "100.0"}, {0x2541, "254.1"}, {0x8023, "D023N"},
        {0xC754, "D754I"}, {0xFFFF, ""},      {0xFF12, ""},      {0x0A7B, "a7.b"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatToneWord(c.word), c.want) << c.word;
}

TEST(ToneWord, EveryCtcssTenthRoundTrips) {
    char text[16];
    for (int v = 650; v <= 2600; ++v) {
        std::snprintf(text, sizeof text, "%d.%d", v / 10, v % 10);
        const std::uint16_t w = ToneWordFromText(text);
        ASSERT_EQ(FormatToneWord(w), text);
        ASSERT_EQ(ToneWordFromText(FormatToneWord(w)), w);
    }
}

TEST(ToneWord, EveryDcsCodeRoundTrips) {
    char text[16];
    // 0777 + 1 = 512 codes, so every three-digit octal value is covered.
    for (int code = 0; code < 0777 + 1; ++code) {
        for (char polarity : {'N', 'I'}) {
            std::snprintf(text, sizeof text, "D%03o%c", code, polarity);
            const std::uint16_t w = ToneWordFromText(text);
            ASSERT_EQ(FormatToneWord(w), text);
            ASSERT_EQ(w & 0x3000, 0) << text;  // bits 13-12 stay clear
        }
    }
}

}  // namespace
