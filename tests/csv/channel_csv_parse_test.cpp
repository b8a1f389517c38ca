// The channel CSV file's own rules: header line, file names, the line and cell parser, the
// file read and the import worker. The cells' meaning in the document is tested elsewhere:
// here the channel parser's verdicts are recorded with the cells of each line it staged.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "csv/channel_csv.h"
#include "csv/csv_import.h"
#include "settings/setting.h"
#include "support/patience.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// One data line as the channel parser saw it: the cells in column order; the cells a line did
// not hold are empty.
using ChannelCsvLine = std::array<std::string, kChannelCsvColumns>;

// The outcome of one parse: the run's status and, on kImportComplete only, the lines recorded.
struct ChannelCsvParse {
    int status = kImportRunning;
    std::vector<ChannelCsvLine> lines;  // the lines staged, on kImportComplete only
};

// The channel parser, recording the cells of every line it stages.
class CellRecorder final : public CsvListParser {
  public:
    // The real parser is given lookups in which only the header line is set; every other lookup
    // keeps its default.
    explicit CellRecorder(std::string_view headerLine)
        : real_([&] {
              ChannelCsvLookups l;
              l.headerLine = headerLine;
              return l;
          }()) {}
    // Every call is passed to the real parser, so the cell rule, the header check and the verdicts
    // are its own.
    CsvCellRule cellRule() const override { return real_.cellRule(); }
    bool header(std::string_view head, const CsvLine* first) override {
        return real_.header(head, first);
    }
    CsvLineVerdict line(const CsvLine& line) override {
        const CsvLineVerdict v = real_.line(line);
        // Every line not Skipped is recorded with all twelve cells taken from the line.
        if (v != CsvLineVerdict::Skipped) {
            ChannelCsvLine cells;
            for (int c = 0; c < kChannelCsvColumns; ++c)
                cells[static_cast<std::size_t>(c)] = line.cell(c);
            lines.push_back(cells);
        }
        return v;
    }
    std::vector<ChannelCsvLine> lines;

  private:
    ChannelCsvParser real_;
};

ChannelCsvParse result(int status, CellRecorder& recorder) {
    ChannelCsvParse r;
    r.status = status;
    // Lines are kept only on kImportComplete. A refused parse therefore shows no lines, even if
    // some were staged before the refusal.
    if (status == kImportComplete) r.lines = std::move(recorder.lines);
    return r;
}

// Parses bytes in memory, on this thread.
ChannelCsvParse parseChannelCsv(std::string_view bytes, std::string_view headerLine) {
    CellRecorder recorder(headerLine);
    return result(runCsvImportOnBytes(bytes, recorder), recorder);
}

// Reads the file at path, so open and read failures show in the status.
ChannelCsvParse readChannelCsv(const std::string& path, std::string_view headerLine) {
    CellRecorder recorder(headerLine);
    return result(runCsvImport(path, recorder), recorder);
}

// 16 bytes and more: only the first 16 count.
const std::string kHeader = "No.,Name,Receive,Transmit,Type,\n";

// A full line of twelve cells, with a trailing comma, built from the given cell 0 and name.
std::string line12(const std::string& first, const std::string& name) {
    return first + "," + name + ",430.00000,431.00000,Digital,None,High,Wide,None,None,None,Local,";
}

struct ParseCase {
    const char* name;
    std::string data;
    int status;
    // Expected lines, each as its cells joined by "|" (all twelve).
    std::vector<std::string> lines;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// The twelve cells are always joined with "|", so a short line shows trailing bars.
std::string joined(const ChannelCsvLine& cells) {
    std::string s;
    for (std::size_t c = 0; c < cells.size(); ++c) s += (c ? "|" : "") + cells[c];
    return s;
}

// The joined cells of line12("1", "A") and line12("2", "B").
const std::string kFull1 = "1|A|430.00000|431.00000|Digital|None|High|Wide|None|None|None|Local";
const std::string kFull2 = "2|B|430.00000|431.00000|Digital|None|High|Wide|None|None|None|Local";

// Each case lists the lines the parser stages. Lines whose cell 0 is 0, empty, -1 or a word are
// skipped, as are a repeated header, an empty line and a lone number with no comma. "4," alone is
// accepted. Quotes are dropped from every cell except the last one on the line. A lone CR ends a
// line. Only the first 16 header bytes are compared, so a header that differs after them still
// matches.
std::vector<ParseCase> parseCases() {
    // A body with no line that is a channel, and a binary body, are refused as a wrong header. The
    // header alone, or the header with empty lines, completes with no lines.
    return {
        {"LfLines",
         kHeader + line12("1", "A") + "\n" + line12("2", "B") + "\n",
         kImportComplete,
         {kFull1, kFull2}},
        {"CrLfLines",
         "No.,Name,Receive,Transmit,Type,\r\n" + line12("1", "A") + "\r\n" + line12("2", "B") +
             "\r\n",
         kImportComplete,
         {kFull1, kFull2}},
        {"LastLineWithoutLineFeedCounts",
         kHeader + line12("1", "A") + "\n" + line12("2", "B"),
         kImportComplete,
         {kFull1, kFull2}},
        {"NumbersInCellZeroAreIgnored",
         kHeader + line12("7", "A") + "\n" + line12("3", "B"),
         kImportComplete,
         {"7|A|430.00000|431.00000|Digital|None|High|Wide|None|None|None|Local",
          "3|B|430.00000|431.00000|Digital|None|High|Wide|None|None|None|Local"}},
        {"SkippedLinesTakeNoIndex",
         kHeader + line12("0", "zero") + "\n" + line12("", "empty") + "\n" + line12("-1", "neg") +
             "\n" + line12("x", "word") + "\n" + kHeader + "\n" + line12("1", "A") + "\n" + "5\n" +
             "\n",
         kImportComplete,
         {kFull1}},
        {"FiveCells",
         kHeader + "1,Five,145.00000,145.60000,Analog\n",
         kImportComplete,
         {"1|Five|145.00000|145.60000|Analog|||||||"}},
        {"CellZeroAloneWithComma", kHeader + "4,\n", kImportComplete, {"4|||||||||||"}},
        {"QuotesDroppedExceptInLastCell",
         kHeader + "\"1\",\"Q\"\"x\",\"430\",\"tail\"\"\n",
         kImportComplete,
         {"1|Qx|430|\"tail\"\"||||||||"}},
        {"QuotedLeadDigitAccepted", kHeader + "\"9\",N,\n", kImportComplete, {"9|N||||||||||"}},
        {"CommasAfterTwelveCellsIgnored",
         kHeader + line12("1", "A") + "extra,more,\n",
         kImportComplete,
         {kFull1}},
        {"LoneCarriageReturnEndsTheLine",
         kHeader + "1,a\rb,\r\n",
         kImportComplete,
         {"1|a||||||||||"}},
        {"CarriageReturnLineEnds",
         "No.,Name,Receive,Transmit,Type,\r" + line12("1", "A") + "\r" + line12("2", "B"),
         kImportComplete,
         {kFull1, kFull2}},
        {"HeaderAndEmptyLinesOnly", kHeader + "\r\n\n\r", kImportComplete, {}},
        {"NoLineIsAChannel",
         kHeader + line12("0", "zero") + "\n" + line12("x", "word") + "\n5\n",
         kImportWrongHeader,
         {}},
        {"BinaryBody",
         kHeader + std::string("\0\x01\xfe,\x80\x81\n\x7f\0,", 10),
         kImportWrongHeader,
         {}},
        {"HeaderOnly", kHeader, kImportComplete, {}},
        {"WrongHeader",
         "Nr.,Naam,Ontvang,Zend,Type,\n" + line12("1", "A") + "\n",
         kImportWrongHeader,
         {}},
        {"ShorterThanHeaderPrefix", "No.,Name,Rec", kImportWrongHeader, {}},
        {"EmptyFile", "", kImportWrongHeader, {}},
        {"HeaderDiffersAfterSixteenBytes",
         "No.,Name,Receive-other\n" + line12("1", "A"),
         kImportComplete,
         {kFull1}},
    };
}

class ChannelCsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ChannelCsvParseTest, Lines) {
    const ParseCase& c = GetParam();
    // Every case is parsed against kHeader.
    ChannelCsvParse r = parseChannelCsv(c.data, kHeader);
    EXPECT_EQ(r.status, c.status);
    std::vector<std::string> got;
    for (const auto& l : r.lines) got.push_back(joined(l));
    EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelCsvParseTest, ::testing::ValuesIn(parseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelCsvParse, HeaderShorterThanSixteenBytesIsComparedWhole) {
    const std::string shortHeader = "No.,Name,\n";  // 10 bytes, line end included
    EXPECT_EQ(parseChannelCsv("No.,Name,\n1,A,\n", shortHeader).status, kImportComplete);
    // Matching only the first bytes is not enough: the line end must follow.
    EXPECT_EQ(parseChannelCsv("No.,Name,Extra,\n1,A,\n", shortHeader).status, kImportWrongHeader);
    // A file that ends inside the header is refused.
    EXPECT_EQ(parseChannelCsv("No.,Nam", shortHeader).status, kImportWrongHeader);
}

// 1,025 lines. The parser stages the first 1,024, stops there, and still reports complete.
TEST(ChannelCsvParse, StopsAtCapacity) {
    std::string data = kHeader;
    for (int k = 1; k <= 1025; ++k)
        data += line12(std::to_string(k), "C" + std::to_string(k)) + "\r\n";
    ChannelCsvParse r = parseChannelCsv(data, kHeader);
    ASSERT_EQ(r.status, kImportComplete);
    ASSERT_EQ(r.lines.size(), 1024u);
    EXPECT_EQ(r.lines.front()[1], "C1");
    EXPECT_EQ(r.lines.back()[1], "C1024");
}

// Cells 1 and 2 are cut at 2,000 bytes. Cell 3, the last one on this line, is cut at 1,000.
TEST(ChannelCsvParse, OverLongCellsAreCut) {
    const std::string longName(2500, 'n');
    const std::string quoted = std::string(1990, 'q') + std::string(20, '"') + "tail";
    const std::string longLast(1500, 'z');
    ChannelCsvParse r =
        parseChannelCsv(kHeader + "1," + longName + "," + quoted + "," + longLast + "\n", kHeader);
    ASSERT_EQ(r.lines.size(), 1u);
    const ChannelCsvLine& l = r.lines[0];
    EXPECT_EQ(l[1], std::string(2000, 'n'));
    // The cut comes before the quotes go: 1,990 letters and 10 quotes make the 2,000 bytes.
    EXPECT_EQ(l[2], std::string(1990, 'q'));
    EXPECT_EQ(l[3], std::string(1000, 'z'));
}

// --- language texts and names ---------------------------------------------------------------

class ChannelCsvLanguage : public ::testing::Test {
  protected:
    // Writes text as the language file and opens it in this test's own CSetting. Open is expected
    // to return 1.
    void open(const std::string& text) {
        test::writeFile(dir_ / "lang.lng", text);
        ASSERT_EQ(setting_.LangReader.Open((dir_ / "lang.lng").string()), 1);
    }
    test::TempDir dir_;
    CSetting setting_;
};

TEST_F(ChannelCsvLanguage, HeaderLineTakesEntriesUpToTheFirstEmptyOne) {
    // Key 3 is absent, so the header stops after key 2 even though key 4 has a text. Each entry
    // takes a comma after it, and a line feed ends the line.
    open("[String]\nIDS_DCH_ALIAS=Channel\n[Export_List_CH]\n0=No.\n1=Name\n2=RX\n4=Gap\n");
    EXPECT_EQ(channelCsvHeaderLine(setting_), "No.,Name,RX,\n");
}

TEST_F(ChannelCsvLanguage, MissingListGivesLineEndOnly) {
    open("[String]\nIDS_DCH_ALIAS=Channel\n");
    // With no Export_List_CH section there are no columns, only the line end.
    EXPECT_EQ(channelCsvHeaderLine(setting_), "\n");
}

TEST_F(ChannelCsvLanguage, DefaultExportName) {
    open("[String]\nIDS_DCH_ALIAS=Channel\n");
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0. The name is the alias, a dash, then year, month,
    // day, hour, minute and second, each two digits except the year, then ".csv".
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(defaultChannelCsvName(setting_, t), "Channel-20240307090503.csv");
}

TEST(ChannelCsvFileName, OnlyLowerCaseCsvAfterAName) {
    const std::pair<const char*, bool> cases[] = {
        {"list.csv", true},  {"a.csv", true},     {"x.y.csv", true},    {".csv", false},
        {"list.CSV", false}, {"list.Csv", false}, {"list.csv ", false}, {"list", false},
        {"csv", false},      {"", false},
    };
    // Accepted only with at least one character before a lower-case ".csv" at the very end. Upper
    // or mixed case and a trailing space are refused.
    for (const auto& [name, ok] : cases) EXPECT_EQ(isChannelCsvFileName(name), ok) << name;
}

// --- reading a file -------------------------------------------------------------------------

TEST(ChannelCsvRead, MissingEmptyPathOrUnreadableFileIsNoFile) {
    test::TempDir dir;
    // An empty path, a missing file and a directory all report kImportNoFile.
    EXPECT_EQ(readChannelCsv("", kHeader).status, kImportNoFile);
    EXPECT_EQ(readChannelCsv((dir / "absent.csv").string(), kHeader).status, kImportNoFile);
    EXPECT_EQ(readChannelCsv(dir.path().string(), kHeader).status, kImportNoFile);

    const std::string path = (dir / "list.csv").string();
    test::writeFile(path, kHeader + line12("1", "A") + "\r\n");
    // The hook fails Open, then Read, with EIO; either failure counts as no file.
    for (FileStep failing : {FileStep::Open, FileStep::Read}) {
        setFileFaultHookForTesting([failing](FileStep s) { return s == failing ? EIO : 0; });
        EXPECT_EQ(readChannelCsv(path, kHeader).status, kImportNoFile);
    }
    // Clearing the hook lets the same file read normally.
    setFileFaultHookForTesting({});
    ChannelCsvParse r = readChannelCsv(path, kHeader);
    EXPECT_EQ(r.status, kImportComplete);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(joined(r.lines[0]), kFull1);
}

TEST(ChannelCsvImportWorker, ReportsItsStatusAfterItsLines) {
    test::TempDir dir;
    const std::string path = (dir / "list.csv").string();
    test::writeFile(path, kHeader + line12("1", "A") + "\n" + line12("2", "B") + "\n");

    CsvImportJob import;
    // A new job is not running.
    EXPECT_FALSE(import.running());
    std::vector<ChannelCsvLine> lines;
    // Called inside finish, this copies the lines the recorder staged.
    auto take = [&](CsvListParser& p) { lines = dynamic_cast<CellRecorder&>(p).lines; };
    // Waits while the job runs, up to the deadline, then asks finish for the status, passing take.
    auto waitFinal = [&] {
        const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
        while (import.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return import.finish(take);
    };
    import.start(path, std::make_unique<CellRecorder>(kHeader));
    ASSERT_EQ(waitFinal(), kImportComplete);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(joined(lines[1]), kFull2);

    // A second run starts from a clean slate.
    lines.clear();
    import.start((dir / "absent.csv").string(), std::make_unique<CellRecorder>(kHeader));
    // A missing file reports kImportNoFile, and lines, cleared before, stays empty.
    EXPECT_EQ(waitFinal(), kImportNoFile);
    EXPECT_TRUE(lines.empty());

    test::writeFile(path, "something else entirely\n1,A,\n");
    import.start(path, std::make_unique<CellRecorder>(kHeader));
    // The same path now holds a different header. The result is kImportWrongHeader, and again no
    // lines come through.
    EXPECT_EQ(waitFinal(), kImportWrongHeader);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
