// The cold start of the call-record program with 100,000 stored calls: a new `record` process
// (the built program, copied into a program folder of its own with its built data and a store
// of 100,000 calls over two years), on a private X server (Xvfb), timed from the spawn until
// its window is mapped; beside the empty Qt window (probes/empty_qt_window.cpp) started the
// same way in each iteration. x_baseline is the ratio of the sums.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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
        ok = cw::bench::fillCallStore(dir.path() / "Data" / "data.db", kCalls);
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
