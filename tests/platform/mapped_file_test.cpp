/*
 * Tests MappedFile, which gives a file's bytes as a view, through opening, closing, reopening and
 * moving.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using cw::MappedFile;

TEST(MappedFile, MapsWhatTheFileHolds) {
    cw::test::TempDir dir;
    struct Case {
        const char* name;
        std::string content;
        bool create;  // false: the file does not exist
        bool open;
    };
    // An empty file still opens, with an empty view; only the missing file fails.
    const Case cases[] = {
        {"text", std::string("a=b\n\0c", 6), true, true},
        {"empty", "", true, true},
        {"missing", "", false, false},
    };
    for (const auto& c : cases) {
        auto path = (dir / c.name).string();
        if (c.create) cw::test::writeFile(path, c.content);
        MappedFile f;
        EXPECT_EQ(f.open(path), c.open) << c.name;
        EXPECT_EQ(f.isOpen(), c.open) << c.name;
        if (c.open) {
            EXPECT_EQ(f.view(), c.content) << c.name;
        }
        // After close the object reports closed and size 0, whether or not open had succeeded.
        f.close();
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(f.size(), 0u);
    }
}

TEST(MappedFile, AFolderDoesNotOpenAndReopeningReplacesTheView) {
    cw::test::TempDir dir;
    MappedFile f;
    EXPECT_FALSE(f.open(dir.path().string()));
    cw::test::writeFile(dir / "a", "first");
    cw::test::writeFile(dir / "b", "second");
    ASSERT_TRUE(f.open((dir / "a").string()));
    // Opening again on an open object succeeds and replaces the first file's view.
    ASSERT_TRUE(f.open((dir / "b").string()));
    EXPECT_EQ(f.view(), "second");
    MappedFile moved = std::move(f);
    // The move leaves the source closed and hands the view to the target.
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(moved.view(), "second");
}

}  // namespace
