// The heaviest pages, the APRS page and the channel editor, opened as the user opens them in
// the program (offscreen, with the built language and icons): the page made and set up, its
// form fitted to its texts, its frame shown, until it is first painted. The document is full:
// 1,024 digital channels, 800 DMR contacts and every other list at its capacity. Each
// iteration opens the start page the same way first; x_start_page is the ratio of the sums.

#include <benchmark/benchmark.h>

#include "image/dmr_doc.h"
#include "image/page_id.h"
#include "shell/dmr_app.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

void fullDocument() {
    bench::startProgram();
    CDMRDoc& doc = *theApp.document();
    bench::fillFullImage(doc);
    for (int i = 0; i < 1026; ++i) doc.SetChannelType(i, 1);
    doc.ValidateImage();
}

void openBesideStartPage(benchmark::State& state, PageId page) {
    bench::timeBesideStartPage(state, [page] {
        const double ms = bench::openPageMs(page);
        bench::closePage(page);
        return ms;
    });
}

void BM_OpenAprsPage(benchmark::State& state) {
    openBesideStartPage(state, PageId::Aprs);
}
BENCHMARK(BM_OpenAprsPage)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenChannelEditor(benchmark::State& state) {
    openBesideStartPage(state, PageId::ChannelEditor);
}
BENCHMARK(BM_OpenChannelEditor)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, fullDocument, cw::bench::stopProgram);
}
