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
// Failures never show anything here: an operation returns its failure value and
// LastError() gives the store's error text, for the caller to show.

#include <memory>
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
    // opened or created, is no store, or holds a "Record" table without the call columns.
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

    // The error text of the last failed operation; empty after a success.
    const std::string& LastError() const { return error_; }

  private:
    struct Statements;
    int fail(const char* what);
    int runFixed(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    std::string error_;
};

}  // namespace cw
