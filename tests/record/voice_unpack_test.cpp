#include "record/voice_unpack.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;

// The expected "temp.bin" for some voice bytes, spelled out bit by bit.
std::string bitsOf(const std::string& voice) {
    std::string out;
    for (unsigned char c : voice)
        for (int bit = 7; bit >= 0; --bit) out.push_back((c >> bit) & 1 ? '\1' : '\0');
    return out;
}

std::string someVoice(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 151 + 7) & 0xFF);
    return s;
}

struct UnpackCase {
    const char* name;
    std::string dataFile;  // the whole data file
    std::int64_t position;
    std::int64_t length;
    std::string expected;  // "temp.bin"
    std::vector<std::size_t> pieces;
};

void PrintTo(const UnpackCase& c, std::ostream* os) {
    *os << c.name;
}

class VoiceUnpackTable : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(VoiceUnpackTable, WritesEightBytesPerVoiceByte) {
    const UnpackCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "Data.dat", c.dataFile);
    writeFile(dir / "temp.bin", std::string(100000, 'x'));  // a longer file of the last call
    std::vector<std::size_t> pieces;
    const cw::FileStatus st = cw::writeVoiceBits((dir / "Data.dat").string(), c.position, c.length,
                                                 (dir / "temp.bin").string(),
                                                 [&](std::size_t n) { pieces.push_back(n); });
    ASSERT_TRUE(st.ok()) << st.message();
    const std::string bin = readFile(dir / "temp.bin");
    EXPECT_EQ(bin.size(), c.expected.size());
    EXPECT_TRUE(bin == c.expected);
    EXPECT_EQ(pieces, c.pieces);
}

const std::string kBig = someVoice(5000);

INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceUnpackTable,
    ::testing::Values(
        UnpackCase{"OneByteA5", "\x11\xA5\x22", 1, 1, std::string("\1\0\1\0\0\1\0\1", 8), {1}},
        UnpackCase{"NoVoiceBytes", "\xFF\xFF", 0, 0, "", {}},
        UnpackCase{"TwoPieces", kBig, 100, 4097, bitsOf(kBig.substr(100, 4097)), {4096, 1}},
        UnpackCase{"ExactlyOnePiece", kBig, 0, 4096, bitsOf(kBig.substr(0, 4096)), {4096}},
        // Keep: what the data file does not hold reads as 0 (for a length the file could
        // hold).
        UnpackCase{"RunsPastTheEnd",
                   std::string("\0\0\xFF\x11", 4),
                   2,
                   4,
                   bitsOf(std::string("\xFF\x11\0\0", 4)),
                   {4}},
        UnpackCase{"StartsPastTheEnd", "\xFF\xEE", 10, 2, std::string(16, '\0'), {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceUnpack, FailsWithoutDataFileOrWithARangeTheFileCannotHold) {
    TempDir dir;
    const std::string bin = (dir / "temp.bin").string();
    EXPECT_EQ(cw::writeVoiceBits((dir / "missing.dat").string(), 0, 10, bin).step(),
              cw::FileStep::Open);
    writeFile(dir / "Data.dat", "abc");
    EXPECT_FALSE(cw::writeVoiceBits((dir / "Data.dat").string(), 0, -1, bin).ok());
    EXPECT_FALSE(cw::writeVoiceBits((dir / "Data.dat").string(), -5, 1, bin).ok());
    // A length larger than the whole data file belongs to no call of it: nothing is written
    // (unpacked, 10^10 bytes would fill the disk).
    for (std::int64_t length : {std::int64_t{4}, std::int64_t{10'000'000'000}}) {
        cw::VoiceFault fault = cw::VoiceFault::None;
        EXPECT_FALSE(
            cw::writeVoiceBits((dir / "Data.dat").string(), 0, length, bin, {}, &fault).ok());
        EXPECT_EQ(fault, cw::VoiceFault::LengthBeyondDataFile);
        EXPECT_FALSE(std::filesystem::exists(bin));
    }
    // "temp.bin" cannot be made: a folder of that name is in the way.
    std::filesystem::create_directory(dir / "blocked");
    const cw::FileStatus st =
        cw::writeVoiceBits((dir / "Data.dat").string(), 0, 1, (dir / "blocked").string());
    EXPECT_EQ(st.step(), cw::FileStep::Open);
}

}  // namespace
