/*
 * Wraps one SQLite connection to the call store. OpenDatabase refuses files that are not regular,
 * then opens or creates the file, switches to write-ahead logging and creates the three tables. It
 * also prepares the query, insert and delete-all statements, which stmts_ keeps for the
 * connection's life. Each public operation first checks db_ and either records its step name plus
 * SQLite's message through fail, or clears the error on success. The keep and note operations run
 * inside the caller's transaction, while ForgetPreviousRecords and RestorePreviousRecords each run
 * in one of their own through runInTransaction.
 */
#include "record/unit_db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_reader.h"

namespace cw {

namespace {

// "ID" is numbered by the store and never given out twice, even after the table was emptied.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS Record ("
    "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "lLocal INTEGER, lOutlying INTEGER, nCallWay INTEGER, nCallType INTEGER, sTime TEXT, "
    "lDataPosition INTEGER, lDataLength INTEGER, lLength INTEGER, nRecordType INTEGER)";

// A download's commit keeps the earlier rows here until its data file is in place.
constexpr const char* kCreatePrevious =
    "CREATE TABLE IF NOT EXISTS RecordPrevious ("
    "ID INTEGER PRIMARY KEY, "
    "lLocal INTEGER, lOutlying INTEGER, nCallWay INTEGER, nCallType INTEGER, sTime TEXT, "
    "lDataPosition INTEGER, lDataLength INTEGER, lLength INTEGER, nRecordType INTEGER)";
// The data file a committed download has yet to put in place; no row when there is none.
constexpr const char* kCreatePending = "CREATE TABLE IF NOT EXISTS PendingDataFile (name TEXT)";

// The aside table is emptied first, so it holds only the rows present when this copy runs, with
// their IDs.
constexpr const char* kKeepPrevious[] = {
    "DELETE FROM RecordPrevious",
    "INSERT INTO RecordPrevious (ID, lLocal, lOutlying, nCallWay, nCallType, sTime, "
    "lDataPosition, lDataLength, lLength, nRecordType) "
    "SELECT ID, lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, lDataLength, "
    "lLength, nRecordType FROM Record",
};
// The kept rows go back with their own IDs, in ID order, so a query's ORDER BY ID lists them as
// they were before the download.
constexpr const char* kRestorePrevious =
    "INSERT INTO Record (ID, lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, "
    "lDataLength, lLength, nRecordType) "
    "SELECT ID, lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, lDataLength, "
    "lLength, nRecordType FROM RecordPrevious ORDER BY ID";

// One query for "list all" and for every filter: a parameter left NULL does not filter.
constexpr const char* kQuery =
    "SELECT lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, lDataLength, "
    "lLength, nRecordType FROM Record "
    "WHERE (?1 IS NULL OR sTime >= ?1) AND (?2 IS NULL OR sTime <= ?2) "
    "AND (?3 IS NULL OR lOutlying = ?3) "
    "AND (?4 IS NULL OR lLength >= ?4) AND (?5 IS NULL OR lLength <= ?5) "
    "AND (?6 IS NULL OR nCallWay = ?6) AND (?7 IS NULL OR nCallType = ?7) "
    "ORDER BY ID LIMIT ?8";

// ID is left out, so the store numbers each new row above every ID it has used before.
constexpr const char* kInsert =
    "INSERT INTO Record (lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, "
    "lDataLength, lLength, nRecordType) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

constexpr const char* kDeleteAll = "DELETE FROM Record";

// How long a statement waits for another connection's write lock before it fails.
constexpr int kBusyTimeoutMs = 5000;

// Finalizes the statement when its Stmt owner goes away, on every return path.
struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// An empty optional binds NULL, which the matching "?n IS NULL" test in kQuery turns into no
// filter.
void bindText(sqlite3_stmt* s, int i, const std::optional<std::string>& v) {
    if (v)
        sqlite3_bind_text(s, i, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(s, i);
}

template <class T>
void bindInt(sqlite3_stmt* s, int i, const std::optional<T>& v) {
    if (v)
        sqlite3_bind_int64(s, i, static_cast<sqlite3_int64>(*v));
    else
        sqlite3_bind_null(s, i);
}

// Resets a statement and drops its bindings when the scope ends, on every way out.
struct ResetOnExit {
    sqlite3_stmt* s;
    // Clearing the bindings leaves no statically bound caller text attached to the statement once
    // the caller's value is gone.
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

}  // namespace

// Defined here so the header needs only the two opaque SQLite structs; OpenDatabase prepares the
// three statements with SQLITE_PREPARE_PERSISTENT.
struct CUnitDB::Statements {
    Stmt query;
    Stmt insert;
    Stmt deleteAll;
};

CUnitDB::CUnitDB() = default;

CUnitDB::~CUnitDB() {
    Close();
}

// The source's handle is swapped for null, so the source's destructor finds nothing to close and
// the connection keeps a single owner.
CUnitDB::CUnitDB(CUnitDB&& o) noexcept
    : path_(std::move(o.path_)),
      db_(std::exchange(o.db_, nullptr)),
      stmts_(std::move(o.stmts_)),
      error_(std::move(o.error_)),
      busy_(o.busy_) {}

CUnitDB& CUnitDB::operator=(CUnitDB&& o) noexcept {
    if (this != &o) {
        // The connection held before is closed first; otherwise it would be lost when db_ is
        // overwritten.
        Close();
        path_ = std::move(o.path_);
        db_ = std::exchange(o.db_, nullptr);
        stmts_ = std::move(o.stmts_);
        error_ = std::move(o.error_);
        busy_ = o.busy_;
    }
    return *this;
}

// Always returns 0, so callers can return fail(...) as their failure value. The extended code is
// masked to its primary code: SQLITE_BUSY_SNAPSHOT (517) & 0xFF gives 5, SQLITE_BUSY, so it counts
// as busy too.
int CUnitDB::fail(const char* what) {
    error_ = what;
    busy_ = false;
    if (db_) {
        error_ += ": ";
        error_ += sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_) & 0xFF;
        busy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    return 0;
}

int CUnitDB::runFixed(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return 0;
    Stmt s(raw);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? 1 : 0;
}

int CUnitDB::runInTransaction(const char* what, std::initializer_list<const char*> sqls) {
    if (!db_) return fail("the store is not open");
    // BEGIN IMMEDIATE takes the write lock before the first statement, and any later failure rolls
    // the whole group back.
    if (!runFixed("BEGIN IMMEDIATE")) return fail(what);
    for (const char* sql : sqls) {
        if (!runFixed(sql)) {
            fail(what);
            runFixed("ROLLBACK");
            return 0;
        }
    }
    if (!runFixed("COMMIT")) {
        // fail runs before the ROLLBACK, so the error text is the commit's rather than whatever
        // the rollback leaves.
        fail(what);
        runFixed("ROLLBACK");
        return 0;
    }
    clearError();
    return 1;
}

int CUnitDB::OpenDatabase() {
    if (db_) return 1;
    clearError();
    if (path_.empty()) {
        error_ = "no store file";
        return 0;
    }
    // A FIFO, device or socket in the store's place is refused before the store library
    // touches it; a missing file is made below.
    int fd = -1;
    // ENOENT passes because the file is not there yet and SQLITE_OPEN_CREATE makes it; the
    // descriptor serves only this check and is closed at once.
    if (FileStatus st = openRegularFile(path_, fd); !st && st.error() != ENOENT) {
        error_ = st.message();
        return 0;
    }
    if (fd >= 0) ::close(fd);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_ = db;  // even a failed open gives a handle that holds the error text
    if (rc != SQLITE_OK) {
        fail("open");
        // Close releases the failed handle and leaves db_ null, so IsOpen reports false.
        Close();
        return 0;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A reader must not wait for the download's open transaction; where the file system
    // cannot keep a write-ahead log the store still works in its default mode.
    runFixed("PRAGMA journal_mode=WAL");
    // IF NOT EXISTS leaves existing tables as they are, so an existing store keeps its rows.
    for (const char* sql : {kCreateTable, kCreatePrevious, kCreatePending}) {
        if (!runFixed(sql)) {
            fail("open");
            Close();
            return 0;
        }
    }
    auto stmts = std::make_unique<Statements>();
    const std::pair<Stmt*, const char*> all[] = {
        {&stmts->query, kQuery}, {&stmts->insert, kInsert}, {&stmts->deleteAll, kDeleteAll}};
    for (const auto& [stmt, sql] : all) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            fail("open");
            // The statements prepared so far are finalized before Close closes the connection,
            // because stmts_ does not hold them yet.
            stmts.reset();
            Close();
            return 0;
        }
        stmt->reset(raw);
    }
    // stmts_ is set only after all three statements are prepared, so a successful open never
    // leaves a statement missing.
    stmts_ = std::move(stmts);
    return 1;
}

void CUnitDB::Close() {
    stmts_.reset();  // statements go before their connection
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The result of OpenDatabase is not checked here; the returned object carries IsOpen and LastError
// for the caller.
CUnitDB CUnitDB::OpenSecondConnection() const {
    CUnitDB other;
    other.SetDatabaseFile(path_);
    other.OpenDatabase();
    return other;
}

int CUnitDB::QueryRecords(const RecordFilter& filter, RecordTable& table) {
    // The table is cleared first, so a closed store or an early failure leaves no rows from an
    // earlier query.
    table.clear();
    if (!db_) return fail("the store is not open");
    clearError();
    sqlite3_stmt* s = stmts_->query.get();
    ResetOnExit reset{s};
    bindText(s, 1, filter.timeFrom);
    bindText(s, 2, filter.timeTo);
    bindInt(s, 3, filter.outlying);
    bindInt(s, 4, filter.lengthMin);
    bindInt(s, 5, filter.lengthMax);
    bindInt(s, 6, filter.callWay);
    bindInt(s, 7, filter.callType);
    // The LIMIT stops the statement at the table's capacity. If append still returns null, the
    // loop ends with rc at SQLITE_ROW, which the check after the loop does not treat as a failure.
    sqlite3_bind_int(s, 8, RecordTable::kCapacity);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        CallRecord* r = table.append();
        if (!r) break;
        // An empty (NULL) column reads as 0, or as an empty text.
        r->lLocal = sqlite3_column_int(s, 0);
        r->lOutlying = sqlite3_column_int(s, 1);
        r->nCallWay = sqlite3_column_int(s, 2);
        r->nCallType = sqlite3_column_int(s, 3);
        const auto* time = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
        // The text pointer is taken before its byte count, and the copy uses that exact length. A
        // NULL column gives a null pointer and 0 bytes, so sTime becomes empty.
        r->sTime.assign(time ? time : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 4)));
        r->lDataPosition = sqlite3_column_int64(s, 5);
        r->lDataLength = sqlite3_column_int64(s, 6);
        r->lLength = sqlite3_column_int64(s, 7);
        r->nRecordType = sqlite3_column_int(s, 8);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("query");
    // Rows read before a failure are still returned; LastError tells a failed read apart from an
    // empty result.
    return table.count();
}

int CUnitDB::SaveRecord(const CallRecord& r) {
    if (!db_) return fail("the store is not open");
    sqlite3_stmt* s = stmts_->insert.get();
    ResetOnExit reset{s};
    sqlite3_bind_int(s, 1, r.lLocal);
    sqlite3_bind_int(s, 2, r.lOutlying);
    sqlite3_bind_int(s, 3, r.nCallWay);
    sqlite3_bind_int(s, 4, r.nCallType);
    // SQLITE_STATIC binds r.sTime without a copy; this holds because the step runs while r lives
    // and ResetOnExit clears the binding on return.
    sqlite3_bind_text(s, 5, r.sTime.data(), static_cast<int>(r.sTime.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 6, r.lDataPosition);
    sqlite3_bind_int64(s, 7, r.lDataLength);
    sqlite3_bind_int64(s, 8, r.lLength);
    sqlite3_bind_int(s, 9, r.nRecordType);
    if (sqlite3_step(s) != SQLITE_DONE) return fail("save");
    clearError();
    return 1;
}

int CUnitDB::DeleteAllRecords() {
    if (!db_) return fail("the store is not open");
    sqlite3_stmt* s = stmts_->deleteAll.get();
    ResetOnExit reset{s};
    if (sqlite3_step(s) != SQLITE_DONE) return fail("delete");
    clearError();
    return 1;
}

int CUnitDB::BeginTransaction() {
    if (!db_) return fail("the store is not open");
    // Takes the write lock at once, so a second writer is turned away here and not at a
    // later save.
    if (!runFixed("BEGIN IMMEDIATE")) return fail("begin");
    clearError();
    return 1;
}

int CUnitDB::Commit() {
    if (!db_) return fail("the store is not open");
    if (!runFixed("COMMIT")) return fail("commit");
    clearError();
    return 1;
}

int CUnitDB::Rollback() {
    if (!db_) return fail("the store is not open");
    if (!runFixed("ROLLBACK")) return fail("rollback");
    clearError();
    return 1;
}

// No transaction is begun here, so the copy commits or rolls back together with the download's
// rows in the open transaction.
int CUnitDB::KeepPreviousRecords() {
    if (!db_) return fail("the store is not open");
    for (const char* sql : kKeepPrevious)
        if (!runFixed(sql)) return fail("keep");
    clearError();
    return 1;
}

// The DELETE first keeps the table to at most one note, the row that ReadPendingDataFile reads.
int CUnitDB::NotePendingDataFile(const std::string& name) {
    if (!db_) return fail("the store is not open");
    if (!runFixed("DELETE FROM PendingDataFile")) return fail("note");
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO PendingDataFile (name) VALUES (?1)", -1, &raw,
                           nullptr) != SQLITE_OK)
        return fail("note");
    Stmt s(raw);
    sqlite3_bind_text(s.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(s.get()) != SQLITE_DONE) return fail("note");
    clearError();
    return 1;
}

int CUnitDB::ReadPendingDataFile(std::optional<std::string>& name) {
    // name is reset first, so a failure and an empty table both leave it empty; only the return
    // value tells them apart.
    name.reset();
    if (!db_) return fail("the store is not open");
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM PendingDataFile LIMIT 1", -1, &raw, nullptr) !=
        SQLITE_OK)
        return fail("read");
    Stmt s(raw);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        name.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
    } else if (rc != SQLITE_DONE) {
        return fail("read");
    }
    clearError();
    return 1;
}

// The kept rows and the note go in one transaction, so an interruption leaves either both or
// neither.
int CUnitDB::ForgetPreviousRecords() {
    return runInTransaction("settle",
                            {"DELETE FROM RecordPrevious", "DELETE FROM PendingDataFile"});
}

int CUnitDB::RestorePreviousRecords() {
    // Record is emptied before the kept rows are copied back, so their explicit IDs cannot clash
    // with the new download's rows.
    return runInTransaction("restore",
                            {"DELETE FROM Record", kRestorePrevious, "DELETE FROM RecordPrevious",
                             "DELETE FROM PendingDataFile"});
}

}  // namespace cw
