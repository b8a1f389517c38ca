// The channel CSV export and import of a full list (1,024 channels) and turning a page of the
// channel list. The document is the worst case for the cells: 800 DMR contacts, every
// channel sending to the contact that comes last in the name index, every RX group list and
// DMR ID in use.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "csv/channel_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/channels/dch_view.h"
#include "rules/channels/channel_list_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr std::string_view kLanguage =
    "[String]\nIDS_DCH_ALIAS=Channel\nIDS_NONE=None\nIDS_LocalID=Local ID\n"
    "[Export_List_CH]\n0=No.\n1=Channel Name\n2=RX Frequency\n3=TX Frequency\n"
    "4=Channel Type\n5=RX Group List\n6=Power\n7=Bandwidth\n8=Decode\n9=Encode\n"
    "10=TX Contact\n11=DMR ID\n"
    "[DCH_GRID_COL]\n0=No.\n1=Name\n2=RX\n3=TX\n4=Type\n5=Group\n6=Power\n7=BW\n"
    "8=Dec\n9=Enc\n10=Contact\n11=ID\n12=Edit\n"
    "[DCH_GRID_COL_Length]\n0=45\n1=120\n2=85\n3=85\n4=70\n5=100\n6=55\n7=70\n8=75\n"
    "9=75\n10=110\n11=90\n12=40\n"
    "[Channel Type]\n0=Analog\n1=Digital\n2=Mixed\n"
    "[DCh_PowerLevel]\n0=Low\n1=Middle\n2=High\n[WN]\n0=Narrow\n1=Wide\n";

const fs::path& benchDir() {
    return bench::scratchWithLanguage(kLanguage);
}

std::unique_ptr<CDMRDoc> fullDoc() {
    benchDir();
    auto doc = std::make_unique<CDMRDoc>();
    doc->InitDefaults();
    CDMRDoc& d = *doc;
    std::memset(d.at(kDmrContactSlotMapAt), 0, kDmrContactSlotMapSize);  // every slot used
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        char name[16];
        std::snprintf(name, sizeof name, "Contact %03d", s);
        d.SetDmrContactName(s, name);
    }
    d.RebuildDmrContactIndex();
    std::memset(d.at(kRxGroupUsedMapAt), 0xFF, 4);
    for (int g = 0; g < kRxGroupCapacity; ++g)
        d.SetRxGroupListName(g, "Group " + std::to_string(g));
    *d.at(kDmrIdCountAt) = 250;
    for (int k = 0; k < 250; ++k) d.SetDmrIdName(k, "Id " + std::to_string(k));
    d.setChannelCount(CHANNEL_CAPACITY);
    for (int i = 0; i < CHANNEL_CAPACITY; ++i) {
        d.InitChannel(i);
        d.SetChannelName(i, "Ch " + std::to_string(i));
        d.SetChannelFreqText(i, true, "430.12500");
        d.SetChannelFreqText(i, false, "435.12500");
        d.SetChannelType(i, 2);
        d.SetChannelRxGroupList(i, 1 + i % kRxGroupCapacity);
        d.SetChannelPowerLevel(i, i % 3);
        d.SetToneText(i, true, "88.5");
        d.SetToneText(i, false, "D411I");
        d.SetChannelContact(i, kDmrContactCapacity);  // "Contact 799": last in the index
        d.SetChannelDmrId(i, 1 + i % 250);
    }
    return doc;
}

void BM_ExportText(benchmark::State& state) {
    auto doc = fullDoc();
    for (auto _ : state) benchmark::DoNotOptimize(channelCsvText(*doc));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

// The whole export: text, temporary file, flush to disk, rename.
void BM_ExportFile(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string path = (benchDir() / "export.csv").string();
    for (auto _ : state) {
        if (!exportChannelCsv(*doc, path)) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportFile)->Unit(benchmark::kMillisecond);

// The whole import: read and parse (the worker's part), then the replay into the document.
void BM_ImportFile(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string path = (benchDir() / "import.csv").string();
    if (!exportChannelCsv(*doc, path)) state.SkipWithError("export failed");
    for (auto _ : state) {
        ChannelCsvParser parser(channelCsvLookups(*doc, g_Setting));
        if (runCsvImport(path, parser) != kImportComplete ||
            parser.records().size() != CHANNEL_CAPACITY)
            state.SkipWithError("short import");
        applyChannelCsv(*doc, parser.records());
    }
}
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond);

// Turning a page: the list reloads (the reference repair of every channel once), and every
// cell of the 25 rows is asked for its text and looks, as painting does.
void BM_TurnPage(benchmark::State& state) {
    auto doc = fullDoc();
    test::FakePageContext ctx(doc.get());
    CDchView view(ctx);
    view.OnUpdate();
    ListPage* list = view.list();
    CGridCtrl* grid = view.grid();
    for (auto _ : state) {
        if (list->page() == list->pageCount() - 1)
            list->OnFirstPage();
        else
            list->OnNextPage();
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < CHANNEL_GRID_COLUMNS; ++c)
                benchmark::DoNotOptimize(grid->cell(r, c));
    }
}
BENCHMARK(BM_TurnPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
