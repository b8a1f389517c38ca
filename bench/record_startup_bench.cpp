// The cold start of the call-record program with 100,000 stored calls: a new `record` process
// (the built program, copied into a program folder of its own with its built data and a store
// of 100,000 calls over two years), on a private X server (Xvfb), timed from the spawn until
// its window is mapped; beside the empty Qt window (probes/empty_qt_window.cpp) started the
// same way in each iteration. x_baseline is the ratio of the sums.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "record/unit_db.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCalls = 100000;

// The program folder: record, its sound module, its data folder and the store.
struct RecordFolder {
    cw::bench::ScratchDir dir{"cwbench-record-cold"};
    bool ok = false;

    RecordFolder() {
        cw::bench::copyBuiltRecordData(dir.path());
        for (const char* f : {"record", "record-sound.so"})
            fs::copy_file(cw::bench::builtBinDir() / "Record" / f, dir.path() / f);
        cw::CUnitDB db;
        db.SetDatabaseFile((dir.path() / "Data" / "data.db").string());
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
        ok = db.Commit() == 1;
    }
};

void BM_ColdStartWith100000Calls(benchmark::State& state) {
    RecordFolder folder;
    if (!folder.ok) return state.SkipWithError("the store could not be made");
    const cw::bench::ColdStart baseline = cw::bench::emptyQtWindow();
    // The window's title is the language file's "TITLE" (English without a locale).
    cw::bench::timeColdStarts(state, folder.dir.path() / "home",
                              {{(folder.dir.path() / "record").string()}, "Call Records"},
                              &baseline);
}
BENCHMARK(BM_ColdStartWith100000Calls)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runBenchmarks(argc, argv);
}
