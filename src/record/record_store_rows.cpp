#include "record/record_store_rows.h"

#include "record/unit_db.h"

namespace cw {
namespace {

class StoreRows final : public RecordRowWriter {
  public:
    explicit StoreRows(CUnitDB db) : db_(std::move(db)) {}
    ~StoreRows() override { Rollback(); }

    bool Begin() override {
        open_ = db_.BeginTransaction() == 1;
        return open_ && db_.DeleteAllRecords() == 1;
    }
    bool Insert(const CallRecord& call) override { return db_.SaveRecord(call) == 1; }
    bool ReplaceAndCommit() override {
        if (!open_ || db_.Commit() != 1) return false;
        open_ = false;
        return true;
    }
    void Rollback() override {
        if (!open_) return;
        open_ = false;
        db_.Rollback();
    }
    std::string LastError() const override { return db_.LastError(); }

  private:
    CUnitDB db_;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<RecordRowWriter> OpenStoreRows(const std::string& databaseFile) {
    CUnitDB db;
    db.SetDatabaseFile(databaseFile);
    if (db.OpenDatabase() != 1) return nullptr;
    return std::make_unique<StoreRows>(std::move(db));
}

}  // namespace cw
