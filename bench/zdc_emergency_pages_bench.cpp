// The ZDC1200 contact page with 180 contacts (its set-up and its reload) and the DMR and analog
// emergency pages with 1,024 channels that all qualify (their set-up), each beside the page
// built without a set-up (its form alone) as a baseline. Offscreen; the language file of the
// built data folder.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "pages/contacts/zdc1200_contact_view.h"
#include "pages/settings/dmr_emergency_view.h"
#include "pages/settings/emergency_view.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<cw::CDMRDoc> documentWith180Contacts() {
    auto doc = std::make_unique<cw::CDMRDoc>();
    doc->InitDefaults();
    while (cw::addListEntry(*doc, cw::ListId::Zdc1200Contacts)) {
    }
    return doc;
}

// 1,024 digital channels on a group contact: every one qualifies for both pages.
std::unique_ptr<cw::CDMRDoc> documentWith1024Channels() {
    auto doc = std::make_unique<cw::CDMRDoc>();
    doc->InitDefaults();
    *doc->at(cw::dmrContactAddress(0) + cw::DmrContactRecord::CallType) = cw::kDmrCallGroup;
    cw::setU16le(doc->at(cw::kChannelCountAt), 1024);
    for (int i = 0; i < 1024; ++i) {
        doc->setChannelBits(i, cw::ChannelRecord::ChannelType, 1);
        doc->setChannelBits(i, cw::ChannelRecord::RxOnly, 0);
        doc->SetChannelContact(i, 1);
    }
    return doc;
}

template <class Page>
void bare(benchmark::State& state, std::unique_ptr<cw::CDMRDoc> doc) {
    for (auto _ : state) {
        cw::test::FakePageContext ctx(doc.get());
        Page page(ctx);
        benchmark::DoNotOptimize(page.GetDlgItem(0));
    }
}

template <class Page>
void setUp(benchmark::State& state, std::unique_ptr<cw::CDMRDoc> doc) {
    for (auto _ : state) {
        cw::test::FakePageContext ctx(doc.get());
        Page page(ctx);
        page.OnUpdate();
        benchmark::DoNotOptimize(page.list().current());
    }
}

void BM_Zdc1200ContactPageBare(benchmark::State& state) {
    bare<cw::CZDC1200ContactView>(state, documentWith180Contacts());
}
BENCHMARK(BM_Zdc1200ContactPageBare)->Unit(benchmark::kMillisecond);

void BM_Zdc1200ContactPageSetUp(benchmark::State& state) {
    setUp<cw::CZDC1200ContactView>(state, documentWith180Contacts());
}
BENCHMARK(BM_Zdc1200ContactPageSetUp)->Unit(benchmark::kMillisecond);

void BM_Zdc1200ContactPageReload(benchmark::State& state) {
    auto doc = documentWith180Contacts();
    cw::test::FakePageContext ctx(doc.get());
    cw::CZDC1200ContactView page(ctx);
    page.OnUpdate();
    for (auto _ : state) {
        page.LoadList();
        benchmark::DoNotOptimize(page.list().current());
    }
}
BENCHMARK(BM_Zdc1200ContactPageReload)->Unit(benchmark::kMillisecond);

void BM_DmrEmergencyPageBare(benchmark::State& state) {
    bare<cw::CDMREmergencyView>(state, documentWith1024Channels());
}
BENCHMARK(BM_DmrEmergencyPageBare)->Unit(benchmark::kMillisecond);

void BM_DmrEmergencyPageSetUp(benchmark::State& state) {
    setUp<cw::CDMREmergencyView>(state, documentWith1024Channels());
}
BENCHMARK(BM_DmrEmergencyPageSetUp)->Unit(benchmark::kMillisecond);

void BM_AnalogEmergencyPageBare(benchmark::State& state) {
    bare<cw::CEmergencyView>(state, documentWith1024Channels());
}
BENCHMARK(BM_AnalogEmergencyPageBare)->Unit(benchmark::kMillisecond);

void BM_AnalogEmergencyPageSetUp(benchmark::State& state) {
    setUp<cw::CEmergencyView>(state, documentWith1024Channels());
}
BENCHMARK(BM_AnalogEmergencyPageSetUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, cw::bench::openBuiltLanguage);
}
