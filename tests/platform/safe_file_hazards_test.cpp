// Replacements against what a user's disk holds besides writable plain files: read-only
// targets and the leftovers of killed saves. Cases that need an unprivileged user, or a save
// stopped half way, run in child processes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/safe_file.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class FaultGuard {
  public:
    explicit FaultGuard(FileFaultHook hook) { setFileFaultHookForTesting(std::move(hook)); }
    ~FaultGuard() { setFileFaultHookForTesting({}); }
};

// --- read-only target ------------------------------------------------------------------------

TEST(SafeFileHazards, ReadOnlyTargetIsRefusedWithTheErrorOfADirectWrite) {
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // the folder itself allows a new file and a rename
    const auto path = dir / "radio.dat";
    test::writeFile(path, "old contents");
    ::chmod(path.c_str(), 0444);
    const test::ChildEnd end = test::runInChild([&] {
        if (!test::becomeUnprivileged()) return 2;
        const FileStatus st = replaceFile(path.string(), bytesOf("new contents"));
        if (st.ok()) return 3;
        if (st.step() != FileStep::Open || st.error() != EACCES) return 4;
        return 0;
    });
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (2 no unprivileged user, 3 replaced, 4 other error)";
    EXPECT_EQ(test::readFile(path), "old contents");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"radio.dat"});
}

// --- leftovers of killed saves ---------------------------------------------------------------

// Starts a save of `path` in a child and stops it before the rename: the child either dies
// there (as if killed) or waits until it is killed, holding its temporary file.
pid_t interruptedSave(const fs::path& path, bool stayAlive, int readyFd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    FaultGuard hook([&](FileStep s) {
        if (s == FileStep::Sync) {
            if (stayAlive) {
                [[maybe_unused]] auto n = ::write(readyFd, "x", 1);
                for (;;) ::pause();
            }
            ::_exit(0);
        }
        return 0;
    });
    replaceFile(path.string(), bytesOf("interrupted"));
    ::_exit(1);
}

TEST(SafeFileHazards, NextSaveRemovesLeftoversOfGoneWritersOnly) {
    test::TempDir dir;
    const auto target = dir / "radio.dat";
    const auto other = dir / "other.dat";
    test::writeFile(target, "v1");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // A save still writing (its process waits before the rename until it is killed), then two
    // saves killed before their rename, one of them of another file.
    const pid_t alive = interruptedSave(target, true, ready[1]);
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{alive};
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const pid_t dead = interruptedSave(target, false, ready[1]);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const pid_t deadOther = interruptedSave(other, false, ready[1]);
    ASSERT_EQ(::waitpid(deadOther, nullptr, 0), deadOther);
    // Three temporary files beside the target.
    ASSERT_EQ(namesIn(dir.path()).size(), 4u);

    ASSERT_TRUE(replaceFile(target.string(), bytesOf("v2")));
    EXPECT_EQ(test::readFile(target), "v2");
    // The dead writer's file is gone; the live writer's and the other file's stay.
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);
    const auto has = [&](pid_t pid) {
        const auto names = namesIn(dir.path());
        const std::string mark = ".cwsave." + std::to_string(pid) + ".";
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(mark) != std::string::npos; });
    };
    EXPECT_FALSE(has(dead));
    EXPECT_TRUE(has(alive));
    EXPECT_TRUE(has(deadOther));

    ::kill(alive, SIGKILL);
    ASSERT_EQ(::waitpid(alive, nullptr, 0), alive);
    reaper.pid = 0;
    ASSERT_TRUE(replaceFile(target.string(), bytesOf("v3")));
    EXPECT_EQ(namesIn(dir.path()).size(), 2u) << "the killed writer's file stays";
    EXPECT_TRUE(has(deadOther));
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace cw
