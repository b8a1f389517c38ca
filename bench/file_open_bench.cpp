// File > Open of a full ".dat" file (46,780,416 bytes, every list at its capacity) while another
// full document is open, the way the user does it: the open dialog answers with the path, the
// open document is checked for changes, the file is loaded and checked, the page windows go,
// the new document comes with its start page and the window is drawn. Each iteration also
// runs `cat FILE` to /dev/null on the same file (page cache warm for both), so the figure is
// the ratio to the cat beside it. Offscreen, in a program folder of its own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/chanwright_pages.h"
#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/bench_support.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"

namespace {

using namespace cw;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Two full files that differ in their serial number.
struct Files {
    bench::ScratchDir dir{"cw-bench-open"};
    std::string a = dir.file("a.dat");
    std::string b = dir.file("b.dat");

    Files() {
        auto doc = std::make_unique<CDMRDoc>();
        bench::fillFullImage(*doc);
        for (const std::string* path : {&a, &b}) {
            doc->SetSerialText(path == &a ? "A" : "B");
            if (!doc->OnSaveDocument(*path)) {
                std::fprintf(stderr, "cannot write %s\n", path->c_str());
                std::exit(1);
            }
        }
    }
};

void BM_FileOpenWithDocumentOpen(benchmark::State& state) {
    const Files files;
    bench::ProgramFolder folder;
    MessageBoxRecorder boxes;
    FileDialogAnswerer dialogs;
    theApp.registerWindowClasses = RegisterWindowClasses;
    if (!theApp.InitInstance({QString::fromStdString(files.a)})) {
        state.SkipWithError("start-up failed");
        return;
    }
    QCoreApplication::processEvents();
    double catTotal = 0;
    double openTotal = 0;
    bool second = true;
    for (auto _ : state) {
        const std::string& path = second ? files.b : files.a;
        const double cat = bench::timedRunMs({"cat", path});
        if (cat < 0) {
            state.SkipWithError("cat failed");
            break;
        }
        dialogs.queueAnswer(path);
        const auto t0 = Clock::now();
        theApp.OnFileOpen();
        QCoreApplication::processEvents();
        const double open = msSince(t0);
        if (theApp.documentPath() != path || !boxes.shown().empty()) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.SetIterationTime(open / 1000.0);
        catTotal += cat;
        openTotal += open;
        second = !second;
    }
    theApp.ExitInstance();
    state.counters["cat_ms"] = catTotal / static_cast<double>(state.iterations());
    state.counters["x_cat"] = openTotal / catTotal;
}
BENCHMARK(BM_FileOpenWithDocumentOpen)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
