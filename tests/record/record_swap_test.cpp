// A download replaces the store's rows and "Data.dat" together. Whatever step fails, and
// wherever the program dies, the two stay a matching pair: the previous download's or the
// new one's, never a mix. A death is real here: the download runs in a child process that
// ends on the spot at the chosen step (no destructor, no rollback, the store's connection
// dropped as it stands); the next start's repair then runs on the files it left.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/safe_file.h"
#include "record/data_file_swap.h"
#include "record/record_store_rows.h"
#include "record/unit_db.h"
#include "support/child_process.h"
#include "support/record_sim.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr int kDied = 42;  // the child's exit code when it "died" at its step

// Where the download is stopped or made to fail.
enum class Stop {
    None,
    DieBeforeCommit,    // every call stored and the new file flushed, nothing committed
    DieAfterCommit,     // the rows and the note committed, the new file not yet renamed
    DieAfterRename,     // the new file renamed over "Data.dat", the note not yet gone
    FailSync,           // the new file cannot be flushed to the disk
    FailCommit,         // the store refuses the commit
    FailRename,         // the rename is refused
    FailRenameRestore,  // the rename is refused, and so is bringing the earlier rows back
};

// The real store's writer, stopped or failed at a step.
class StoppingRows final : public RecordRowWriter {
  public:
    StoppingRows(std::unique_ptr<RecordRowWriter> inner, Stop stop)
        : inner_(std::move(inner)), stop_(stop) {}
    bool Begin() override { return inner_->Begin(); }
    bool Insert(const CallRecord& c) override { return inner_->Insert(c); }
    bool ReplaceAndCommit(const std::string& pendingName) override {
        if (stop_ == Stop::DieBeforeCommit) ::_exit(kDied);
        if (stop_ == Stop::FailCommit) return false;
        const bool ok = inner_->ReplaceAndCommit(pendingName);
        if (stop_ == Stop::DieAfterCommit) ::_exit(kDied);
        return ok;
    }
    bool ForgetPrevious() override {
        if (stop_ == Stop::DieAfterRename) ::_exit(kDied);
        return inner_->ForgetPrevious();
    }
    bool RestorePrevious() override {
        if (stop_ == Stop::FailRenameRestore) return false;
        return inner_->RestorePrevious();
    }
    void Rollback() override { inner_->Rollback(); }
    std::string LastError() const override { return inner_->LastError(); }
    bool LastErrorBusy() const override { return inner_->LastErrorBusy(); }

  private:
    std::unique_ptr<RecordRowWriter> inner_;
    Stop stop_;
};

std::vector<radiosim::CallRecord> newCalls() {
    std::vector<radiosim::CallRecord> calls(2);
    calls[0].voice = radiosim::voicePattern(5000, 1);
    calls[0].otherId = 31;
    calls[1].voice = radiosim::voicePattern(10, 2);
    calls[1].otherId = 32;
    return calls;
}

enum class Pair { Previous, New };

struct SwapCase {
    const char* name;
    Stop stop;
    int state;            // the download's final state (when it did not die)
    const char* message;  // its one message ("" none)
    // After the run and, for a death, the next start's repair: which download the store and
    // the data file hold, and what the repair reported.
    Pair pair;
    SwapRepair repair;
};

void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordSwap : public testing::TestWithParam<SwapCase> {
  protected:
    void SetUp() override {
        window.SetDatabaseFile(store);
        ASSERT_EQ(window.OpenDatabase(), 1);
        // The previous download: one call of six bytes.
        CallRecord old;
        old.sTime = "2023-01-01 00:00:00";
        old.lOutlying = 9;
        old.lDataLength = 6;
        ASSERT_EQ(window.SaveRecord(old), 1);
    }
    void TearDown() override { setFileFaultHookForTesting({}); }

    std::vector<CallRecord> rows() {
        RecordTable t;
        const int n = window.QueryRecords(allRecords(), t);
        std::vector<CallRecord> out;
        for (int i = 0; i < n; ++i) out.push_back(t[i]);
        return out;
    }

    test::TempDir dir;
    std::string store = (dir / "data.db").string();
    CUnitDB window;  // the window's connection, as at the next start
};

TEST_P(RecordSwap, TheStoreAndTheDataFileStayAMatchingPair) {
    const SwapCase& c = GetParam();
    radiosim::Scenario sc;
    sc.recordArea(0xA00000, newCalls()).strict();
    test::RecordSim sim(sc);
    test::writeFile(sim.dataFile, "before");
    const std::string pending = RecordDataFile::PendingPath(sim.dataFile);
    sim.openRows = [&](std::string& error) -> std::unique_ptr<RecordRowWriter> {
        auto rows = OpenStoreRows(store, sim.dataFile, error);
        if (!rows) return nullptr;
        return std::make_unique<StoppingRows>(std::move(rows), c.stop);
    };
    if (c.stop == Stop::FailSync || c.stop == Stop::FailRename ||
        c.stop == Stop::FailRenameRestore) {
        const FileStep step = c.stop == Stop::FailSync ? FileStep::Sync : FileStep::Rename;
        setFileFaultHookForTesting([step](FileStep s) { return s == step ? EIO : 0; });
    }

    // The download runs in a child, which reports its state and message through its exit
    // code, or ends with kDied at its step.
    const test::ChildEnd end = test::runInChild([&] {
        const int state = sim.run();
        const bool messageAsExpected =
            sim.messageKeys() ==
            (*c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        return messageAsExpected ? state : 100 + state;
    });
    setFileFaultHookForTesting({});
    ASSERT_TRUE(end.exited) << end.describe();
    const bool died = c.stop == Stop::DieBeforeCommit || c.stop == Stop::DieAfterCommit ||
                      c.stop == Stop::DieAfterRename;
    EXPECT_EQ(end.code, died ? kDied : c.state) << end.describe();

    // The next start.
    const SwapRepairResult repair = RepairDataFileSwap(window, sim.dataFile);
    EXPECT_EQ(repair.outcome, c.repair) << repair.error;

    const auto now = rows();
    if (c.pair == Pair::Previous) {
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0].lOutlying, 9);
        EXPECT_EQ(test::readFile(sim.dataFile), "before");
    } else {
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0].lOutlying, 31);
        EXPECT_EQ(now[1].lOutlying, 32);
        EXPECT_EQ(now[1].lDataPosition, 5000);
        EXPECT_EQ(now[1].lDataLength, 10);
        const auto data = test::readBytes(sim.dataFile);
        ASSERT_EQ(data.size(), 5010u);
        EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 5000),
                  newCalls()[0].voice);
    }
    // Nothing half done is left for a later start.
    EXPECT_FALSE(fs::exists(pending));
    std::optional<std::string> note;
    ASSERT_EQ(window.ReadPendingDataFile(note), 1);
    EXPECT_FALSE(note);
    EXPECT_EQ(RepairDataFileSwap(window, sim.dataFile).outcome, SwapRepair::None);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RecordSwap,
    testing::Values(SwapCase{"ends_well", Stop::None, kRecordDone, "", Pair::New, SwapRepair::None},
                    SwapCase{"flush_fails_before_the_commit", Stop::FailSync, kRecordFailed,
                             "IDS_ERR_DATA_FILE", Pair::Previous, SwapRepair::None},
                    SwapCase{"commit_fails", Stop::FailCommit, kRecordFailed,
                             "IDS_STORE_WRITE_FAILED", Pair::Previous, SwapRepair::None},
                    SwapCase{"rename_fails", Stop::FailRename, kRecordFailed, "IDS_ERR_DATA_FILE",
                             Pair::Previous, SwapRepair::None},
                    // The store keeps naming the new file; the next start puts it in place.
                    SwapCase{"rename_and_restore_fail", Stop::FailRenameRestore, kRecordFailed,
                             "IDS_ERR_DATA_FILE", Pair::New, SwapRepair::Finished},
                    SwapCase{"dies_before_the_commit", Stop::DieBeforeCommit, 0, "", Pair::Previous,
                             SwapRepair::Undone},
                    SwapCase{"dies_between_the_commit_and_the_rename", Stop::DieAfterCommit, 0, "",
                             Pair::New, SwapRepair::Finished},
                    SwapCase{"dies_after_the_rename", Stop::DieAfterRename, 0, "", Pair::New,
                             SwapRepair::Finished}),
    [](const auto& i) { return std::string(i.param.name); });

// --- the start-up repair on files that no download of this test left ----------------------

struct Leftovers : testing::Test {
    void SetUp() override {
        db.SetDatabaseFile((dir / "data.db").string());
        ASSERT_EQ(db.OpenDatabase(), 1);
        CallRecord old;
        old.lOutlying = 9;
        ASSERT_EQ(db.SaveRecord(old), 1);
        test::writeFile(data, "before");
    }
    // A download that committed the call `outlying` with a note naming `noteName`.
    void commitWithNote(const std::string& noteName, int outlying) {
        ASSERT_EQ(db.BeginTransaction(), 1);
        ASSERT_EQ(db.KeepPreviousRecords(), 1);
        ASSERT_EQ(db.DeleteAllRecords(), 1);
        CallRecord r;
        r.lOutlying = outlying;
        ASSERT_EQ(db.SaveRecord(r), 1);
        ASSERT_EQ(db.NotePendingDataFile(noteName), 1);
        ASSERT_EQ(db.Commit(), 1);
    }
    int onlyOutlying() {
        RecordTable t;
        EXPECT_EQ(db.QueryRecords(allRecords(), t), 1);
        return t.count() == 1 ? t[0].lOutlying : -1;
    }

    test::TempDir dir;
    std::string data = (dir / "Data.dat").string();
    std::string pending = RecordDataFile::PendingPath(data);
    CUnitDB db;
};

TEST_F(Leftovers, ANewFileWithoutANoteIsRemoved) {
    test::writeFile(pending, "half a download");
    EXPECT_EQ(RepairDataFileSwap(db, data).outcome, SwapRepair::Undone);
    EXPECT_FALSE(fs::exists(pending));
    EXPECT_EQ(test::readFile(data), "before");
    EXPECT_EQ(onlyOutlying(), 9);
}

TEST_F(Leftovers, ANoteNamingAnotherFileNeverMovesThatFile) {
    const std::string other = (dir / "other").string();
    test::writeFile(other, "not a data file");
    commitWithNote("other", 31);
    EXPECT_EQ(RepairDataFileSwap(db, data).outcome, SwapRepair::Undone);
    EXPECT_EQ(test::readFile(other), "not a data file");
    EXPECT_EQ(test::readFile(data), "before");
    EXPECT_EQ(onlyOutlying(), 9);
}

TEST_F(Leftovers, ANewFileThatCannotBePutInPlaceGivesThePreviousDownloadBack) {
    test::writeFile(pending, "new!");
    commitWithNote(fs::path(pending).filename().string(), 31);
    setFileFaultHookForTesting([](FileStep s) { return s == FileStep::Rename ? EACCES : 0; });
    const SwapRepairResult r = RepairDataFileSwap(db, data);
    setFileFaultHookForTesting({});
    EXPECT_EQ(r.outcome, SwapRepair::Undone);
    EXPECT_FALSE(fs::exists(pending));
    EXPECT_EQ(test::readFile(data), "before");
    EXPECT_EQ(onlyOutlying(), 9);
}

TEST_F(Leftovers, ANewFileThatARunningDownloadHoldsIsLeftAlone) {
    // Another record program is between its commit and its rename.
    test::writeFile(pending, "being installed");
    commitWithNote(fs::path(pending).filename().string(), 31);
    const int fd = ::open(pending.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(RepairDataFileSwap(db, data).outcome, SwapRepair::None);
    EXPECT_EQ(test::readFile(pending), "being installed");
    ::close(fd);
    // Once it is gone, the next start finishes its download.
    EXPECT_EQ(RepairDataFileSwap(db, data).outcome, SwapRepair::Finished);
    EXPECT_EQ(test::readFile(data), "being installed");
    EXPECT_EQ(onlyOutlying(), 31);
}

}  // namespace
}  // namespace cw
