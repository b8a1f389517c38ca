#pragma once
// The local contact CSV file: a header line of the language list "Export_List" and one line
// per contact, in list order, of ten cells (the grid's columns, local_contact_rules.h), each
// followed by ",", each line ended by CR LF. No cell is quoted.
//
// The import finds its columns by name: "Inport_List" holds two names per column (entries 2k
// and 2k + 1 name column k; entries 0 and 1 the first cell), and a header cell feeds the
// first column one of whose names begins with it, so a file written in one language reads in
// another and its columns may come in any order. It runs on the list CSV job: the parser
// stages one blank record per contact line off the UI thread and orders them by call ID (equal
// IDs in file order); the UI thread applies them in one step on success.

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_import.h"
#include "image/list_records.h"
#include "platform/safe_file.h"
#include "rules/contacts/local_contact_rules.h"

namespace cw {

class CDMRDoc;
class CSetting;

inline constexpr int kLocalContactCsvCells = 10;
inline constexpr int kInportListEntries = 2 * kLocalContactCsvCells;
// Lines split into ten comma-ended cells of at most 2,000 bytes (without their double quotes)
// or, after a line's last comma, at most 1,000 bytes as they are.
inline constexpr CsvCellRule kLocalContactCsvRule{kLocalContactCsvCells, 2000, 1000};

// The language texts the file is written and read with, copied on the UI thread.
struct LocalContactCsvTexts {
    std::vector<std::string> header;                    // "Export_List" to its first empty entry
    std::array<std::string, kInportListEntries> names;  // "Inport_List" 0 to 19
    LocalContactTexts cells;
};
LocalContactCsvTexts localContactCsvTexts(const CSetting& setting);

// "<IDS_LCONTACT>-<YYYYMMDDhhmmss>.csv", a file name of the system (csvExportFileName)
std::string defaultLocalContactCsvName(const CSetting& setting, const std::tm& localTime);
// A file name (without its folder) the export accepts: ending in ".csv" exactly, at least 5
// characters long.
bool isLocalContactCsvFileName(std::string_view fileName);

// --- export ------------------------------------------------------------------------------------

// The file in pieces of about 1 MB, each made when it is asked for: the header line first,
// then whole contact lines; an empty piece after the last. The document must not change
// meanwhile.
class LocalContactCsvPieces {
  public:
    LocalContactCsvPieces(CDMRDoc& doc, const LocalContactCsvTexts& texts);
    std::span<const std::uint8_t> next();

  private:
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    CDMRDoc& doc_;
    const LocalContactCsvTexts& texts_;
    int count_;
    std::size_t line_;
    std::string header_;
    std::vector<char> buffer_;
    bool headerDone_ = false;
    int k_ = 0;
};

// The whole file: the header, then contacts 0 to count - 1 (a count above the image's places
// reads as 0).
std::string localContactCsvText(CDMRDoc& doc, const LocalContactCsvTexts& texts);
// Writes the file through a temporary file; on failure the old file stays as it was.
FileStatus exportLocalContactCsv(CDMRDoc& doc, const LocalContactCsvTexts& texts,
                                 const std::string& path);

// --- import ------------------------------------------------------------------------------------

// One contact as its line stores it: the record's 92 bytes, starting blank, and whether its
// name is left for the default name (a line without a name, or whose name cell is empty).
struct LocalContactCsvRecord {
    std::array<std::uint8_t, LocalContactRecord::kSize> bytes{};
    bool defaultName = true;
};

// Stores one cell's text into a staged record by its column: 1 the name (an empty text leaves
// it for the default name), 2 the call type (the "DMR_CallType" entry equal to the text, else
// 0; the all call also sets the all-call ID), 3 the call ID (read like atoi, low 24 bits, no
// range check), 4 the call alert (the equal "DMR_CallAlert" entry, else 0), 5 the column-5
// text, 6 to 9 column texts 0 to 3. Column 0 and any other stores nothing.
void SetLocalContactCellText(LocalContactCsvRecord& record, const LocalContactTexts& texts,
                             int column, std::string_view text);

// The column a header cell feeds: the first of "Inport_List" entries 2 to 19 that begins
// with the cell's text gives column entry / 2; an empty cell feeds none (-1); a cell that no
// entry begins with feeds the column of its own position.
int localContactCsvColumnOf(const LocalContactCsvTexts& texts, int position,
                            std::string_view headerCell);

// The local contact list's reading rules on the list CSV job (csv_import.h). The header's
// first cell must be the beginning of "Inport_List" entry 0 or 1 (a header without a comma
// is taken as it is, its columns by position); a contact line is one whose first cell starts
// with a digit from 1 to 9; reading stops at `capacity` contacts. finish() puts the staged
// contacts in call-ID order.
class LocalContactCsvParser final : public CsvListParser {
  public:
    LocalContactCsvParser(LocalContactCsvTexts texts, int capacity);
    CsvCellRule cellRule() const override { return kLocalContactCsvRule; }
    bool header(std::string_view fileHead, const CsvLine* first) override;
    CsvLineVerdict line(const CsvLine& line) override;
    void finish() override;

    // The column each cell feeds (-1: none).
    const std::array<int, kLocalContactCsvCells>& columnMap() const { return map_; }
    // The contacts in file order.
    const CsvStagedList<LocalContactCsvRecord>& records() const { return records_; }
    // After finish(): the place of each contact in call-ID order, as
    // call ID << 32 | file position << 1 | 1 when its name is left for the default name.
    const std::vector<std::uint64_t>& order() const { return order_; }

  private:
    LocalContactCsvTexts texts_;
    int capacity_;
    std::array<int, kLocalContactCsvCells> map_{};
    CsvStagedList<LocalContactCsvRecord> records_;
    std::vector<std::uint64_t> order_;
};

// A whole parse on the calling thread, for tests, the fuzz target and the benchmark.
int parseLocalContactCsv(std::string_view bytes, LocalContactCsvParser& parser);
int readLocalContactCsv(const std::string& path, LocalContactCsvParser& parser);

// The end of a complete import, on the UI thread: the contacts go into places 0, 1, ... in
// call-ID order and the count becomes their number. A contact without a name gets the
// default name of its place among the file's contacts (p from 0, before the sort), as a name
// emptied at place p while the count is 0 does: "<IDS_LCONTACT> <p + 1>". Places beyond the
// new count keep their bytes.
void applyLocalContactCsv(CDMRDoc& doc, const LocalContactCsvParser& parser);

}  // namespace cw
