// The APRS page with 1,024 channels of type 1 and both VFOs, opened as the user opens it in the
// program (offscreen, with the built language and icons): the page made and set up (the fixed
// lists, the tone list, eight report-channel lists of 1,027 entries, the 94 symbols with their
// icons and every value shown), its form fitted to its texts, its frame shown, until it is
// first painted. Each iteration opens the start page the same way first; x_start_page is the
// ratio of the sums.

#include <benchmark/benchmark.h>

#include <QComboBox>

#include "image/dmr_doc.h"
#include "image/page_id.h"
#include "pages/settings/aprs_view.h"
#include "rules/settings/aprs_rules.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

void digitalChannels() {
    bench::startProgram();
    CDMRDoc& doc = *theApp.document();
    doc.setChannelCount(1024);
    for (int i = 0; i < 1026; ++i) doc.SetChannelType(i, 1);
}

void BM_OpenAprsPage(benchmark::State& state) {
    bench::timeBesideStartPage(state, [] {
        const double ms = bench::openPageMs(PageId::Aprs);
        if (CChildFrame* frame = theApp.pageFrame(PageId::Aprs))
            if (auto* page = dynamic_cast<CAprsView*>(frame->view()))
                benchmark::DoNotOptimize(
                    page->form().item<QComboBox>(aprs::kFirstReportChannel)->count());
        bench::closePage(PageId::Aprs);
        return ms;
    });
}
BENCHMARK(BM_OpenAprsPage)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, digitalChannels, cw::bench::stopProgram);
}
