// DMR contact CSV: cell texts, the export, the parse of small files and the apply.

#include "csv/dmr_contact_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "support/channel_doc_fixture.h"
#include "support/doc_fixture.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// The header line must equal the language text followed by CR LF, as the first test checks.
constexpr const char* kHeader = "No.,Name,Call Type,Call ID,\r\n";

class DmrContactCsv : public ::testing::Test {
  protected:
    // The English language file supplies the header and call type texts. The contact slot map is
    // filled with 0xFF bytes before any put.
    void SetUp() override {
        test::openEnglishLanguage();
        texts = dmrContactCsvTexts(g_Setting);
        std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    }
    // The call type byte is written straight into the list record, so values the texts do not
    // cover, such as 9, can be stored.
    void put(int slot, const char* name, std::uint32_t id, int type) {
        doc.setDmrContactSlotUsed(slot, true);
        doc.SetDmrContactName(slot, name);
        doc.SetDmrContactId(slot, id);
        set(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(type));
    }
    // The export and delete tests call this after their puts, refreshing the contact count, the
    // type counts and both indexes.
    void rebuild() {
        doc.UpdateDmrContactCount();
        doc.UpdateDmrContactTypeCounts();
        doc.RebuildDmrContactIndex();
        doc.RebuildDmrContactIdIndex();
    }

    test::SettingGuard guard;
    CDMRDoc doc;
    DmrContactCsvTexts texts;
};

TEST_F(DmrContactCsv, TextsComeFromTheLanguageFile) {
    EXPECT_EQ(texts.headerLine + "\r\n", kHeader);
    EXPECT_EQ(texts.callTypes,
              (std::vector<std::string>{"Private Call", "Group Call", "All Call"}));
    // tm_year counts from 1900 and tm_mon from 0, which is why these fields differ from the digits
    // in the expected name.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(defaultDmrContactCsvName(g_Setting, t), "Contact-20261212080509.csv");
    // Only a lowercase ".csv" at the very end, with at least one byte before it, is accepted.
    EXPECT_TRUE(isDmrContactCsvFileName("a.csv"));
    EXPECT_FALSE(isDmrContactCsvFileName(".csv"));
    EXPECT_FALSE(isDmrContactCsvFileName("a.CSV"));
    EXPECT_FALSE(isDmrContactCsvFileName("a.csv.txt"));
}

TEST_F(DmrContactCsv, CellTexts) {
    put(4, "Desk", 1234, kDmrCallGroup);
    put(5, "Everyone", kDmrAllCallId, kDmrCallAll);
    put(6, "Odd", 7, 9);
    // Column 0 shows the passed row number (3), not the slot. Then come name, ID and call type
    // text, and column 4 is always empty.
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 4, 0, 3), "3");
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 4, 1, 3), "Desk");
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 4, 2, 3), "1234");
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 4, 3, 3), "Group Call");
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 4, 4, 3), "");
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 5, 2, 1), "16777215");
    // Type 9 has no entry in the call type texts, so its cell is empty.
    EXPECT_EQ(GetDmrContactCellText(doc, texts, 6, 3, 1), "");

    // The number is read up to the "x". 16777216 is 1 << 24, whose low 24 bits are 0.
    SetDmrContactCellText(doc, texts, 4, 2, "16777216x");  // low 24 bits
    EXPECT_EQ(doc.GetDmrContactId(4), 0u);
    SetDmrContactCellText(doc, texts, 4, 3, "group call");  // case counts: private
    EXPECT_EQ(get(doc.listRecord(ListId::DmrContacts, 4), DmrContactRecord::CallType), 3);
    // The name is cut to 12 bytes, "A name far t".
    SetDmrContactCellText(doc, texts, 4, 1, "A name far too long");
    EXPECT_EQ(doc.GetDmrContactName(4), "A name far t");
    SetDmrContactCellText(doc, texts, 4, 0, "99");  // stores nothing
    EXPECT_EQ(doc.GetDmrContactName(4), "A name far t");
}

TEST_F(DmrContactCsv, ExportAfterAMiddleDeleteNumbersWithoutAGap) {
    put(0, "Alpha", 100, kDmrCallGroup);
    put(1, "Bravo", 200, kDmrCallPrivate);
    put(2, "Charlie", kDmrAllCallId, kDmrCallAll);
    put(3, "Delta", 5, kDmrCallPrivate);
    rebuild();
    // Slot 1 is removed, and the export still numbers the remaining rows 1, 2, 3.
    ASSERT_TRUE(deleteDmrContact(doc, 1));
    EXPECT_EQ(dmrContactCsvText(doc, texts), std::string(kHeader) +
                                                 "1,Alpha,100,Group Call,\r\n"
                                                 "2,Charlie,16777215,All Call,\r\n"
                                                 "3,Delta,5,Private Call,\r\n");
}

// Contacts in slots 0, 2 and 7 come back in slots 0, 1 and 2 in the same order. Exporting them
// again gives the same bytes, and the group and all-call counts are rebuilt as 1 each.
TEST_F(DmrContactCsv, ExportThenImportGivesTheContactsBackInSlotsFromZero) {
    put(0, "Zed", 100, kDmrCallGroup);
    put(2, "Amy", 100, kDmrCallPrivate);
    put(7, "All", kDmrAllCallId, kDmrCallAll);
    rebuild();
    const std::string file = dmrContactCsvText(doc, texts);
    const DmrContactCsvParse parse = parseDmrContactCsv(file, texts);
    ASSERT_EQ(parse.status, kImportComplete);
    CDMRDoc back;
    applyDmrContactCsv(back, parse.records);
    EXPECT_EQ(usedDmrContactCount(back), 3);
    const int from[] = {0, 2, 7};
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(back.isDmrContactSlotUsed(s));
        EXPECT_EQ(back.GetDmrContactName(s), doc.GetDmrContactName(from[s]));
        EXPECT_EQ(back.GetDmrContactId(s), doc.GetDmrContactId(from[s]));
        EXPECT_EQ(get(back.listRecord(ListId::DmrContacts, s), DmrContactRecord::CallType),
                  get(doc.listRecord(ListId::DmrContacts, from[s]), DmrContactRecord::CallType));
    }
    EXPECT_EQ(dmrContactCsvText(back, texts), file);
    // The group contact count is read as a 16-bit little-endian value at its offset in the image.
    EXPECT_EQ(u16le(back.at(kDmrGroupContactCountAt)), 1u);
    EXPECT_EQ(*back.at(kDmrAllCallCountAt), 1u);
}

// One row per small file: the status, then the contacts the file gives (name, ID, type).
struct ParseCase {
    const char* what;
    std::string file;
    int status;
    std::vector<std::tuple<std::string, std::uint32_t, int>> contacts;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.what;
}

// Header plus 1,000 valid contact lines. The parse keeps only the first 800, so the last record's
// ID is 800.
std::string thousandLines() {
    std::string s = kHeader;
    for (int i = 1; i <= 1000; ++i)
        s += std::to_string(i) + ",N" + std::to_string(i) + "," + std::to_string(i) +
             ",Group Call,\r\n";
    return s;
}

class DmrContactCsvParseTable : public DmrContactCsv,
                                public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DmrContactCsvParseTable, Parses) {
    const ParseCase& c = GetParam();
    const DmrContactCsvParse parse = parseDmrContactCsv(c.file, texts);
    ASSERT_EQ(parse.status, c.status);
    if (c.status != kImportComplete) return;
    // what is a const char*, so it is wrapped in a std::string to compare text rather than
    // pointers.
    if (c.what == std::string("1,000 contact lines")) {
        ASSERT_EQ(parse.records.size(), 800u);
        EXPECT_EQ(parse.records.back().callId, 800u);
        return;
    }
    CDMRDoc out;
    applyDmrContactCsv(out, parse.records);
    ASSERT_EQ(usedDmrContactCount(out), static_cast<int>(c.contacts.size()));
    for (std::size_t s = 0; s < c.contacts.size(); ++s) {
        SCOPED_TRACE(s);
        const auto& [name, id, type] = c.contacts[s];
        const int slot = static_cast<int>(s);
        EXPECT_EQ(out.GetDmrContactName(slot), name);
        EXPECT_EQ(out.GetDmrContactId(slot), id);
        EXPECT_EQ(get(out.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType), type);
    }
}

const std::string H = kHeader;
// The rows show that an unknown or empty call type gives type 3. "Doe, J" splits the name, leaving
// " J" as the ID (0) and "5" as the type (3). Lines whose first cell is 0, starts with a space,
// has a sign or is a word are skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, DmrContactCsvParseTable,
    ::testing::Values(
        ParseCase{"CR LF",
                  H + "1,A,5,Group Call,\r\n2,B,6,Private Call,\r\n",
                  14,
                  {{"A", 5, 4}, {"B", 6, 3}}},
        ParseCase{"LF only",
                  "No.,Name,Call Type,Call ID,\n1,A,5,Group Call,\n2,B,6,All Call,\n",
                  14,
                  {{"A", 5, 4}, {"B", 6, 5}}},
        ParseCase{"CR only",
                  "No.,Name,Call Type,Call ID,\r1,A,5,Group Call,\r2,B,6,,\r",
                  14,
                  {{"A", 5, 4}, {"B", 6, 3}}},
        ParseCase{"no final line end",
                  H + "1,A,5,Group Call,\r\n2,B,6,Group Call",
                  14,
                  {{"A", 5, 4}, {"B", 6, 4}}},
        ParseCase{"quoted name", H + "1,\"Quoted\",5,Group Call,\r\n", 14, {{"Quoted", 5, 4}}},
        // "a" and six GBK characters: 13 bytes, the sixth character across the 12-byte cut.
        ParseCase{"a double-byte character across the cut goes whole",
                  H + "1,a\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9,5,Group Call,\r\n",
                  14,
                  {{"a\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5", 5, 4}}},
        ParseCase{"twelve bytes are kept whole",
                  H + "1,ab\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5,5,Group Call,\r\n",
                  14,
                  {{"ab\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5", 5, 4}}},
        ParseCase{"a name with a comma shifts the cells",
                  H + "1,Doe, J,5,Group Call,\r\n",
                  14,
                  {{"Doe", 0, 3}}},
        ParseCase{"call type that is no entry", H + "1,A,5,Talkgroup,\r\n", 14, {{"A", 5, 3}}},
        ParseCase{
            "16777215 private", H + "1,A,16777215,Private Call,\r\n", 14, {{"A", 16777215, 3}}},
        ParseCase{"letters in the ID cell", H + "1,A,abc,Group Call,\r\n", 14, {{"A", 0, 4}}},
        ParseCase{"skipped lines beside one contact",
                  H + "0,Zero,1,Group Call,\r\n x,Space,1,,\r\n-1,Sign,1,,\r\nword\r\n"
                      "7,Kept,9,Group Call,\r\n",
                  14,
                  {{"Kept", 9, 4}}},
        ParseCase{"fewer commas: last cell as it is", H + "1,A,77", 14, {{"A", 77, 3}}},
        ParseCase{"blank lines after the header do not count", H + "\r\n\r\n", 14, {}},
        ParseCase{"header only", H, 14, {}},
        ParseCase{"1,000 contact lines", thousandLines(), 14, {}},
        ParseCase{"header in another language",
                  "\xD0\xF2\xBA\xC5,\xC3\xFB\xB3\xC6,\xBA\xF4\xBD\xD0,ID,\r\n1,A,5,,\r\n",
                  9,
                  {}},
        ParseCase{"0 bytes", "", 9, {}}, ParseCase{"15 bytes", "No.,Name,Call T", 9, {}},
        ParseCase{"binary body", H + std::string("\x01\x02\x00\xff,\x7f", 6) + "\r\n", 9, {}},
        ParseCase{"every first cell 0 or a word", H + "0,A,1,,\r\nName,B,2,,\r\n", 9, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // gtest names may hold only letters, digits and underscores, so "1,000 contact lines"
        // becomes "1_000_contact_lines".
        std::string n;
        for (char ch : std::string(info.param.what))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(DmrContactCsv, AHeaderShorterThanTheComparedPrefixIsComparedWhole) {
    DmrContactCsvTexts shortHeader = texts;
    shortHeader.headerLine = "N,";  // "N,\n" is all that is compared
    // The short header is compared together with its line end, CR LF or LF, so both files are
    // accepted.
    EXPECT_EQ(parseDmrContactCsv("N,\r\n1,A,5,,\r\n", shortHeader).status, 14);
    EXPECT_EQ(parseDmrContactCsv("N,\n", shortHeader).status, 14);
    EXPECT_EQ(parseDmrContactCsv("N,", shortHeader).status, 9);  // shorter than the prefix
    // "N,x" shares the first bytes of "N," but is a different line, so it is rejected.
    EXPECT_EQ(parseDmrContactCsv("N,x\r\n1,A,5,,\r\n", shortHeader).status, 9);
}

TEST_F(DmrContactCsv, HeaderOnlyEmptiesTheListAndEveryChannelContact) {
    put(0, "Alpha", 100, kDmrCallGroup);
    put(1, "Bravo", 200, kDmrCallGroup);
    rebuild();
    doc.setChannelCount(2);
    doc.SetChannelContact(0, 1);
    doc.SetChannelContact(1, 2);
    const DmrContactCsvParse parse = parseDmrContactCsv(kHeader, texts);
    ASSERT_EQ(parse.status, 14);
    applyDmrContactCsv(doc, parse.records);
    // validateChannelContacts resets channel contacts that point at removed contacts to 0. Both
    // channels pointed at contacts the header-only apply removed.
    validateChannelContacts(doc);
    EXPECT_EQ(usedDmrContactCount(doc), 0);
    EXPECT_FALSE(dmrContactSlotOfRow(doc, 0));
    EXPECT_EQ(doc.GetChannelContact(0), 0);
    EXPECT_EQ(doc.GetChannelContact(1), 0);
}

// A good file, a missing file, an empty path, a folder and an open failing with EACCES are
// checked. The hook is cleared before the folder is removed.
TEST_F(DmrContactCsv, MissingOrUnreadableFilesAreStatus10) {
    const auto dir = std::filesystem::temp_directory_path() / "cw_dmr_contact_csv_test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.csv";
    std::ofstream(good, std::ios::binary) << kHeader << "1,A,5,Group Call,\r\n";
    EXPECT_EQ(readDmrContactCsv(good.string(), texts).status, 14);
    EXPECT_EQ(readDmrContactCsv((dir / "missing.csv").string(), texts).status, 10);
    EXPECT_EQ(readDmrContactCsv("", texts).status, 10);
    EXPECT_EQ(readDmrContactCsv(dir.string(), texts).status, 10);  // a folder
    setFileFaultHookForTesting([](FileStep step) { return step == FileStep::Open ? EACCES : 0; });
    EXPECT_EQ(readDmrContactCsv(good.string(), texts).status, 10);
    setFileFaultHookForTesting({});
    std::filesystem::remove_all(dir);
}

TEST_F(DmrContactCsv, AFailedExportLeavesTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / "cw_dmr_contact_csv_export";
    std::filesystem::create_directories(dir);
    const auto path = dir / "out.csv";
    std::ofstream(path, std::ios::binary) << "old";
    put(0, "Alpha", 100, kDmrCallGroup);
    rebuild();
    // The write step fails with ENOSPC. The export must return false and leave "old" in place, and
    // once the hook is cleared the same export replaces the file with the full text.
    setFileFaultHookForTesting([](FileStep step) { return step == FileStep::Write ? ENOSPC : 0; });
    EXPECT_FALSE(exportDmrContactCsv(doc, texts, path.string()));
    setFileFaultHookForTesting({});
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_TRUE(exportDmrContactCsv(doc, texts, path.string()));
    EXPECT_EQ(test::readFile(path), dmrContactCsvText(doc, texts));
    std::filesystem::remove_all(dir);
}

}  // namespace
