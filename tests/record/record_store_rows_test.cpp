// The download's rows in the real call store: one transaction on a connection of its own,
// invisible to the window's connection until it commits, gone when it is rolled back.

#include "record/record_store_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "record/unit_db.h"
#include "support/record_sim.h"

namespace cw {
namespace {

using radiosim::CallRecord;
using radiosim::Fault;
using radiosim::FaultType;
using radiosim::FrameKind;
using radiosim::Scenario;

// A temporary store file, with the window's own connection opened on it at construction;
// OpenDatabase gives 1 on success.
struct Store {
    test::TempDir dir;
    std::string file = (dir / "data.db").string();
    CUnitDB window;  // the window's own connection

    Store() {
        window.SetDatabaseFile(file);
        EXPECT_EQ(window.OpenDatabase(), 1);
    }
    // Opens the download's own connection, with Data.dat beside the store as its data file. The
    // error text is dropped.
    std::unique_ptr<RecordRowWriter> openRows() {
        std::string error;
        return OpenStoreRows(file, (dir / "Data.dat").string(), error);
    }
    // The simulator's way to open a writer. It captures this, so the Store must outlive every run
    // that uses it.
    RecordRowWriterFactory factory(const std::string& dataFile) {
        return
            [this, dataFile](std::string& error) { return OpenStoreRows(file, dataFile, error); };
    }
    // Reads through the window's connection, so only committed rows are shown.
    std::vector<cw::CallRecord> rows() {
        RecordTable t;
        const int n = window.QueryRecords(allRecords(), t);
        std::vector<cw::CallRecord> out;
        for (int i = 0; i < n; ++i) out.push_back(t[i]);
        return out;
    }
};

cw::CallRecord call(const char* time, std::int64_t position) {
    cw::CallRecord r;
    r.lLocal = 7;
    r.sTime = time;
    r.lDataPosition = position;
    return r;
}

TEST(RecordStoreRows, TheWindowSeesTheEarlierCallsUntilTheCommit) {
    Store s;
    ASSERT_EQ(s.window.SaveRecord(call("2023-01-01 00:00:00", 0)), 1);
    auto rows = s.openRows();
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows->Begin());
    ASSERT_TRUE(rows->Insert(call("2024-05-07 09:30:00", 0)));
    ASSERT_TRUE(rows->Insert(call("2024-05-07 09:30:00", 0)));  // same second and place: two rows
    // Before the commit the window still sees only the earlier call.
    ASSERT_EQ(s.rows().size(), 1u);
    EXPECT_EQ(s.rows()[0].sTime, "2023-01-01 00:00:00");
    // After the commit the window sees exactly the two new rows; the earlier call was replaced,
    // not kept.
    ASSERT_TRUE(rows->ReplaceAndCommit("Data.dat.new"));
    const auto after = s.rows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].sTime, "2024-05-07 09:30:00");
}

TEST(RecordStoreRows, RollbackAndADroppedWriterKeepTheEarlierCalls) {
    Store s;
    ASSERT_EQ(s.window.SaveRecord(call("2023-01-01 00:00:00", 0)), 1);
    {
        auto rows = s.openRows();
        ASSERT_TRUE(rows->Begin());
        ASSERT_TRUE(rows->Insert(call("2024-05-07 09:30:00", 0)));
        // An explicit rollback, followed by a second writer destroyed without committing; neither
        // may change the rows.
        rows->Rollback();
    }
    {
        auto rows = s.openRows();
        ASSERT_TRUE(rows->Begin());
        ASSERT_TRUE(rows->Insert(call("2024-05-07 09:30:00", 0)));
    }  // never committed
    ASSERT_EQ(s.rows().size(), 1u);
    EXPECT_EQ(s.rows()[0].sTime, "2023-01-01 00:00:00");
}

TEST(RecordStoreRows, AStoreThatCannotBeOpenedGivesNoWriter) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(
        OpenStoreRows((dir / "missing" / "data.db").string(), (dir / "Data.dat").string(), error),
        nullptr);
    // The error is the store's own text prefixed with the step, here "open: ".
    EXPECT_EQ(error, "open: unable to open database file");
}

TEST(RecordStoreRows, AStoreAnotherProgramHoldsIsReportedAsBusy) {
    Store s;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(s.file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on the other connection, so the writer's Begin cannot
    // get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto rows = s.openRows();
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->Begin());  // after the store's wait for the lock
    EXPECT_TRUE(rows->LastErrorBusy());
    // A busy failure is flagged separately from other errors, and its text carries the "begin: "
    // prefix.
    EXPECT_EQ(rows->LastError(), "begin: database is locked");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other program lets go, the download begins.
    ASSERT_TRUE(rows->Begin());
    EXPECT_FALSE(rows->LastErrorBusy());
}

TEST(RecordStoreRows, ADownloadIntoTheRealStore) {
    Store s;
    ASSERT_EQ(s.window.SaveRecord(call("2023-01-01 00:00:00", 0)), 1);
    std::vector<CallRecord> calls(2);
    calls[0].voice = radiosim::voicePattern(5000, 1);
    calls[0].otherId = 31;
    calls[1].voice = radiosim::voicePattern(10, 2);
    calls[1].otherId = 32;
    Scenario sc;
    // Two calls of 5000 and 10 voice bytes in a record area at 0xA00000.
    sc.recordArea(0xA00000, calls).strict();

    // A download that fails half-way leaves the earlier call alone.
    {
        Scenario failing = sc;
        // A read frame, the one picked by nth = 8, gets no reply, so the download stops part way.
        failing.fault([] {
            Fault f;
            f.kind = FrameKind::Read;
            f.nth = 8;
            f.type = FaultType::NoReply;
            return f;
        }());
        test::RecordSim sim(failing);
        sim.openRows = s.factory(sim.dataFile);
        // The failed run reports exactly one message, IDS_ERR_READ, and the window still has its
        // one earlier row.
        EXPECT_EQ(sim.run(), kRecordFailed);
        EXPECT_EQ(sim.messageKeys(), std::vector<std::string>{"IDS_ERR_READ"});
        ASSERT_EQ(s.rows().size(), 1u);
    }
    test::RecordSim sim(sc);
    sim.openRows = s.factory(sim.dataFile);
    ASSERT_EQ(sim.run(), kRecordDone);
    const auto rows = s.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].lOutlying, 31);
    // Voice bytes are laid end to end in the data file: the first call at 0 with 5000 bytes, the
    // second at 5000 with 10.
    EXPECT_EQ(rows[0].lDataLength, 5000);
    EXPECT_EQ(rows[1].lOutlying, 32);
    EXPECT_EQ(rows[1].lDataPosition, 5000);
    EXPECT_EQ(rows[1].lDataLength, 10);
}

}  // namespace
}  // namespace cw
