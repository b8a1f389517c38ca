#include "platform/gbk_text.h"

#include <gtest/gtest.h>

namespace {

using cw::gbk::equalsNoCase;
using cw::gbk::wholeCharPrefix;

TEST(GbkText, WholeCharPrefixNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string_view text;
        std::size_t max;
        std::size_t want;
    };
    const Case cases[] = {
        {"abc", 5, 3},       {"abc", 2, 2},
        {"a\xC4\xE3", 2, 1},  // the double-byte character does not fit whole
        {"a\xC4\xE3", 3, 3}, {"\xC4\xE3\xBA\xC3", 3, 2},
        {"ab\xC4", 3, 3},  // a broken lead byte at the end is one byte
        {"", 4, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeCharPrefix(c.text, c.max), c.want) << c.text;
}

TEST(GbkText, CaseFoldingTouchesAsciiLettersOnly) {
    EXPECT_TRUE(equalsNoCase("String", "STRING"));
    EXPECT_FALSE(equalsNoCase("String", "Strin"));
    // 0x81 0x61 and 0x81 0x41: trail bytes that look like 'a' and 'A' are not folded.
    EXPECT_FALSE(
        equalsNoCase("\x81"
                     "a",
                     "\x81"
                     "A"));
    EXPECT_TRUE(
        equalsNoCase("\x81"
                     "a"
                     "x",
                     "\x81"
                     "a"
                     "X"));
}

}  // namespace
