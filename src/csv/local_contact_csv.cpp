#include "csv/local_contact_csv.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include "csv/csv_export.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_table.h"
#include "platform/gbk_text.h"
#include "platform/page_memory.h"
#include "platform/parallel.h"
#include "rules/common/list_paging.h"
#include "settings/lang_list.h"
#include "settings/setting.h"

namespace cw {

namespace {

using R = LocalContactRecord;

constexpr const char* kHeaderList = "Export_List";
constexpr const char* kImportNameList = "Inport_List";
// Call type and call alert are two-bit fields: at most four entries each.
constexpr std::size_t kTwoBitCells = 4;

// The cell buffers of the reading are C strings: a cell ends at its first zero byte.
std::string_view upToZero(std::string_view text) {
    const std::size_t z = text.find('\0');
    return z == std::string_view::npos ? text : text.substr(0, z);
}

// The number of the first entry equal to `text`, if any.
std::optional<int> findEntry(const std::vector<std::string>& list, std::string_view text) {
    const auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end()) return std::nullopt;
    return static_cast<int>(it - list.begin());
}

// The number of the first entry of the language in use equal to `text`; failing that, of the
// first other language that has one; else 0.
int entryNumber(const std::vector<std::string>& list,
                const std::vector<std::vector<std::string>>& others, std::string_view text) {
    if (const auto n = findEntry(list, text)) return *n;
    for (const auto& other : others)
        if (const auto n = findEntry(other, text)) return *n;
    return 0;
}

// Entries 0, 1, ... of a list section of a language file, up to the first empty one.
std::vector<std::string> fileItems(const CIniFile& file, std::string_view section,
                                   std::size_t max) {
    std::vector<std::string> items;
    std::array<char, CIniFile::kBufferSize> buf{};
    for (int n = 0; items.size() < max; ++n) {
        buf[0] = '\0';
        file.GetString(section, std::to_string(n), buf);
        if (buf[0] == '\0') break;
        items.emplace_back(buf.data());
    }
    return items;
}

// The call-type and call-alert lists of every language file beside the one in use, in byte
// order of their names.
void addOtherLanguages(const CSetting& setting, LocalContactTexts& texts) {
    if (setting.sLangFile.empty()) return;
    std::error_code ec;
    const std::filesystem::path inUse(setting.sLangFile);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(inUse.parent_path(), ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() == ".lng" && p.filename() != inUse.filename()) files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        CIniFile file;
        if (!file.Open(p.string())) continue;
        texts.otherCallTypes.push_back(fileItems(file, "DMR_CallType", kTwoBitCells));
        texts.otherCallAlerts.push_back(fileItems(file, "DMR_CallAlert", kTwoBitCells));
    }
}

// A text field as the fixed-text rule stores it (SetFixedText), done in place: a text that
// fits is copied whole, and only a longer one needs its character edges looked for.
template <std::uint32_t N>
void storeText(std::uint8_t* record, Field<GbkText<N>> field, std::string_view text) {
    std::uint8_t* const place = record + field.offset;
    if (text.empty()) {
        place[0] = 0;
        return;
    }
    const std::size_t n = text.size() <= N ? text.size() : gbk::wholeCharPrefix(text, N);
    std::memcpy(place, text.data(), n);
    std::memset(place + n, 0, N - n);
}

// Backs the pages of a large area in one step, its 8 MB stretches shared among a few threads
// (forEachPiece): fresh memory costs the kernel a page clearing for each page, and far more
// on some virtual machines, while the processors beside this one are idle.
void backPagesInParallel(std::span<std::uint8_t> area) {
    constexpr std::uintptr_t kStretch = std::uintptr_t{8} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(area.data());
    const std::uintptr_t end = begin + area.size();
    const std::uintptr_t firstEdge = (begin / kStretch + 1) * kStretch;
    const std::size_t stretches =
        end <= firstEdge ? 1 : 1 + (end - firstEdge + kStretch - 1) / kStretch;
    forEachPiece(stretches, [&](std::size_t s) {
        const std::uintptr_t from = s == 0 ? begin : firstEdge + (s - 1) * kStretch;
        const std::uintptr_t to = std::min(end, s == 0 ? firstEdge : from + kStretch);
        backPages(area.subspan(from - begin, to - from));
    });
}

// Keys (512 KB) backed at a time.
constexpr std::size_t kKeyStretch = 64 * 1024;

bool isContactLine(std::string_view firstCell) {
    return !firstCell.empty() && firstCell.front() >= '1' && firstCell.front() <= '9';
}

}  // namespace

LocalContactCsvTexts localContactCsvTexts(const CSetting& setting) {
    LocalContactCsvTexts t;
    t.header = langItemsUntilEmpty(setting, kHeaderList);
    for (int n = 0; n < kInportListEntries; ++n)
        t.names[static_cast<std::size_t>(n)] = setting.GetLangItem(kImportNameList, n);
    t.cells = localContactTexts(setting);
    addOtherLanguages(setting, t.cells);
    return t;
}

std::string defaultLocalContactCsvName(const CSetting& setting, const std::tm& localTime) {
    return csvExportFileName(setting.GetLangString("IDS_LCONTACT"), localTime);
}

bool isLocalContactCsvFileName(std::string_view fileName) {
    return fileName.size() >= 5 && fileName.ends_with(".csv");
}

// --- export ------------------------------------------------------------------------------------

LocalContactCsvPieces::LocalContactCsvPieces(CDMRDoc& doc, const LocalContactCsvTexts& texts)
    : doc_(doc),
      texts_(texts),
      count_(doc.GetLocalContactCount()),
      line_(localContactCellsBound(texts.cells) + 2) {
    for (const std::string& h : texts.header) header_ += h + ",";
    header_ += "\r\n";
    buffer_.resize(std::max(kPieceBytes, header_.size()) + line_);
}

std::span<const std::uint8_t> LocalContactCsvPieces::next() {
    char* const start = buffer_.data();
    char* out = start;
    if (!headerDone_) {
        std::memcpy(out, header_.data(), header_.size());
        out += header_.size();
        headerDone_ = true;
    }
    for (; k_ < count_ && static_cast<std::size_t>(out - start) < kPieceBytes; ++k_) {
        out = writeLocalContactCells(out, doc_, texts_.cells, k_);
        *out++ = '\r';
        *out++ = '\n';
    }
    return {reinterpret_cast<const std::uint8_t*>(start), static_cast<std::size_t>(out - start)};
}

std::string localContactCsvText(CDMRDoc& doc, const LocalContactCsvTexts& texts) {
    LocalContactCsvPieces pieces(doc, texts);
    std::string out;
    for (auto piece = pieces.next(); !piece.empty(); piece = pieces.next())
        out.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return out;
}

FileStatus exportLocalContactCsv(CDMRDoc& doc, const LocalContactCsvTexts& texts,
                                 const std::string& path) {
    LocalContactCsvPieces pieces(doc, texts);
    return replaceFileWith(path, [&pieces] { return pieces.next(); });
}

// --- import ------------------------------------------------------------------------------------

void SetLocalContactCellText(LocalContactCsvRecord& record, const LocalContactTexts& texts,
                             int column, std::string_view text) {
    std::uint8_t* rec = record.bytes.data();
    switch (column) {
        case 1:
            // An empty name takes the default name when the records are applied, whatever an
            // earlier cell of the line stored.
            record.defaultName = text.empty();
            if (!text.empty()) storeText(rec, R::Name, text);
            break;
        case 2: {
            const int type = entryNumber(texts.callTypes, texts.otherCallTypes, text);
            set(rec, R::CallType, static_cast<unsigned>(type));
            if (type == kLocalCallTypeAll) set(rec, R::Id, kAllCallId);
            break;
        }
        case 3:
            set(rec, R::Id, static_cast<std::uint32_t>(typedWholeNumber(text)) & kAllCallId);
            break;
        case 4:
            set(rec, R::CallAlert,
                static_cast<unsigned>(entryNumber(texts.callAlerts, texts.otherCallAlerts, text)));
            break;
        case 5:
            storeText(rec, R::Column5Text, text);
            break;
        case 6:
        case 7:
        case 8:
        case 9:
            storeText(rec, R::ColumnTexts[column - 6], text);
            break;
        default:
            break;
    }
}

int localContactCsvColumnOf(const LocalContactCsvTexts& texts, int position,
                            std::string_view headerCell) {
    if (headerCell.empty()) return -1;
    for (int k = 2; k < kInportListEntries; ++k)
        if (texts.names[static_cast<std::size_t>(k)].starts_with(headerCell)) return k / 2;
    return position;
}

LocalContactCsvParser::LocalContactCsvParser(LocalContactCsvTexts texts, int capacity)
    : texts_(std::move(texts)), capacity_(std::max(capacity, 1)) {
    for (int i = 0; i < kLocalContactCsvCells; ++i) map_[static_cast<std::size_t>(i)] = i;
    // Room for a full list at once: growing moves the keys again and again. Pages the list
    // does not reach are never touched.
    order_.reserve(static_cast<std::size_t>(capacity_));
}

bool LocalContactCsvParser::header(std::string_view /*fileHead*/, const CsvLine* first) {
    // An empty file, or a header without a comma: nothing to check, columns by position.
    if (!first || first->commaCells() == 0) return true;
    const std::string_view lead = upToZero(first->cell(0));
    if (!texts_.names[0].starts_with(lead) && !texts_.names[1].starts_with(lead)) return false;
    for (int j = 1; j < kLocalContactCsvCells; ++j)
        map_[static_cast<std::size_t>(j)] =
            localContactCsvColumnOf(texts_, j, upToZero(first->cell(j)));
    return true;
}

CsvLineVerdict LocalContactCsvParser::line(const CsvLine& line) {
    // Cells are C strings only where the line holds a zero byte.
    const bool zero = line.hasZeroByte();
    auto cell = [&](int i) { return zero ? upToZero(line.cell(i)) : line.cell(i); };
    if (line.commaCells() == 0 || !isContactLine(cell(0))) return CsvLineVerdict::Skipped;
    // The record is made in its place in the list, starting blank.
    const std::size_t place = records_.size();
    if (place % kKeyStretch == 0) {
        // The keys' room is backed a stretch at a time as the list reaches it: in one step,
        // not page by page.
        const std::size_t n = std::min(kKeyStretch, order_.capacity() - order_.size());
        backPages(std::span(reinterpret_cast<std::uint8_t*>(order_.data() + order_.size()),
                            n * sizeof(std::uint64_t)));
    }
    LocalContactCsvRecord& record = records_.emplace_back();
    // Cells in order, each into its column; a cell the line does not have stores an empty text.
    for (int i = 0; i < kLocalContactCsvCells; ++i)
        SetLocalContactCellText(record, texts_.cells, map_[static_cast<std::size_t>(i)], cell(i));
    const std::uint64_t id = get(record.bytes.data(), R::Id);
    order_.push_back(id << 32 | static_cast<std::uint64_t>(place) << 1 |
                     (record.defaultName ? 1u : 0u));
    return records_.size() >= static_cast<std::size_t>(capacity_) ? CsvLineVerdict::StagedLast
                                                                  : CsvLineVerdict::Staged;
}

void LocalContactCsvParser::finish() {
    // The keys are unique (the file position is part of them), so equal IDs keep file order.
    // A file in call-ID order (as the export writes it) is left as it is.
    if (!std::is_sorted(order_.begin(), order_.end())) std::sort(order_.begin(), order_.end());
}

int parseLocalContactCsv(std::string_view bytes, LocalContactCsvParser& parser) {
    return runCsvImportOnBytes(bytes, parser);
}

int readLocalContactCsv(const std::string& path, LocalContactCsvParser& parser) {
    return runCsvImport(path, parser);
}

void applyLocalContactCsv(CDMRDoc& doc, const LocalContactCsvParser& parser) {
    const std::vector<std::uint64_t>& order = parser.order();
    const CsvStagedList<LocalContactCsvRecord>& records = parser.records();
    const std::size_t n = std::min<std::size_t>(order.size(), kLocalContactMax);
    // The default name of place p with no other contact counted: the own number comes first.
    const DefaultName& rule = listSpec(ListId::LocalContacts).defaultName;
    std::string prefix = g_Setting.GetLangString(rule.key);
    if (rule.blank) prefix += ' ';
    // The places are written whole and in order: back their pages in one step (a fresh
    // document's list has never been touched, and faulting 46 MB in page by page costs far
    // more than the copy).
    if (n > 0) {
        std::uint8_t* const first = doc.at(localContactAddress(0));
        std::uint8_t* const end = doc.at(localContactAddress(static_cast<int>(n) - 1)) + R::kSize;
        const std::span area(first, static_cast<std::size_t>(end - first));
        preferHugePages(area);
        backPagesInParallel(area);
    }
    std::string name;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t key = order[k];
        const std::size_t p = static_cast<std::size_t>(key >> 1) & 0x7FFFFFFFu;
        std::uint8_t* place = doc.at(localContactAddress(static_cast<int>(k)));
        std::memcpy(place, records[p].bytes.data(), R::kSize);
        if (key & 1u) {
            name.assign(prefix);
            name += std::to_string(p + 1);
            set(place, R::Name, name);
        }
    }
    setU32le(doc.at(kLocalContactCountAt), static_cast<std::uint32_t>(n));
}

}  // namespace cw
