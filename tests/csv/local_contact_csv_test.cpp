// Local contact CSV: the export, the columns found by their names in either language, the
// parse of small files, the order and default names of the apply, and the imports that must
// leave the document as it was.

#include "csv/local_contact_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "support/channel_doc_fixture.h"
#include "support/doc_fixture.h"
#include "support/test_support.h"

namespace {

using namespace cw;
using namespace std::string_literals;

void openLanguage(const char* file) {
    const std::string path = (test::sourceDir() / "data" / file).string();
    g_Setting.LangReader.Open(path);
    g_Setting.sLangFile = path;
}

// One contact as the tests compare it.
struct Contact {
    std::string name;
    int type = 0;
    std::uint32_t id = 0;
    int alert = 0;
    std::string column5;
    std::vector<std::string> texts = {"", "", "", ""};
    bool operator==(const Contact&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Contact& c) {
    os << '{' << c.name << ',' << c.type << ',' << c.id << ',' << c.alert << ',' << c.column5;
    for (const std::string& t : c.texts) os << ',' << t;
    return os << '}';
}

using Contacts = std::vector<Contact>;

Contact basic(std::string name, int type, std::uint32_t id, int alert = 0) {
    Contact c;
    c.name = std::move(name);
    c.type = type;
    c.id = id;
    c.alert = alert;
    return c;
}

class LocalContactCsv : public ::testing::Test {
  protected:
    void SetUp() override {
        openLanguage("lang_cn.lng");
        chinese = localContactCsvTexts(g_Setting);
        test::openEnglishLanguage();
        english = localContactCsvTexts(g_Setting);
    }
    void TearDown() override { test::openEnglishLanguage(); }

    void put(int k, const Contact& c) {
        doc.SetLocalContactName(k, c.name);
        doc.SetLocalContactId(k, c.id);
        std::uint8_t* rec = doc.at(localContactAddress(k));
        setBits(rec, LocalContactRecord::CallType, static_cast<unsigned>(c.type));
        setBits(rec, LocalContactRecord::CallAlert, static_cast<unsigned>(c.alert));
        doc.SetLocalContactColumn5Text(k, c.column5);
        for (int t = 0; t < 4; ++t) doc.SetLocalContactColumnText(k, t, c.texts[t]);
    }
    void putAll(const Contacts& list) {
        for (std::size_t k = 0; k < list.size(); ++k) put(static_cast<int>(k), list[k]);
        setU32le(doc.at(kLocalContactCountAt), static_cast<std::uint32_t>(list.size()));
    }
    Contact get(int k) {
        Contact c{doc.GetLocalContactName(k),        doc.GetLocalContactCallType(k),
                  doc.GetLocalContactId(k),          doc.GetLocalContactCallAlert(k),
                  doc.GetLocalContactColumn5Text(k), {}};
        for (int t = 0; t < 4; ++t) c.texts.push_back(doc.GetLocalContactColumnText(k, t));
        return c;
    }
    Contacts list() {
        Contacts v;
        for (int k = 0; k < doc.GetLocalContactCount(); ++k) v.push_back(get(k));
        return v;
    }
    // Fills the places the import will take with bytes that must not show through.
    void dirtyPlaces(int n) {
        for (int k = 0; k < n; ++k) std::memset(doc.at(localContactAddress(k)), 'Z', 92);
    }
    // Parses with `texts` and applies on success.
    int import(std::string_view bytes, const LocalContactCsvTexts& texts,
               int capacity = kLocalContactMax) {
        LocalContactCsvParser parser(texts, capacity);
        const int status = parseLocalContactCsv(bytes, parser);
        if (status == kImportComplete) applyLocalContactCsv(doc, parser);
        return status;
    }

    test::SettingGuard guard;
    CDMRDoc doc;
    LocalContactCsvTexts english, chinese;
};

const Contacts kSample = {
    {"Desk", 0, 1001, 1, "AB1CDE", {"Springfield", "IL", "USA", "day shift"}},
    {"Yard", 1, 2002, 0, "", {"", "", "", ""}},
    {"\xC4\xCF\xBE\xA9", 0, 3003, 2, "X9", {"\xB3\xC7\xCA\xD0", "", "", "ok"}},  // GBK text
    {"All", 2, kAllCallId, 0, "", {"", "", "", ""}},
};

// Each exported line carries ten cells and a trailing comma before CRLF, numbering starts at 1,
// and kAllCallId prints as 16777215.
TEST_F(LocalContactCsv, ExportWritesTheHeaderAndTenCellsALine) {
    putAll({kSample[0], kSample[3]});
    EXPECT_EQ(localContactCsvText(doc, english),
              "No.,Name,Call Type,Call ID,Call Alert,Callsign,City,State,Country,Remarks,\r\n"
              "1,Desk,Private Call,1001,Ring,AB1CDE,Springfield,IL,USA,day shift,\r\n"
              "2,All,All Call,16777215,None,,,,,,\r\n");
    std::tm t{};
    // tm_year counts years from 1900 and tm_mon months from 0, which is why these fields differ
    // from the digits in the expected name; the seconds stay zero from the value-initialized tm.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 23;
    t.tm_min = 5;
    EXPECT_EQ(defaultLocalContactCsvName(g_Setting, t), "Contact-20261212230500.csv");
    // Only a lower-case .csv suffix after a non-empty stem counts as a contact file name.
    EXPECT_TRUE(isLocalContactCsvFileName("a.csv"));
    EXPECT_FALSE(isLocalContactCsvFileName(".csv"));
    EXPECT_FALSE(isLocalContactCsvFileName("a.CSV"));
}

TEST_F(LocalContactCsv, ACountAboveTheRadiosCapacityIsExported) {
    putAll(kSample);
    // The radio capacity setting does not shorten the export: all four contacts are still written,
    // the fourth as the line numbered 4.
    g_Setting.nLContactCapacity = 2;
    const std::string text = localContactCsvText(doc, english);
    EXPECT_NE(text.find("\r\n4,All,"), std::string::npos);
    // A count past kLocalContactMax is not clamped to the maximum; the export then writes nothing
    // beyond the header line.
    setU32le(doc.at(kLocalContactCountAt), kLocalContactMax + 1);
    EXPECT_EQ(localContactCsvText(doc, english), text.substr(0, text.find("\r\n") + 2));
}

// Every "Export_List" text of either language feeds its own column in either language, and
// the first header cell of either passes the header check.
TEST_F(LocalContactCsv, EveryExportHeaderTextFindsItsColumnInBothLanguages) {
    // Writer and reader each run over both languages, which gives four pairs.
    for (const LocalContactCsvTexts* writer : {&english, &chinese}) {
        ASSERT_EQ(writer->header.size(), 10u);
        for (const LocalContactCsvTexts* reader : {&english, &chinese}) {
            // Column 0 is left out here because the first header cell is checked against names[0]
            // or names[1] below instead.
            for (int c = 1; c < 10; ++c)
                EXPECT_EQ(localContactCsvColumnOf(*reader, c, writer->header[c]), c)
                    << writer->header[c];
            EXPECT_TRUE(reader->names[0].starts_with(writer->header[0]) ||
                        reader->names[1].starts_with(writer->header[0]));
        }
    }
}

// Columns are found by either language's names, and a call type or call alert text that the
// reader's language lacks is looked up in the other language file: every pair gives the list back.
TEST_F(LocalContactCsv, ExportAndImportInEitherLanguage) {
    // The four pairs cover both same-language round trips and both crossings.
    for (const auto& [from, to] : {std::pair{&english, &english}, std::pair{&chinese, &chinese},
                                   std::pair{&english, &chinese}, std::pair{&chinese, &english}}) {
        putAll(kSample);
        const std::string file = localContactCsvText(doc, *from);
        setU32le(doc.at(kLocalContactCountAt), 0);
        // Zeroing the count and dirtying the first four places shows that the import writes every
        // field itself and does not rely on the old list.
        dirtyPlaces(4);
        EXPECT_EQ(import(file, *to), kImportComplete);
        EXPECT_EQ(list(), kSample) << (from == &english ? "from English" : "from Chinese");
    }
}

// The language in use decides first; a text no language has reads as entry 0.
TEST_F(LocalContactCsv, CallTypeAndAlertTextsPreferTheLanguageInUse) {
    LocalContactCsvTexts texts = english;
    // The language in use holds exactly one other-language call-type list, and the test rewrites
    // it and the alert lists so that the place of each text is known.
    ASSERT_EQ(texts.cells.otherCallTypes.size(), 1u);
    texts.cells.otherCallTypes[0] = {
        "x", texts.cells.callTypes[1]};  // entry 1 there is entry 1 here too
    texts.cells.otherCallAlerts[0] = {"x", "y", "Shared"};
    // Shared is put in both languages at different places, so the expected alert shows which list
    // won.
    texts.cells.callAlerts = {"a", "Shared"};
    const std::string header = localContactCsvText(doc, english).substr(0, 200);
    // Only the header line of an English export of the empty document is kept, up to and including
    // its CRLF.
    const std::string head = header.substr(0, header.find("\r\n") + 2);
    // The three lines pair an in-use type with a shared alert, an unknown type with an
    // other-language alert, and an other-language type with an unknown alert.
    EXPECT_EQ(import(head + "1,A," + texts.cells.callTypes[1] + ",5,Shared,\r\n" +
                         "2,B,nowhere,6,y,\r\n" + "3,C,x,7,nowhere,\r\n",
                     texts),
              kImportComplete);
    const Contacts got = list();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, 1);
    EXPECT_EQ(got[0].alert, 1);  // the language in use has "Shared" at 1, the other at 2
    EXPECT_EQ(got[1].type, 0);
    EXPECT_EQ(got[1].alert, 1);  // "y" only in the other language, at 1
    EXPECT_EQ(got[2].type, 0);   // "x" is entry 0 of the other language
    EXPECT_EQ(got[2].alert, 0);
}

TEST_F(LocalContactCsv, ExportToAFileAndBack) {
    test::TempDir dir;
    const std::string path = (dir / "lc.csv").string();
    putAll(kSample);
    ASSERT_TRUE(exportLocalContactCsv(doc, english, path));
    // Leaving the count at 1 shows that the import replaces the list rather than adding to it:
    // four contacts come back, not five.
    setU32le(doc.at(kLocalContactCountAt), 1);
    LocalContactCsvParser parser(english, kLocalContactMax);
    // readLocalContactCsv fills the parser from a file path, where parseLocalContactCsv takes the
    // bytes.
    ASSERT_EQ(readLocalContactCsv(path, parser), kImportComplete);
    applyLocalContactCsv(doc, parser);
    EXPECT_EQ(list(), kSample);
}

TEST_F(LocalContactCsv, ColumnsInAnotherOrderAreReadInThatOrder) {
    // The columns are shuffled and the name header is given as raw bytes; the expected contact
    // shows it still feeds the name, while every other cell goes to the field its header names.
    const std::string file =
        "No.,Remarks,Call ID,\xC3\xFB\xB3\xC6,Call Alert,State,Call Type,City,Country,Callsign,\r\n"
        "1,r1,77,Bob,Ring,S,Group Call,C,K,CALL1,\r\n";
    ASSERT_EQ(import(file, english), kImportComplete);
    EXPECT_EQ(list(), (Contacts{{"Bob", 1, 77, 1, "CALL1", {"C", "S", "K", "r1"}}}));
}

TEST_F(LocalContactCsv, ColumnsNoHeaderCellFeedsComeOutAsMissingCells) {
    dirtyPlaces(3);
    const std::string file =
        "No.,Name,Call Type,Call ID,\r\n"
        "1,Ann,Group Call,5,Ring,XYZ,a,b,c,d,\r\n"
        "2,Bea,Private Call,6\r\n";
    // The header names only four columns, so the first line's cells after the ID feed nothing, and
    // Ann keeps alert 0 and an empty callsign and texts; Bea's line has no trailing comma and
    // still reads.
    ASSERT_EQ(import(file, english), kImportComplete);
    // Every name kept; the cells behind the header's fourth feed nothing.
    EXPECT_EQ(list(), (Contacts{basic("Ann", 1, 5), basic("Bea", 0, 6)}));
    EXPECT_EQ(doc.at(localContactAddress(0))[0x13], 0x01);  // no stale bits
    EXPECT_EQ(doc.at(localContactAddress(0))[0x15], 0x00);
}

TEST_F(LocalContactCsv, AHeaderCellMatchingNoNameFeedsItsOwnPosition) {
    // Whatever matches no name, so it feeds column 2 by its position, and Group Call becomes type
    // 1.
    const std::string file = "No.,Name,Whatever,Call ID,\r\n1,Ann,Group Call,5,\r\n";
    ASSERT_EQ(import(file, english), kImportComplete);
    EXPECT_EQ(list(), (Contacts{basic("Ann", 1, 5)}));
}

TEST_F(LocalContactCsv, AHeaderWithoutACommaFeedsTheColumnsByPosition) {
    // A one-cell header makes the data cells feed No., Name, Call Type, Call ID and Call Alert in
    // that order, so Ring gives alert 1.
    ASSERT_EQ(import("anything at all\r\n3,Cid,All Call,5,Ring,\r\n", english), kImportComplete);
    // The ID cell comes after the call-type cell and wins over the all-call ID.
    EXPECT_EQ(list(), (Contacts{basic("Cid", 2, 5, 1)}));
    // Here the header puts Call ID before Call Type, so the all-call type is read last and sets
    // kAllCallId over 5; there is no Call Alert column, so alert stays 0.
    ASSERT_EQ(import("No.,Name,Call ID,Call Type,\r\n3,Cid,5,All Call,\r\n", english),
              kImportComplete);
    EXPECT_EQ(list(), (Contacts{basic("Cid", 2, kAllCallId)}));
}

// One parse case: a file, the status its import must return and, for a success, the expected IDs
// in list order.
struct ParseCase {
    const char* name;
    std::string file;
    int status;
    std::vector<std::uint32_t> ids;  // of the applied list, on status 14
};

// Prints only the case name, so gtest reports a failing parameter by its name and not by its
// bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalContactCsvParse : public LocalContactCsv,
                             public ::testing::WithParamInterface<ParseCase> {};

TEST_P(LocalContactCsvParse, StatusAndContacts) {
    const ParseCase& c = GetParam();
    putAll(kSample);
    const bool fails = c.status != kImportComplete;
    // The digest is taken only for failing cases, because a failed import must leave the four
    // sample contacts byte for byte as they were.
    const std::size_t before = fails ? test::imageDigest(doc) : 0;
    EXPECT_EQ(import(c.file, english), c.status);
    if (fails) {
        EXPECT_EQ(test::imageDigest(doc), before);
        return;
    }
    // On success the file's accepted lines replace the sample entirely, so only their IDs appear,
    // in ID order.
    std::vector<std::uint32_t> ids;
    for (int k = 0; k < doc.GetLocalContactCount(); ++k) ids.push_back(doc.GetLocalContactId(k));
    EXPECT_EQ(ids, c.ids);
}

const std::string kHead =
    "No.,Name,Call Type,Call ID,Call Alert,Callsign,City,State,Country,Remarks,";

// Any line ending, whether CR LF, LF or a lone CR, reads alike, as does a missing final line end;
// a two-cell line stores ID 0; lines numbered 0 or not numbered are skipped; a file whose every
// data line is skipped fails as a wrong header, while a header-only or empty file succeeds with no
// contacts; a quoted or empty first header cell passes; IDs keep their low 24 bits, so 16777217
// gives 1 and -1 gives 0xFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalContactCsvParse,
    ::testing::Values(
        ParseCase{"CrLf", kHead + "\r\n1,a,,1,\r\n2,b,,2,\r\n", kImportComplete, {1, 2}},
        ParseCase{"Lf", kHead + "\n1,a,,1,\n2,b,,2,\n", kImportComplete, {1, 2}},
        ParseCase{"LoneCr", kHead + "\r1,a,,1,\r2,b,,2,\r", kImportComplete, {1, 2}},
        ParseCase{"NoFinalLineEnd", kHead + "\r\n1,a,,1,\r\n2,b,,2,", kImportComplete, {1, 2}},
        ParseCase{"LfNoFinalLineEnd", kHead + "\n1,a,,1,\n2,b,,2", kImportComplete, {1, 2}},
        ParseCase{"TwoCellLine", kHead + "\r\n12,Bob", kImportComplete, {0}},
        ParseCase{"ZeroAndWordLinesIgnored",
                  kHead + "\r\n0,z,,9,\r\nword,w,,8,\r\n3,c,,3,\r\n",
                  kImportComplete,
                  {3}},
        ParseCase{
            "NoLineImports", kHead + "\r\n0,z,,9,\r\nword,w,,8,\r\n\r\n", kImportWrongHeader, {}},
        ParseCase{"CrOnlyBinary", kHead + "\r\0\x01\xff,\r"s, kImportWrongHeader, {}},
        ParseCase{"WrongFirstHeaderCell", "Nr.,Name,\r\n1,a,,1,\r\n", kImportWrongHeader, {}},
        ParseCase{"QuotedFirstHeaderCell",
                  "\"No.\",Name,Call Type,Call ID,\r\n1,a,,1,\r\n",
                  kImportComplete,
                  {1}},
        ParseCase{"EmptyFirstHeaderCellPasses",
                  ",Name,Call Type,Call ID,\r\n1,a,,1,\r\n",
                  kImportComplete,
                  {1}},
        ParseCase{"HeaderOnly", kHead + "\r\n", kImportComplete, {}},
        ParseCase{"EmptyFile", "", kImportComplete, {}},
        ParseCase{"IdsAreLow24BitsUnchecked",
                  kHead + "\r\n1,a,,16777217,\r\n2,b,,-1,\r\n",
                  kImportComplete,
                  {1, 0xFFFFFF}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LocalContactCsv, TheTwoCellLineStoresOnlyItsName) {
    dirtyPlaces(1);
    ASSERT_EQ(import(kHead + "\r\n12,Bob", english), kImportComplete);
    // Type, ID and alert read 0 even over a dirtied place, so the missing cells are written as
    // zeros and not left as they were.
    EXPECT_EQ(list(), (Contacts{basic("Bob", 0, 0, 0)}));
}

TEST_F(LocalContactCsv, AnUnsortedFileComesBackSortedWithDefaultNamesByFilePlace) {
    const std::string file = kHead +
                             "\r\n"
                             "1,,,30,\r\n"
                             "2,b,,10,\r\n"
                             "x,skipped,,1,\r\n"
                             "3,first20,,20,\r\n"
                             "4,,,5,\r\n"
                             "5,second20,,20,\r\n";
    ASSERT_EQ(import(file, english), kImportComplete);
    // Sorted by ID as 5, 10, 20, 20, 30; the two ID-20 contacts keep their file order, and the
    // empty names become Contact 4 and Contact 1, after the lines numbered 4 and 1.
    Contacts want = {basic("Contact 4", 0, 5), basic("b", 0, 10), basic("first20", 0, 20),
                     basic("second20", 0, 20), basic("Contact 1", 0, 30)};
    EXPECT_EQ(list(), want);
    // The same names as a name emptied at that place while the list is empty.
    setU32le(doc.at(kLocalContactCountAt), 0);
    EXPECT_EQ(doc.uniqueDefaultName(ListId::LocalContacts, 3), "Contact 4");
}

TEST_F(LocalContactCsv, AFileInIdOrderComesBackUnchanged) {
    putAll(kSample);
    // kSample is already in ID order, so the import and a second export must reproduce the file
    // byte for byte.
    const std::string file = localContactCsvText(doc, english);
    ASSERT_EQ(import(file, english), kImportComplete);
    EXPECT_EQ(localContactCsvText(doc, english), file);
}

TEST_F(LocalContactCsv, AFileLongerThanTheCapacityIsCutThere) {
    std::string file = kHead + "\r\n";
    // Eight lines with IDs 99 down to 92; capacity 5 keeps the first five lines, IDs 99 to 95, and
    // sorting puts n5 (95) first and n1 (99) last.
    for (int i = 1; i <= 8; ++i)
        file +=
            std::to_string(i) + ",n" + std::to_string(i) + ",," + std::to_string(100 - i) + ",\r\n";
    EXPECT_EQ(import(file, english, 5), kImportComplete);
    EXPECT_EQ(list().size(), 5u);
    EXPECT_EQ(doc.GetLocalContactName(0), "n5");  // the first five, in ID order
    EXPECT_EQ(doc.GetLocalContactName(4), "n1");
}

TEST_F(LocalContactCsv, ACellEndsAtItsFirstZeroByte) {
    // The name cell starts with a zero byte and so is empty, which gives the default Contact 1;
    // the alert cell reads as Ri, which matches no alert text and gives 0.
    const std::string file = kHead + "\r\n" + "1,\0hidden,,7,Ri\0ng,"s + "\r\n";
    ASSERT_EQ(import(file, english), kImportComplete);
    EXPECT_EQ(list(), (Contacts{basic("Contact 1", 0, 7, 0)}));
}

// Wrong files, unreadable files and a closed page: the job applies nothing.
TEST_F(LocalContactCsv, FailedOrCancelledImportsLeaveTheDocumentAsItWas) {
    test::TempDir dir;
    // This file has a wrong first header cell; missing.csv is never written, so its run fails on
    // reading.
    test::writeFile(dir / "wrong.csv", "Nr.,x,\r\n1,a,,1,\r\n");
    std::string big = kHead + "\r\n";
    // The file is made large so that the worker is still reading when the job leaves its scope;
    // capacity 500,000 keeps the parser from stopping at its limit first.
    for (int i = 1; i <= 200'000; ++i)
        big += std::to_string(i) + ",n,," + std::to_string(i) + ",\r\n";
    test::writeFile(dir / "big.csv", big);
    putAll(kSample);
    const std::size_t before = test::imageDigest(doc);
    // The cast holds because every job started here is given a LocalContactCsvParser.
    const auto apply = [this](CsvListParser& p) {
        applyLocalContactCsv(doc, static_cast<LocalContactCsvParser&>(p));
    };
    for (const char* name : {"wrong.csv", "missing.csv"}) {
        CsvImportJob job;
        job.start((dir / name).string(), std::make_unique<LocalContactCsvParser>(english, 500'000));
        // join waits for the worker before finish reports its status; neither file may change the
        // digest.
        job.join();
        EXPECT_NE(job.finish(apply), kImportComplete) << name;
        EXPECT_EQ(test::imageDigest(doc), before) << name;
    }
    {
        // The page closes while the worker reads: the job is destroyed and applies nothing.
        CsvImportJob job;
        job.start((dir / "big.csv").string(),
                  std::make_unique<LocalContactCsvParser>(english, 500'000));
    }
    EXPECT_EQ(test::imageDigest(doc), before);
}

}  // namespace
