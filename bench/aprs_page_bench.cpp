// The APRS page with 1,024 channels of type 1 and both VFOs: its set-up (the fixed lists, the
// tone list, eight report-channel lists of 1,027 entries, the 94 symbols with their icons and
// every value shown), beside the bare form of the same template built without any values as a
// baseline. Offscreen; the language file and icons of the built data folder.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "pages/settings/aprs_view.h"
#include "rules/settings/aprs_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"
#include "widgets/icon_store.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<cw::CDMRDoc> documentWithDigitalChannels() {
    auto doc = std::make_unique<cw::CDMRDoc>();
    doc->InitDefaults();
    doc->setChannelCount(1024);
    for (int i = 0; i < 1026; ++i) doc->SetChannelType(i, 1);
    return doc;
}

void openLanguageAndIcons() {
    cw::g_Setting.sAppDir = cw::bench::builtBinDir().string();
    cw::bench::openBuiltLanguage();
    cw::LoadIcons(cw::g_Setting);
}

// Baseline: the template's widgets alone.
void BM_BareAprsForm(benchmark::State& state) {
    for (auto _ : state) {
        QWidget host;
        cw::Form form = cw::buildForm(&host, cw::kAprsTemplate);
        benchmark::DoNotOptimize(form.entries().size());
    }
}
BENCHMARK(BM_BareAprsForm)->Unit(benchmark::kMillisecond);

void BM_AprsPageSetUp(benchmark::State& state) {
    auto doc = documentWithDigitalChannels();
    for (auto _ : state) {
        cw::test::FakePageContext ctx(doc.get());
        cw::CAprsView page(ctx);
        page.OnUpdate();
        benchmark::DoNotOptimize(page.GetDlgItem(cw::aprs::kSymbol));
        state.counters["positions"] =
            page.form().item<QComboBox>(cw::aprs::kFirstReportChannel)->count();
    }
}
BENCHMARK(BM_AprsPageSetUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, openLanguageAndIcons);
}
