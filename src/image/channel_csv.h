#pragma once
// The channel CSV file: a header line of the language list "Export_List_CH" and one line per
// channel in use with the twelve cells the channel grid shows (every column but ">>"), each
// cell followed by ",". Lines end in CR LF on disk; the reader also takes LF alone. There is
// no quoting: a text holding a comma or a line feed does not survive the round trip, and only
// a language whose header matches can read a file back.
//
// The export builds the whole file on the UI thread and replaces the target through a
// temporary file. The import reads and parses the file in a worker into a list of lines; the
// UI thread replays that list through SetChannelCellText only when the worker reports
// success, so a wrong or missing file leaves the document exactly as it was.

#include <array>
#include <atomic>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/safe_file.h"

namespace cw {

class CDMRDoc;
class CSetting;

inline constexpr int kChannelCsvColumns = 12;

// ImportStatus: the worker's result, written once as its last act.
inline constexpr int kImportRunning = 0;
inline constexpr int kImportWrongHeader = 9;
inline constexpr int kImportNoFile = 10;  // no name, no such file, or a file that cannot be read
inline constexpr int kImportComplete = 14;

// --- the file's texts --------------------------------------------------------------------

// The header line the export writes, line end included ("\n"; "\r\n" on disk): every entry of
// "Export_List_CH" up to the first empty one, each followed by ",".
std::string channelCsvHeaderLine(const CSetting& setting);

// "<IDS_DCH_ALIAS>-<YYYYMMDDhhmmss>.csv"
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

// One data line: the cells in column order; the cells a line did not hold are empty.
using ChannelCsvLine = std::array<std::string, kChannelCsvColumns>;

struct ChannelCsvParse {
    int status = kImportRunning;        // kImportWrongHeader or kImportComplete
    std::vector<ChannelCsvLine> lines;  // at most 1,024; filled only on kImportComplete
};

// Parses the bytes of a file as read from disk. `headerLine` is channelCsvHeaderLine of the
// language in use.
ChannelCsvParse parseChannelCsv(std::string_view fileBytes, std::string_view headerLine);

// Reads and parses the file at `path`; kImportNoFile when the path is empty or the file is
// missing or unreadable.
ChannelCsvParse readChannelCsv(const std::string& path, std::string_view headerLine);

// Replays parsed lines into the document: the channel count is 1 while the lines are stored
// (so default names are unique only against channel 0), then the number of lines (at least 1).
void applyChannelCsv(CDMRDoc& doc, const std::vector<ChannelCsvLine>& lines);

class ChannelCsvImport;

// The end of an import, on the UI thread: when the worker has finished with kImportComplete
// its lines replace the channel list, once; any other outcome leaves the document as it was.
// Returns the worker's status (kImportRunning while it still runs).
int finishChannelCsvImport(CDMRDoc& doc, ChannelCsvImport& import);

// The import worker and what it shares with the page. The page starts it, polls status()
// every 20 ms, and on kImportComplete applies takeLines() on the UI thread.
class ChannelCsvImport {
  public:
    ChannelCsvImport() = default;
    ~ChannelCsvImport();
    ChannelCsvImport(const ChannelCsvImport&) = delete;
    ChannelCsvImport& operator=(const ChannelCsvImport&) = delete;

    // Sets the status to running and starts the worker on copies of the path and the header.
    // A previous worker is joined first.
    void start(std::string path, std::string headerLine);
    // kImportRunning until the worker has finished.
    int status() const { return nStatus.load(std::memory_order_acquire); }
    bool running() const { return status() == kImportRunning; }
    // After a final status: joins the worker and hands over its lines (once; later calls
    // give nothing).
    std::vector<ChannelCsvLine> takeLines();
    bool linesTaken() const { return taken_; }
    // Waits for the worker (nothing when none runs).
    void join();

  private:
    static void ImportChannelsThreadProc(ChannelCsvImport* self, std::string path,
                                         std::string headerLine);

    std::thread worker_;
    std::atomic<int> nStatus{kImportComplete};
    std::vector<ChannelCsvLine> lines_;  // written by the worker before its status
    bool taken_ = true;                  // nothing to hand over yet; UI thread only
};

}  // namespace cw
