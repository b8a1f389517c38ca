/*
 * Turns DMR contacts into CSV text and back. The export asks GetDmrContactCellText for each cell
 * of each used slot. The import has DmrContactCsvParser stage one DmrContactCsvRecord per contact
 * line, with the same cuts SetDmrContactCellText makes. On a complete import, applyDmrContactCsv
 * frees the slot map, writes the staged records into slots in file order and rebuilds the counts
 * and indexes. Both directions take their header and call-type texts from a DmrContactCsvTexts
 * built once by dmrContactCsvTexts.
 */
#include "csv/dmr_contact_csv.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "csv/csv_export.h"
#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "platform/gbk_text.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "settings/lang_list.h"
#include "settings/setting.h"

namespace cw {

namespace {

constexpr const char* kHeaderList = "DMRContact_List";
constexpr const char* kCallTypeList = "DMR_CallType";

// A call type's stored value is its entry number added to kDmrCallPrivate, so entry 2 stores
// kDmrCallPrivate + 2. Text matching no entry, including an empty cell, stores private call.
std::uint8_t callTypeFromText(const DmrContactCsvTexts& texts, std::string_view text) {
    const auto it = std::find(texts.callTypes.begin(), texts.callTypes.end(), text);
    if (it == texts.callTypes.end()) return kDmrCallPrivate;
    return static_cast<std::uint8_t>(kDmrCallPrivate + (it - texts.callTypes.begin()));
}

// Only the low 24 bits of the number are kept, so a value of 16777217 stores 1.
std::uint32_t callIdFromText(std::string_view text) {
    return leadingDecimal(text) & 0xFFFFFFu;
}

// Does what SetDmrContactCellText does for cells 1 to 3, but takes a name already cut to whole
// characters by stageDmrContactLine.
void storeRecord(CDMRDoc& doc, int slot, const DmrContactCsvRecord& r) {
    doc.SetDmrContactName(slot, std::string_view(r.name.data(), r.nameLength));
    doc.SetDmrContactId(slot, r.callId);
    set(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType, r.callType);
}

}  // namespace

// Each header cell is followed by a comma, so the cells "No" and "Name" give "No,Name,", matching
// the trailing comma the export writes after every data cell.
DmrContactCsvTexts dmrContactCsvTexts(const CSetting& setting) {
    DmrContactCsvTexts t;
    for (const std::string& cell : langItemsUntilEmpty(setting, kHeaderList))
        t.headerLine += cell + ",";
    t.callTypes = langItemsUntilEmpty(setting, kCallTypeList);
    return t;
}

std::string defaultDmrContactCsvName(const CSetting& setting, const std::tm& localTime) {
    return csvExportFileName(setting.GetLangString("IDS_DMRCONTACT"), localTime);
}

// The length check rejects the bare name ".csv", which has no characters before the extension.
bool isDmrContactCsvFileName(std::string_view fileName) {
    return fileName.size() >= 5 && fileName.ends_with(".csv");
}

// --- cells -------------------------------------------------------------------------------

std::string GetDmrContactCellText(const CDMRDoc& doc, const DmrContactCsvTexts& texts, int slot,
                                  int cell, int lineNumber) {
    switch (cell) {
        case 0:
            return std::to_string(lineNumber);
        case 1:
            return doc.GetDmrContactName(slot);
        case 2:
            return std::to_string(doc.GetDmrContactId(slot));
        // A stored type below kDmrCallPrivate, or past the end of the language list, gives an
        // empty cell rather than an out-of-range read.
        case 3: {
            const int p =
                get(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType) -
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
    switch (cell) {
        case 1:
            doc.SetDmrContactName(slot, text);
            break;
        case 2:
            doc.SetDmrContactId(slot, callIdFromText(text));
            break;
        case 3:
            set(doc.listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
                callTypeFromText(texts, text));
            break;
        default:
            break;
    }
}

// --- export ------------------------------------------------------------------------------

std::string dmrContactCsvText(const CDMRDoc& doc, const DmrContactCsvTexts& texts) {
    std::string out = texts.headerLine + "\r\n";
    int line = 0;
    // Lines are numbered by used slots, not slot index: with only slots 0 and 5 used, the lines
    // are numbered 1 and 2.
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
    // The name field keeps at most its width, cut after its last whole character: a
    // double-byte character across the cut goes, never half of it.
    r.nameLength = static_cast<std::uint8_t>(gbk::wholeCharPrefix(name, r.name.size()));
    // nameLength is at most 12, so it fits its byte and never copies past the name field.
    std::memcpy(r.name.data(), name.data(), r.nameLength);
    r.callId = callIdFromText(callId);
    r.callType = callTypeFromText(texts, callType);
    return r;
}

bool dmrContactCsvHeaderMatches(const DmrContactCsvTexts& texts, std::string_view fileHead) {
    // The file head comes with its line ends as "\n", so the expected text ends with "\n" too. For
    // a header line of 20 bytes, only its first 16 are compared.
    const std::string expected = texts.headerLine + "\n";
    const std::size_t prefix = std::min(kDmrContactCsvHeaderPrefix, expected.size());
    return fileHead.size() >= prefix &&
           fileHead.substr(0, prefix) == std::string_view(expected).substr(0, prefix);
}

bool isDmrContactCsvLine(std::string_view firstCell) {
    // Lines whose first cell is empty or starts with "0" or a non-digit, such as the header line,
    // are not contacts.
    return !firstCell.empty() && firstCell.front() >= '1' && firstCell.front() <= '9';
}

bool DmrContactCsvParser::header(std::string_view fileHead, const CsvLine* /*first*/) {
    return dmrContactCsvHeaderMatches(texts_, fileHead);
}

// A line with no comma has no comma-ended cells; cell(0) would then be the whole line, so such
// lines are skipped.
CsvLineVerdict DmrContactCsvParser::line(const CsvLine& line) {
    // The number itself is not used: contacts go into slots in file order.
    if (line.commaCells() == 0 || !isDmrContactCsvLine(line.cell(0)))
        return CsvLineVerdict::Skipped;
    records_.push_back(stageDmrContactLine(texts_, line.cell(1), line.cell(2), line.cell(3)));
    // StagedLast at kDmrContactCapacity stops the reading, so no more records are staged than
    // there are slots.
    return records_.size() == static_cast<std::size_t>(kDmrContactCapacity)
               ? CsvLineVerdict::StagedLast
               : CsvLineVerdict::Staged;
}

namespace {

DmrContactCsvParse takeParse(int status, DmrContactCsvParser& parser) {
    DmrContactCsvParse result;
    result.status = status;
    // Records are handed over only for a complete import; any other status returns an empty list
    // with that status.
    if (status == kImportComplete) result.records = parser.records();
    return result;
}

}  // namespace

DmrContactCsvParse parseDmrContactCsv(std::string_view bytes, const DmrContactCsvTexts& texts) {
    DmrContactCsvParser parser(texts);
    const int status = runCsvImportOnBytes(bytes, parser);
    return takeParse(status, parser);
}

DmrContactCsvParse readDmrContactCsv(const std::string& path, const DmrContactCsvTexts& texts) {
    DmrContactCsvParser parser(texts);
    const int status = runCsvImport(path, parser);
    return takeParse(status, parser);
}

void applyDmrContactCsv(CDMRDoc& doc, const std::vector<DmrContactCsvRecord>& records) {
    // Setting every byte of the slot map to 0xFF frees every slot before the stores. The counts
    // are then recomputed on the empty map, and again once the records are in.
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    doc.UpdateDmrContactCount();
    const std::size_t n = std::min<std::size_t>(records.size(), kDmrContactCapacity);
    for (std::size_t k = 0; k < n; ++k) {
        const int slot = static_cast<int>(k);
        storeRecord(doc, slot, records[k]);
        doc.setDmrContactSlotUsed(slot, true);
    }
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    // Both indexes are rebuilt only after every name and ID has been stored.
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
}

}  // namespace cw
