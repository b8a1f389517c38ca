/*
 * Tests CIniFile, a reader that loads a language file and answers section and key lookups. A table
 * of parsing rules is written to files one at a time and read back through GetString, whose result
 * is the copied length, and GetInt, which reads the same value as a number. Other tests cover the
 * states around Open and Close with their error codes and texts, and a reader that keeps the text
 * it loaded while the file changes on disk. They also cover the zero-separated lists of section
 * and key names, and inputs that are cut short or binary. Section lookups move a cursor, so the
 * result of a lookup can depend on the one made before it.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/test_support.h"

namespace {

using cw::CIniFile;
using cw::test::TempDir;
using cw::test::writeFile;

// One parsing rule: the file text, the lookup, the expected text and number, and an optional
// section looked up first; wantInt stays 0 for rules whose value is no number.
struct Rule {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string want;             // GetString's text
    int wantInt = 0;              // GetInt's value
    const char* prime = nullptr;  // a section looked up first (moves the cursor)
};

// A literal with its zero bytes.
template <std::size_t N>
std::string bytes(const char (&s)[N]) {
    // N - 1 drops only the literal's closing zero, so zero bytes inside are kept: "a\0b" has N = 4
    // and gives 3 bytes.
    return std::string(s, N - 1);
}

// Longer than the 999-byte cut, so the rules can see the cut applied.
const std::string k1200(1200, 'v');

// GetInt's expectations follow strtol with base 0: "0x1F" gives 31, "010" gives 8, "12ab" gives
// 12, and an overflowing value stops at 2147483647. In the cut rule, 998 bytes plus a two-byte
// character would reach 1000, so the whole character is dropped. A lead byte of 0x81 keeps the
// byte after it from being case-folded. With prime "B", the search for "A" starts after [B] and
// finds the third section's 3, or wraps to the first section when no [A] follows.
const Rule kRules[] = {
    {"section names ignore case", "[string]\nk=v\n", "String", "k", "v"},
    {"a section line starts in column 1", " [String]\nk=v\n", "String", "k", ""},
    {"text after the bracket is ignored", "[String] ; note\nk=v\n", "String", "k", "v"},
    {"blanks around key and value", "[S]\nKey = value \n", "S", "KEY", "value"},
    {"tabs around key and value", "[S]\n\tkey\t=\tvalue\t\n", "S", "key", "value"},
    {"quotes removed", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
    {"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
    {"only the outer quotes go", "[S]\nk=\"a\"b\"\n", "S", "k", "a\"b"},
    {"semicolon comment in column 1", "[S]\n;k=1\n", "S", ";k", ""},
    {"hash comment in column 1", "[S]\n#k=1\n", "S", "#k", ""},
    {"comment characters later belong to the value", "[S]\nx=1 ; note\n", "S", "x", "1 ; note", 1},
    {"comment characters after a blank are a key", "[S]\n #y=2\n", "S", "#y", "2", 2},
    {"the first equals sign splits", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"a line starting with = is no key", "[S]\n=v\nk=w\n", "S", "k", "w"},
    {"another section ends the search", "[S]\n[T]\nk=v\n", "S", "k", ""},
    {"the section line as the last line", "[S]", "S", "k", ""},
    {"byte-order mark skipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
    {"CR LF line ends", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
    {"CR LF key on the last line", "[S]\r\nk=7\r\n", "S", "k", "7", 7},
    {"last line without a line end", "[S]\nk=v", "S", "k", "v"},
    {"a zero byte ends the text", bytes("[S]\nk=ab\0cd\n[T]\nk=w\n"), "S", "k", "ab"},
    {"nothing after the zero byte", bytes("[S]\nk=v\n\0[T]\nk=w\n"), "T", "k", ""},
    {"values cut at 999 bytes", "[S]\nk=" + k1200 + "\n", "S", "k", k1200.substr(0, 999)},
    {"a 999-byte value whole", "[S]\nk=" + k1200.substr(0, 999) + "\n", "S", "k",
     k1200.substr(0, 999)},
    {"the cut never splits a double-byte character",
     "[S]\nk=" + std::string(998, 'a') + "\xC4\xE3\n", "S", "k", std::string(998, 'a')},
    {"hexadecimal", "[S]\nk=0x1F\n", "S", "k", "0x1F", 31},
    {"octal", "[S]\nk=010\n", "S", "k", "010", 8},
    {"digits up to the first other character", "[S]\nk=12ab\n", "S", "k", "12ab", 12},
    {"negative", "[S]\nk=-40\n", "S", "k", "-40", -40},
    {"quoted number", "[S]\nk=\"25\"\n", "S", "k", "25", 25},
    {"empty value", "[S]\nk=\n", "S", "k", "", 0},
    {"saturates like a 32-bit long", "[S]\nk=99999999999\n", "S", "k", "99999999999", 2147483647},
    {"missing key", "[S]\nk=1\n", "S", "j", "", 0},
    {"of keys that differ in case the first wins", "[S]\nK=1\nk=2\n", "S", "k", "1", 1},
    {"missing section", "[S]\nk=1\n", "T", "k", "", 0},
    {"double-byte section: trail byte not folded",
     "[\x81"
     "a]\nk=v\n",
     "\x81"
     "A",
     "k", ""},
    {"double-byte section: exact match",
     "[\x81"
     "a]\nk=v\n",
     "\x81"
     "a",
     "k", "v"},
    {"double-byte key: trail byte not folded",
     "[S]\n\x81"
     "a=v\n",
     "S",
     "\x81"
     "A",
     ""},
    {"double-byte key: exact match",
     "[S]\n\x81"
     "a=v\n",
     "s",
     "\x81"
     "a",
     "v"},
    {"repeated section: the first from the start", "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\n", "A", "k", "1",
     1},
    {"repeated section: the first after the last one found", "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\n", "A",
     "k", "3", 3, "B"},
    {"a section before the cursor is found by wrapping", "[A]\nk=1\n[B]\nk=2\n", "A", "k", "1", 1,
     "B"},
};

// Names the rule in gtest output instead of printing its fields.
void PrintTo(const Rule& r, std::ostream* os) {
    *os << r.name;
}

class IniRules : public testing::TestWithParam<Rule> {};

TEST_P(IniRules, LookupFollowsTheRule) {
    const Rule& r = GetParam();
    TempDir dir;
    auto path = (dir / "f.lng").string();
    writeFile(path, r.text);
    CIniFile ini;
    ASSERT_EQ(ini.Open(path), 1);
    char out[CIniFile::kBufferSize];
    // The primed lookup only moves the cursor; its key and its result do not matter.
    if (r.prime) ini.GetString(r.prime, "x", out);
    int n = ini.GetString(r.section, r.key, out);
    EXPECT_EQ(std::string(out), r.want);
    // The return value is the length of the copied text.
    EXPECT_EQ(n, static_cast<int>(r.want.size()));
    // The lookup above moved the cursor again, so it is primed once more and GetInt starts where
    // GetString did.
    if (r.prime) ini.GetString(r.prime, "x", out);
    EXPECT_EQ(ini.GetInt(r.section, r.key), r.wantInt);
}

// Test names may hold only letters, digits and underscores, so every other character of the rule's
// name becomes '_'; the cast keeps isalnum off negative char values.
INSTANTIATE_TEST_SUITE_P(CIniFile, IniRules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<Rule>& info) {
                             std::string s;
                             for (const char* p = info.param.name; *p; ++p)
                                 s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return s;
                         });

// Before any Open, lookups return -1 and leave the buffer as it was, and GetInt gives 0.
TEST(CIniFileState, ClosedEmptyAndMissingFiles) {
    TempDir dir;
    CIniFile ini;
    char out[CIniFile::kBufferSize];
    std::strcpy(out, "untouched");
    EXPECT_EQ(ini.GetString("S", "k", out), -1);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(ini.GetString(nullptr, nullptr, out), -1);
    EXPECT_EQ(ini.GetInt("S", "k"), 0);

    // Each refusal keeps its reason, for the message that names the file.
    writeFile(dir / "empty.lng", "");
    // A failed Open returns 0 and OpenError holds the reason; system errors read as the failing
    // step followed by the C library's text.
    EXPECT_EQ(ini.Open((dir / "empty.lng").string()), 0);
    EXPECT_EQ(ini.OpenError(), "the file is empty");
    EXPECT_EQ(ini.Open((dir / "missing.lng").string()), 0);
    EXPECT_EQ(ini.OpenError(), "open: No such file or directory");
    EXPECT_EQ(ini.Open(dir.path().string()), 0);
    EXPECT_EQ(ini.OpenError(), "open: Is a directory");
    // Far larger than any language file: refused instead of read into memory.
    std::filesystem::resize_file(dir / "empty.lng", CIniFile::kMaxFileSize + 1);
    EXPECT_EQ(ini.Open((dir / "empty.lng").string()), 0);
    EXPECT_EQ(ini.OpenError(), "read: File too large");
    // After only failed opens, the reader is still closed.
    EXPECT_FALSE(ini.IsOpen());

    writeFile(dir / "f.lng", "[S]\nk=1\n");
    ASSERT_EQ(ini.Open((dir / "f.lng").string()), 1);
    // A successful Open clears the last error text.
    EXPECT_EQ(ini.OpenError(), "");
    // While the file is open, a null buffer or an empty section or key is refused with -2, and
    // GetInt gives 0.
    EXPECT_EQ(ini.GetString("S", "k", nullptr), -2);
    EXPECT_EQ(ini.GetString("", "k", out), -2);
    EXPECT_EQ(ini.GetString("S", "", out), -2);
    EXPECT_EQ(ini.GetInt("", "k"), 0);
    EXPECT_EQ(ini.GetInt(nullptr, "k"), 0);
    ini.Close();
    // Close brings back the results of a reader that was never opened.
    EXPECT_EQ(ini.GetString("S", "k", out), -1);
    EXPECT_EQ(ini.GetInt("S", "k"), 0);
}

// Open loads the text once; later changes on disk reach the reader only through another Open.
TEST(CIniFileState, ReopeningReadsTheFileAsItIsNow) {
    TempDir dir;
    auto path = (dir / "f.lng").string();
    writeFile(path, "[S]\nk=old\n");
    CIniFile ini;
    ASSERT_EQ(ini.Open(path), 1);
    writeFile(dir / "g.lng", "[S]\nk=new\n");
    // The rename puts a new file under the same path while the reader is open.
    std::filesystem::rename(dir / "g.lng", path);
    char out[CIniFile::kBufferSize];
    ini.GetString("S", "k", out);
    EXPECT_STREQ(out, "old");  // the reader keeps what it read
    // Opening again on the same object replaces the loaded text.
    ASSERT_EQ(ini.Open(path), 1);
    ini.GetString("S", "k", out);
    EXPECT_STREQ(out, "new");
}

// A language file rewritten in place while the program runs (a build does that): cut short,
// emptied, overwritten or grown under an open reader. Nothing of it reaches the lookups, and
// no lookup may end the program (a mapped file cut short raised SIGBUS on the next lookup).
struct FileChange {
    const char* name;
    void (*change)(const std::filesystem::path& p);
};

void PrintTo(const FileChange& c, std::ostream* os) {
    *os << c.name;
}

class CIniFileChanged : public testing::TestWithParam<FileChange> {};

// The file is changed after Open, and the lookup must still return the first text, 5 bytes long.
TEST_P(CIniFileChanged, KeepsTheTextsItRead) {
    TempDir dir;
    const auto path = dir / "lang.lng";
    // Several pages long, the key on the last one.
    writeFile(path, "[String]\n" + std::string(3 * 4096, ';') + "\nIDS_A=first\n");
    CIniFile ini;
    ASSERT_EQ(ini.Open(path.string()), 1);
    GetParam().change(path);
    // The lookup runs in a child process, so a signal ends only the child and shows up in end as a
    // failed exit instead of ending the test run.
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        char out[CIniFile::kBufferSize];
        const bool same =
            ini.GetString("String", "IDS_A", out) == 5 && std::strcmp(out, "first") == 0;
        return same ? 0 : 1;
    });
    EXPECT_TRUE(end.exited && end.code == 0) << end.describe();
}

INSTANTIATE_TEST_SUITE_P(Changes, CIniFileChanged,
                         testing::Values(FileChange{"emptied",
                                                    [](const std::filesystem::path& p) {
                                                        std::filesystem::resize_file(p, 0);
                                                    }},
                                         FileChange{"cut_short",
                                                    [](const std::filesystem::path& p) {
                                                        // 100 bytes keep the section line and part of the
                                                        // semicolon line, but not the key.
                                                        std::filesystem::resize_file(p, 100);
                                                    }},
                                         FileChange{"overwritten",
                                                    [](const std::filesystem::path& p) {
                                                        // The same size, other bytes, written into
                                                        // the same file.
                                                        std::string text = cw::test::readFile(p);
                                                        // The file ends in "first\n", so size - 6 is where
                                                        // "first" starts; "later" has the same 5 bytes, so
                                                        // the size stays the same.
                                                        text.replace(text.size() - 6, 5, "later");
                                                        // "r+b" writes over the bytes already there without
                                                        // emptying the file first.
                                                        std::FILE* f = std::fopen(p.c_str(), "r+b");
                                                        ASSERT_NE(f, nullptr);
                                                        std::fwrite(text.data(), 1, text.size(), f);
                                                        std::fclose(f);
                                                    }},
                                         FileChange{"grown",
                                                    [](const std::filesystem::path& p) {
                                                        // Appends a second [String] section with another
                                                        // IDS_A; the reader must still answer "first".
                                                        std::FILE* f = std::fopen(p.c_str(), "ab");
                                                        ASSERT_NE(f, nullptr);
                                                        std::fputs("[String]\nIDS_A=other\n", f);
                                                        std::fclose(f);
                                                    }}),
                         [](const auto& i) { return std::string(i.param.name); });

// Turns each zero byte among the first n bytes into '|' so that a name list compares as one
// string: "String\0x\0" gives "String|x|".
std::string joinList(const char* out, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += out[i] ? out[i] : '|';
    return s;
}

// A list has one zero-terminated name per entry and one more zero after the last, which n does not
// count. An empty section is listed, and text after a section's bracket is dropped. Comment lines,
// blank lines and lines without '=' give no key.
TEST(CIniFileState, ListsSectionsAndKeys) {
    TempDir dir;
    auto path = (dir / "f.lng").string();
    writeFile(path, "[String]\nIDS_A = 1\n;IDS_B=2\n\nIDS_C=3\nnokey\n[x]\n[Scan_List] x\n0=a\n");
    CIniFile ini;
    ASSERT_EQ(ini.Open(path), 1);
    char out[CIniFile::kBufferSize];
    int n = ini.GetString(nullptr, nullptr, out);
    EXPECT_EQ(joinList(out, n), "String|x|Scan_List|");
    EXPECT_EQ(out[n], '\0');
    n = ini.GetString("String", nullptr, out);
    EXPECT_EQ(joinList(out, n), "IDS_A|IDS_C|");
    n = ini.GetString("Missing", nullptr, out);
    // A missing section gives an empty list: 0 and an empty string.
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(out, "");
}

// 300 keys and 300 sections make name lists longer than the buffer.
TEST(CIniFileState, ListsStopWithinTheBuffer) {
    TempDir dir;
    auto path = (dir / "f.lng").string();
    std::string text = "[S]\n";
    for (int i = 0; i < 300; ++i)
        text += "key" + std::to_string(i) + "=v\n[sect" + std::to_string(i) + "]\n";
    writeFile(path, text);
    CIniFile ini;
    ASSERT_EQ(ini.Open(path), 1);
    char out[CIniFile::kBufferSize + 1];
    // A byte just past kBufferSize shows whether the list ever writes beyond the buffer.
    out[CIniFile::kBufferSize] = '\x7E';  // guard byte
    int n = ini.GetString(nullptr, nullptr, out);
    EXPECT_GT(n, 900);
    // n + 1 leaves room for the final zero.
    EXPECT_LE(n + 1, static_cast<int>(CIniFile::kBufferSize));
    EXPECT_EQ(out[CIniFile::kBufferSize], '\x7E');
    EXPECT_EQ(out[n - 1], '\0');  // every name is whole
}

// Only the absence of a crash is checked, and the results are ignored. Every input is non-empty,
// since the one-byte zero string is built with its length, so each Open is expected to succeed.
TEST(CIniFileState, BinaryAndTruncatedFilesDoNotCrash) {
    TempDir dir;
    auto path = (dir / "f.lng").string();
    const std::string inputs[] = {
        "[",
        "[S",
        "[S]",
        "[S]\n",
        "[S]\nk",
        "[S]\nk=",
        "[S]\nk=\"",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
        "\r\n\r\n",
        std::string("\0", 1),
        "[\x81",
        "[S]\n\x81",
        std::string(3000, '='),
        std::string(3000, '['),
    };
    for (const auto& in : inputs) {
        writeFile(path, in);
        CIniFile ini;
        ASSERT_EQ(ini.Open(path), 1) << testing::PrintToString(in);
        char out[CIniFile::kBufferSize];
        // The section names include a lone bracket and a lone lead byte, which covers lookups
        // whose own text is cut short.
        for (const char* s : {"S", "[", "\x81", "k"}) {
            ini.GetString(s, "k", out);
            ini.GetString(s, nullptr, out);
            ini.GetInt(s, "k");
        }
        ini.GetString(nullptr, nullptr, out);
    }
}

}  // namespace
