// The record list over a store of 100,000 calls, offscreen: "list all" (query, record table,
// list rebuilt and its visible rows drawn) beside its floor, the same rows and columns read
// straight through SQLite into memory in the same run; and a filtered query.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "record/call_record.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCalls = 100000;

// A program folder with the built "Record/Data" files and a store of kCalls calls over two
// years, the other party's ID cycling through 500 values.
class StoreFolder {
  public:
    StoreFolder() {
        cw::bench::copyBuiltRecordData(dir_.path());
        ok_ = cw::bench::fillCallStore(store(), kCalls);
    }
    bool ok() const { return ok_; }
    cw::RecordAppOptions options() const {
        cw::RecordAppOptions o;
        o.setup.programDir = dir_.path().string();
        o.setup.locale = "en_US.UTF-8";
        return o;
    }
    fs::path store() const { return dir_.path() / "Data" / "data.db"; }

  private:
    cw::bench::ScratchDir dir_{"cwbench-record"};
    bool ok_ = false;
};

StoreFolder& folder() {
    static StoreFolder f;
    return f;
}

// The program, started once, its window shown; it ends before the QApplication does.
std::unique_ptr<cw::CRecordApp> gProgram;

cw::CRecordApp& program() {
    if (!gProgram) {
        gProgram = std::make_unique<cw::CRecordApp>(folder().options());
        if (gProgram->InitInstance()) {
            gProgram->dialog()->resize(1000, 700);
            gProgram->dialog()->show();
            QCoreApplication::processEvents();
        }
    }
    return *gProgram;
}

// The floor of "list all": the same rows and columns of the same store read straight through
// SQLite, in a plain loop, into a table of calls kept between runs (as the program's record
// table keeps its storage), on a connection of its own in this process.
class PlainScan {
  public:
    explicit PlainScan(const fs::path& store) {
        if (sqlite3_open_v2(store.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        sqlite3_prepare_v2(db_,
                           "SELECT lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, "
                           "lDataLength, lLength, nRecordType FROM Record ORDER BY ID",
                           -1, &stmt_, nullptr);
        calls_.resize(kCalls);
    }
    ~PlainScan() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    PlainScan(const PlainScan&) = delete;
    PlainScan& operator=(const PlainScan&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Milliseconds for one read of every row; `rows` is how many there were.
    double runMs(int& rows) {
        const auto t0 = std::chrono::steady_clock::now();
        rows = 0;
        while (sqlite3_step(stmt_) == SQLITE_ROW && rows < kCalls) {
            cw::CallRecord& r = calls_[static_cast<std::size_t>(rows++)];
            r.lLocal = sqlite3_column_int(stmt_, 0);
            r.lOutlying = sqlite3_column_int(stmt_, 1);
            r.nCallWay = sqlite3_column_int(stmt_, 2);
            r.nCallType = sqlite3_column_int(stmt_, 3);
            const auto* time = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 4));
            r.sTime.assign(time ? time : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, 4)));
            r.lDataPosition = sqlite3_column_int64(stmt_, 5);
            r.lDataLength = sqlite3_column_int64(stmt_, 6);
            r.lLength = sqlite3_column_int64(stmt_, 7);
            r.nRecordType = sqlite3_column_int(stmt_, 8);
        }
        sqlite3_reset(stmt_);
        benchmark::DoNotOptimize(calls_.data());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<cw::CallRecord> calls_;
};

// "List all" as the button runs it (query, record table, list rebuilt, its visible rows
// drawn), beside the plain scan in each iteration: baseline_ms is the scan's mean, x_baseline
// the ratio of the two sums.
void BM_QueryAll(benchmark::State& state) {
    if (!folder().ok() || !program().dialog()) return state.SkipWithError("no program");
    // The store the program itself opened (a folder it cannot write would give it another).
    PlainScan scan(program().m_Setting.sDatabaseFile);
    if (!scan.ok()) return state.SkipWithError("the store cannot be read");
    cw::CRecordDlg& dlg = *program().dialog();
    double total = 0;
    double baseTotal = 0;
    int scanned = 0;
    bool scanFirst = true;
    for (auto _ : state) {
        // The two take turns at going first, so that neither finds the caches the other left.
        if (scanFirst) baseTotal += scan.runMs(scanned);
        const auto t0 = std::chrono::steady_clock::now();
        dlg.OnQueryAll();
        dlg.list()->repaint();  // the visible rows are drawn
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (!scanFirst) baseTotal += scan.runMs(scanned);
        scanFirst = !scanFirst;
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    const int rows = dlg.list()->model()->rowCount();
    if (rows != scanned) return state.SkipWithError("the list and the scan differ in rows");
    state.counters["rows"] = rows;
    state.counters["baseline_ms"] = baseTotal / static_cast<double>(state.iterations());
    state.counters["x_baseline"] = total / baseTotal;
}
BENCHMARK(BM_QueryAll)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FilteredQuery(benchmark::State& state) {
    if (!folder().ok() || !program().dialog()) return state.SkipWithError("no program");
    cw::CRecordDlg& dlg = *program().dialog();
    // One other party, calls of 10 to 40 seconds, outgoing group calls, over the whole range.
    dlg.m_Times.startDate = {2020, 1, 1, 0, 0, 0};
    dlg.m_Times.startTime = dlg.m_Times.startDate;
    dlg.UpdateData(false);
    dlg.form().item<QLineEdit>(cw::CRecordDlg::kIdEdit)->setText(QStringLiteral("1100"));
    dlg.form().item<QLineEdit>(cw::CRecordDlg::kMinEdit)->setText(QStringLiteral("10"));
    dlg.form().item<QLineEdit>(cw::CRecordDlg::kMaxEdit)->setText(QStringLiteral("40"));
    dlg.form().item<QComboBox>(cw::CRecordDlg::kWayList)->setCurrentIndex(1);
    dlg.form().item<QComboBox>(cw::CRecordDlg::kTypeList)->setCurrentIndex(1);
    for (auto _ : state) {
        dlg.OnQuery();
        dlg.list()->repaint();
    }
    state.counters["rows"] = dlg.list()->model()->rowCount();
}
BENCHMARK(BM_FilteredQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, {}, [] { gProgram.reset(); });
}
