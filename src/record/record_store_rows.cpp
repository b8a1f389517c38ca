/*
 * Adapts one CUnitDB connection to the RecordRowWriter steps of a download. Begin first settles
 * any unfinished data-file swap. It then opens a write transaction, copies the current rows aside
 * and empties the table. Insert stores each call, and ReplaceAndCommit writes the pending-file
 * note and commits. After the file swap, ForgetPrevious or RestorePrevious settles the kept rows.
 * open_ tracks the open transaction, so Rollback, which the destructor also runs, rolls back only
 * while one is open.
 */
#include "record/record_store_rows.h"

#include "record/data_file_swap.h"
#include "record/unit_db.h"

namespace cw {
namespace {

class StoreRows final : public RecordRowWriter {
  public:
    StoreRows(CUnitDB db, std::string dataFile)
        : db_(std::move(db)), dataFile_(std::move(dataFile)) {}
    ~StoreRows() override { Rollback(); }

    bool Begin() override {
        // A download the program did not live to finish is finished first, so that the
        // earlier rows this one keeps aside are the ones that match the data file.
        if (RepairDataFileSwap(db_, dataFile_).outcome == SwapRepair::Failed) return false;
        // open_ follows the begin alone, so if keeping or deleting fails afterwards, the
        // destructor or the caller's Rollback still ends the transaction.
        open_ = db_.BeginTransaction() == 1;
        return open_ && db_.KeepPreviousRecords() == 1 && db_.DeleteAllRecords() == 1;
    }
    bool Insert(const CallRecord& call) override { return db_.SaveRecord(call) == 1; }
    bool ReplaceAndCommit(const std::string& pendingName) override {
        // On failure open_ stays true, so a later Rollback undoes both the inserted rows and the
        // note.
        if (!open_ || db_.NotePendingDataFile(pendingName) != 1 || db_.Commit() != 1) return false;
        open_ = false;
        return true;
    }
    bool ForgetPrevious() override { return db_.ForgetPreviousRecords() == 1; }
    bool RestorePrevious() override { return db_.RestorePreviousRecords() == 1; }
    void Rollback() override {
        if (!open_) return;
        open_ = false;
        db_.Rollback();
    }
    std::string LastError() const override { return db_.LastError(); }
    bool LastErrorBusy() const override { return db_.LastErrorBusy(); }

  private:
    CUnitDB db_;
    std::string dataFile_;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<RecordRowWriter> OpenStoreRows(const std::string& databaseFile,
                                               const std::string& dataFile, std::string& error) {
    CUnitDB db;
    db.SetDatabaseFile(databaseFile);
    if (db.OpenDatabase() != 1) {
        error = db.LastError();
        return nullptr;
    }
    return std::make_unique<StoreRows>(std::move(db), dataFile);
}

}  // namespace cw
