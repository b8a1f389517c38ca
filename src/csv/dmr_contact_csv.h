#pragma once
// The DMR contact CSV file: a header line of the language list "DMRContact_List" and one line
// per used slot with four cells (line number, name, call ID, call type), each cell followed by
// ",", each line ended by CR LF. No cell is quoted: a name holding a comma shifts the cells of
// its line when the file is read back.
//
// The export builds the file on the UI thread and replaces the target through a temporary
// file. The import runs on the list CSV job: its parser stages one record per contact line
// off the UI thread; on success the UI thread empties the slot map and stores the records
// into slots 0, 1, ... in file order, with the same steps as storing the cells one by one.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "csv/csv_import.h"
#include "platform/safe_file.h"

namespace cw {

class CDMRDoc;
class CSetting;

inline constexpr int kDmrContactCsvCells = 4;
// How many of the file's first bytes must be those of the header line.
inline constexpr std::size_t kDmrContactCsvHeaderPrefix = 16;

// The language texts the file is written and read with, copied on the UI thread.
struct DmrContactCsvTexts {
    std::string headerLine;              // the header cells with their commas, no line end
    std::vector<std::string> callTypes;  // "DMR_CallType" up to its first empty entry
};
DmrContactCsvTexts dmrContactCsvTexts(const CSetting& setting);

// "<IDS_DMRCONTACT>-<YYYYMMDDhhmmss>.csv", a file name of the system (csvExportFileName)
std::string defaultDmrContactCsvName(const CSetting& setting, const std::tm& localTime);
// A file name (without its folder) the export accepts: ending in ".csv" exactly, at least 5
// characters long.
bool isDmrContactCsvFileName(std::string_view fileName);

// --- cells -------------------------------------------------------------------------------

// Cell `cell` of the line of the contact in `slot`: 0 the line number, 1 the name, 2 the call
// ID, 3 the call type's text; any other cell is empty.
std::string GetDmrContactCellText(const CDMRDoc& doc, const DmrContactCsvTexts& texts, int slot,
                                  int cell, int lineNumber);
// Stores one cell read from a file into `slot`: 1 the name (its whole characters that fit
// in 12 bytes; empty: the default name), 2 the call ID (its leading digits, low 24 bits,
// unchecked), 3 the call type (the matching "DMR_CallType" entry, else private call).
// Cell 0 stores nothing.
void SetDmrContactCellText(CDMRDoc& doc, const DmrContactCsvTexts& texts, int slot, int cell,
                           std::string_view text);

// --- export ------------------------------------------------------------------------------

// The whole file: the header, then every used slot in slot order, lines numbered from 1.
std::string dmrContactCsvText(const CDMRDoc& doc, const DmrContactCsvTexts& texts);
// Writes the file through a temporary file; on failure the old file stays as it was.
FileStatus exportDmrContactCsv(const CDMRDoc& doc, const DmrContactCsvTexts& texts,
                               const std::string& path);

// --- import ------------------------------------------------------------------------------

// What one contact line stores, as SetDmrContactCellText would store its cells.
struct DmrContactCsvRecord {
    std::array<char, 12> name{};  // the name cell's whole characters that fit
    std::uint8_t nameLength = 0;
    std::uint32_t callId = 0;  // low 24 bits
    std::uint8_t callType = 3;
};
DmrContactCsvRecord stageDmrContactLine(const DmrContactCsvTexts& texts, std::string_view name,
                                        std::string_view callId, std::string_view callType);

// Whether the first bytes of a file (line ends as "\n") are those of the header line: its
// first 16 bytes, line end included; a shorter header line is compared whole. A file shorter
// than what is compared does not match.
bool dmrContactCsvHeaderMatches(const DmrContactCsvTexts& texts, std::string_view fileHead);
// Whether a line's first cell (ended by a comma, without its quotes) makes it a contact line.
bool isDmrContactCsvLine(std::string_view firstCell);

// The cells a line splits into: four closed by a comma (cut to 2,000 bytes, then without
// double quotes), or the text after the last comma (cut to 1,000 bytes, quotes kept).
inline constexpr CsvCellRule kDmrContactCsvRule{kDmrContactCsvCells, 2000, 1000};

// The DMR contact list's reading rules on the list CSV job (csv_import.h): the header check
// above, a contact line for each line whose first cell starts with a digit from 1 to 9, one
// staged record per contact line in file order; the 800th ends the reading.
class DmrContactCsvParser final : public CsvListParser {
  public:
    explicit DmrContactCsvParser(DmrContactCsvTexts texts) : texts_(std::move(texts)) {}
    CsvCellRule cellRule() const override { return kDmrContactCsvRule; }
    bool header(std::string_view fileHead, const CsvLine* first) override;
    CsvLineVerdict line(const CsvLine& line) override;
    const std::vector<DmrContactCsvRecord>& records() const { return records_; }

  private:
    DmrContactCsvTexts texts_;
    std::vector<DmrContactCsvRecord> records_;
};

// A whole parse on the calling thread, for tests, the fuzz target and the benchmark: the
// status (9 or 14, 10 for a file that cannot be read) and the staged records.
struct DmrContactCsvParse {
    int status = kImportWrongHeader;
    std::vector<DmrContactCsvRecord> records;
};
DmrContactCsvParse parseDmrContactCsv(std::string_view bytes, const DmrContactCsvTexts& texts);
DmrContactCsvParse readDmrContactCsv(const std::string& path, const DmrContactCsvTexts& texts);

// The end of a complete import, on the UI thread: every slot is freed, then the records go
// into slots 0, 1, ... (at most 800) and those slots become used; the counts and both
// indexes are rebuilt. The caller then re-checks the channel contacts.
void applyDmrContactCsv(CDMRDoc& doc, const std::vector<DmrContactCsvRecord>& records);

}  // namespace cw
