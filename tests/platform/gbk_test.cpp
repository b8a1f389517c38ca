/*
 * Tests the GBK converters: toUtf8 decodes GBK bytes and turns each byte that does not decode into
 * a private-use code point counted from kEscapeBase, so toGbk can restore it and any byte string
 * survives the round trip; toGbk turns text GBK cannot hold into '?' and reports through an
 * optional flag whether the result was exact.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using cw::gbk::toGbk;
using cw::gbk::toUtf8;

// Builds the three-byte UTF-8 form of kEscapeBase + b; for b = 0xC4 that is U+F7C4, which gives EF
// 9F 84.
std::string escaped(unsigned char b) {
    // U+F700 + b in UTF-8: EF 9C/9F xx
    char32_t cp = cw::gbk::kEscapeBase + b;
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

TEST(Gbk, RoundTripOfRandomBytesIsIdentity) {
    // A fixed seed keeps every failing round reproducible, and lengths run from 0 to 599 bytes.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 600, '\0');
        // Half the rounds stay in the double-byte range, where most of the table lies.
        for (auto& c : bytes) c = static_cast<char>(round % 2 ? rng() : 0x81 + rng() % 0x7E);
        EXPECT_EQ(toGbk(toUtf8(bytes)), bytes) << "round " << round;
    }
}

TEST(Gbk, EveryDoubleBytePairSurvivesTheRoundTrip) {
    // Covers all 128 lead bytes with all 256 trail bytes, 32768 pairs; ASSERT stops at the first
    // failure instead of reporting thousands.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(toGbk(toUtf8(pair)), pair) << std::hex << lead << " " << trail;
        }
    }
}

TEST(Gbk, DecodesValidTextAndEscapesWhatDoesNotDecode) {
    struct Case {
        const char* name;
        std::string gbk;
        std::string utf8;
    };
    // In the last case 0x7F cannot follow 0xC4, so the lead byte alone is escaped and 0x7F passes
    // through as ASCII before the next pair decodes.
    const Case cases[] = {
        {"ascii", "Zone 1", "Zone 1"},
        {"chinese", "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // ni hao
        {"ideographic space", "\xA1\xA1", "\xE3\x80\x80"},
        {"lead byte at the end", "A\xC4", "A" + escaped(0xC4)},
        {"lead byte before ascii",
         "\xC4"
         "1",
         escaped(0xC4) + "1"},
        {"0xFF", "\xFF", escaped(0xFF)},
        {"broken then whole", "\xC4\x7F\xC4\xE3", escaped(0xC4) + "\x7F\xE4\xBD\xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.gbk), c.utf8) << c.name;
        // Starts false, so the check shows that toGbk set it.
        bool exact = false;
        EXPECT_EQ(toGbk(c.utf8, &exact), c.gbk) << c.name;
        EXPECT_TRUE(exact) << c.name;
    }
}

TEST(Gbk, TextGbkCannotHoldBecomesQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string gbk;
    };
    // Each byte of a broken or forbidden sequence becomes its own '?', while a whole emoji gives a
    // single one.
    const Case cases[] = {
        {"emoji",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"truncated sequence", "a\xE4\xBD", "a??"},
        {"stray continuation", "\x80x", "?x"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
    };
    for (const auto& c : cases) {
        // Starts true, so the check shows that toGbk cleared it.
        bool exact = true;
        EXPECT_EQ(toGbk(c.utf8, &exact), c.gbk) << c.name;
        EXPECT_FALSE(exact) << c.name;
    }
}

}  // namespace
