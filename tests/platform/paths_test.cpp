/*
 * Checks that programDir is the folder of /proc/self/exe, that a test override replaces it with
 * its trailing slash dropped, and that an empty override restores it.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Paths, ProgramDirIsTheExecutablesFolderUnlessOverridden) {
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(cw::programDir(), exe.parent_path().string());
    cw::setProgramDirForTesting("/tmp/some/where/");
    EXPECT_EQ(cw::programDir(), "/tmp/some/where");
    cw::setProgramDirForTesting("");
    EXPECT_EQ(cw::programDir(), exe.parent_path().string());
}

}  // namespace
