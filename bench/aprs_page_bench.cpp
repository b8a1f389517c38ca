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

#include "image/aprs_rules.h"
#include "image/dmr_doc.h"
#include "pages/settings/aprs_view.h"
#include "settings/setting.h"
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
    const char* bin = std::getenv("CW_BIN_DIR");
    const fs::path binDir = bin ? fs::path(bin) : fs::current_path() / ".." / "bin";
    cw::g_Setting.sAppDir = binDir.string();
    cw::g_Setting.LangReader.Open((binDir / "Data" / "lang_en.lng").string());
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
        cw::CAprsView page([&] { return doc.get(); });
        page.OnUpdate();
        benchmark::DoNotOptimize(page.GetDlgItem(cw::aprs::kSymbol));
        state.counters["positions"] =
            page.form().item<QComboBox>(cw::aprs::kFirstReportChannel)->count();
    }
}
BENCHMARK(BM_AprsPageSetUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    openLanguageAndIcons();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
