// Start-up of the call-record program to its shown window, offscreen, in a temp program
// folder with the built "Record/Data" files and an empty store; beside it, as the baseline,
// an empty dialog of the same size shown the same way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "support/bench_support.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;

void BM_EmptyDialogShownBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QDialog dlg;
        dlg.resize(800, 580);
        dlg.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dlg.isVisible());
    }
}
BENCHMARK(BM_EmptyDialogShownBaseline)->Unit(benchmark::kMillisecond);

void BM_StartupToShownDialog(benchmark::State& state) {
    cw::bench::ScratchDir folder("cwbench-record-start");
    cw::bench::copyBuiltRecordData(folder.path());
    cw::MessageBoxRecorder boxes;
    cw::RecordAppOptions options;
    options.setup.programDir = folder.path().string();
    options.setup.locale = state.range(0) ? "zh_CN.UTF-8" : "en_US.UTF-8";
    for (auto _ : state) {
        auto app = std::make_unique<cw::CRecordApp>(options);
        if (!app->InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        app->dialog()->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->dialog()->isVisible());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownDialog)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("chinese")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
