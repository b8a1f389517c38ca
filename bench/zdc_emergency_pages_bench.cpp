// The ZDC1200 contact page with 180 contacts and the DMR and analog emergency pages with 1,024
// channels that all qualify, each opened as the user opens it in the program (offscreen, with
// the built language): the page made and set up, its form fitted to its texts, its frame
// shown, until it is first painted; and the contact page's reload as other pages ask for it
// (RefreshPage), with the events it causes handled. Each iteration opens the start page the
// same way first (for the reload, beside the open page); x_start_page is the ratio of the
// sums.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "image/page_id.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

// 180 ZDC1200 contacts; 1,024 digital channels on a group contact, so that every one qualifies
// for both emergency pages.
void document() {
    bench::startProgram();
    CDMRDoc& doc = *theApp.document();
    while (addListEntry(doc, ListId::Zdc1200Contacts)) {
    }
    set(doc.at(dmrContactAddress(0)), DmrContactRecord::CallType, kDmrCallGroup);
    setU16le(doc.at(kChannelCountAt), 1024);
    for (int i = 0; i < 1024; ++i) {
        doc.setChannelBits(i, ChannelRecord::ChannelType, 1);
        doc.setChannelBits(i, ChannelRecord::RxOnly, 0);
        doc.SetChannelContact(i, 1);
    }
}

void openBesideStartPage(benchmark::State& state, PageId page) {
    bench::timeBesideStartPage(state, [page] {
        const double ms = bench::openPageMs(page);
        bench::closePage(page);
        return ms;
    });
}

void BM_OpenZdc1200ContactPage(benchmark::State& state) {
    openBesideStartPage(state, PageId::Zdc1200Contacts);
}
BENCHMARK(BM_OpenZdc1200ContactPage)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReloadZdc1200ContactPage(benchmark::State& state) {
    if (bench::openPageMs(PageId::Zdc1200Contacts) < 0) return state.SkipWithError("no page");
    bench::timeBesideStartPage(state, [] {
        const auto t0 = std::chrono::steady_clock::now();
        RefreshPage(PageId::Zdc1200Contacts);
        QCoreApplication::processEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    });
    bench::closePage(PageId::Zdc1200Contacts);
}
BENCHMARK(BM_ReloadZdc1200ContactPage)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenDmrEmergencyPage(benchmark::State& state) {
    openBesideStartPage(state, PageId::DmrEmergency);
}
BENCHMARK(BM_OpenDmrEmergencyPage)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenAnalogEmergencyPage(benchmark::State& state) {
    openBesideStartPage(state, PageId::AnalogEmergency);
}
BENCHMARK(BM_OpenAnalogEmergencyPage)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, document, cw::bench::stopProgram);
}
