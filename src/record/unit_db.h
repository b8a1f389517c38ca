#pragma once
// CUnitDB: the call store. One SQLite file (normally "Data/data.db" in record's folder) with
// the table "Record", one row per downloaded call; it is created with its table when
// missing. Every statement is prepared once when the store opens and takes its values as
// bound parameters.
//
// A CUnitDB is one connection and is used by one thread at a time. The window queries
// through its own connection; the download writes through a second one
// (OpenSecondConnection). The file runs in write-ahead-log mode, so a query sees the rows
// committed before it started while a download's transaction is still open.
//
// A download replaces the rows of the one before it together with the data file, and the two
// must always match. The download's commit therefore keeps the earlier rows aside (table
// "RecordPrevious") and notes the new data file that is to take the old one's place (table
// "PendingDataFile"); once the file is in place the note and the earlier rows go
// (ForgetPreviousRecords), and when it cannot be put in place the earlier rows come back
// (RestorePreviousRecords). A note found at start-up means the program died in between
// (data_file_swap.h finishes or undoes that download).
//
// Failures never show anything here: an operation returns its failure value and
// LastError() gives the store's error text, for the caller to show.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "record/call_record.h"
#include "record/record_filter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cw {

class CUnitDB {
  public:
    CUnitDB();
    virtual ~CUnitDB();
    CUnitDB(CUnitDB&&) noexcept;
    CUnitDB& operator=(CUnitDB&&) noexcept;
    CUnitDB(const CUnitDB&) = delete;
    CUnitDB& operator=(const CUnitDB&) = delete;

    // The store's file; takes effect at the next OpenDatabase.
    void SetDatabaseFile(std::string path) { path_ = std::move(path); }
    const std::string& DatabaseFile() const { return path_; }

    // 1 when the store is open (at once when it already is), 0 when the file cannot be
    // opened or created, is not a regular file, is no store, or holds a "Record" table
    // without the call columns.
    int OpenDatabase();
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    // Another connection to the same file, opened; check IsOpen (and LastError) on it.
    CUnitDB OpenSecondConnection() const;

    // Fills `table` with the calls that match `filter`, at most RecordTable::kCapacity, in
    // the order they were stored, and returns their number. 0 when nothing matches or the
    // query fails (LastError then says why); a read that fails part-way keeps the rows read
    // so far.
    int QueryRecords(const RecordFilter& filter, RecordTable& table);

    // Stores the call as a new row: 1, or 0 on failure.
    int SaveRecord(const CallRecord& r);

    // Empties the table: 1, or 0 on failure.
    int DeleteAllRecords();

    // One transaction around several saves and deletes: 1, or 0 on failure.
    int BeginTransaction();
    int Commit();
    int Rollback();

    // Inside a download's transaction, before its rows replace the earlier ones: copies the
    // earlier rows aside. 1, or 0 on failure.
    int KeepPreviousRecords();
    // Inside the same transaction: notes that the file `name` (beside the data file) is to
    // become the data file. 1, or 0 on failure.
    int NotePendingDataFile(const std::string& name);
    // The noted file, or nothing when no download is between its commit and its end. 1, or 0
    // when the store cannot be read.
    int ReadPendingDataFile(std::optional<std::string>& name);
    // The new data file is in place: the note and the earlier rows go (one transaction).
    int ForgetPreviousRecords();
    // The new data file could not be put in place: the earlier rows replace the new ones and
    // the note goes (one transaction).
    int RestorePreviousRecords();

    // The error text of the last failed operation ("save: disk I/O error"); empty after a
    // success.
    const std::string& LastError() const { return error_; }
    // The last failure was another connection or program holding the store.
    bool LastErrorBusy() const { return busy_; }

  private:
    struct Statements;
    int fail(const char* what);
    void clearError() {
        error_.clear();
        busy_ = false;
    }
    int runFixed(const char* sql);
    // Runs `sqls` in order inside one transaction of its own: 1, or 0 (rolled back).
    int runInTransaction(const char* what, std::initializer_list<const char*> sqls);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    std::string error_;
    bool busy_ = false;
};

}  // namespace cw
