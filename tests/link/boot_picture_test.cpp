// The boot picture text parser: groups, header and data placement, the length the header
// announces, lower-case digits and the size limit of the picture buffer.

#include "link/boot_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using cw::BootPicture;
using cw::ParseBootPictureText;
using Bytes = std::vector<std::uint8_t>;

// Writes each byte as an upper-case "0xHH," group, comma included and with no separators, which is
// the form the parser reads.
std::string groups(const Bytes& bytes) {
    std::string out;
    char g[8];
    for (std::uint8_t b : bytes) {
        std::snprintf(g, sizeof g, "0x%02X,", b);
        out += g;
    }
    return out;
}

// A header line announcing `length` data bytes, then the data lines.
std::string pictureText(std::size_t length, const std::vector<Bytes>& lines) {
    // The header line carries five groups, with the length little-endian in groups 3 and 4; for
    // example, 300 gives 0x2C then 0x01.
    std::string text = groups({0, 0, 0, static_cast<std::uint8_t>(length & 0xFF),
                               static_cast<std::uint8_t>(length >> 8)}) +
                       "\n";
    for (const Bytes& l : lines) text += groups(l) + "\n";
    return text;
}

// The 16-byte header the parser should send: the five header groups padded with zeros, with the
// length at bytes 3 and 4.
Bytes header(std::size_t length) {
    Bytes h(16, 0);
    h[3] = static_cast<std::uint8_t>(length & 0xFF);
    h[4] = static_cast<std::uint8_t>(length >> 8);
    return h;
}

// Concatenates expected byte runs, as in header(16) + k16.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ParseCase {
    const char* name;
    std::string text;
    Bytes expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class BootPictureParse : public testing::TestWithParam<ParseCase> {};

TEST_P(BootPictureParse, GivesTheBytesToSend) {
    // The parse must succeed and give exactly the header plus the data, nothing more.
    const BootPicture p = ParseBootPictureText(GetParam().text);
    ASSERT_EQ(p.status, BootPicture::Status::Ok);
    EXPECT_EQ(p.bytes, GetParam().expected);
}

const Bytes k16 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// An empty text, or a first line with no groups, still yields 16 zero bytes. Malformed groups such
// as 1x11, 0y22 or 0x33; add nothing and leave no gap, so the good ones land as 1, 2, 3. A last
// group without its comma is dropped, and the announced length zero-fills its place.
INSTANTIATE_TEST_SUITE_P(
    Texts, BootPictureParse,
    testing::Values(
        ParseCase{"EmptyFileSendsAZeroHeader", "", Bytes(16, 0)},
        ParseCase{"FirstLineWithoutGroups", "hello world\n", Bytes(16, 0)},
        ParseCase{"HeaderThenSixteenDataBytes", pictureText(16, {k16}), header(16) + k16},
        ParseCase{"DataSpreadOverLines",
                  pictureText(16, {{1, 2, 3}, {4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}),
                  header(16) + k16},
        ParseCase{"LowerCaseDigits", "0x00,0x00,0x00,0x02,0x00,\n0xab,0xcd,\n",
                  header(2) + Bytes{0xAB, 0xCD}},
        ParseCase{"UpperCaseX", "0X00,0X00,0X00,0X01,0X00,\n0XfF,\n", header(1) + Bytes{0xFF}},
        ParseCase{"BadGroupsGiveNothingAndDoNotShift",
                  "0x00,0x00,0x00,0x03,0x00,\n1x11,0x01,0y22,0x02,0x33;0x03,\n",
                  header(3) + Bytes{1, 2, 3}},
        ParseCase{"LastGroupWithoutCommaIsLost", "0x00,0x00,0x00,0x02,0x00,\n0x01,0x02\n",
                  header(2) + Bytes{1, 0}},
        ParseCase{"CrLfLinesKeepTheirBytes", "0x00,0x00,0x00,0x02,0x00,\r\n0x0A,0x0B,\r\n",
                  header(2) + Bytes{0x0A, 0x0B}},
        ParseCase{"LastLineWithoutLineFeed", "0x00,0x00,0x00,0x01,0x00,\n0x7E,",
                  header(1) + Bytes{0x7E}},
        ParseCase{"DataBeyondTheAnnouncedLengthStaysBehind", pictureText(2, {k16}),
                  header(2) + Bytes{1, 2}},
        ParseCase{"AnnouncedLengthBeyondTheDataIsZeroFilled", pictureText(4, {{9, 8}}),
                  header(4) + Bytes{9, 8, 0, 0}},
        // A first line longer than the header runs into the data, which the data lines then
        // write over from position 16.
        ParseCase{"LongFirstLineIsOverwrittenByData",
                  groups(header(2) + Bytes{0xEE, 0xEE, 0xEE}) + "\n" + groups({5}),
                  header(2) + Bytes{5, 0xEE}},
        // Characters outside the digits keep the old arithmetic: "G" counts 16, so "0xG1,"
        // is 16 * 16 + 1 = 0x101, kept modulo 256.
        ParseCase{"NonDigitsKeepTheirOldValue", "0x00,0x00,0x00,0x01,0x00,\n0xG1,\n",
                  header(1) + Bytes{0x01}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Letters A to F and a to f both give 10 to 15.
TEST(BootPictureDigit, AcceptsBothCasesOfHexLetters) {
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(cw::BootPictureDigit(c), c - '0');
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cw::BootPictureDigit(static_cast<char>('A' + i)), 10 + i);
        EXPECT_EQ(cw::BootPictureDigit(static_cast<char>('a' + i)), 10 + i);
    }
}

// The picture buffer holds 16 header bytes and 65,520 data bytes; anything more is refused.
struct SizeCase {
    const char* name;
    // Length written into the header groups.
    std::size_t announced;
    // Data bytes actually written, all 0x5A.
    std::size_t dataBytes;
    // Whether the parse should succeed.
    bool ok;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class BootPictureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(BootPictureSize, FitsOrIsRefused) {
    const SizeCase& c = GetParam();
    // The text is built from lines of 1000 groups plus a remainder line, so 65520 data bytes give
    // 65 full lines and one of 520.
    std::string text = pictureText(c.announced, {});
    const std::string line = groups(Bytes(1000, 0x5A)) + "\n";
    for (std::size_t n = 0; n < c.dataBytes / 1000; ++n) text += line;
    text += groups(Bytes(c.dataBytes % 1000, 0x5A)) + "\n";
    const BootPicture p = ParseBootPictureText(text);
    // A refused picture has status TooLarge and no bytes at all.
    if (!c.ok) {
        EXPECT_EQ(p.status, BootPicture::Status::TooLarge);
        EXPECT_TRUE(p.bytes.empty());
        return;
    }
    ASSERT_EQ(p.status, BootPicture::Status::Ok);
    // The result length follows the announced length, not the amount of data.
    ASSERT_EQ(p.bytes.size(), 16 + c.announced);
    // The last byte is data when the data reaches the announced length; otherwise it comes from
    // the zero fill.
    EXPECT_EQ(p.bytes.back(), c.announced <= c.dataBytes ? 0x5A : 0x00);
}

// 65520 data bytes fill the buffer exactly. One more is refused whether it is announced in the
// header, as in 65521 and 65535, or present as data while the header announces only 100.
INSTANTIATE_TEST_SUITE_P(Limits, BootPictureSize,
                         testing::Values(SizeCase{"FullBuffer", 65520, 65520, true},
                                         SizeCase{"HeaderOneTooMany", 65521, 100, false},
                                         SizeCase{"HeaderAtItsLargest", 65535, 0, false},
                                         SizeCase{"DataOneTooMany", 100, 65521, false}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return info.param.name;
                         });

TEST(BootPictureSize, FirstLineLongerThanTheBufferIsRefused) {
    // 65537 groups with no line feed, so the first line alone exceeds the buffer.
    const BootPicture p = ParseBootPictureText(groups(Bytes(65537, 0)));
    EXPECT_EQ(p.status, BootPicture::Status::TooLarge);
}

}  // namespace
