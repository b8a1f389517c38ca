/*
 * Reads and writes the DMR contact list as CSV text. Column headings and call-type names come from
 * the settings' language sections. Export walks the used slots and writes a line number, name, ID
 * and call type for each. Import checks the header, splits each data line into cells and stages
 * records, which applyDmrContactCsv then stores from slot 0 after freeing every slot and before
 * rebuilding the counts and both indexes. DmrContactCsvImport runs the file read on a worker
 * thread, sets the status after the records, and hands records out only once running() is false.
 */
#include "image/dmr_contact_csv.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "image/dmr_contact_rules.h"
#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "settings/setting.h"

namespace cw {

namespace {

constexpr const char* kHeaderList = "DMRContact_List";
constexpr const char* kCallTypeList = "DMR_CallType";

// Items are read at numbers 0, 1, 2 and so on up to the first empty one, so an empty item ends the
// list even if later numbers hold text.
std::vector<std::string> langItems(const CSetting& setting, const char* section) {
    std::vector<std::string> items;
    for (int n = 0;; ++n) {
        std::string item = setting.GetLangItem(section, n);
        if (item.empty()) return items;
        items.push_back(std::move(item));
    }
}

// The call type is kDmrCallPrivate plus the text's position in callTypes, so the third text gives
// kDmrCallPrivate + 2. Text that is not listed gives kDmrCallPrivate, the same as the first listed
// text.
std::uint8_t callTypeFromText(const DmrContactCsvTexts& texts, std::string_view text) {
    const auto it = std::find(texts.callTypes.begin(), texts.callTypes.end(), text);
    if (it == texts.callTypes.end()) return kDmrCallPrivate;
    return static_cast<std::uint8_t>(kDmrCallPrivate + (it - texts.callTypes.begin()));
}

// Only the low 24 bits of the leading decimal value are kept: 16777217 (0x1000001) is stored as 1.
std::uint32_t callIdFromText(std::string_view text) {
    return leadingDecimal(text) & 0xFFFFFFu;
}

void storeRecord(CDMRDoc& doc, int slot, const DmrContactCsvRecord& r) {
    doc.SetDmrContactName(slot, std::string_view(r.name.data(), r.nameLength));
    doc.SetDmrContactId(slot, r.callId);
    doc.listRecord(ListId::DmrContacts, slot)[DmrContactRecord::CallType] = r.callType;
}

}  // namespace

DmrContactCsvTexts dmrContactCsvTexts(const CSetting& setting) {
    DmrContactCsvTexts t;
    // Each heading is followed by a comma, so the header ends with a comma just as every exported
    // data line does.
    for (const std::string& cell : langItems(setting, kHeaderList)) t.headerLine += cell + ",";
    t.callTypes = langItems(setting, kCallTypeList);
    return t;
}

std::string defaultDmrContactCsvName(const CSetting& setting, const std::tm& localTime) {
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime);
    return setting.GetLangString("IDS_DMRCONTACT") + "-" + stamp + ".csv";
}

bool isDmrContactCsvFileName(std::string_view fileName) {
    // Needs at least one character before ".csv"; the comparison is case-sensitive.
    return fileName.size() >= 5 && fileName.ends_with(".csv");
}

// --- cells -------------------------------------------------------------------------------

std::string GetDmrContactCellText(const CDMRDoc& doc, const DmrContactCsvTexts& texts, int slot,
                                  int cell, int lineNumber) {
    // Cell 0 is the caller's line number, not stored data. Cell 3 reverses callTypeFromText, and a
    // stored type outside the listed texts gives an empty cell.
    switch (cell) {
        case 0:
            return std::to_string(lineNumber);
        case 1:
            return doc.GetDmrContactName(slot);
        case 2:
            return std::to_string(doc.GetDmrContactId(slot));
        case 3: {
            const int p = doc.listRecord(ListId::DmrContacts, slot)[DmrContactRecord::CallType] -
                          kDmrCallPrivate;
            if (p < 0 || static_cast<std::size_t>(p) >= texts.callTypes.size()) return {};
            return texts.callTypes[static_cast<std::size_t>(p)];
        }
        default:
            return {};
    }
}

void SetDmrContactCellText(CDMRDoc& doc, const DmrContactCsvTexts& texts, int slot, int cell,
                           std::string_view text) {
    // Cell 0 and any cell past 3 are ignored, so a line number cannot be written back.
    switch (cell) {
        case 1:
            doc.SetDmrContactName(slot, text);
            break;
        case 2:
            doc.SetDmrContactId(slot, callIdFromText(text));
            break;
        case 3:
            doc.listRecord(ListId::DmrContacts, slot)[DmrContactRecord::CallType] =
                callTypeFromText(texts, text);
            break;
        default:
            break;
    }
}

// --- export ------------------------------------------------------------------------------

std::string dmrContactCsvText(const CDMRDoc& doc, const DmrContactCsvTexts& texts) {
    // Lines end in CRLF. The line counter rises only for used slots, so numbers run from 1 without
    // gaps even when the used slots are scattered.
    std::string out = texts.headerLine + "\r\n";
    int line = 0;
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        if (!doc.isDmrContactSlotUsed(s)) continue;
        ++line;
        for (int c = 0; c < kDmrContactCsvCells; ++c) {
            out += GetDmrContactCellText(doc, texts, s, c, line);
            out += ',';
        }
        out += "\r\n";
    }
    return out;
}

FileStatus exportDmrContactCsv(const CDMRDoc& doc, const DmrContactCsvTexts& texts,
                               const std::string& path) {
    const std::string text = dmrContactCsvText(doc, texts);
    return replaceFile(path,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// --- import ------------------------------------------------------------------------------

DmrContactCsvRecord stageDmrContactLine(const DmrContactCsvTexts& texts, std::string_view name,
                                        std::string_view callId, std::string_view callType) {
    DmrContactCsvRecord r;
    // The name field keeps at most its width; what is cut here is cut by the store as well.
    r.nameLength = static_cast<std::uint8_t>(std::min(name.size(), r.name.size()));
    std::memcpy(r.name.data(), name.data(), r.nameLength);
    r.callId = callIdFromText(callId);
    r.callType = callTypeFromText(texts, callType);
    return r;
}

bool dmrContactCsvHeaderMatches(const DmrContactCsvTexts& texts, std::string_view fileHead) {
    // The expected header ends in "\n" because parseDmrContactCsv turns every line end into "\n".
    // Only the first kDmrContactCsvHeaderPrefix bytes are compared, or the whole expected text if
    // it is shorter.
    const std::string expected = texts.headerLine + "\n";
    const std::size_t prefix = std::min(kDmrContactCsvHeaderPrefix, expected.size());
    return fileHead.size() >= prefix &&
           fileHead.substr(0, prefix) == std::string_view(expected).substr(0, prefix);
}

bool isDmrContactCsvLine(std::string_view firstCell) {
    // A data line is recognised by a first cell, with its quotes removed, that starts with a digit
    // from 1 to 9; a first cell of "0" or an empty one skips the line.
    return !firstCell.empty() && firstCell.front() >= '1' && firstCell.front() <= '9';
}

namespace {

// The cells of one line: the first four that a comma ends (first 2,000 bytes, then without
// double quotes); with fewer commas, the text after the last one as it is (first 1,000
// bytes). Text after the fourth comma is ignored.
struct LineCells {
    std::array<std::string_view, kDmrContactCsvCells> cell{};
    std::array<std::string, kDmrContactCsvCells> unquoted{};
    int commaCells = 0;
};

constexpr std::size_t kCommaCellBytes = 2000;
constexpr std::size_t kLastCellBytes = 1000;

void splitCells(std::string_view line, LineCells& out) {
    // The reset clears the previous line's text. The views of comma-ended cells point into this
    // object's own unquoted strings.
    out = LineCells{};
    std::size_t from = 0;
    while (out.commaCells < kDmrContactCsvCells) {
        const std::size_t comma = line.find(',', from);
        if (comma == std::string_view::npos) break;
        std::string_view raw = line.substr(from, comma - from);
        raw = raw.substr(0, std::min(raw.size(), kCommaCellBytes));
        std::string& u = out.unquoted[static_cast<std::size_t>(out.commaCells)];
        for (char c : raw)
            if (c != '"') u += c;
        out.cell[static_cast<std::size_t>(out.commaCells)] = u;
        ++out.commaCells;
        from = comma + 1;
    }
    // Text after the last comma goes into the next cell with its quotes kept: "3,Bob,100" gives
    // commaCells 2 and cell[2] "100".
    if (out.commaCells < kDmrContactCsvCells && from < line.size()) {
        const std::string_view rest = line.substr(from);
        out.cell[static_cast<std::size_t>(out.commaCells)] =
            rest.substr(0, std::min(rest.size(), kLastCellBytes));
    }
}

// The next line of `bytes` from `pos` (without its line end); `pos` moves past the line end.
std::string_view nextLine(std::string_view bytes, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    pos = end;
    if (pos < bytes.size()) {
        if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
        ++pos;
    }
    return bytes.substr(start, end - start);
}

}  // namespace

DmrContactCsvParse parseDmrContactCsv(std::string_view bytes, const DmrContactCsvTexts& texts) {
    DmrContactCsvParse result;
    // The header check compares the first bytes with every line end read as one "\n".
    std::string head;
    // The loop stops once the head holds the number of bytes the header check compares.
    for (std::size_t i = 0; i < bytes.size() && head.size() < kDmrContactCsvHeaderPrefix; ++i) {
        if (bytes[i] == '\r') {
            head += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            head += bytes[i];
        }
    }
    if (!dmrContactCsvHeaderMatches(texts, head)) return result;

    std::size_t pos = 0;
    // The header has already been checked, so its line is skipped without reading it again.
    nextLine(bytes, pos);  // the header
    bool anyLine = false;
    LineCells cells;
    // Reading stops at the list's capacity; any later lines are not staged.
    while (pos < bytes.size() && result.records.size() < kDmrContactCapacity) {
        const std::string_view line = nextLine(bytes, pos);
        // Blank lines are skipped and do not count as content for the check after the loop.
        if (line.empty()) continue;
        anyLine = true;
        splitCells(line, cells);
        if (cells.commaCells == 0 || !isDmrContactCsvLine(cells.cell[0])) continue;
        result.records.push_back(
            stageDmrContactLine(texts, cells.cell[1], cells.cell[2], cells.cell[3]));
    }
    // If the file has non-blank lines but none is a contact line, the status is left as
    // constructed. A header with nothing after it counts as complete with no records.
    if (anyLine && result.records.empty()) return result;
    result.status = kDmrContactImportComplete;
    return result;
}

DmrContactCsvParse readDmrContactCsv(const std::string& path, const DmrContactCsvTexts& texts) {
    DmrContactCsvParse failed;
    failed.status = kDmrContactImportNoFile;
    if (path.empty()) return failed;
    std::error_code ec;
    // A size that cannot be read reports the same status as a missing file.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failed;
    // One byte more than the measured size is allocated, and the view is cut to the measured size,
    // so bytes past it are dropped.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    if (!readFileInto(path, bytes, got)) return failed;
    return parseDmrContactCsv(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), std::min(got, size)), texts);
}

DmrContactCsvImport::~DmrContactCsvImport() {
    join();
}

void DmrContactCsvImport::join() {
    if (worker_.joinable()) worker_.join();
}

void DmrContactCsvImport::start(std::string path, DmrContactCsvTexts texts) {
    // The previous worker is joined before records_ is cleared, because that worker writes
    // records_. The lambda captures this, and the destructor joins, so the object outlives the
    // thread.
    join();
    records_.clear();
    status_.store(kDmrContactImportRunning, std::memory_order_release);
    worker_ = std::thread([this, path = std::move(path), texts = std::move(texts)] {
        int status = kDmrContactImportNoFile;
        try {
            DmrContactCsvParse parse = readDmrContactCsv(path, texts);
            records_ = std::move(parse.records);
            status = parse.status;
        } catch (...) {
            records_.clear();  // too little memory: as a file that cannot be read
        }
        // This store runs after records_ is written; its release order lets an acquire read of the
        // final status also see the records.
        status_.store(status, std::memory_order_release);
    });
}

std::vector<DmrContactCsvRecord> DmrContactCsvImport::takeRecords() {
    // Nothing is handed out while the worker may still be writing records_.
    if (running()) return {};
    join();
    return std::exchange(records_, {});
}

void applyDmrContactCsv(CDMRDoc& doc, const std::vector<DmrContactCsvRecord>& records) {
    // A set bit marks a free slot, so this frees every slot before the new records are stored.
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    doc.UpdateDmrContactCount();
    // Records go to slots 0 to n - 1 in file order, and any beyond capacity are dropped.
    const std::size_t n = std::min<std::size_t>(records.size(), kDmrContactCapacity);
    for (std::size_t k = 0; k < n; ++k) {
        const int slot = static_cast<int>(k);
        storeRecord(doc, slot, records[k]);
        doc.setDmrContactSlotUsed(slot, true);
    }
    // The counts and both indexes are rebuilt only after every stored slot has been marked used.
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
}

}  // namespace cw
