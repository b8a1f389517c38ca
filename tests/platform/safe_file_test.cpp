/*
 * Tests the replace and read helpers of safe_file.h. Each replacement must leave either all of the
 * new bytes or the untouched old file, with no temporary file beside it. The readers fill a
 * caller's buffer up to its size and report how many bytes they gave. A FaultGuard installs a hook
 * that makes one chosen FileStep fail with a given errno, so every failure path can be reached
 * without a broken disk. A second hook runs once the large read has measured the file, which lets
 * a test shrink the file in mid-read.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/page_memory.h"
#include "support/file_step_names.h"
#include "support/test_support.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Views the string's bytes in place, so the span is valid only while `s` lives; each call site
// passes it straight into the call.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Files in the folder other than `keep`: a failed replacement must not leave a temp file.
std::vector<std::string> strayFiles(const fs::path& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
}

// Clears the hook in the destructor, so a failed ASSERT that leaves a test early does not pass
// faults on to the tests after it.
class FaultGuard {
  public:
    explicit FaultGuard(FileFaultHook hook) { setFileFaultHookForTesting(std::move(hook)); }
    ~FaultGuard() { setFileFaultHookForTesting({}); }
};

TEST(SafeFile, ReplaceCreatesAndOverwrites) {
    test::TempDir dir;
    const auto path = (dir / "a.bin").string();
    ASSERT_TRUE(replaceFile(path, bytesOf("first version")));
    EXPECT_EQ(test::readFile(path), "first version");
    // The second contents are shorter than the first; reading back exactly "2nd" shows that no
    // tail of the old, longer file survives.
    ASSERT_TRUE(replaceFile(path, bytesOf("2nd")));
    EXPECT_EQ(test::readFile(path), "2nd");
    EXPECT_TRUE(strayFiles(dir.path(), "a.bin").empty());
}

TEST(SafeFile, ReplaceWithPiecesWritesThemInOrderUntilAnEmptyOne) {
    test::TempDir dir;
    const auto path = (dir / "p.csv").string();
    test::writeFile(path, "old");
    const std::vector<std::string> pieces = {"header\r\n", "1,a,\r\n", "2,b,\r\n", "", "never"};
    std::size_t asked = 0;
    // The callback is called until it returns an empty span. Three pieces plus the empty fourth
    // make asked 4, so "never" is not fetched.
    ASSERT_TRUE(replaceFileWith(path, [&] { return bytesOf(pieces[asked++]); }));
    EXPECT_EQ(asked, 4u);
    EXPECT_EQ(test::readFile(path), "header\r\n1,a,\r\n2,b,\r\n");
    EXPECT_TRUE(strayFiles(dir.path(), "p.csv").empty());
}

TEST(SafeFile, ReplaceKeepsPermissionsAndFollowsLinks) {
    test::TempDir dir;
    const auto real = dir / "real.bin";
    test::writeFile(real, "old");
    ::chmod(real.c_str(), 0640);
    // Replacing through the link must write the link's target and keep the link a link, not put a
    // plain file in its place.
    fs::create_symlink(real, dir / "link.bin");
    ASSERT_TRUE(replaceFile((dir / "link.bin").string(), bytesOf("new")));
    EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
    EXPECT_EQ(test::readFile(real), "new");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The new file keeps the old file's 0640 mode.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

class SafeFileFault : public ::testing::TestWithParam<test::FaultStep> {};

TEST_P(SafeFileFault, FailedStepLeavesOldFileAndNoTemp) {
    test::TempDir dir;
    const auto path = (dir / "keep.dat").string();
    test::writeFile(path, "the old contents");
    const FileStep failing = GetParam();
    // The hook returns an errno to fail its step, or 0 to let the step run; ENOSPC is used so that
    // the message text can be checked below.
    FaultGuard guard([failing](FileStep s) { return s == failing ? ENOSPC : 0; });

    const FileStatus st = replaceFile(path, bytesOf("new contents that must not land"));
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.step(), failing);
    EXPECT_EQ(st.error(), ENOSPC);
    EXPECT_NE(st.message().find("No space"), std::string::npos) << st.message();
    EXPECT_EQ(test::readFile(path), "the old contents");
    EXPECT_TRUE(strayFiles(dir.path(), "keep.dat").empty());
}

// One instance for each of the four steps, so a fault at any of them must give the same outcome.
INSTANTIATE_TEST_SUITE_P(EachStep, SafeFileFault,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Sync,
                                           FileStep::Rename),
                         test::faultStepName);

TEST(SafeFile, ReplaceIntoMissingFolderFails) {
    test::TempDir dir;
    // The parent folder is missing, so the real failure shows at the Open step without any hook.
    const FileStatus st = replaceFile((dir / "nope" / "x.dat").string(), bytesOf("x"));
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.step(), FileStep::Open);
}

TEST(SafeFile, ReadIntoTakesWhatFits) {
    test::TempDir dir;
    test::writeFile(dir / "f", "0123456789");
    std::vector<std::uint8_t> small(4, 0xEE), large(16, 0xEE);
    // n starts at 99, so a call that left it unset would show.
    std::size_t n = 99;
    ASSERT_TRUE(readFileInto((dir / "f").string(), small, n));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(small.begin(), small.end()), "0123");
    // The 0xEE fill shows that the bytes past the file's 10 are left as they were.
    ASSERT_TRUE(readFileInto((dir / "f").string(), large, n));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(large[9], '9');
    EXPECT_EQ(large[10], 0xEE);  // beyond the file: untouched
}

// Clears the hook when the test ends, whatever the way.
class MeasuredHookGuard {
  public:
    explicit MeasuredHookGuard(std::function<void()> hook) {
        setLargeReadMeasuredHookForTesting(std::move(hook));
    }
    ~MeasuredHookGuard() { setLargeReadMeasuredHookForTesting({}); }
};

// The large read gives the bytes a plain read gives, for files that end inside, on and just
// past the edges of its 2 MB pieces, shorter and longer than the buffer; zeros stay beyond.
// A file cut after it was measured gives its bytes up to the cut and zeros after it, also
// where the pieces past the cut had bytes in them before.
TEST(SafeFile, LargeReadGivesWhatAPlainReadGives) {
    test::TempDir dir;
    // Five pieces plus 300 bytes, so the buffer ends inside a piece rather than on its edge.
    const std::size_t bufferSize = 5 * kHugePageBytes + 300;
    std::string bytes(bufferSize + 5000, '\0');
    // The added i / 4096 makes the same offset in different 4096-byte blocks hold different bytes,
    // so a piece read from the wrong place cannot match by chance.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + i / 4096);
    struct Case {
        std::size_t length;                // the file when it is measured
        std::optional<std::size_t> cutTo;  // the file's length once it is measured
        std::uint8_t start;                // what the buffer holds before the read
    };
    // Lengths 0 and 1, one below, on and one above a piece edge, inside the fifth piece, the
    // buffer exactly, and 5000 past it. The last case is cut to 2 pieces + 100 after measuring,
    // into a buffer prefilled with 0xA5 that must end up zero past the cut.
    const Case cases[] = {
        {0, {}, 0},
        {1, {}, 0},
        {kHugePageBytes - 1, {}, 0},
        {kHugePageBytes, {}, 0},
        {kHugePageBytes + 1, {}, 0},
        {4 * kHugePageBytes + 7, {}, 0},
        {bufferSize, {}, 0},
        {bufferSize + 5000, {}, 0},
        {bufferSize + 5000, 2 * kHugePageBytes + 100, 0xA5},
    };
    const auto path = (dir / "f").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, cut to " +
                     (c.cutTo ? std::to_string(*c.cutTo) : "none"));
        test::writeFile(path, bytes.substr(0, c.length));
        MeasuredHookGuard cut([&] {
            if (c.cutTo) {
                EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(*c.cutTo)), 0);
            }
        });
        std::vector<std::uint8_t> large(bufferSize, c.start), plain(bufferSize, 0);
        std::size_t n = 99, plainN = 0;
        ASSERT_TRUE(readLargeFileInto(path, large, n));
        ASSERT_TRUE(readFileInto(path, plain, plainN));
        // Example: in the cut case n is 2 * kHugePageBytes + 100. When the file is longer than the
        // buffer and not cut, n is bufferSize.
        EXPECT_EQ(n, std::min(c.cutTo.value_or(c.length), bufferSize));
        EXPECT_EQ(n, plainN);
        // `plain` starts zeroed, so this equality also demands zeros past n in `large`, even where
        // it started at 0xA5.
        EXPECT_TRUE(large == plain);
    }
}

TEST(SafeFile, ReadFailures) {
    test::TempDir dir;
    std::vector<std::uint8_t> buf(8);
    std::size_t n = 0;
    EXPECT_EQ(readFileInto((dir / "missing").string(), buf, n).step(), FileStep::Open);
    EXPECT_EQ(readFileInto(dir.path().string(), buf, n).step(), FileStep::Open);  // a folder
    test::writeFile(dir / "f", "abc");
    EXPECT_EQ(readLargeFileInto((dir / "missing").string(), buf, n).step(), FileStep::Open);
    EXPECT_EQ(readLargeFileInto(dir.path().string(), buf, n).step(), FileStep::Open);
    // Each file opens, so both readers must report the Read step.
    FaultGuard guard([](FileStep s) { return s == FileStep::Read ? EIO : 0; });
    EXPECT_EQ(readFileInto((dir / "f").string(), buf, n).step(), FileStep::Read);
    EXPECT_EQ(readLargeFileInto((dir / "f").string(), buf, n).step(), FileStep::Read);
}

}  // namespace
}  // namespace cw
