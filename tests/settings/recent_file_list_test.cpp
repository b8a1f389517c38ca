#include "settings/recent_file_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/scoped_env.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;
using Files = std::vector<std::string>;

// A file name and the line earlier builds wrote for it (through Qt 6's settings class, as it
// wrote them on Debian 12).
struct WrittenName {
    const char* what;
    std::string name;
    std::string line;
};

const WrittenName kWritten[] = {
    {"plain", "/home/u/radio.dat", "/home/u/radio.dat"},
    {"blank inside", "/home/u/my radio.dat", "/home/u/my radio.dat"},
    {"comma", "/home/u/a,b.dat", "\"/home/u/a,b.dat\""},
    {"semicolon hash equals", "/a;b#c=d.dat", "\"/a;b#c=d.dat\""},
    {"blank and equals", "x =y", "\"x =y\""},
    {"leading semicolon", "; semi", "\"; semi\""},
    {"blanks around", " lead and trail ", "\" lead and trail \""},
    {"blank only", " ", "\" \""},
    {"chinese", "/home/u/\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D.dat",
     "/home/u/\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D.dat"},
    {"latin", "/a/\xC3\xA9.dat", "/a/\xC3\xA9.dat"},
    {"four byte character and delete", "\x7F\xF0\x9F\x98\x80x", "\x7F\xF0\x9F\x98\x80x"},
    {"backslashes", "C:\\dir\\a.dat", "C:\\\\dir\\\\a.dat"},
    {"trailing backslash", "end\\", "end\\\\"},
    {"double quote", "/a\"b.dat", "/a\\\"b.dat"},
    {"double quotes around", "\"quoted\"", "\\\"quoted\\\""},
    {"single quotes", "/x/it's.dat", "/x/it's.dat"},
    {"single quotes around", "'single'", "'single'"},
    {"hash first", "#hash", "#hash"},
    {"brackets", "/a/[x].dat", "/a/[x].dat"},
    {"relative", "rel/x.dat", "rel/x.dat"},
    {"at sign first", "@foo", "@@foo"},
    {"two at signs first", "@@two", "@@@two"},
    {"line feed", "a\nb", "a\\nb"},
    {"tab", "tab\tin", "tab\\tin"},
    {"control characters before hex digits",
     "a\rb\x01"
     "c\x01z",
     "a\\rb\\x1\\x63\\x1z"},
    {"control characters before hex digits in a row",
     "nul\x01\x02"
     "ab",
     "nul\\x1\\x2\\x61\\x62"},
    {"unit separator", "\x1F", "\\x1f"},
};

std::string listFile(const std::string& file1) {
    return "[Recent%20File%20List]\nFile1=" + file1 + "\nFile2=\nFile3=\nFile4=\n";
}

TEST(RecentFileList, ReadsWhatEarlierBuildsWroteAndWritesItTheSameWay) {
    for (const WrittenName& c : kWritten) {
        TempDir dir;
        const std::string file = (dir / "chanwright.ini").string();
        writeFile(file, listFile(c.line));
        EXPECT_EQ(cw::readRecentFileList(file, 4), Files{c.name}) << c.what;

        const std::string fresh = (dir / "fresh.ini").string();
        ASSERT_TRUE(cw::writeRecentFileList(fresh, {c.name}, 4)) << c.what;
        EXPECT_EQ(readFile(fresh), listFile(c.line)) << c.what;
    }
}

TEST(RecentFileList, KeepsTheOrderSkipsEmptyPlacesAndReadsNoMoreThanAsked) {
    TempDir dir;
    const std::string file = (dir / "chanwright.ini").string();
    writeFile(file,
              "[General]\nFile1=not the list\n"
              "[Recent%20File%20List]\nFile1=/a.dat\nFile2=\nFile3=/c.dat\nFile4=/d.dat\n"
              "File5=/e.dat\n");
    EXPECT_EQ(cw::readRecentFileList(file, 4), (Files{"/a.dat", "/c.dat", "/d.dat"}));
    EXPECT_EQ(cw::readRecentFileList(file, 1), Files{"/a.dat"});
    EXPECT_TRUE(cw::readRecentFileList((dir / "missing.ini").string(), 4).empty());

    // A shorter list empties the places after it; the file's other lines stay.
    ASSERT_TRUE(cw::writeRecentFileList(file, {"/n.dat"}, 4));
    EXPECT_EQ(readFile(file),
              "[General]\nFile1=not the list\n"
              "[Recent%20File%20List]\nFile1=/n.dat\nFile2=\nFile3=\nFile4=\nFile5=/e.dat\n");
}

TEST(RecentFileList, MakesAMissingFolder) {
    TempDir dir;
    const fs::path file = dir / "config" / "chanwright" / "chanwright.ini";
    ASSERT_TRUE(cw::writeRecentFileList(file.string(), {"/a.dat", "/b.dat"}, 4));
    EXPECT_EQ(cw::readRecentFileList(file.string(), 4), (Files{"/a.dat", "/b.dat"}));
}

// Where earlier builds kept the list, for the usual settings of the variables; a relative
// XDG_CONFIG_HOME is ignored, as XDG says and as for the program's other user files.
TEST(RecentFileList, LiesInTheUsersConfigurationFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> home, config;
        std::string want;
    };
    const Case cases[] = {
        {"config set", "/h", "/cfg", "/cfg/chanwright/chanwright.ini"},
        {"config unset", "/h", std::nullopt, "/h/.config/chanwright/chanwright.ini"},
        {"config empty", "/h", "", "/h/.config/chanwright/chanwright.ini"},
        {"config relative", "/h", "rel", "/h/.config/chanwright/chanwright.ini"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        cw::test::ScopedEnv home("HOME", "");
        cw::test::ScopedEnv config("XDG_CONFIG_HOME", "");
        if (c.home)
            ::setenv("HOME", c.home->c_str(), 1);
        else
            ::unsetenv("HOME");
        if (c.config)
            ::setenv("XDG_CONFIG_HOME", c.config->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(cw::recentFileListPath(), c.want) << c.what;
    }
}

// ---- the list written whole, by programs that may be killed or write at the same time ----

// How the file is written while the kills come.
struct RacingWriters {
    const char* what;
    int writers;  // 1: one program writes the new and the old list by turns; 2: one each
};

void PrintTo(const RacingWriters& c, std::ostream* os) {
    *os << c.what;
}

class RecentFileListKilled : public testing::TestWithParam<RacingWriters> {};

// Each round, the writers are killed at a moment picked at random within a few writes' time;
// the file then holds one of the two lists whole, the other lines of the file with it.
TEST_P(RecentFileListKilled, LeavesOneWholeListOrTheOther) {
    const RacingWriters& c = GetParam();
    TempDir dir;
    const std::string file = (dir / "chanwright.ini").string();
    const Files oldList{"/old/1.dat", "/old/2.dat", "/old/3.dat", "/old/4.dat"};
    const Files newList{"/new/1.dat", "/new/2.dat", "/new/3.dat", "/new/4.dat"};
    writeFile(file, "[General]\nkept=1\n");
    ASSERT_TRUE(cw::writeRecentFileList(file, newList, 4));
    const std::string newText = readFile(file);
    // How long a write of the list takes here.
    const auto t0 = std::chrono::steady_clock::now();
    constexpr int kTimed = 5;
    for (int i = 0; i < kTimed; ++i)
        ASSERT_TRUE(cw::writeRecentFileList(file, i % 2 ? newList : oldList, 4));
    const auto oneWrite = (std::chrono::steady_clock::now() - t0) / kTimed;
    ASSERT_TRUE(cw::writeRecentFileList(file, oldList, 4));
    const std::string oldText = readFile(file);

    std::mt19937 random(20261215);
    std::uniform_int_distribution<long long> delayUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(oneWrite * 3).count() + 50);
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<pid_t> writers;
        for (int w = 0; w < c.writers; ++w) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::alarm(static_cast<unsigned>(cw::test::kPatience.count()));
                for (bool toNew = w == 0;; toNew = c.writers == 1 ? !toNew : toNew)
                    cw::writeRecentFileList(file, toNew ? newList : oldList, 4);
            }
            if (pid > 0) writers.push_back(pid);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        for (pid_t pid : writers) ::kill(pid, SIGKILL);
        for (pid_t pid : writers) ::waitpid(pid, nullptr, 0);
        ASSERT_EQ(writers.size(), static_cast<std::size_t>(c.writers)) << "no process to write";
        const std::string now = readFile(file);
        ASSERT_TRUE(now == oldText || now == newText) << "round " << round << ":\n" << now;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, RecentFileListKilled,
                         testing::Values(RacingWriters{"one_program_by_turns", 1},
                                         RacingWriters{"two_programs_at_once", 2}),
                         [](const auto& i) { return std::string(i.param.what); });

// ---- files far larger than a list ----

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressChecker = true;
#else
constexpr bool kAddressChecker = false;
#endif

// The address space this process takes now, in bytes (0 when unknown).
std::size_t addressSpaceNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// What lies in the list's file, and what reading and writing it give.
struct BigFile {
    const char* what;
    std::string (*text)();
    Files list;                   // what the read gives
    std::string (*afterWrite)();  // the file after a write of {"/n.dat"}; null: left alone
};

void PrintTo(const BigFile& c, std::ostream* os) {
    *os << c.what;
}

const std::string kList = "[Recent%20File%20List]\nFile1=/a.dat\nFile2=/b.dat\n";

const BigFile kBigFiles[] = {
    {"line_breaks_20mb", [] { return std::string(20 << 20, '\n') + kList; }, {}, nullptr},
    {"keys_20mb",
     [] {
         std::string text = kList;
         for (int i = 0; text.size() < (20u << 20); ++i)
             text += "Key" + std::to_string(i) + "=/some/file.dat\n";
         return text;
     },
     {},
     nullptr},
    // A file at the size a list may have is read and written, in memory of its size.
    {"line_breaks_under_1mb",
     [] { return std::string(1'000'000, '\n') + kList; },
     {"/a.dat", "/b.dat"},
     [] {
         return std::string(1'000'000, '\n') +
                "[Recent%20File%20List]\nFile1=/n.dat\nFile2=\nFile3=\nFile4=\n";
     }},
};

class RecentFileListBigFile : public testing::TestWithParam<BigFile> {};

// The read and the write run in a child whose address space may grow by 32 MB, far more than
// a list needs and far less than a file's lines cost when each becomes an object of its own.
// A file over the size of any list reads as no list and is left as it is.
TEST_P(RecentFileListBigFile, IsReadAndWrittenInMemoryOfItsSize) {
    if (kAddressChecker)
        GTEST_SKIP() << "the address checker reserves terabytes of address space: a limit on "
                        "it cannot measure the read";
    const BigFile& c = GetParam();
    TempDir dir;
    const std::string file = (dir / "chanwright.ini").string();
    const std::string before = c.text();
    writeFile(file, before);
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        rlimit limit{};
        const std::size_t now = addressSpaceNow();
        if (now == 0 || ::getrlimit(RLIMIT_AS, &limit) != 0) return 2;
        limit.rlim_cur = now + (32u << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        try {
            if (cw::readRecentFileList(file, 4) != c.list) return 3;
            if (cw::writeRecentFileList(file, {"/n.dat"}, 4) != (c.afterWrite != nullptr)) return 4;
        } catch (const std::bad_alloc&) {
            return 5;
        }
        return 0;
    });
    ASSERT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (2 no limit set, 3 the read, 4 the write, 5 out of memory)";
    // Compared whole but not printed: the files are megabytes long.
    EXPECT_TRUE(readFile(file) == (c.afterWrite ? c.afterWrite() : before));
}

INSTANTIATE_TEST_SUITE_P(Files, RecentFileListBigFile, testing::ValuesIn(kBigFiles),
                         [](const auto& i) { return std::string(i.param.what); });

}  // namespace
