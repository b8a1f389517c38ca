// The general parameter page with 250 zones, opened as the user opens it in the program
// (offscreen, with the built language): the page made and set up (the lists filled, every
// value shown), its form fitted to its texts, its frame shown, until it is first painted; and
// its reload as other pages ask for it (RefreshPage: the current-zone list refilled, every
// value shown again), with the events it causes handled. Each iteration opens the start page
// the same way first (for the reload, beside the open page); x_start_page is the ratio of the
// sums.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/page_id.h"
#include "pages/settings/parameter_view.h"
#include "rules/settings/general_rules.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

void zones() {
    bench::startProgram();
    CDMRDoc& doc = *theApp.document();
    *doc.at(kZoneCountAt) = 250;
    for (int z = 0; z < 250; ++z) doc.SetZoneName(z, "Zone " + std::to_string(z + 1));
}

void BM_OpenParameterPage(benchmark::State& state) {
    bench::timeBesideStartPage(state, [] {
        const double ms = bench::openPageMs(PageId::Parameters);
        bench::closePage(PageId::Parameters);
        return ms;
    });
}
BENCHMARK(BM_OpenParameterPage)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadParameterPage(benchmark::State& state) {
    if (bench::openPageMs(PageId::Parameters) < 0) return state.SkipWithError("no page");
    bench::timeBesideStartPage(state, [] {
        const auto t0 = std::chrono::steady_clock::now();
        RefreshPage(PageId::Parameters);
        QCoreApplication::processEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    });
    bench::closePage(PageId::Parameters);
}
BENCHMARK(BM_ReloadParameterPage)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, zones, cw::bench::stopProgram);
}
