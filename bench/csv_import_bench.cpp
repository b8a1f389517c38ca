// The local contact CSV import of 500,000 lines end to end, as the user does it in the program
// (offscreen, in a program folder of its own, with the shipped English texts): Import on the
// local contact page, the open dialog answered with the file, the worker reading and staging
// it while the page polls every 20 ms, the list applied and the page reloaded, until "Import
// complete" is shown. The file is the program's own export of a full list. Each iteration also
// runs `cat FILE` to /dev/null on the same file (in the page cache for both); x_cat is the ratio
// of the two sums.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/chanwright_pages.h"
#include "csv/csv_import.h"
#include "csv/local_contact_csv.h"
#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/lcontact_view.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/bench_support.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;
using Clock = std::chrono::steady_clock;

constexpr int kLines = kLocalContactMax;

std::string padded(const char* prefix, int n, std::size_t width) {
    std::string s = prefix + std::to_string(n);
    s.insert(std::strlen(prefix), width - s.size(), '0');
    return s;
}

// The export of 500,000 contacts with every field filled, in the program's language.
void writeFile(const std::string& path) {
    auto doc = std::make_unique<CDMRDoc>();
    for (int k = 0; k < kLines; ++k) {
        doc->SetLocalContactName(k, padded("Contact-", k + 1, 16));
        doc->SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
        doc->SetLocalContactCallType(k, k % 2);
        doc->SetLocalContactColumn5Text(k, padded("CS", k, 8));
        doc->SetLocalContactColumnText(k, 0, padded("City", k, 16));
        doc->SetLocalContactColumnText(k, 1, padded("State", k, 16));
        doc->SetLocalContactColumnText(k, 2, padded("Country", k, 16));
        doc->SetLocalContactColumnText(k, 3, padded("Remark", k, 16));
    }
    setU32le(doc->at(kLocalContactCountAt), static_cast<std::uint32_t>(kLines));
    if (!exportLocalContactCsv(*doc, localContactCsvTexts(g_Setting), path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void BM_LocalContactImportEndToEnd(benchmark::State& state) {
    bench::ProgramFolder folder;
    MessageBoxRecorder boxes;
    FileDialogAnswerer dialogs;
    theApp.registerWindowClasses = RegisterWindowClasses;
    if (!theApp.InitInstance({})) {
        state.SkipWithError("start-up failed");
        return;
    }
    const std::string file = (folder.path() / "contacts.csv").string();
    writeFile(file);
    theApp.mainFrame()->OnOpenPage(PageId::LocalContacts);
    CChildFrame* frame = theApp.pageFrame(PageId::LocalContacts);
    auto* page = frame ? dynamic_cast<CLContactView*>(frame->view()) : nullptr;
    if (!page) {
        state.SkipWithError("no local contact page");
        theApp.ExitInstance();
        return;
    }
    const std::string complete = g_Setting.GetLangString("IDS_ImportComplete");
    double catTotal = 0;
    double importTotal = 0;
    for (auto _ : state) {
        const double cat = bench::timedRunMs({"cat", file});
        boxes.clear();
        dialogs.queueAnswer(file);
        const auto t0 = Clock::now();
        page->OnImportCsv();
        while (page->importRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (cat < 0 || boxes.shown().empty() || boxes.shown()[0].text != complete ||
            theApp.document()->GetLocalContactCount() != kLines) {
            state.SkipWithError("the import did not complete");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        catTotal += cat;
        importTotal += ms;
    }
    theApp.ExitInstance();
    state.counters["cat_ms"] = catTotal / static_cast<double>(state.iterations());
    state.counters["x_cat"] = importTotal / catTotal;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}
BENCHMARK(BM_LocalContactImportEndToEnd)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
