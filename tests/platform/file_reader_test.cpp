/*
 * Tests readWholeFile, which fills a string with a file's bytes up to a byte limit and returns a
 * status whose message joins the failing step with the system's error text, and the hook that
 * makes a chosen step fail.
 */
#include "platform/file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using cw::FileStep;
using cw::readWholeFile;

TEST(ReadWholeFile, ReadsWhatTheFileHoldsOrSaysWhyNot) {
    cw::test::TempDir dir;
    struct Case {
        const char* name;
        std::string content;
        bool create;  // false: the file does not exist
        std::size_t limit;
        std::string error;  // "" when it reads
    };
    // The text case is built with an explicit length so its NUL byte stays in, and the limit cases
    // show that a file of exactly limit bytes reads while one more byte fails.
    const Case cases[] = {
        {"text", std::string("a=b\n\0c", 6), true, 100, ""},
        {"empty", "", true, 100, ""},
        {"at_the_limit", "12345", true, 5, ""},
        {"over_the_limit", "123456", true, 5, "read: File too large"},
        {"missing", "", false, 100, "open: No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto path = (dir / c.name).string();
        if (c.create) cw::test::writeFile(path, c.content);
        // Starting from stale text proves that every failure leaves the output empty, not
        // untouched.
        std::string out = "stale";
        const cw::FileStatus st = readWholeFile(path, out, c.limit);
        EXPECT_EQ(st.message(), c.error) << c.name;
        EXPECT_EQ(out, c.error.empty() ? c.content : "") << c.name;
    }
    std::string out;
    EXPECT_EQ(readWholeFile(dir.path().string(), out, 100).message(), "open: Is a directory");
}

TEST(ReadWholeFile, HonoursTheFaultHook) {
    cw::test::TempDir dir;
    cw::test::writeFile(dir / "f", "text");
    for (FileStep step : {FileStep::Open, FileStep::Read}) {
        // The hook gives EIO for the chosen step and 0 for the others; it is cleared before the
        // checks so a failing check cannot leave it set.
        cw::setFileFaultHookForTesting([step](FileStep s) { return s == step ? EIO : 0; });
        std::string out;
        const cw::FileStatus st = readWholeFile((dir / "f").string(), out, 100);
        cw::setFileFaultHookForTesting({});
        EXPECT_EQ(st.step(), step);
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
