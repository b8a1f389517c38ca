/*
 * Splits CSV bytes, fed in chunks, into lines of cells for a CsvLineSink. A line that ends inside
 * its chunk is split in place, with cells as views into the chunk that are copied only to drop
 * quotes. A line that runs past its chunk is gathered into the reader's own cell strings until a
 * later feed or finish closes it. A sink answering false stops the reader for good.
 */
#include "csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cw {

namespace {

// The bytes the scan stops at: cell and line ends, the double quote, which only marks the
// cell as one to clean, and the zero byte, which only marks the line.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> t{};
    t[static_cast<unsigned char>(',')] = true;
    t[static_cast<unsigned char>('\n')] = true;
    t[static_cast<unsigned char>('\r')] = true;
    t[static_cast<unsigned char>('"')] = true;
    t[0] = true;
    return t;
}();

bool isStop(char c) {
    return kStops[static_cast<unsigned char>(c)];
}

}  // namespace

// Keeps at least one cell. keepBytes_ is the larger limit because a cell gathered across chunks is
// not known to be a comma cell or the last cell until it ends.
CsvReader::CsvReader(CsvCellRule rule)
    : rule_(rule), keepBytes_(std::max(rule.commaCellBytes, rule.lastCellBytes)) {
    if (rule_.cells < 1) rule_.cells = 1;
    line_.views_.resize(static_cast<std::size_t>(rule_.cells));
    commas_.resize(static_cast<std::size_t>(rule_.cells));
    line_.cells_.resize(static_cast<std::size_t>(rule_.cells));
    for (std::string& c : line_.cells_) c.reserve(std::min<std::size_t>(keepBytes_, 256));
    line_.headBytes_.reserve(kCsvHeadBytes);
}

// Caches the next position of c at or after `from`, so a chunk of many lines costs one memchr per
// occurrence rather than one per line; a cached `end` means none is left.
const char* CsvReader::NextByte::find(char c, const char* from, const char* end) {
    if (!known || at < from) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        at = hit ? static_cast<const char*>(hit) : end;
        known = true;
    }
    return at;
}

bool CsvReader::feed(std::string_view bytes, CsvLineSink& sink) {
    if (stopped_) return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // A CR ended the previous chunk: a leading LF completes that line end rather than making an
    // empty line.
    if (pendingLf_ && p < end) {
        if (*p == '\n') ++p;
        pendingLf_ = false;
    }
    // The cached positions point into the previous chunk.
    quote_.known = zero_.known = false;
    while (p < end) {
        const char* eol;
        if (partial_) {
            eol = feedPartial(p, end);
            if (eol == end) break;
        } else {
            int commas = 0;
            eol = scanLine(p, end, commas);
            // No line end is left in this chunk, so the line is gathered into owned strings from
            // its first byte, because its cells must outlast this chunk.
            if (eol == end) {
                // The line goes on in the next piece.
                for (std::string& c : line_.cells_) c.clear();
                partial_ = true;
                feedPartial(p, end);
                break;
            }
            splitWholeLine(p, eol, end, commas);
        }
        // Example: in "a,b\r\nc" the line ends at the CR, the LF is skipped, and "c" starts the
        // next line.
        p = eol + 1;
        if (*eol == '\r') {
            if (p == end)
                pendingLf_ = true;
            else if (*p == '\n')
                ++p;
        }
        if (!endLine(true, sink)) return false;
    }
    return true;
}

// Records at most rule_.cells commas before the line end; the text after that many commas falls
// into no cell. Returns end when the chunk holds no CR or LF.
const char* CsvReader::scanLine(const char* p, const char* end, int& commas) {
    const int most = rule_.cells;
    commas = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a mask of the line ends and one of the commas.
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Example: with the first LF at byte 5 of a block, the comma mask is cut to bits 0 to 4.
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
        if (ends != 0) found &= (1u << __builtin_ctz(ends)) - 1;  // the commas before the end
        for (; found != 0 && commas < most; found &= found - 1)
            commas_[static_cast<std::size_t>(commas++)] = p + __builtin_ctz(found);
        if (ends != 0) return p + __builtin_ctz(ends);
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n') return p;
        if (*p == ',' && commas < most) commas_[static_cast<std::size_t>(commas++)] = p;
    }
    return end;
}

// Example with 12 cells: "1,abc" gives the comma cell "1" and the last cell "abc", which keeps its
// quotes; twelve commas give no last cell.
void CsvReader::splitWholeLine(const char* from, const char* to, const char* end, int commas) {
    const std::size_t length = static_cast<std::size_t>(to - from);
    line_.length_ = length;
    line_.head_ = std::string_view(from, std::min(length, kCsvHeadBytes));
    line_.zeroByte_ = zero_.find('\0', from, end) < to;
    const bool maybeQuoted = quote_.find('"', from, end) < to;
    const char* cell = from;
    for (int n = 0; n < commas; ++n) {
        const char* const cellEnd = commas_[static_cast<std::size_t>(n)];
        line_.views_[static_cast<std::size_t>(n)] = commaCell(n, cell, cellEnd, maybeQuoted);
        cell = cellEnd + 1;
    }
    const int n = commas;
    line_.commaCells_ = n;
    if (n < rule_.cells)
        line_.views_[static_cast<std::size_t>(n)] = std::string_view(
            cell, std::min(static_cast<std::size_t>(to - cell), rule_.lastCellBytes));
}

std::string_view CsvReader::commaCell(int i, const char* from, const char* to, bool maybeQuoted) {
    // The cut comes first, then the quotes go.
    const std::string_view kept(
        from, std::min(static_cast<std::size_t>(to - from), rule_.commaCellBytes));
    // Example: the cell "ab" in quotes becomes ab in cells_[i]; a cell whose only quotes lie past
    // commaCellBytes stays a view, since the cut removed them.
    if (!maybeQuoted || kept.find('"') == std::string_view::npos) return kept;
    std::string& cell = line_.cells_[static_cast<std::size_t>(i)];
    cell.clear();
    for (const char c : kept)
        if (c != '"') cell.push_back(c);
    return cell;
}

// Returns the line end, or end when the line goes on in the next chunk; quoted_ and zeroByte_
// carry across chunks.
const char* CsvReader::feedPartial(const char* p, const char* const end) {
    // One pass over the bytes: cells are short, so a plain scan beats a search call per cell.
    while (p < end) {
        const char* q = p;
        if (line_.commaCells_ < rule_.cells) {
            for (; q < end; ++q) {
                if (!isStop(*q)) continue;
                if (*q == '"')
                    quoted_ = true;
                else if (*q == '\0')
                    line_.zeroByte_ = true;
                else
                    break;
            }
        } else {
            // The rest of the line is ignored.
            for (; q < end && *q != '\n' && *q != '\r'; ++q)
                if (*q == '\0') line_.zeroByte_ = true;
        }
        addBytes(p, q);
        if (q == end) return end;
        if (*q != ',') {
            closePartial();
            return q;
        }
        noteLineBytes(q, 1);  // part of the line, never of a cell
        closeCommaCell();
        p = q + 1;
    }
    return end;
}

// The last cell was kept up to keepBytes_ and is cut only now; its quotes stay, as in
// splitWholeLine.
void CsvReader::closePartial() {
    partial_ = false;
    if (line_.commaCells_ < rule_.cells) {
        std::string& last = line_.cells_[static_cast<std::size_t>(line_.commaCells_)];
        if (last.size() > rule_.lastCellBytes) last.resize(rule_.lastCellBytes);
    }
    const int used = std::min(line_.commaCells_ + 1, rule_.cells);
    for (int i = 0; i < used; ++i)
        line_.views_[static_cast<std::size_t>(i)] = line_.cells_[static_cast<std::size_t>(i)];
    line_.head_ = line_.headBytes_;
}

// An unended final line is handed over with ended false; data ending in a line end adds no empty
// line.
bool CsvReader::finish(CsvLineSink& sink) {
    pendingLf_ = false;
    if (stopped_) return false;
    if (!partial_) return true;
    // The end of the data closes the line.
    closePartial();
    return endLine(false, sink);
}

// The head keeps commas too, unlike the cells.
void CsvReader::noteLineBytes(const char* from, std::size_t n) {
    line_.length_ += n;
    if (line_.headBytes_.size() < kCsvHeadBytes)
        line_.headBytes_.append(from, std::min(n, kCsvHeadBytes - line_.headBytes_.size()));
}

void CsvReader::addBytes(const char* from, const char* to) {
    if (from == to) return;
    const std::size_t n = static_cast<std::size_t>(to - from);
    noteLineBytes(from, n);
    // Past the last cell, bytes count for the line but go into no cell.
    if (line_.commaCells_ >= rule_.cells) return;
    std::string& cell = line_.cells_[static_cast<std::size_t>(line_.commaCells_)];
    if (cell.size() < keepBytes_) cell.append(from, std::min(n, keepBytes_ - cell.size()));
}

void CsvReader::closeCommaCell() {
    std::string& cell = line_.cells_[static_cast<std::size_t>(line_.commaCells_)];
    // The cut comes first, then the quotes go.
    if (cell.size() > rule_.commaCellBytes) cell.resize(rule_.commaCellBytes);
    if (quoted_) cell.erase(std::remove(cell.begin(), cell.end(), '"'), cell.end());
    quoted_ = false;
    ++line_.commaCells_;
}

// The per-line state is reset once the sink returns, so the sink must take what it needs during
// the call.
bool CsvReader::endLine(bool ended, CsvLineSink& sink) {
    line_.ended_ = ended;
    line_.lastCell_ = line_.commaCells_ < rule_.cells;
    quoted_ = false;
    const bool more = sink.line(line_);
    line_.headBytes_.clear();
    line_.length_ = 0;
    line_.commaCells_ = 0;
    line_.lastCell_ = false;
    line_.zeroByte_ = false;
    if (!more) stopped_ = true;
    return more;
}

std::string normalizedHead(std::string_view bytes, std::size_t limit) {
    std::string out;
    for (std::size_t p = 0; p < bytes.size() && out.size() < limit; ++p) {
        const char c = bytes[p];
        if (c == '\r') {
            if (p + 1 < bytes.size() && bytes[p + 1] == '\n') ++p;
            out.push_back('\n');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace cw
