// Opening the target list of a one-touch DMR call row with 800 contacts (600 of them not all
// calls): the begin-edit builds the target table from the name index and fills the drop-down
// list, which is then shown over the cell on the offscreen platform. Baselines in the same
// process: building the target table alone, and filling a plain combo box with the same 801
// texts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/settings/key_view.h"
#include "rules/settings/key_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr std::string_view kLanguage =
    "[String]\nIDS_NONE=None\n"
    "[CallMode]\n0=None\n1=DMR\n2=2-Tone\n3=5-Tone\n";

std::unique_ptr<CDMRDoc> fullDoc() {
    bench::scratchWithLanguage(kLanguage);
    auto doc = std::make_unique<CDMRDoc>();
    CDMRDoc& d = *doc;
    d.InitDefaults();
    bench::fillDmrContacts(d, [](int s) {
        return s % 4 == 0 ? kDmrCallAll : s % 2 ? kDmrCallGroup : kDmrCallPrivate;
    });
    set(d.at(oneTouchAddress(0)), OneTouchEntry::CallMode, 1);
    return doc;
}

void BM_OpenDmrTargetList(benchmark::State& state) {
    auto doc = fullDoc();
    test::FakePageContext ctx(doc.get());
    CKeyView page(ctx);
    page.resize(800, 700);
    page.show();
    page.OnInitialUpdate();
    CGridCtrl* grid = page.form().item<CGridCtrl>(CKeyView::kOneTouchGrid);
    for (auto _ : state) {
        emit grid->beginEdit(1, kOneTouchTarget, grid->cellRect(1, kOneTouchTarget));
        QCoreApplication::processEvents();  // the list shows over the cell
        state.PauseTiming();
        if (!page.oneTouchList().openEditor()) state.SkipWithError("no list opened");
        // Left without a change: the same contact is stored again.
        page.oneTouchList().commitOpenEditor();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDmrTargetList)->Unit(benchmark::kMillisecond);

// Baseline: the target table alone.
void BM_TargetTableOnly(benchmark::State& state) {
    auto doc = fullDoc();
    for (auto _ : state) benchmark::DoNotOptimize(oneTouchChoices(*doc, 0, kOneTouchTarget));
}
BENCHMARK(BM_TargetTableOnly)->Unit(benchmark::kMillisecond);

// Baseline: a plain combo box filled with the same texts.
void BM_FillComboOnly(benchmark::State& state) {
    auto doc = fullDoc();
    const OneTouchChoices choices = oneTouchChoices(*doc, 0, kOneTouchTarget);
    QComboBox box;
    for (auto _ : state) {
        box.clear();
        for (const std::string& t : choices.texts) box.addItem(qtext(t));
        benchmark::DoNotOptimize(box.count());
    }
}
BENCHMARK(BM_FillComboOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
