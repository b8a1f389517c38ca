#pragma once
// The channel CSV file: a header line of the language list "Export_List_CH" and one line per
// channel in use with the twelve cells the channel grid shows (every column but ">>"), each
// cell followed by ",". Lines end in CR LF on disk; the reader also takes LF or CR alone.
// There is no quoting: a text holding a comma or a line end does not survive the round trip,
// and only a language whose header matches can read a file back.
//
// The export builds the file on the UI thread and replaces the target through a temporary
// file. The import runs on the list CSV job (csv_import.h): its parser stages one record per
// channel line, resolved against the lists as they were when the import started, and the UI
// thread applies them only when the import is complete.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv/csv_import.h"
#include "image/layout.h"
#include "platform/safe_file.h"

namespace cw {

class CDMRDoc;
class CSetting;

inline constexpr int kChannelCsvColumns = 12;

// --- the file's texts --------------------------------------------------------------------

// The header line the export writes, line end included ("\n"; "\r\n" on disk): every entry of
// "Export_List_CH" up to the first empty one, each followed by ",".
std::string channelCsvHeaderLine(const CSetting& setting);

// "<IDS_DCH_ALIAS>-<YYYYMMDDhhmmss>.csv", a file name of the system (csvExportFileName)
std::string defaultChannelCsvName(const CSetting& setting, const std::tm& localTime);

// A file name (without its folder) the export accepts: ".csv" exactly, after at least one
// character.
bool isChannelCsvFileName(std::string_view fileName);

// --- cells -------------------------------------------------------------------------------

// The text of cell `column` (0 to 11) of channel i, as the grid shows it. Reads only; given
// the document as `repairing` (the export does), a damaged DMR contact index entry found on
// the way is emptied in the image.
std::string GetChannelCellText(const CDMRDoc& doc, int column, int i, CDMRDoc* repairing = nullptr);
// Stores a cell read from a file into channel i; cell 0 resets the whole channel. Names are
// not tested for uniqueness, frequencies not against the bands; texts nothing matches store 0.
void SetChannelCellText(CDMRDoc& doc, int column, int i, std::string_view text);

// --- export ------------------------------------------------------------------------------

// The whole file as the export writes it, CR LF line ends.
std::string channelCsvText(CDMRDoc& doc);
// Writes channelCsvText to `path` through a temporary file; the old file stays as it was on
// any failure.
FileStatus exportChannelCsv(CDMRDoc& doc, const std::string& path);

// --- import ------------------------------------------------------------------------------

// The cells a line splits into: twelve closed by a comma (cut to 2,000 bytes, then without
// double quotes), or the text after the last comma (cut to 1,000 bytes, quotes kept).
inline constexpr CsvCellRule kChannelCsvCells{kChannelCsvColumns, 2000, 1000};

// What one channel line stores: each cell's value as SetChannelCellText would store it.
struct ChannelCsvRecord {
    // The name table's bytes; `nameGiven` false: the channel gets a default name.
    std::array<std::uint8_t, kChannelNameSize> name{};
    bool nameGiven = false;
    // FreqBcd; `set` false: the text has no value and the new channel's frequency stays.
    std::array<std::uint8_t, 4> rxFreq{}, txFreq{};
    bool rxFreqSet = false, txFreqSet = false;
    int type = 0, rxGroupList = 0, powerLevel = 0, wideNarrow = 0;
    std::uint16_t rxTone = 0xFFFF, txTone = 0xFFFF;
    int contact = 0, dmrId = 0;
};

// The texts the cells are matched against, copied on the UI thread when an import starts, so
// the worker never reads the document or the language file.
struct ChannelCsvLookups {
    std::string headerLine;                                          // channelCsvHeaderLine
    std::vector<std::string> channelTypes, powerLevels, wideNarrow;  // up to the first empty
    std::vector<std::string> rxGroupLists;                           // list n + 1 at position n
    std::vector<std::pair<std::string, int>> contacts;  // name and slot, in name-index order
    std::vector<std::string> dmrIds;                    // entry n + 1 at position n
};
// Reads nothing that it would repair: a damaged contact index entry names no contact here.
ChannelCsvLookups channelCsvLookups(const CDMRDoc& doc, const CSetting& setting);

// The channel list's reading rules. The first 16 bytes of the file must be those of the header
// line (a shorter header line is compared whole, line end included); a line is a channel when
// its first cell, ended by a comma, starts with a digit from 1 to 9; the 1,024th channel ends
// the reading.
class ChannelCsvParser final : public CsvListParser {
  public:
    explicit ChannelCsvParser(ChannelCsvLookups lookups) : lookups_(std::move(lookups)) {}

    CsvCellRule cellRule() const override { return kChannelCsvCells; }
    bool header(std::string_view fileHead, const CsvLine* first) override;
    CsvLineVerdict line(const CsvLine& line) override;

    const std::vector<ChannelCsvRecord>& records() const { return records_; }

  private:
    ChannelCsvRecord stage(const CsvLine& line) const;

    ChannelCsvLookups lookups_;
    std::vector<ChannelCsvRecord> records_;
};

// Stores staged channels into the document: the channel count is 1 while they are stored (so
// default names are unique only against channel 0), then the number of records (at least 1).
void applyChannelCsv(CDMRDoc& doc, const std::vector<ChannelCsvRecord>& records);

}  // namespace cw
