#include "settings/recent_file_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace
