/*
 * Tests the process helpers: start runs a program with an argument list and an optional working
 * folder and reports ok, a pid or an errno value; wait gives the exit status, or nothing once its
 * limit passes; kill stops a program; and startDetached runs one that no caller waits for.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/patience.h"
#include "support/test_support.h"

namespace {

using namespace std::chrono_literals;
namespace process = cw::process;
using cw::test::kPatience;
using cw::test::readFile;
using cw::test::TempDir;

// The arguments reach the program one by one, untouched by any shell rules, and the
// program runs in the folder it was given.
TEST(Process, PassesArgumentsLiterallyAndSetsTheWorkingFolder) {
    TempDir dir;
    // The "sh" after the script fills $0, so "$@" starts at "two words"; each later argument is
    // something a shell would split, expand or run, and the bracketed lines show that it arrived
    // whole.
    auto r =
        process::start("/bin/sh",
                       {"-c", "pwd > out.txt; for a in \"$@\"; do echo \"[$a]\" >> out.txt; done",
                        "sh", "two words", "$(touch hacked)", "*", "; rm -rf x"},
                       dir.path().string());
    ASSERT_TRUE(r.ok()) << r.error;
    auto st = process::wait(r.pid, kPatience);
    ASSERT_TRUE(st.has_value());
    EXPECT_TRUE(st->success());
    EXPECT_EQ(readFile(dir / "out.txt"),
              dir.path().string() + "\n[two words]\n[$(touch hacked)]\n[*]\n[; rm -rf x]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
}

TEST(Process, ReportsAMissingProgramOrFolder) {
    TempDir dir;
    auto missing = process::start((dir / "no-such-program").string(), {});
    EXPECT_FALSE(missing.ok());
    // A missing program gives exactly ENOENT, while a missing folder only needs to give some
    // error.
    EXPECT_EQ(missing.error, ENOENT);
    auto badDir = process::start("/bin/true", {}, (dir / "no-such-folder").string());
    EXPECT_FALSE(badDir.ok());
    EXPECT_NE(badDir.error, 0);
}

TEST(Process, WaitGivesTheExitCodeOrTimesOut) {
    auto r = process::start("/bin/sh", {"-c", "exit 3"});
    ASSERT_TRUE(r.ok());
    auto st = process::wait(r.pid, kPatience);
    ASSERT_TRUE(st.has_value());
    EXPECT_TRUE(st->exited);
    EXPECT_EQ(st->code, 3);
    EXPECT_FALSE(st->success());

    // A program that runs 300 times as long as the wait.
    auto slow = process::start("/bin/sleep", {"10"});
    ASSERT_TRUE(slow.ok());
    // Nothing is returned while the program outlives the limit.
    EXPECT_FALSE(process::wait(slow.pid, 30ms).has_value());
    process::kill(slow.pid);
    EXPECT_FALSE(process::wait(slow.pid, 10ms).has_value());  // already reaped
}

TEST(Process, DetachedProgramsAreReapedInTheBackground) {
    auto r = process::startDetached("/bin/true", {});
    ASSERT_TRUE(r.ok());
    // A zombie keeps its /proc entry; once reaped the entry goes.
    const auto entry = "/proc/" + std::to_string(r.pid);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool reaped = false;
    // The assignment inside the condition records the result of the last check, so a loop that the
    // deadline stops still reports correctly.
    while (!(reaped = !std::filesystem::exists(entry)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_TRUE(reaped);
}

}  // namespace
