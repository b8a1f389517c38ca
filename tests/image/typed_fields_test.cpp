// The field descriptors beyond plain numbers: texts, frequencies, digit codes, arrays, rows and
// numbers of a width known at run time. Each stores through its coding, reads back what it
// stored, names exactly its own bytes and leaves every byte beside them as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/encodings.h"
#include "support/test_support.h"

namespace {

using namespace cw;
using Bytes = std::vector<std::uint8_t>;

// Fill for every byte a case must leave alone.
constexpr std::uint8_t kUntouched = 0x5A;
// Room for every descriptor below; the furthest one, kCount, ends at byte 42.
constexpr std::size_t kRecordSize = 48;

// One descriptor case: its place, a store and a load through the descriptor, and what both should
// give.
struct Case {
    const char* name;
    ByteField place;  // the bytes the descriptor names
    std::function<void(std::uint8_t*)> store;
    std::function<std::string(const std::uint8_t*)> load;
    std::string want;  // what load gives after store
    Bytes bytes;       // what store leaves in the named bytes
};

// Lets gtest print a case by its name instead of dumping its std::function members.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string number(std::uint32_t v) {
    return std::to_string(v);
}

// Offsets are relative to the record. kFiveTone (bytes 2 to 6) and kName (bytes 3 to 8) overlap,
// which works because every case starts from its own filled record.
constexpr Field<GbkText<6>> kName{3};
constexpr Field<FreqBcd> kRx{10};
constexpr Field<FreqBcdDigits> kOffset{14};
constexpr Field<DtmfCode> kDtmf{18};
constexpr Field<FiveToneCode<5>> kFiveTone{2};
// Four little-endian words from offset 20, with element 3 at 20 + 2 * 3 = 26.
constexpr Array<U16le, 4> kWords{20};
// Three 3-byte numbers from offset 5, with element 2 at 5 + 3 * 2 = 11.
constexpr Array<U24le, 3> kIds{5};
// Three 4-byte texts from offset 30, 12 bytes in all.
constexpr Array<GbkText<4>, 3> kTexts{30};
// Rows step by 3 bytes from offset 9: row 3 starts at 9 + 3 * 3 = 18, and the block is 12 bytes,
// so indices 0 to 3 exist.
constexpr Rows<3, 4> kRows{9};
// Row-relative, so the type of row 3 sits at 18 + 1 = 19.
constexpr Field<U8> kRowType{1};
// A width given at run time: three bytes from offset 40.
constexpr UintField kCount{40, 3};

const Case kCases[] = {
    {"GBK text cut before a split double-byte character",
     kName,
     [](std::uint8_t* r) { set(r, kName, "ABCDE\xB0\xA1"); },
     [](const std::uint8_t* r) { return get(r, kName); },
     "ABCDE",
     {'A', 'B', 'C', 'D', 'E', 0}},
    {"GBK text as a view",
     kName,
     [](std::uint8_t* r) { set(r, kName, "Zone"); },
     [](const std::uint8_t* r) { return std::string(view(r, kName)); },
     "Zone",
     {'Z', 'o', 'n', 'e', 0, 0}},
    {"frequency, lowest digit pair first",
     kRx,
     [](std::uint8_t* r) { set(r, kRx, "438.5"); },
     [](const std::uint8_t* r) { return get(r, kRx); },
     "438.50000",
     {0x00, 0x00, 0x85, 0x43}},
    {"frequency cleared reads empty",
     kRx,
     [](std::uint8_t* r) { set(r, kRx, ""); },
     [](const std::uint8_t* r) { return get(r, kRx); },
     "",
     {0xFF, 0xFF, 0xFF, 0xFF}},
    {"offset frequency shows its digits even when unset",
     kOffset,
     [](std::uint8_t* r) { set(r, kOffset, ""); },
     [](const std::uint8_t* r) { return get(r, kOffset); },
     "fff.fffff",
     {0xFF, 0xFF, 0xFF, 0xFF}},
    {"DTMF code, one digit a byte, FF after", kDtmf, [](std::uint8_t* r) { set(r, kDtmf, "1a*"); },
     [](const std::uint8_t* r) { return get(r, kDtmf); }, "1A",
     Bytes{0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
           0xFF}},
    {"5-tone code keeps width - 1 symbols",
     kFiveTone,
     [](std::uint8_t* r) { set(r, kFiveTone, "123456"); },
     [](const std::uint8_t* r) { return get(r, kFiveTone); },
     "1234",
     {'1', '2', '3', '4', 0}},
    {"word array element 2",
     kWords[2],
     [](std::uint8_t* r) { set(r, kWords[2], 0xBEEF); },
     [](const std::uint8_t* r) { return number(get(r, kWords[2])); },
     number(0xBEEF),
     {0xEF, 0xBE}},
    {"24-bit array element 1 drops the top byte",
     kIds[1],
     [](std::uint8_t* r) { set(r, kIds[1], 0x12345678u); },
     [](const std::uint8_t* r) { return number(get(r, kIds[1])); },
     number(0x345678),
     {0x78, 0x56, 0x34}},
    {"text array element 2",
     kTexts[2],
     [](std::uint8_t* r) { set(r, kTexts[2], "Hello"); },
     [](const std::uint8_t* r) { return get(r, kTexts[2]); },
     "Hell",
     {'H', 'e', 'l', 'l'}},
    {"field of row 3",
     ByteField{kRows[3] + kRowType.offset, 1},
     [](std::uint8_t* r) { set(r + kRows[3], kRowType, 7); },
     [](const std::uint8_t* r) { return number(get(r + kRows[3], kRowType)); },
     "7",
     {7}},
    {"number of a run-time width",
     ByteField{kCount.offset, kCount.width},
     [](std::uint8_t* r) { set(r, kCount, 0x01020304u); },
     [](const std::uint8_t* r) { return number(get(r, kCount)); },
     number(0x020304),
     {0x04, 0x03, 0x02}},
    {"word field as a run-time number",
     kWords[0],
     [](std::uint8_t* r) { set(r, UintField(kWords[0]), 0x1234u); },
     [](const std::uint8_t* r) { return number(get(r, kWords[0])); },
     number(0x1234),
     {0x34, 0x12}},
};

class TypedField : public ::testing::TestWithParam<Case> {};

// Checks in order that the expected bytes match the descriptor's width, the load gives the wanted
// text, the named bytes are exactly as expected, and every other byte of the 48 still holds 0x5A.
TEST_P(TypedField, StoresReadsAndKeepsItsNeighbours) {
    const Case& c = GetParam();
    ASSERT_EQ(c.bytes.size(), c.place.width) << "the descriptor's width";
    Bytes record(kRecordSize, kUntouched);
    c.store(record.data());
    EXPECT_EQ(c.load(record.data()), c.want);
    const auto first = record.begin() + c.place.offset;
    EXPECT_EQ(Bytes(first, first + c.place.width), c.bytes);
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i >= c.place.offset && i < c.place.offset + c.place.width) continue;
        EXPECT_EQ(record[i], kUntouched) << "byte " << i;
    }
}

// Each instance is named from its description through test::caseName.
INSTANTIATE_TEST_SUITE_P(Descriptors, TypedField, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return test::caseName(i.param.name);
                         });

// The places and widths a descriptor hands to code that walks bytes.
TEST(TypedFieldPlaces, ArraysAndRowsStepByTheirElement) {
    // Checked at compile time, so widths and offsets are constant expressions. An array's width is
    // element width times count: 2 * 4 = 8 for kWords and 3 * 3 = 9 for kIds.
    static_assert(kWords.width == 8 && kWords[3].offset == 26);
    static_assert(kIds.width == 9 && kIds[2].offset == 11);
    static_assert(kTexts.width == 12 && kTexts[1].offset == 34 && kTexts[1].width == 4);
    static_assert(kRows.width == 12 && kRows[0] == 9 && kRows[3] == 18);
    static_assert(static_cast<ByteField>(kName).width == 6);
    static_assert(static_cast<UintField>(kIds[0]).width == 3);
    EXPECT_EQ(static_cast<ByteField>(kWords).offset, 20u);
}

// A store its coding refuses leaves the field as it was and says so.
TEST(TypedFieldPlaces, RefusedTextsStoreNothing) {
    // The valid stores come first, so the refused ones have non-fill values to leave in place.
    Bytes record(kRecordSize, kUntouched);
    ASSERT_TRUE(set(record.data(), kRx, "145.5"));
    ASSERT_TRUE(set(record.data(), kFiveTone, "12"));
    const Bytes before = record;
    // Each refused store returns false, and the whole record, not just the field, compares equal
    // to the copy.
    EXPECT_FALSE(set(record.data(), kRx, "1450"));         // four integer digits
    EXPECT_FALSE(set(record.data(), kFiveTone, "1(A2)"));  // a group without its predecessor
    EXPECT_EQ(record, before);
    EXPECT_EQ(get(record.data(), kRx), "145.50000");
}

// A one-byte field's value in place: a repair that rewrites it touches that byte only.
TEST(TypedFieldPlaces, OneByteFieldInPlace) {
    Bytes record(kRecordSize, kUntouched);
    // ref gives a reference to the type byte of row 1, at 12 + 1 = 13. The count shows the write
    // changed that byte and no other.
    std::uint8_t& type = ref(record.data() + kRows[1], kRowType);
    type = 3;
    EXPECT_EQ(get(record.data() + kRows[1], kRowType), 3);
    EXPECT_EQ(record[kRows[1] + 1], 3);
    EXPECT_EQ(std::count(record.begin(), record.end(), kUntouched),
              static_cast<long>(kRecordSize - 1));
}

}  // namespace
