// File > Open of a full ".dat" file (46,780,416 bytes, every list at its capacity) while another
// full document is open, the way the user does it: the open dialog answers with the path, the
// open document is checked for changes, the file is loaded and checked, the page windows go,
// the new document comes with its start page and the window is drawn. Each iteration also
// runs `cat FILE` to /dev/null on the same file (page cache warm for both), so the figure is
// the ratio to the cat beside it. Offscreen, in a program folder of its own.
//
// The open puts the file at the head of the recent-file list, which is written on a thread of
// its own; the next open waits for that write. The open runs twice: with the list kept, and
// with no room for the list's file (a file where its folder would be), so that the second
// figure is the open without the list's write. BM_RecentFileListWrite times the list's write
// beside the same list written key by key, one replacement of the file per key.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/chanwright_pages.h"
#include "image/dmr_doc.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "settings/recent_file_list.h"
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

// state.range(0): 1 with the recent-file list kept, 0 with no room for its file.
void BM_FileOpenWithDocumentOpen(benchmark::State& state) {
    const Files files;
    bench::ProgramFolder folder;
    const bool listKept = state.range(0) != 0;
    if (!listKept) {
        const std::string list = recentFileListPath();
        std::filesystem::remove_all(std::filesystem::path(list).parent_path());
        std::FILE* inTheWay = std::fopen(std::filesystem::path(list).parent_path().c_str(), "w");
        if (!inTheWay) {
            state.SkipWithError("cannot put a file where the list's folder goes");
            return;
        }
        std::fclose(inTheWay);
    }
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
    ->ArgName("list_kept")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The list of four files written as the open writes it (one replacement of the file), beside
// the same values written key by key (four replacements, each read, written, flushed and
// renamed), in a file that also holds what earlier builds kept beside the list.
void BM_RecentFileListWrite(benchmark::State& state) {
    const bench::ScratchDir dir("cw-bench-recent");
    const std::string file = dir.file("chanwright.ini");
    const std::string keyByKey = dir.file("key-by-key.ini");
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
        names.push_back("/home/user/radios/programs/radio " + std::to_string(i) + ".dat");
    for (const std::string& f : {file, keyByKey}) {
        std::FILE* out = std::fopen(f.c_str(), "w");
        if (!out) {
            state.SkipWithError("cannot write the scratch folder");
            return;
        }
        std::fputs("[General]\nwindowState=@ByteArray(0)\n", out);
        std::fclose(out);
    }
    int turn = 0;
    bench::timeBesideBaseline(
        state,
        [&] {
            std::rotate(names.begin(), names.begin() + 1, names.end());
            if (!writeRecentFileList(file, names, 4)) state.SkipWithError("the write failed");
        },
        [&] {
            ++turn;
            for (int i = 0; i < 4; ++i)
                profile::setString(keyByKey, "Recent%20File%20List", "File" + std::to_string(i + 1),
                                   names[static_cast<std::size_t>((i + turn) % 4)]);
        },
        {}, bench::BaselineUnit::Microseconds);
}
BENCHMARK(BM_RecentFileListWrite)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
