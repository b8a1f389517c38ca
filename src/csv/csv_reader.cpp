#include "csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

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

std::string_view CsvLine::cell(int i) const {
    if (i < 0 || i >= cellCount()) return {};
    return cells_[static_cast<std::size_t>(i)];
}

CsvReader::CsvReader(CsvCellRule rule)
    : rule_(rule), keepBytes_(std::max(rule.commaCellBytes, rule.lastCellBytes)) {
    if (rule_.cells < 1) rule_.cells = 1;
    line_.cells_.resize(static_cast<std::size_t>(rule_.cells));
    for (std::string& c : line_.cells_) c.reserve(std::min<std::size_t>(keepBytes_, 256));
    line_.head_.reserve(kCsvHeadBytes);
}

bool CsvReader::feed(std::string_view bytes, CsvLineSink& sink) {
    if (stopped_) return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if (pendingLf_ && p < end) {
        if (*p == '\n') ++p;
        pendingLf_ = false;
    }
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
        if (q == end) break;
        p = q + 1;
        if (*q == ',') {
            noteLineBytes(q, 1);  // part of the line, never of a cell
            closeCommaCell();
            continue;
        }
        if (*q == '\r') {
            if (p == end)
                pendingLf_ = true;
            else if (*p == '\n')
                ++p;
        }
        if (!endLine(true, sink)) return false;
    }
    return true;
}

bool CsvReader::finish(CsvLineSink& sink) {
    pendingLf_ = false;
    if (stopped_) return false;
    if (line_.length_ == 0) return true;
    return endLine(false, sink);
}

void CsvReader::noteLineBytes(const char* from, std::size_t n) {
    line_.length_ += n;
    if (line_.head_.size() < kCsvHeadBytes)
        line_.head_.append(from, std::min(n, kCsvHeadBytes - line_.head_.size()));
}

void CsvReader::addBytes(const char* from, const char* to) {
    if (from == to) return;
    const std::size_t n = static_cast<std::size_t>(to - from);
    noteLineBytes(from, n);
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

bool CsvReader::endLine(bool ended, CsvLineSink& sink) {
    line_.ended_ = ended;
    line_.lastCell_ = line_.commaCells_ < rule_.cells;
    if (line_.lastCell_) {
        std::string& last = line_.cells_[static_cast<std::size_t>(line_.commaCells_)];
        if (last.size() > rule_.lastCellBytes) last.resize(rule_.lastCellBytes);
    }
    quoted_ = false;
    const bool more = sink.line(line_);
    const int used = std::min(line_.commaCells_ + 1, rule_.cells);
    for (int i = 0; i < used; ++i) line_.cells_[static_cast<std::size_t>(i)].clear();
    line_.head_.clear();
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
