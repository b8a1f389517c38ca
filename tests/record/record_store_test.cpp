// The call store: creation, order of rows, empty columns, many rows, failures with the
// store's own error text, and a second connection that writes in a transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "record/unit_db.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using cw::CallRecord;
using cw::CUnitDB;
using cw::RecordTable;

// Every field is set to a fixed value, so comparing whole records checks them all; only the other
// party, the time and the position vary.
CallRecord call(std::int32_t outlying, const char* time, std::int64_t position = 0) {
    CallRecord r;
    r.lLocal = 1234567;
    r.lOutlying = outlying;
    r.nCallWay = 1;
    r.nCallType = 2;
    r.sTime = time;
    r.lDataPosition = position;
    r.lDataLength = 4094;
    r.lLength = 35;
    r.nRecordType = 1;
    return r;
}

// Runs SQL on the store file through a connection of its own, as another program would.
void rawSql(const fs::path& file, const std::string& sql) {
    // Copies the error text before sqlite3_free and closes the connection before asserting,
    // because a failing ASSERT returns at once.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Each test opens a fresh store file in its own temporary folder; OpenDatabase creates the file
// when it is missing.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.SetDatabaseFile(file.string());
        ASSERT_EQ(db.OpenDatabase(), 1) << db.LastError();
    }
    // Fills the shared table with every row and returns how many were read.
    int queryAll() { return db.QueryRecords(cw::allRecords(), table); }

    cw::test::TempDir dir;
    fs::path file = dir / "data.db";
    CUnitDB db;
    RecordTable table;
};

TEST_F(StoreTest, IsCreatedWithItsTableWhenMissingAndOpensOnce) {
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(queryAll(), 0);
    EXPECT_EQ(db.LastError(), "");
    EXPECT_EQ(db.OpenDatabase(), 1);  // open already: nothing happens
    // An existing store opens with its rows.
    ASSERT_EQ(db.SaveRecord(call(7, "2026-01-02 03:04:05")), 1);
    // After closing, a new CUnitDB on the same file reads back the stored row field for field.
    db.Close();
    CUnitDB again;
    again.SetDatabaseFile(file.string());
    ASSERT_EQ(again.OpenDatabase(), 1);
    EXPECT_EQ(again.QueryRecords(cw::allRecords(), table), 1);
    EXPECT_EQ(table[0], call(7, "2026-01-02 03:04:05"));
}

TEST_F(StoreTest, RowsComeBackInTheOrderTheyWereStored) {
    // Start times out of order: the order is the order of storing, not of time.
    const CallRecord rows[] = {call(3, "2026-05-01 00:00:00", 0),
                               call(1, "2024-01-01 00:00:00", 4094),
                               call(2, "2025-01-01 00:00:00", 8188)};
    // LastError is streamed so a failed save shows the store's reason.
    for (const auto& r : rows) ASSERT_EQ(db.SaveRecord(r), 1) << db.LastError();
    ASSERT_EQ(queryAll(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table[i], rows[i]) << i;
}

TEST_F(StoreTest, KeepsPositionsPastTwoGigabytes) {
    // 5,000,000,000 and 3,000,000,000 do not fit in 32 bits, so the round trip checks that
    // positions and lengths are kept as 64-bit values.
    CallRecord r = call(9, "2026-01-01 00:00:00", 5'000'000'000LL);
    r.lDataLength = 3'000'000'000LL;
    ASSERT_EQ(db.SaveRecord(r), 1);
    ASSERT_EQ(queryAll(), 1);
    EXPECT_EQ(table[0].lDataPosition, 5'000'000'000LL);
    EXPECT_EQ(table[0].lDataLength, 3'000'000'000LL);
}

TEST_F(StoreTest, AnEmptyColumnReadsAsZero) {
    // Only lLocal and sTime are given; the number columns left empty must read back as 0.
    rawSql(file, "INSERT INTO Record (lLocal, sTime) VALUES (5, '2026-01-01 00:00:00')");
    ASSERT_EQ(queryAll(), 1);
    EXPECT_EQ(table[0].lLocal, 5);
    EXPECT_EQ(table[0].nCallWay, 0);
    EXPECT_EQ(table[0].nCallType, 0);
    EXPECT_EQ(table[0].nRecordType, 0);
    EXPECT_EQ(table[0].lOutlying, 0);
    EXPECT_EQ(table[0].lLength, 0);
    // With sTime left empty as well, the time reads back as "".
    rawSql(file, "DELETE FROM Record; INSERT INTO Record (lLocal) VALUES (6)");
    ASSERT_EQ(queryAll(), 1);
    EXPECT_EQ(table[0].sTime, "");
}

// Rows are never merged: the same time, own ID and position still give separate rows.
TEST_F(StoreTest, TwoCallsOfOneSecondWithTheSameOwnIdAndPositionStayTwoRows) {
    // The first call has no voice bytes, so both start at the same data position.
    CallRecord first = call(100, "2026-03-04 05:06:07", 8188);
    first.lDataLength = 0;
    CallRecord second = call(200, "2026-03-04 05:06:07", 8188);
    ASSERT_EQ(db.SaveRecord(first), 1);
    ASSERT_EQ(db.SaveRecord(second), 1);
    // A third call of the same second elsewhere in the file is not touched either.
    CallRecord third = call(300, "2026-03-04 05:06:07", 20000);
    ASSERT_EQ(db.SaveRecord(third), 1);
    ASSERT_EQ(queryAll(), 3);
    EXPECT_EQ(table[0], first);
    EXPECT_EQ(table[1], second);
    EXPECT_EQ(table[2], third);
}

// Three rows take IDs 1 to 3. After DeleteAllRecords the next row gets 4, not 1, so an ID is not
// handed out again.
TEST_F(StoreTest, DeleteAllEmptiesTheTableAndIdsAreNeverGivenTwice) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(db.SaveRecord(call(i, "2026-01-01 00:00:00")), 1);
    ASSERT_EQ(db.DeleteAllRecords(), 1) << db.LastError();
    EXPECT_EQ(queryAll(), 0);
    ASSERT_EQ(db.SaveRecord(call(9, "2026-01-01 00:00:00")), 1);
    db.Close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT ID FROM Record", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 4);
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

// The table holds kCapacity rows; a query over more rows fills it with the first rows in storing
// order and returns kCapacity.
TEST_F(StoreTest, MoreRowsThanTheTableHoldsGiveTheFirstOnes) {
    // 100,001 rows in one statement, numbered by their other party's ID.
    rawSql(file,
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
           "INSERT INTO Record (lOutlying, sTime) SELECT i, '2026-01-01 00:00:00' FROM n");
    ASSERT_EQ(queryAll(), RecordTable::kCapacity);
    EXPECT_EQ(table.count(), RecordTable::kCapacity);
    EXPECT_EQ(table[0].lOutlying, 0);
    EXPECT_EQ(table[RecordTable::kCapacity - 1].lOutlying, RecordTable::kCapacity - 1);
    // A smaller query after it counts only its own rows.
    cw::RecordFilter one;
    one.outlying = 100000;
    EXPECT_EQ(db.QueryRecords(one, table), 1);
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table[0].lOutlying, 100000);
}

// Triggers make inserts and deletes fail with their own text. The failing call returns 0 and
// LastError holds that text; a later success clears LastError to "".
TEST_F(StoreTest, FailingStatementsReportFailureWithTheStoresErrorText) {
    rawSql(file,
           "CREATE TRIGGER no_insert BEFORE INSERT ON Record BEGIN "
           "SELECT RAISE(ABORT, 'inserts refused'); END; "
           "CREATE TRIGGER no_delete BEFORE DELETE ON Record BEGIN "
           "SELECT RAISE(ABORT, 'deletes refused'); END;");
    EXPECT_EQ(db.SaveRecord(call(1, "2026-01-01 00:00:00")), 0);
    EXPECT_NE(db.LastError().find("inserts refused"), std::string::npos) << db.LastError();
    rawSql(file, "DROP TRIGGER no_insert");
    ASSERT_EQ(db.SaveRecord(call(1, "2026-01-01 00:00:00")), 1);
    EXPECT_EQ(db.LastError(), "");
    EXPECT_EQ(db.DeleteAllRecords(), 0);
    EXPECT_NE(db.LastError().find("deletes refused"), std::string::npos) << db.LastError();
    EXPECT_EQ(queryAll(), 1);  // nothing was deleted
    // A query whose table has gone away reports no rows and why.
    rawSql(file, "DROP TABLE Record");
    // The query returns 0, leaves the table empty and names the missing table in LastError.
    EXPECT_EQ(queryAll(), 0);
    EXPECT_EQ(table.count(), 0);
    EXPECT_NE(db.LastError().find("no such table"), std::string::npos) << db.LastError();
}

// Once closed, every operation returns 0 and a save leaves an error text.
TEST_F(StoreTest, AClosedStoreFailsEveryOperation) {
    db.Close();
    EXPECT_EQ(db.SaveRecord(call(1, "2026-01-01 00:00:00")), 0);
    EXPECT_FALSE(db.LastError().empty());
    EXPECT_EQ(db.DeleteAllRecords(), 0);
    EXPECT_EQ(queryAll(), 0);
    EXPECT_EQ(db.BeginTransaction(), 0);
}

// A second connection from OpenSecondConnection writes in a transaction. The window keeps reading
// the committed rows without waiting, sees the new ones after Commit, and sees no change after
// Rollback.
TEST_F(StoreTest, TheDownloadsConnectionWritesWhileTheWindowQueries) {
    ASSERT_EQ(db.SaveRecord(call(1, "2026-01-01 00:00:00")), 1);
    CUnitDB download = db.OpenSecondConnection();
    ASSERT_TRUE(download.IsOpen()) << download.LastError();
    ASSERT_EQ(download.BeginTransaction(), 1) << download.LastError();
    ASSERT_EQ(download.DeleteAllRecords(), 1);
    ASSERT_EQ(download.SaveRecord(call(2, "2026-02-01 00:00:00")), 1);
    ASSERT_EQ(download.SaveRecord(call(3, "2026-02-01 00:00:00")), 1);
    // While the transaction is open the window sees the rows of before, without waiting.
    ASSERT_EQ(queryAll(), 1);
    EXPECT_EQ(table[0].lOutlying, 1);
    ASSERT_EQ(download.Commit(), 1) << download.LastError();
    ASSERT_EQ(queryAll(), 2);
    EXPECT_EQ(table[0].lOutlying, 2);
    EXPECT_EQ(table[1].lOutlying, 3);
    // A rolled-back download leaves the table as it was.
    ASSERT_EQ(download.BeginTransaction(), 1);
    ASSERT_EQ(download.DeleteAllRecords(), 1);
    ASSERT_EQ(download.Rollback(), 1);
    EXPECT_EQ(queryAll(), 2);
}

// Files that are no store.
struct BadStore {
    // A case name and a function that prepares the store's path before opening.
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const BadStore& c, std::ostream* os) {
    *os << c.name;
}

class StoreOpenFailure : public ::testing::TestWithParam<BadStore> {};

// OpenDatabase must give 0, leave the store closed with a reason in LastError, and a save
// afterwards must fail.
TEST_P(StoreOpenFailure, ReportsFailureWithAReason) {
    cw::test::TempDir dir;
    const fs::path file = dir / "Data" / "data.db";
    GetParam().make(file);
    CUnitDB db;
    db.SetDatabaseFile(file.string());
    EXPECT_EQ(db.OpenDatabase(), 0);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.LastError().empty());
    EXPECT_EQ(db.SaveRecord(CallRecord{}), 0);
}

// The cases: the Data folder is never made; a folder stands at the file's path; 4096 bytes of 'x';
// a Record table without the call columns.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreOpenFailure,
    ::testing::Values(
        BadStore{"MissingFolder", [](const fs::path&) {}},
        BadStore{"Directory", [](const fs::path& f) { fs::create_directories(f); }},
        BadStore{"NotAStore",
                 [](const fs::path& f) {
                     fs::create_directories(f.parent_path());
                     cw::test::writeFile(f, std::string(4096, 'x'));
                 }},
        BadStore{"TableWithoutTheCallColumns",
                 [](const fs::path& f) {
                     fs::create_directories(f.parent_path());
                     rawSql(f, "CREATE TABLE Record (ID INTEGER PRIMARY KEY, lLocal INTEGER)");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
