#include "image/config_image.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "image/dmr_doc.h"
#include "support/page_map_cases.h"

namespace {

using namespace cw;

static_assert(!std::is_copy_constructible_v<ConfigImage>);
static_assert(!std::is_copy_assignable_v<ConfigImage>);
static_assert(std::is_nothrow_move_constructible_v<ConfigImage>);
static_assert(!std::is_copy_constructible_v<CDMRDoc>);

TEST(ConfigImage, StartsZeroAndMovesWithoutCopying) {
    ConfigImage a;
    ASSERT_TRUE(a.valid());
    EXPECT_EQ(a.size(), 46'780'416u);
    EXPECT_EQ(*a.at(0), 0);
    EXPECT_EQ(*a.at(IMAGE_SIZE - 1), 0);
    *a.at(0x1234) = 7;

    const std::uint8_t* bytes = a.data();
    ConfigImage b = std::move(a);
    EXPECT_EQ(b.data(), bytes);  // the same buffer: nothing was copied
    EXPECT_FALSE(a.valid());     // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(*b.at(0x1234), 7);
}

TEST(ConfigImage, CloneIsEqualAndIndependent) {
    ConfigImage a;
    *a.at(IMAGE_SIZE - 1) = 0x55;
    ConfigImage c = a.clone();
    EXPECT_NE(c.data(), a.data());
    EXPECT_TRUE(c == a);
    *c.at(5) = 1;
    EXPECT_FALSE(c == a);
    EXPECT_EQ(*a.at(5), 0);
}

// The checksum runs over every page map of the cases: with the kernel's it skips the pages
// never written; with the others it must read every block.
class ConfigImageChecksum : public test::OverPageMaps {};

// The unsaved-changes question rests on this: a one-byte change anywhere, at the edges of the
// checksum's blocks and lanes too, changes the checksum; the same bytes give the same one,
// whether their pages were ever written (a clone writes them all) or not.
TEST_P(ConfigImageChecksum, SeesEveryOneByteChange) {
    ConfigImage a;
    for (std::uint32_t i = 0; i < 0x40000; i += 4099) *a.at(i) = static_cast<std::uint8_t>(i);
    *a.at(IMAGE_SIZE / 2) = 1;
    const std::uint64_t before = a.checksum();
    EXPECT_EQ(a.clone().checksum(), before);
    for (std::uint32_t at :
         {0u, 7u, 8u, 255u, 256u, 4095u, 4096u, kLocalContactAreaAt, IMAGE_SIZE / 2 + 8,
          (6u << 20) - 1, 6u << 20, IMAGE_SIZE - 4096, IMAGE_SIZE - 1}) {
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            *a.at(at) ^= flip;
            EXPECT_NE(a.checksum(), before) << at << " " << int(flip);
            EXPECT_EQ(a.clone().checksum(), a.checksum()) << at;
            *a.at(at) ^= flip;
        }
    }
    EXPECT_EQ(a.checksum(), before);
    // Two changes in one lane, and the same bytes in two blocks swapped.
    *a.at(8) ^= 1;
    *a.at(8 + 256) ^= 1;
    EXPECT_NE(a.checksum(), before);
    *a.at(8) ^= 1;
    *a.at(8 + 256) ^= 1;
    std::swap(*a.at(IMAGE_SIZE / 2), *a.at(IMAGE_SIZE / 2 + kBlockSize));
    EXPECT_NE(a.checksum(), before);
}

INSTANTIATE_TEST_SUITE_P(PageMaps, ConfigImageChecksum, ::testing::ValuesIn(test::kPageMapCases),
                         test::pageMapCaseName);

TEST(ConfigImage, BlocksAreSpansAtTheirOffsets) {
    ConfigImage a;
    auto blk = a.block(0x37);
    EXPECT_EQ(blk.data(), a.at(0x37000));
    blk[kBlockSize - 1] = 0xAB;
    EXPECT_EQ(*a.at(blockTagAddress(0x37)), 0xAB);
    EXPECT_EQ(a.block(kBlockCount - 1).data() + kBlockSize, a.data() + IMAGE_SIZE);
}

TEST(Document, StartsWithTheCreationBandLimits) {
    CDMRDoc doc;
    EXPECT_EQ(doc.bandLimits().uhfLow, 40'000'000);
    EXPECT_EQ(doc.bandLimits().uhfHigh, 48'000'000);
    EXPECT_EQ(doc.bandLimits().vhfLow, 13'600'000);
    EXPECT_EQ(doc.bandLimits().vhfHigh, 17'400'000);
    EXPECT_EQ(*doc.at(0x3000), 0);
}

TEST(Document, CalibrationValuesAreReadFromTheCalibrationBlock) {
    CDMRDoc doc;
    doc.at(kCalibrationAt + 0x10)[0] = 0x00;
    doc.at(kCalibrationAt + 0x10)[1] = 0x40;
    EXPECT_EQ(doc.FormatCalibTenths(0x10), "400.0");
    EXPECT_TRUE(doc.SetCalibMHzText("45.5", 0x20));
    EXPECT_EQ(doc.FormatCalibMHz(0x20), "45.50");
    EXPECT_EQ(doc.GetCalibFreqText(0x20), "45.50000");
}

}  // namespace
