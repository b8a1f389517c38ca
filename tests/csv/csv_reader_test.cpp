// The one line splitter and cell rule of the list CSV files, fed in pieces of every size.

#include "csv/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cw;

// Records each line as its cells joined by "|", with "$" when the end of the data closed it.
class Recorder final : public CsvLineSink {
  public:
    // A stopAfter of 0 never stops the reader. Otherwise line() returns false once stopAfter lines
    // have been recorded.
    explicit Recorder(std::size_t stopAfter = 0) : stopAfter_(stopAfter) {}
    bool line(const CsvLine& line) override {
        std::string s;
        for (int i = 0; i < line.cellCount(); ++i) s += (i ? "|" : "") + std::string(line.cell(i));
        if (!line.ended()) s += "$";
        lines.push_back(s);
        lengths.push_back(line.length());
        // With stopAfter 2, the first line returns true (size 1 < 2) and the second returns false
        // (size 2), which asks the reader to stop.
        return stopAfter_ == 0 || lines.size() < stopAfter_;
    }
    std::vector<std::string> lines;
    std::vector<std::size_t> lengths;

  private:
    std::size_t stopAfter_;
};

// Splits `data` handed over in pieces of `piece` bytes (0: all at once).
Recorder split(const std::string& data, std::size_t piece, CsvCellRule rule) {
    // A piece of 0 becomes data.size() + 1, so the loop feeds everything in one go. With empty
    // data the loop never runs, and only finish is called.
    CsvReader reader(rule);
    Recorder out;
    if (piece == 0) piece = data.size() + 1;
    for (std::size_t at = 0; at < data.size(); at += piece)
        if (!reader.feed(std::string_view(data).substr(at, piece), out)) return out;
    // finish delivers a last line that had no line end; such lines are the ones the Recorder marks
    // with "$".
    reader.finish(out);
    return out;
}

struct SplitCase {
    const char* name;
    std::string data;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kMegabyte(1 << 20, 'x');

// Cells large enough to show each whole line.
constexpr CsvCellRule kWide{4, 2u << 20, 2u << 20};

// A CR, an LF, or a CR LF pair each end one line, so "\r\r\n" and "\n\r" each give two line ends.
// Empty data gives no line and a lone CR gives one empty line. kWide keeps four cells, so
// "d,e,f,g,h,i" gives only "d|e|f|g".
std::vector<SplitCase> splitCases() {
    return {
        {"CrLf", "a,1\r\nb,2\r\n", {"a|1", "b|2"}},
        {"Lf", "a,1\nb,2\n", {"a|1", "b|2"}},
        {"LoneCr", "a,1\rb,2\r", {"a|1", "b|2"}},
        {"Mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"NoFinalLineEnd", "a\nb,2", {"a", "b|2$"}},
        {"NoLineEndAtAll", "only", {"only$"}},
        {"EmptyLines", "\n\r\n\ra\n\n", {"", "", "", "a", ""}},
        {"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b$"}},
        {"CrAfterLf", "a\n\rb", {"a", "", "b$"}},
        {"LfCrIsTwoLineEnds", "a\n\r", {"a", ""}},
        {"Empty", "", {}},
        {"OneCr", "\r", {""}},
        {"MegabyteLine", kMegabyte + "\r\n" + "y", {kMegabyte, "y$"}},
        // Lines longer than one 16-byte step, each one's commas close to the next one's.
        {"LongLinesWithCommas",
         "aaaaaaaaaaaaaaaaaaaa,b,c\r\nd,e,f,g,h,i\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,\r\n,,\n",
         {"aaaaaaaaaaaaaaaaaaaa|b|c", "d|e|f|g", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|", "||"}},
    };
}

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

// Pieces of 1 and 2 bytes put the CR and LF of a pair into separate feeds. Every row must still
// split exactly as it does when the data comes all at once.
TEST_P(CsvSplit, SameLinesWhateverThePieces) {
    const SplitCase& c = GetParam();
    for (std::size_t piece : {0u, 1u, 2u, 3u, 7u, 4096u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(split(c.data, piece, kWide).lines, c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CsvSplit, ::testing::ValuesIn(splitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- cells ---------------------------------------------------------------------------------

struct CellCase {
    const char* name;
    std::string line;
    std::string cells;  // joined by "|"
    // How many cells were closed by a comma, capped at the cell count: "a,b" gives 1, "a,b," gives
    // 2, "a,b,c,d,e" gives 3.
    int commaCells;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

// The table shows what these fields do: three cells are kept, a comma-closed cell keeps 6 bytes
// ("abcdefgh," gives "abcdef"), and the last cell, which has no comma, keeps 4 ("bcdefgh" gives
// "bcde"). Quotes are removed only from comma-closed cells, after the cut, so a cell starting with
// six quote bytes ends up empty.
constexpr CsvCellRule kThree{3, 6, 4};

std::vector<CellCase> cellCases() {
    return {
        {"NoComma", "abc", "abc", 0},
        {"TextAfterLastComma", "a,b", "a|b", 1},
        {"LineEndsInComma", "a,b,", "a|b|", 2},
        {"CommasAfterTheLastCellIgnored", "a,b,c,d,e", "a|b|c", 3},
        {"QuotesLeaveCommaCells", "\"a\",\"b\"\"x\",\"t\"", "a|bx|\"t\"", 2},
        {"CommaCellCutBeforeItsQuotesGo", "abcdefgh,\"\"\"\"\"\"zz,", "abcdef||", 2},
        {"LastCellCut", "a,bcdefgh", "a|bcde", 1},
        {"EmptyCells", ",,", "||", 2},
        {"ZeroByteInACell", std::string("a\0b,c", 5), std::string("a\0b|c", 5), 1},
        {"ZeroByteInTheIgnoredRest", std::string("a,b,c,\0", 7), "a|b|c", 3},
    };
}

class CsvCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCells, OneLine) {
    const CellCase& c = GetParam();
    for (std::size_t piece : {0u, 1u, 2u}) {
        CsvReader reader(kThree);
        struct Sink final : CsvLineSink {
            bool line(const CsvLine& l) override {
                for (int i = 0; i < l.cellCount(); ++i)
                    cells += (i ? "|" : "") + std::string(l.cell(i));
                commaCells = l.commaCells();
                length = l.length();
                zero = l.hasZeroByte();
                return true;
            }
            std::string cells;
            int commaCells = -1;
            std::size_t length = 0;
            bool zero = false;
        } sink;
        const std::string data = c.line + "\n";
        // A piece of 0 means a single feed of the whole line. No finish is needed, because the
        // appended LF ends the line.
        const std::size_t step = piece == 0 ? data.size() : piece;
        for (std::size_t at = 0; at < data.size(); at += step)
            reader.feed(std::string_view(data).substr(at, step), sink);
        EXPECT_EQ(sink.cells, c.cells) << piece;
        EXPECT_EQ(sink.commaCells, c.commaCells) << piece;
        // The reported length counts every byte of the line, including bytes dropped from cells,
        // but not the LF.
        EXPECT_EQ(sink.length, c.line.size()) << piece;
        EXPECT_EQ(sink.zero, c.line.find('\0') != std::string::npos) << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CsvCells, ::testing::ValuesIn(cellCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, ALongLineKeepsOnlyTheFirstBytesOfItsCells) {
    // Two cells with 2,000 bytes each. "1," plus a megabyte, a comma and another megabyte gives
    // "1" and the first 2,000 x's. The length is still 2 + 2 * 1,048,576 + 1.
    const CsvCellRule rule{2, 2000, 1000};
    const Recorder r = split("1," + kMegabyte + "," + kMegabyte + "\n", 4096, rule);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "1|" + std::string(2000, 'x'));
    EXPECT_EQ(r.lengths[0], 2 + 2 * kMegabyte.size() + 1);
}

TEST(CsvReader, HeadKeepsTheFirstBytesOfTheLine) {
    struct Sink final : CsvLineSink {
        bool line(const CsvLine& l) override {
            heads.emplace_back(l.head());
            return true;
        }
        std::vector<std::string> heads;
    } sink;
    // The cell rule keeps 2-byte cells, yet head() returns the first line whole without its CR LF,
    // and the first kCsvHeadBytes bytes of the long one.
    CsvReader reader(CsvCellRule{1, 2, 2});
    const std::string longLine(100, 'h');
    reader.feed("No.,Name,\r\n" + longLine + "\n", sink);
    EXPECT_EQ(sink.heads,
              (std::vector<std::string>{"No.,Name,", longLine.substr(0, kCsvHeadBytes)}));
}

// "c" arrives in the first feed and "e" in the second, yet neither is delivered. Once a sink has
// stopped the reader, every later feed and finish returns false.
TEST(CsvReader, ASinkStopsTheReading) {
    CsvReader reader(kWide);
    Recorder stopAtTwo(2);
    EXPECT_FALSE(reader.feed("a\nb\nc\nd", stopAtTwo));
    EXPECT_FALSE(reader.feed("e\n", stopAtTwo));
    EXPECT_FALSE(reader.finish(stopAtTwo));
    EXPECT_EQ(stopAtTwo.lines, (std::vector<std::string>{"a", "b"}));
}

TEST(CsvReader, NormalizedHeadTurnsEveryLineEndIntoLf) {
    // CR LF, a lone CR and LF all become LF. With a limit of 3, "ab\r\ncd" gives "ab\n".
    EXPECT_EQ(normalizedHead("ab\r\ncd\ref\ngh", 64), "ab\ncd\nef\ngh");
    EXPECT_EQ(normalizedHead("ab\r\ncd", 3), "ab\n");
    EXPECT_EQ(normalizedHead("", 64), "");
}

}  // namespace
