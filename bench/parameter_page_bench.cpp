// The general parameter page with 250 zones: its set-up (the form built, the lists filled,
// every value shown) and every reload (the current-zone list refilled, every value shown
// again), beside the bare form of the same template built without any values as a baseline.
// Offscreen; the language file of the built data folder.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/settings/parameter_view.h"
#include "rules/settings/general_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<cw::CDMRDoc> documentWith250Zones() {
    auto doc = std::make_unique<cw::CDMRDoc>();
    doc->InitDefaults();
    *doc->at(cw::kZoneCountAt) = 250;
    for (int z = 0; z < 250; ++z) doc->SetZoneName(z, "Zone " + std::to_string(z + 1));
    return doc;
}

// Baseline: the template's widgets alone.
void BM_BareParameterForm(benchmark::State& state) {
    for (auto _ : state) {
        QWidget host;
        cw::Form form = cw::buildForm(&host, cw::kParameterTemplate);
        benchmark::DoNotOptimize(form.entries().size());
    }
}
BENCHMARK(BM_BareParameterForm)->Unit(benchmark::kMillisecond);

void BM_ParameterPageSetUp(benchmark::State& state) {
    auto doc = documentWith250Zones();
    for (auto _ : state) {
        cw::test::FakePageContext ctx(doc.get());
        cw::CParameterView page(ctx);
        page.OnUpdate();
        benchmark::DoNotOptimize(page.GetDlgItem(cw::param::kCurrentZone));
        state.counters["zones"] = page.form().item<QComboBox>(cw::param::kCurrentZone)->count();
    }
}
BENCHMARK(BM_ParameterPageSetUp)->Unit(benchmark::kMillisecond);

void BM_ParameterPageReload(benchmark::State& state) {
    auto doc = documentWith250Zones();
    cw::test::FakePageContext ctx(doc.get());
    cw::CParameterView page(ctx);
    page.OnUpdate();
    for (auto _ : state) {
        page.LoadPage();
        benchmark::DoNotOptimize(page.GetDlgItem(cw::param::kCurrentZone));
    }
    state.counters["zones"] = page.form().item<QComboBox>(cw::param::kCurrentZone)->count();
}
BENCHMARK(BM_ParameterPageReload)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv, cw::bench::openBuiltLanguage);
}
