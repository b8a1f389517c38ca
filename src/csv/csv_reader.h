#pragma once
// Lines and cells of the list CSV files (channels, DMR contacts, local contacts), read from
// bytes that arrive in pieces of any size.
//
// One line splitter serves every list: CR LF, LF and a CR on its own each end one line, and a
// last line without a line end is a line like the others. Cells follow the one rule the
// lists share: no quoting, a comma always ends a cell, a cell ended by a comma keeps its
// first bytes without their double quotes, the text after a line's last comma keeps its
// first bytes as they are. Memory stays bounded whatever the file holds: a line keeps only
// its cells' first bytes, never the whole line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// How one list's lines split into cells.
struct CsvCellRule {
    // Cells a comma ends; commas after the last of them and the text behind it are ignored.
    int cells = 12;
    // A cell a comma ends keeps this many bytes from its start, then loses its double quotes.
    std::size_t commaCellBytes = 2000;
    // The text after the last comma of a line with fewer commas than `cells` keeps this many
    // bytes, double quotes included.
    std::size_t lastCellBytes = 1000;
};

// How many of a line's first bytes CsvLine::head keeps.
inline constexpr std::size_t kCsvHeadBytes = 64;

// One line, split into cells by its list's rule.
class CsvLine {
  public:
    // Bytes of the line without its line end.
    std::size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    // Cells that a comma ended (at most the rule's `cells`).
    int commaCells() const { return commaCells_; }
    // The comma-ended cells and, when the line has fewer commas than the rule's `cells`, the
    // text after its last comma (the whole line when it has no comma).
    int cellCount() const { return commaCells_ + (lastCell_ ? 1 : 0); }
    // Cell i (from 0); empty for a cell the line does not have.
    std::string_view cell(int i) const {
        return i < 0 || i >= cellCount() ? std::string_view() : views_[static_cast<std::size_t>(i)];
    }
    // The line's first bytes as read (at most kCsvHeadBytes).
    std::string_view head() const { return head_; }
    // False only for a last line that the end of the file closed.
    bool ended() const { return ended_; }
    // The line holds a zero byte somewhere (lists that read cells as C strings cut them
    // there; without one they need not look).
    bool hasZeroByte() const { return zeroByte_; }

  private:
    friend class CsvReader;
    // The cells as handed over: views of the bytes fed in when the whole line came in one
    // piece, else of `cells_`, which also holds the cells that lost their double quotes.
    std::vector<std::string_view> views_;
    std::vector<std::string> cells_;
    std::string_view head_;
    std::string headBytes_;  // the head of a line that came in more than one piece
    std::size_t length_ = 0;
    int commaCells_ = 0;
    bool lastCell_ = false;
    bool ended_ = false;
    bool zeroByte_ = false;
};

// Takes each line as it is complete. Returning false stops the reading: no further line is
// handed over.
class CsvLineSink {
  public:
    virtual bool line(const CsvLine& line) = 0;

  protected:
    ~CsvLineSink() = default;
};

// The splitter. Bytes go in through feed() in pieces of any size (a CR LF pair may straddle
// two pieces); finish() hands over a last line without a line end.
class CsvReader {
  public:
    explicit CsvReader(CsvCellRule rule);

    // False once a sink has stopped the reading.
    bool feed(std::string_view bytes, CsvLineSink& sink);
    bool finish(CsvLineSink& sink);
    bool stopped() const { return stopped_; }

  private:
    // The next place of one byte value in the piece being fed, found once and kept until the
    // reading passes it, so each byte value costs one search per piece, not one per line.
    struct NextByte {
        const char* at = nullptr;
        bool known = false;
        const char* find(char c, const char* from, const char* end);
    };

    // The end of the line that starts at `p` (its CR or LF), or `end` when the piece holds
    // none; the places of its first commas (at most the rule's `cells`) go into `commas_`.
    const char* scanLine(const char* p, const char* end, int& commas);
    // A line that lies whole in the piece (from `from` to `to`, the piece ending at `end`,
    // its commas found by scanLine): its cells are views of the piece.
    void splitWholeLine(const char* from, const char* to, const char* end, int commas);
    std::string_view commaCell(int i, const char* from, const char* to, bool maybeQuoted);
    // A line that goes on in the next piece: its cells' first bytes are copied as they come.
    // Returns where the line ends, or `end` when it goes on.
    const char* feedPartial(const char* p, const char* end);
    void closePartial();
    void noteLineBytes(const char* from, std::size_t n);
    void addBytes(const char* from, const char* to);
    void closeCommaCell();
    bool endLine(bool ended, CsvLineSink& sink);

    CsvCellRule rule_;
    std::size_t keepBytes_;  // raw bytes kept of the cell being read
    CsvLine line_;
    NextByte quote_, zero_;
    std::vector<const char*> commas_;
    bool partial_ = false;    // a line begun in an earlier piece is being read
    bool quoted_ = false;     // the cell being read holds a double quote
    bool pendingLf_ = false;  // a CR ended the last piece: an LF right after it belongs to it
    bool stopped_ = false;
};

// The first bytes of a file (at most `limit`) with every line end (CR LF, LF, lone CR) as one
// "\n": what a header check compares, whatever line ends the file has.
std::string normalizedHead(std::string_view bytes, std::size_t limit);

}  // namespace cw
