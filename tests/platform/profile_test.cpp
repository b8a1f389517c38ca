/*
 * Tests the profile functions, which read and write key=value lines under [section] headers.
 * getString and getInt find a key with ASCII-only case folding and give the default when it is
 * absent, and getRawStrings reads several keys at once. setString, setInt and setStrings rewrite
 * the whole file through a temporary file that takes its name, and they return false, leaving the
 * file as it was, when refused or unable to finish. Each test writes its files into a fresh
 * TempDir and compares the bytes readFile gives exactly.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace profile = cw::profile;
using cw::test::readFile;
using cw::test::TempDir;
using cw::test::writeFile;

// Uses CRLF throughout and holds what the read tests look up: blanks around a key and value,
// quotes in pairs and alone, an empty value, numbers with and without trailing letters, comments
// started by ';' and by an indented '#', blanks inside a header's brackets, a key whose second
// byte is a GBK trail byte that looks like 'a', and a second [setup] section.
const std::string kFile =
    "; settings\r\n"
    "[setup]\r\n"
    "language = lang_en \r\n"
    "com=3\r\n"
    "quoted=\"a b\"\r\n"
    "single='x'\r\n"
    "lone=\"\r\n"
    "empty=\r\n"
    "neg=-12\r\n"
    "num=12ab\r\n"
    "word=abc\r\n"
    ";hidden=1\r\n"
    "  # also=1\r\n"
    "\r\n"
    "[  DMR ]\r\n"
    "title=Radio\r\n"
    "\x81"
    "a=trail a\r\n"
    "[setup]\r\n"
    "late=1\r\n";

TEST(Profile, ReadsValuesLikeThePrivateProfileCalls) {
    TempDir dir;
    auto f = (dir / "s.txt").string();
    writeFile(f, kFile);
    struct Case {
        const char* section;
        const char* key;
        const char* want;
    };
    // Trailing blanks after a value are dropped, lone keeps its quote because only a matching pair
    // is removed, and ";hidden" finds no section because that line is a comment, not a header.
    const Case cases[] = {
        {"setup", "language", "lang_en"},
        {"SETUP", "LANGUAGE", "lang_en"},  // names without regard to case
        {"setup", "quoted", "a b"},        // one pair of quotes removed
        {"setup", "single", "x"},
        {"setup", "lone", "\""},
        {"setup", "empty", ""},
        {"setup", "hidden", "dflt"},  // comment lines hold no keys
        {";hidden", "x", "dflt"},
        {"setup", "also", "dflt"},
        {"dmr", "title", "Radio"},  // blanks inside the brackets do not count
        {"DMR",
         "\x81"
         "a",
         "trail a"},
        {"DMR",
         "\x81"
         "A",
         "dflt"},                   // a trail byte is never folded
        {"setup", "late", "dflt"},  // only the first [setup] counts
        {"nosection", "com", "dflt"},
        {"setup", "nokey", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile::getString(f, c.section, c.key, "dflt"), c.want)
            << c.section << "/" << c.key;
    // A file that does not exist gives the default rather than failing.
    EXPECT_EQ(profile::getString((dir / "missing").string(), "setup", "com", "d"), "d");
}

TEST(Profile, ReadsLeadingDecimalNumbers) {
    TempDir dir;
    auto f = (dir / "s.txt").string();
    writeFile(f, kFile);
    struct Case {
        const char* key;
        int want;
    };
    // A leading sign and digits are read up to the first other character, so 12ab gives 12 and abc
    // gives 0; an empty value counts as missing and gives the default 77.
    const Case cases[] = {{"com", 3},  {"neg", -12},  {"num", 12},
                          {"word", 0}, {"empty", 77}, {"nokey", 77}};
    for (const auto& c : cases) EXPECT_EQ(profile::getInt(f, "setup", c.key, 77), c.want) << c.key;
}

TEST(Profile, WritesOneLineAndKeepsEveryOtherByte) {
    TempDir dir;
    auto f = (dir / "s.txt").string();
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // A replaced line is rewritten as key=value, without the blanks but with the file's spelling
    // of the key. A new key goes right after the section's last key, ahead of blank and comment
    // lines. A file without a final line end gains one before any added line, in the file's own
    // style, or a bare LF when there is none to copy.
    const Case cases[] = {
        {"replace keeps the file's spelling of the key", "[Setup]\n Com = 3 \n; c\nx=1\n", "setup",
         "COM", "5", "[Setup]\nCom=5\n; c\nx=1\n"},
        {"crlf kept", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n", "b", "k", "9",
         "[a]\r\nk=1\r\n[b]\r\nk=9\r\n"},
        {"new key after the section's last key", "[a]\nk=1\n\n; end of a\n[b]\n", "a", "n", "2",
         "[a]\nk=1\nn=2\n\n; end of a\n[b]\n"},
        {"new key in an empty last section", "[a]", "a", "n", "2", "[a]\nn=2\n"},
        {"new section at the end", "[a]\r\nk=1", "b", "k", "x", "[a]\r\nk=1\r\n[b]\r\nk=x\r\n"},
        {"gbk key replaced, not its folded twin",
         "[a]\n\x81"
         "a=1\n",
         "a",
         "\x81"
         "A",
         "2",
         "[a]\n\x81"
         "a=1\n\x81"
         "A=2\n"},
    };
    for (const auto& c : cases) {
        writeFile(f, c.before);
        // In the last case 0x81 followed by 'a' and by 'A' differ in a trail byte, which is never
        // folded, so a new line is added.
        EXPECT_TRUE(profile::setString(f, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(readFile(f), c.after) << c.name;
    }
}

TEST(Profile, CreatesAMissingFileAndFailsSilentlyWithoutAFolder) {
    TempDir dir;
    auto f = (dir / "new.ini").string();
    // A missing file is created with LF line ends, holding just the header and the key.
    EXPECT_TRUE(profile::setInt(f, "setup", "com", -4));
    EXPECT_EQ(readFile(f), "[setup]\ncom=-4\n");
    EXPECT_EQ(profile::getInt(f, "setup", "com", 0), -4);

    auto inMissingFolder = (dir / "no" / "setting.ini").string();
    // Without the folder the write fails, and the folder is not created.
    EXPECT_FALSE(profile::setString(inMissingFolder, "setup", "language", "lang_en"));
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST(Profile, ReplacesTheFileThroughATemporaryFile) {
    TempDir dir;
    auto f = dir / "s.txt";
    writeFile(f, "[setup]\ncom=1\n");
    ::chmod(f.c_str(), 0640);
    struct stat before {};
    ::stat(f.c_str(), &before);
    ASSERT_TRUE(profile::setInt(f.string(), "setup", "com", 2));
    struct stat after {};
    ::stat(f.c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the old one's name
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // Nothing is left behind in the folder.
    int files = 0;
    // Counting every entry shows that no temporary file is left, only s.txt.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);

    // A link stays a link; the file it names changes.
    auto link = dir / "link.txt";
    std::filesystem::create_symlink(f, link);
    // Writing through the link must replace the file it names, not the link itself.
    ASSERT_TRUE(profile::setInt(link.string(), "setup", "com", 3));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(f), "[setup]\ncom=3\n");
}

TEST(Profile, AWriteThatCannotCompleteLeavesTheFileAsItWas) {
    TempDir dir;
    auto f = dir / "s.txt";
    writeFile(f, "[setup]\ncom=1\n");
    // The file anyone may write, in a folder that anyone may read but no one may write: root
    // ignores that, so the write runs in a child that gives root up.
    ::chmod(f.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    // The folder cannot be written, so no temporary file can be made there, yet the file itself
    // can be written; a file still holding com=1 shows that the write does not fall back to
    // changing it in place.
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        if (!cw::test::becomeUnprivileged()) return 2;
        return profile::setInt(f.string(), "setup", "com", 2) ? 3 : 0;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (2 no unprivileged user, 3 the write claimed success)";
    EXPECT_EQ(readFile(f), "[setup]\ncom=1\n");
}

TEST(Profile, AFolderInPlaceOfTheFileIsLeftAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir / "s.txt");
    // A folder at the path fails the write and the read alike: it stays a folder and getInt gives
    // the default.
    EXPECT_FALSE(profile::setInt((dir / "s.txt").string(), "setup", "com", 2));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "s.txt"));
    EXPECT_EQ(profile::getInt((dir / "s.txt").string(), "setup", "com", 9), 9);
}

TEST(Profile, RefusesLineBreaksThatWouldAddLines) {
    TempDir dir;
    auto f = (dir / "s.txt").string();
    writeFile(f, "[setup]\nlanguage=lang_en\n");
    // A line break in a value, key or section is refused, since it would add lines such as com=9
    // or a [up] header to the file.
    EXPECT_FALSE(profile::setString(f, "setup", "language", "x\ncom=9"));
    EXPECT_FALSE(profile::setString(f, "setup", "lang\r", "x"));
    EXPECT_FALSE(profile::setString(f, "set]\n[up", "k", "x"));
    EXPECT_EQ(readFile(f), "[setup]\nlanguage=lang_en\n");
}

TEST(Profile, SurvivesBinaryAndTruncatedFiles) {
    TempDir dir;
    auto f = (dir / "s.txt").string();
    // The inputs include NUL bytes kept by an explicit length of 16, unfinished headers and keys,
    // lines of only '=', stray high bytes and 5000 '[' characters.
    const std::string inputs[] = {
        std::string("\0\0\0[setup]\0com=1", 16),
        "[",
        "[setup",
        "[setup]\ncom",
        "=\n=\n==",
        "\xFF\xFE[\x81]\n\x81=\x81",
        std::string(5000, '['),
    };
    for (const auto& in : inputs) {
        writeFile(f, in);
        (void)profile::getString(f, "setup", "com");
        (void)profile::getInt(f, "setup", "com", 0);
        // Whatever the input, the write must succeed and leave a file that the reader parses back
        // to 5.
        EXPECT_TRUE(profile::setInt(f, "setup", "com", 5));
        EXPECT_EQ(profile::getInt(f, "setup", "com", 0), 5) << testing::PrintToString(in);
    }
}

// Line ends of every kind mean the same; a write keeps the file's own and never joins the last
// line to a new one.
TEST(Profile, EveryLineEndKeepsTheOtherKeys) {
    struct Case {
        const char* name;
        const char* text;
    };
    // cr_only separates lines by a lone CR, and lone_cr_at_the_end and no_end differ only in how
    // the last line ends.
    const Case cases[] = {
        {"lf", "[setup]\nlanguage=lang_en\ncom=3\ncomdevice=/dev/ttyUSB0\n"},
        {"crlf", "[setup]\r\nlanguage=lang_en\r\ncom=3\r\ncomdevice=/dev/ttyUSB0\r\n"},
        {"lone_cr_at_the_end", "[setup]\nlanguage=lang_en\ncom=3\ncomdevice=/dev/ttyUSB0\r"},
        {"no_end", "[setup]\nlanguage=lang_en\ncom=3\ncomdevice=/dev/ttyUSB0"},
        {"cr_only", "[setup]\rlanguage=lang_en\rcom=3\rcomdevice=/dev/ttyUSB0\r"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto f = (dir / "setting.txt").string();
        writeFile(f, c.text);
        EXPECT_EQ(profile::getString(f, "setup", "comdevice"), "/dev/ttyUSB0") << c.name;
        // This adds a key to the section, the next call replaces one in place, and the one after
        // adds a new section, so each kind of write meets the file's line ends.
        ASSERT_TRUE(profile::setString(f, "setup", "BinFile", "/home/u/radio.dat")) << c.name;
        ASSERT_TRUE(profile::setInt(f, "setup", "com", 4)) << c.name;
        ASSERT_TRUE(profile::setString(f, "DMR", "title", "Radio")) << c.name;
        EXPECT_EQ(profile::getString(f, "setup", "language"), "lang_en") << c.name;
        EXPECT_EQ(profile::getString(f, "setup", "comdevice"), "/dev/ttyUSB0") << c.name;
        EXPECT_EQ(profile::getString(f, "setup", "BinFile"), "/home/u/radio.dat") << c.name;
        EXPECT_EQ(profile::getInt(f, "setup", "com", 0), 4) << c.name;
        EXPECT_EQ(profile::getString(f, "DMR", "title"), "Radio") << c.name;
        // The lines the writes did not name are still there byte for byte.
        const std::string now = readFile(f);
        EXPECT_NE(now.find("language=lang_en"), std::string::npos) << c.name;
        EXPECT_NE(now.find("comdevice=/dev/ttyUSB0"), std::string::npos) << c.name;
    }
}

// Several keys of one section in one replacement: the lines of keys already there replaced
// where they stand, the new ones after the section's last key in the order given, as the same
// keys set one by one would leave the file.
TEST(Profile, WritesSeveralKeysOfOneSectionAsOneByOneWould) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // In the first case K1 matches k1 by folding, so that line is replaced but keeps the spelling
    // K1, while k3 in [b] is a different key.
    const Case cases[] = {
        {"some there, some new, a section after", "[a]\nk2=old\n; c\nK1=x\n\n[b]\nk3=b\n",
         "[a]\nk2=2\n; c\nK1=1\nk3=3\nk4=4\n\n[b]\nk3=b\n"},
        {"last line without a break", "[a]\nk1=x", "[a]\nk1=1\nk2=2\nk3=3\nk4=4\n"},
        {"no such section, crlf", "[b]\r\nk=1",
         "[b]\r\nk=1\r\n[a]\r\nk1=1\r\nk2=2\r\nk3=3\r\nk4=4\r\n"},
    };
    // Set once one at a time into one file and once together into another; both files must end up
    // the same.
    const profile::KeyValue values[] = {{"k1", "1"}, {"k2", "2"}, {"k3", "3"}, {"k4", "4"}};
    for (const Case& c : cases) {
        TempDir dir;
        const auto one = (dir / "one.ini").string(), all = (dir / "all.ini").string();
        writeFile(one, c.before);
        writeFile(all, c.before);
        for (const auto& v : values) ASSERT_TRUE(profile::setString(one, "a", v.key, v.value));
        ASSERT_TRUE(profile::setStrings(all, "a", values)) << c.name;
        EXPECT_EQ(readFile(all), c.after) << c.name;
        EXPECT_EQ(readFile(one), c.after) << c.name;
    }
}

TEST(Profile, SeveralKeysAreRefusedWholeAndABigFileIsLeftAlone) {
    TempDir dir;
    const auto f = (dir / "s.ini").string();
    const std::string text = "[a]\nk1=x\n";
    writeFile(f, text);
    // K1 folds to k1, so this pair names one key twice and the whole call is refused.
    const profile::KeyValue twice[] = {{"k1", "1"}, {"K1", "2"}};
    const profile::KeyValue breaks[] = {{"k1", "1"}, {"k2", "x\nk3=y"}};
    const profile::KeyValue fine[] = {{"k1", "1"}};
    EXPECT_FALSE(profile::setStrings(f, "a", twice));
    EXPECT_FALSE(profile::setStrings(f, "a", breaks));
    // The last argument is a byte limit: a file one byte over it is not written, while a file
    // exactly at it is still read.
    EXPECT_FALSE(profile::setStrings(f, "a", fine, text.size() - 1));
    EXPECT_EQ(readFile(f), text);

    const std::string_view keys[] = {"k1", "k2"};
    using Values = std::vector<std::optional<std::string>>;
    // Section A matches a by folding, and a key that is absent gives nullopt in its place.
    EXPECT_EQ(profile::getRawStrings(f, "A", keys), (Values{"x", std::nullopt}));
    // Over the limit nothing is read, so every key comes back empty.
    EXPECT_EQ(profile::getRawStrings(f, "a", keys, text.size() - 1), (Values(2)));
    EXPECT_EQ(profile::getRawStrings(f, "a", keys, text.size()), (Values{"x", std::nullopt}));
}

}  // namespace
