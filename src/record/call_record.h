#pragma once
// CallRecord: one call the radio recorded, as the call store keeps it (one row of table
// "Record") and as the record list shows it. RecordTable: the calls of the last query, in
// query order; row i of the list is entry i.

#include <cstdint>
#include <string>
#include <vector>

namespace cw {

struct CallRecord {
    std::int32_t lLocal = 0;     // the radio's own ID (24 bits used)
    std::int32_t lOutlying = 0;  // the other party's ID (24 bits used)
    int nCallWay = 0;            // entry of the language list "CallWay" (0, 1, 2)
    int nCallType = 0;           // entry + 1 of the language list "CallType" (1, 2, 3)
    std::string sTime;           // start of the call, "YYYY-MM-DD hh:mm:ss"
    // Where the call's voice bytes lie in the data file, and how many there are. 64-bit, so
    // that a data file past 2 GiB still places every call.
    std::int64_t lDataPosition = 0;
    std::int64_t lDataLength = 0;
    std::int64_t lLength = 0;  // length of the call in tenths of a second
    int nRecordType = 0;       // entry of the language list "RecordType"; 0 shows no IDs

    bool operator==(const CallRecord&) const = default;
};

// The result of the last query. It holds at most kCapacity calls; the entries keep their
// storage between queries so that a new query of the same size allocates nothing.
class RecordTable {
  public:
    static constexpr int kCapacity = 100000;

    int count() const { return count_; }
    const CallRecord& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }

    // Empties the table (count 0); the storage stays.
    void clear() { count_ = 0; }
    // The next entry to fill, or null when the table is full. The entry keeps whatever an
    // earlier query left in it: the caller sets every field.
    CallRecord* append() {
        if (count_ >= kCapacity) return nullptr;
        if (static_cast<std::size_t>(count_) == entries_.size()) entries_.emplace_back();
        return &entries_[static_cast<std::size_t>(count_++)];
    }

  private:
    std::vector<CallRecord> entries_;
    int count_ = 0;
};

}  // namespace cw
