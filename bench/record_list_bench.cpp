// The record list over a store of 100,000 calls, offscreen: "list all" (query, record table,
// list rebuilt and its visible rows drawn) and a filtered query, beside a bare scan of the
// same rows through SQLite (every column read, nothing kept) as the baseline.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/clock.h"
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
        cw::CUnitDB db;
        db.SetDatabaseFile(store().string());
        if (!db.OpenDatabase() || !db.BeginTransaction()) return;
        cw::CallRecord r;
        r.lLocal = 1234567;
        r.nRecordType = 1;
        for (int i = 0; i < kCalls; ++i) {
            char time[32];
            // 2025-01-01 on, one call about every ten minutes.
            const int minutes = i * 10;
            std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:00",
                          2025 + minutes / (60 * 24 * 360), 1 + minutes / (60 * 24 * 30) % 12,
                          1 + minutes / (60 * 24) % 30, minutes / 60 % 24, minutes % 60);
            r.lOutlying = 1000 + i % 500;
            r.sTime = time;
            r.nCallWay = i % 3;
            r.nCallType = 1 + i % 3;
            r.lDataPosition = static_cast<std::int64_t>(i) * 8188;
            r.lDataLength = 8188;
            r.lLength = 10 + i % 600;
            if (!db.SaveRecord(r)) return;
        }
        ok_ = db.Commit() == 1;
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

void BM_ScanAllRowsBaseline(benchmark::State& state) {
    if (!folder().ok()) return state.SkipWithError("no store");
    sqlite3* db = nullptr;
    sqlite3_open(folder().store().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT lLocal, lOutlying, nCallWay, nCallType, sTime, lDataPosition, "
                       "lDataLength, lLength, nRecordType FROM Record ORDER BY ID",
                       -1, &s, nullptr);
    for (auto _ : state) {
        std::int64_t sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 9; ++c)
                sum += c == 4 ? sqlite3_column_bytes(s, 4) : sqlite3_column_int64(s, c);
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.counters["rows"] = kCalls;
}
BENCHMARK(BM_ScanAllRowsBaseline)->Unit(benchmark::kMillisecond);

void BM_QueryAll(benchmark::State& state) {
    if (!folder().ok() || !program().dialog()) return state.SkipWithError("no program");
    cw::CRecordDlg& dlg = *program().dialog();
    for (auto _ : state) {
        dlg.OnQueryAll();
        dlg.list()->repaint();  // the visible rows are drawn
    }
    state.counters["rows"] = dlg.list()->model()->rowCount();
}
BENCHMARK(BM_QueryAll)->Unit(benchmark::kMillisecond);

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
