// The channel CSV file: its texts, the cells, the export and the import's parser.

#include "csv/channel_csv.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "csv/csv_export.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_table.h"
#include "image/tone_word.h"
#include "settings/lang_list.h"
#include "settings/setting.h"

namespace cw {

namespace {

// How much of the header line must match.
constexpr std::size_t kHeaderPrefix = 16;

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
std::string contactCellText(const CDMRDoc& doc, int contact, CDMRDoc* repairing) {
    if (contact != 0) {
        const int count = doc.GetDmrContactCount();
        for (int k = 0; k < count; ++k)
            if ((repairing ? repairing->GetDmrContactIndexEntry(k)
                           : doc.peekDmrContactIndexEntry(k)) == contact)
                return doc.GetDmrContactName(contact - 1);
    }
    return langText("IDS_NONE");
}

std::string toneCellText(const CDMRDoc& doc, int i, bool decode) {
    std::string tone = doc.FormatToneWord(i, decode);
    return tone.empty() ? langText("IDS_NONE") : tone;
}

}  // namespace

// --- the file's texts ------------------------------------------------------------------------

std::string channelCsvHeaderLine(const CSetting& setting) {
    std::string line;
    for (const std::string& entry : langItemsUntilEmpty(setting, "Export_List_CH"))
        line += entry + ',';
    line += '\n';
    return line;
}

std::string defaultChannelCsvName(const CSetting& setting, const std::tm& localTime) {
    return csvExportFileName(setting.GetLangString("IDS_DCH_ALIAS"), localTime);
}

bool isChannelCsvFileName(std::string_view fileName) {
    constexpr std::string_view kExt = ".csv";
    return fileName.size() > kExt.size() && fileName.ends_with(kExt);
}

// --- cells and export ----------------------------------------------------------------------

std::string GetChannelCellText(const CDMRDoc& doc, int column, int i, CDMRDoc* repairing) {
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
            return contactCellText(doc, doc.GetChannelContact(i), repairing);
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

namespace {

CsvWriter channelCsvWriter(CDMRDoc& doc) {
    CsvWriter out;
    for (const std::string& entry : langItemsUntilEmpty(g_Setting, "Export_List_CH"))
        out.cell(entry);
    out.endLine();
    // The count is read anew for every line, with its repair.
    for (int i = 0; i < doc.channelCount(); ++i) {
        // The export's cell texts keep their repairs (a damaged contact index entry).
        for (int c = 0; c < kChannelCsvColumns; ++c) out.cell(GetChannelCellText(doc, c, i, &doc));
        out.endLine();
    }
    return out;
}

}  // namespace

std::string channelCsvText(CDMRDoc& doc) {
    return channelCsvWriter(doc).text();
}

FileStatus exportChannelCsv(CDMRDoc& doc, const std::string& path) {
    return channelCsvWriter(doc).save(path);
}

// --- import ----------------------------------------------------------------------------------

namespace {

// The position of the first item equal to the text; 0 when none is.
int itemPosition(const std::vector<std::string>& items, std::string_view text) {
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n] == text) return static_cast<int>(n);
    return 0;
}

// 1 + the position of the first name equal to the text; 0 when none is.
int entryNumber(const std::vector<std::string>& names, std::string_view text) {
    for (std::size_t n = 0; n < names.size(); ++n)
        if (names[n] == text) return static_cast<int>(n) + 1;
    return 0;
}

}  // namespace

ChannelCsvLookups channelCsvLookups(const CDMRDoc& doc, const CSetting& setting) {
    ChannelCsvLookups l;
    l.headerLine = channelCsvHeaderLine(setting);
    l.channelTypes = langItemsUntilEmpty(setting, kChannelTypeList);
    l.powerLevels = langItemsUntilEmpty(setting, kPowerList);
    l.wideNarrow = langItemsUntilEmpty(setting, kWideNarrowList);
    for (int k = 0; k < doc.GetRxGroupListCount(); ++k)
        l.rxGroupLists.push_back(doc.GetRxGroupListName(k));
    // The index entries as stored; one beyond the slots names nothing (the import that
    // succeeds repairs it, as the cells do).
    const int contacts = doc.GetDmrContactCount();
    for (int k = 0; k < contacts; ++k) {
        const int slot = u16le(doc.at(kDmrContactIndexAt + 2u * static_cast<std::uint32_t>(k))) &
                         static_cast<int>(DmrContactIndexEntry::kSlotMask);
        if (slot >= 1 && slot <= kDmrContactCapacity)
            l.contacts.emplace_back(doc.GetDmrContactName(slot - 1), slot);
    }
    for (int k = 0; k < doc.GetDmrIdCount(); ++k) l.dmrIds.push_back(doc.GetDmrIdName(k));
    return l;
}

bool ChannelCsvParser::header(std::string_view fileHead, const CsvLine* /*first*/) {
    // Only the start of the header counts; a header shorter than that is compared whole, and
    // a file shorter than what is compared cannot match.
    const std::string_view expected = lookups_.headerLine;
    const std::size_t prefix = std::min(kHeaderPrefix, expected.size());
    return fileHead.size() >= prefix && fileHead.substr(0, prefix) == expected.substr(0, prefix);
}

CsvLineVerdict ChannelCsvParser::line(const CsvLine& line) {
    // A channel line starts with a cell, ended by a comma, whose first character is a digit
    // from 1; the number itself is not used (lines are stored in file order).
    if (line.commaCells() == 0) return CsvLineVerdict::Skipped;
    const std::string_view first = line.cell(0);
    if (first.empty() || !isLeadDigit(first.front())) return CsvLineVerdict::Skipped;
    records_.push_back(stage(line));
    return records_.size() == static_cast<std::size_t>(CHANNEL_CAPACITY)
               ? CsvLineVerdict::StagedLast
               : CsvLineVerdict::Staged;
}

ChannelCsvRecord ChannelCsvParser::stage(const CsvLine& line) const {
    // Cell by cell what SetChannelCellText stored; cells the line lacks are empty texts.
    ChannelCsvRecord r;
    const std::string_view name = line.cell(1);
    r.nameGiven = !name.empty();
    if (r.nameGiven) SetFixedText(name, kChannelNameSize, r.name.data());
    r.rxFreqSet = SetFreqText(line.cell(2), r.rxFreq.data());
    r.txFreqSet = SetFreqText(line.cell(3), r.txFreq.data());
    r.type = itemPosition(lookups_.channelTypes, line.cell(4));
    r.rxGroupList = entryNumber(lookups_.rxGroupLists, line.cell(5));
    r.powerLevel = itemPosition(lookups_.powerLevels, line.cell(6));
    r.wideNarrow = itemPosition(lookups_.wideNarrow, line.cell(7));
    r.rxTone = ToneWordFromText(line.cell(8));
    r.txTone = ToneWordFromText(line.cell(9));
    for (const auto& [contactName, slot] : lookups_.contacts) {
        if (contactName == line.cell(10)) {
            r.contact = slot;
            break;
        }
    }
    r.dmrId = entryNumber(lookups_.dmrIds, line.cell(11));
    return r;
}

void applyChannelCsv(CDMRDoc& doc, const std::vector<ChannelCsvRecord>& records) {
    using R = ChannelRecord;
    // The channels are stored while the list holds one, so an empty name takes the lowest
    // default name that channel 0 does not carry, as when the file was read straight into
    // the list.
    doc.setChannelCount(1);
    if (!records.empty()) {
        // Matching the contact cells repaired damaged name-index entries; so does the apply.
        const int contacts = doc.GetDmrContactCount();
        for (int k = 0; k < contacts; ++k) doc.GetDmrContactIndexEntry(k);
    }
    int k = 0;
    for (const ChannelCsvRecord& r : records) {
        if (k == CHANNEL_CAPACITY) break;
        doc.InitChannel(k);
        if (!r.nameGiven)
            doc.SetChannelName(k, "");
        else if (const auto at = channelNameAddress(k))
            std::copy(r.name.begin(), r.name.end(), doc.at(*at));
        std::uint8_t* rec = doc.channelRecord(k);
        // The staged frequencies are the bytes the line's text gave.
        if (r.rxFreqSet) std::copy(r.rxFreq.begin(), r.rxFreq.end(), rec + R::RxFreq.offset);
        if (r.txFreqSet) std::copy(r.txFreq.begin(), r.txFreq.end(), rec + R::TxFreq.offset);
        doc.SetChannelType(k, r.type);
        doc.SetChannelRxGroupList(k, r.rxGroupList);
        doc.SetChannelPowerLevel(k, r.powerLevel);
        doc.SetChannelWideNarrow(k, r.wideNarrow);
        set(rec, R::RxTone, r.rxTone);
        set(rec, R::TxTone, r.txTone);
        doc.SetChannelContact(k, r.contact);
        doc.SetChannelDmrId(k, r.dmrId);
        ++k;
    }
    doc.setChannelCount(k == 0 ? 1 : k);
}

}  // namespace cw
