// The channel CSV file: its texts, the cells, the export, the parser and the import worker.

#include "image/channel_csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_table.h"
#include "settings/setting.h"

namespace cw {

namespace {

// The bytes of a cell the parser keeps: a cell ended by a comma (quotes dropped afterwards),
// and the last cell of a line, ended by its line feed (quotes kept).
constexpr std::size_t kMaxCommaCell = 2000;
constexpr std::size_t kMaxLastCell = 1000;
// How much of the header line must match.
constexpr std::size_t kHeaderPrefix = 16;

// Text-mode reading: every CR LF pair becomes LF; a CR on its own stays.
std::string textModeBytes(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t p = 0; p < raw.size(); ++p) {
        if (raw[p] == '\r' && p + 1 < raw.size() && raw[p + 1] == '\n') continue;
        out.push_back(raw[p]);
    }
    return out;
}

std::string withoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"') out.push_back(c);
    return out;
}

bool isLeadDigit(char c) {
    return c >= '1' && c <= '9';
}

constexpr const char* kChannelTypeList = "Channel Type";
constexpr const char* kPowerList = "DCh_PowerLevel";
constexpr const char* kWideNarrowList = "WN";

std::string langText(const char* key) {
    return g_Setting.GetLangString(key);
}

// The DMR contact whose slot number is `contact`, looked up through the name index the way
// every contact list shows it; an index entry beyond the slots is repaired on the way.
std::string contactCellText(CDMRDoc& doc, int contact) {
    if (contact != 0) {
        const int count = doc.GetDmrContactCount();
        for (int k = 0; k < count; ++k)
            if (doc.GetDmrContactIndexEntry(k) == contact)
                return doc.GetDmrContactName(contact - 1);
    }
    return langText("IDS_NONE");
}

// The position of the first item of a language list (items up to the first empty one) equal
// to the text; 0 when none is.
int itemPosition(const char* section, std::string_view text) {
    for (int n = 0;; ++n) {
        const std::string item = g_Setting.GetLangItem(section, n);
        if (item.empty()) return 0;
        if (item == text) return n;
    }
}

// The slot number of the first indexed contact named `text`; 0 when none is.
int contactFromText(CDMRDoc& doc, std::string_view text) {
    const int count = doc.GetDmrContactCount();
    for (int k = 0; k < count; ++k) {
        const int slot = doc.GetDmrContactIndexEntry(k);
        if (slot != 0 && doc.GetDmrContactName(slot - 1) == text) return slot;
    }
    return 0;
}

std::string toneCellText(CDMRDoc& doc, int i, bool decode) {
    std::string tone = doc.FormatToneWord(i, decode);
    return tone.empty() ? langText("IDS_NONE") : tone;
}

}  // namespace

// --- the file's texts ------------------------------------------------------------------------

std::string channelCsvHeaderLine(const CSetting& setting) {
    std::string line;
    for (int n = 0;; ++n) {
        std::string entry = setting.GetLangItem("Export_List_CH", n);
        if (entry.empty()) break;
        line += entry;
        line += ',';
    }
    line += '\n';
    return line;
}

std::string defaultChannelCsvName(const CSetting& setting, const std::tm& localTime) {
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime);
    return setting.GetLangString("IDS_DCH_ALIAS") + "-" + stamp + ".csv";
}

bool isChannelCsvFileName(std::string_view fileName) {
    constexpr std::string_view kExt = ".csv";
    return fileName.size() > kExt.size() && fileName.ends_with(kExt);
}

// --- cells and export ----------------------------------------------------------------------

std::string GetChannelCellText(CDMRDoc& doc, int column, int i) {
    switch (column) {
        case 0:
            return std::to_string(i + 1);
        case 1:
            return doc.GetChannelName(i);
        case 2:
            return doc.GetChannelFreqText(i, true);
        case 3:
            // An AM receive frequency has no transmit frequency of its own.
            if (IsAmFreqText(doc.GetChannelFreqText(i, true))) return {};
            return doc.GetChannelFreqText(i, false);
        case 4:
            if (IsAmFreqText(doc.GetChannelFreqText(i, true))) return "AM";
            return g_Setting.GetLangItem(kChannelTypeList, doc.GetChannelType(i));
        case 5: {
            const int n = doc.GetChannelRxGroupList(i);
            // A stored list beyond the capacity names nothing (the reference repair clears it).
            if (n == 0 || n > listSpec(ListId::RxGroupLists).capacity) return langText("IDS_NONE");
            return doc.GetRxGroupListName(n - 1);
        }
        case 6:
            return g_Setting.GetLangItem(kPowerList, doc.GetChannelPowerLevel(i));
        case 7:
            return g_Setting.GetLangItem(kWideNarrowList, doc.GetChannelWideNarrow(i));
        case 8:
            return toneCellText(doc, i, true);
        case 9:
            return toneCellText(doc, i, false);
        case 10:
            return contactCellText(doc, doc.GetChannelContact(i));
        case 11: {
            const int n = doc.GetChannelDmrId(i);
            if (n == 0) return langText("IDS_LocalID");
            if (n > listSpec(ListId::DmrIds).capacity) return {};
            return doc.GetDmrIdName(n - 1);
        }
        default:
            return {};
    }
}

void SetChannelCellText(CDMRDoc& doc, int column, int i, std::string_view text) {
    switch (column) {
        case 0:
            doc.InitChannel(i);
            break;  // the number itself is not used
        case 1:
            doc.SetChannelName(i, text);
            break;
        case 2:
            doc.SetChannelFreqText(i, true, text);
            break;
        case 3:
            doc.SetChannelFreqText(i, false, text);
            break;
        case 4:
            doc.SetChannelType(i, itemPosition(kChannelTypeList, text));
            break;
        case 5: {
            int n = 0;
            const int count = doc.GetRxGroupListCount();
            for (int k = 0; k < count && n == 0; ++k)
                if (doc.GetRxGroupListName(k) == text) n = k + 1;
            doc.SetChannelRxGroupList(i, n);
            break;
        }
        case 6:
            doc.SetChannelPowerLevel(i, itemPosition(kPowerList, text));
            break;
        case 7:
            doc.SetChannelWideNarrow(i, itemPosition(kWideNarrowList, text));
            break;
        case 8:
            doc.SetToneText(i, true, text);
            break;
        case 9:
            doc.SetToneText(i, false, text);
            break;
        case 10:
            doc.SetChannelContact(i, contactFromText(doc, text));
            break;
        case 11: {
            int n = 0;
            const int count = doc.GetDmrIdCount();
            for (int k = 0; k < count && n == 0; ++k)
                if (doc.GetDmrIdName(k) == text) n = k + 1;
            doc.SetChannelDmrId(i, n);
            break;
        }
        default:
            break;
    }
}

std::string channelCsvText(CDMRDoc& doc) {
    std::string header = channelCsvHeaderLine(g_Setting);
    header.pop_back();  // the line end, written as CR LF below
    std::string out = header + "\r\n";
    // The count is read anew for every line, with its repair.
    for (int i = 0; i < doc.channelCount(); ++i) {
        for (int c = 0; c < kChannelCsvColumns; ++c) {
            out += GetChannelCellText(doc, c, i);
            out += ',';
        }
        out += "\r\n";
    }
    return out;
}

FileStatus exportChannelCsv(CDMRDoc& doc, const std::string& path) {
    const std::string text = channelCsvText(doc);
    return replaceFile(path,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// --- import ----------------------------------------------------------------------------------

ChannelCsvParse parseChannelCsv(std::string_view fileBytes, std::string_view headerLine) {
    ChannelCsvParse result;
    const std::string data = textModeBytes(fileBytes);

    // Only the start of the header counts; a header shorter than that is compared whole, and
    // a file shorter than what is compared cannot match.
    const std::size_t prefix = std::min(kHeaderPrefix, headerLine.size());
    if (data.size() < prefix || data.compare(0, prefix, headerLine.substr(0, prefix)) != 0) {
        result.status = kImportWrongHeader;
        return result;
    }

    // Every line, the header included, goes through the same cell rules; a line counts only
    // when its first cell is a number from 1 (the header's first cell is a word).
    std::size_t lineStart = 0;
    std::size_t cellStart = 0;
    int cellNo = 0;
    ChannelCsvLine cells;
    const std::size_t end = data.size();
    for (std::size_t p = 0; p <= end; ++p) {
        // The end of the data ends the last line as its line feed would.
        const bool lineEnd = p == end || data[p] == '\n';
        if (!lineEnd && data[p] == ',') {
            if (cellNo >= kChannelCsvColumns) continue;
            std::string_view raw(data.data() + cellStart, std::min(p - cellStart, kMaxCommaCell));
            std::string text = withoutQuotes(raw);
            if (cellNo == 0 && (text.empty() || !isLeadDigit(text[0]))) continue;
            cells[static_cast<std::size_t>(cellNo)] = std::move(text);
            ++cellNo;
            cellStart = p + 1;
            continue;
        }
        if (!lineEnd) continue;
        if (cellNo > 0) {
            if (cellNo < kChannelCsvColumns)
                cells[static_cast<std::size_t>(cellNo)] =
                    std::string(data.data() + cellStart, std::min(p - cellStart, kMaxLastCell));
            result.lines.push_back(std::move(cells));
            if (result.lines.size() == static_cast<std::size_t>(CHANNEL_CAPACITY)) break;
        }
        cells = ChannelCsvLine{};
        cellNo = 0;
        lineStart = p + 1;
        cellStart = lineStart;
    }
    result.status = kImportComplete;
    return result;
}

ChannelCsvParse readChannelCsv(const std::string& path, std::string_view headerLine) {
    ChannelCsvParse noFile;
    noFile.status = kImportNoFile;
    if (path.empty()) return noFile;

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return noFile;
    // One byte more than the size, so a file that grew meanwhile is still read to its end
    // as far as this buffer goes; the parser only needs what is there.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    if (!readFileInto(path, std::span(bytes), got)) return noFile;
    return parseChannelCsv(std::string_view(reinterpret_cast<const char*>(bytes.data()), got),
                           headerLine);
}

void applyChannelCsv(CDMRDoc& doc, const std::vector<ChannelCsvLine>& lines) {
    // The lines are stored while the list holds one channel, so an empty name takes the
    // lowest default name that channel 0 does not carry, as it did when the file was read
    // straight into the list.
    doc.setChannelCount(1);
    int k = 0;
    for (const ChannelCsvLine& cells : lines) {
        for (int c = 0; c < kChannelCsvColumns; ++c)
            SetChannelCellText(doc, c, k, cells[static_cast<std::size_t>(c)]);
        if (++k == CHANNEL_CAPACITY) break;
    }
    doc.setChannelCount(k == 0 ? 1 : k);
}

// --- the worker ------------------------------------------------------------------------------

ChannelCsvImport::~ChannelCsvImport() {
    join();
}

void ChannelCsvImport::join() {
    if (worker_.joinable()) worker_.join();
}

void ChannelCsvImport::start(std::string path, std::string headerLine) {
    join();
    lines_.clear();
    taken_ = false;
    nStatus.store(kImportRunning, std::memory_order_release);
    worker_ = std::thread(&ChannelCsvImport::ImportChannelsThreadProc, this, std::move(path),
                          std::move(headerLine));
}

void ChannelCsvImport::ImportChannelsThreadProc(ChannelCsvImport* self, std::string path,
                                                std::string headerLine) {
    ChannelCsvParse parsed = readChannelCsv(path, headerLine);
    self->lines_ = std::move(parsed.lines);
    // Last act: the lines are complete before anyone sees a final status.
    self->nStatus.store(parsed.status, std::memory_order_release);
}

int finishChannelCsvImport(CDMRDoc& doc, ChannelCsvImport& import) {
    const int status = import.status();
    if (status == kImportRunning || import.linesTaken()) return status;
    std::vector<ChannelCsvLine> lines = import.takeLines();
    if (status == kImportComplete) applyChannelCsv(doc, lines);
    return status;
}

std::vector<ChannelCsvLine> ChannelCsvImport::takeLines() {
    join();
    taken_ = true;
    return std::exchange(lines_, {});
}

}  // namespace cw
