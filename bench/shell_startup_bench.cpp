// Start-up of the program to its shown main frame, and a language switch with ten pages open.
//
//   BM_ColdStartToShownMainFrame: the real start of a new document: a new chanwright process
//     on a private X server (Xvfb), timed from the spawn until its first window is mapped
//     (the main frame; anything else mapped first, a message box say, is an error), beside an
//     empty Qt window process (probes/empty_qt_window.cpp) started the same way in each
//     iteration; x_baseline is the ratio.
//   BM_WarmRestartToShownMainFrame: start-up inside this process again and again (offscreen):
//     what the start-up code costs once the libraries, fonts and files are warm.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "apps/chanwright_pages.h"
#include "platform/profile.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/bench_support.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;

// The real start of a new document: a new chanwright process, in a program folder of its own
// (it writes its settings files there) laid out as the build lays it out (bin/ with the
// program and its data, icons/ beside it), on the private X server, until its main window is
// mapped; the empty Qt window starts beside it in each iteration.
void BM_ColdStartToShownMainFrame(benchmark::State& state) {
    cw::bench::ScratchDir dir("cwcold");
    const fs::path built = cw::bench::builtBinDir();
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin / "Record" / "Data");
    fs::copy(built / "Data", bin / "Data", fs::copy_options::recursive);
    fs::copy_file(built / "chanwright", bin / "chanwright");
    if (fs::exists(built / ".." / "icons"))
        fs::copy(built / ".." / "icons", dir.path() / "icons", fs::copy_options::recursive);
    const std::string title = cw::profile::getString((bin / "Data" / "setting.txt").string(), "DMR",
                                                     "title", "Chanwright");
    const cw::bench::ColdStart baseline = cw::bench::emptyQtWindow();
    cw::bench::timeColdStarts(state, dir.path() / "home", {{(bin / "chanwright").string()}, title},
                              &baseline);
}
BENCHMARK(BM_ColdStartToShownMainFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WarmRestartToShownMainFrame(benchmark::State& state) {
    cw::bench::ProgramFolder folder;
    cw::MessageBoxRecorder boxes;
    for (auto _ : state) {
        cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
        if (!cw::theApp.InitInstance({})) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(cw::theApp.mainFrame()->isVisible());
        state.PauseTiming();
        cw::theApp.ExitInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarmRestartToShownMainFrame)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchWithTenPagesOpen(benchmark::State& state) {
    cw::bench::ProgramFolder folder;
    cw::MessageBoxRecorder boxes;
    cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
    if (!cw::theApp.InitInstance({})) {
        state.SkipWithError("start-up failed");
        return;
    }
    using cw::PageId;
    for (PageId page : {PageId::Information, PageId::ChannelList, PageId::ChannelEditor,
                        PageId::Zones, PageId::Parameters, PageId::OneTouch, PageId::Menu,
                        PageId::Alert, PageId::Aprs, PageId::EncryptKeys})
        cw::theApp.mainFrame()->OnOpenPage(page);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        cw::theApp.mainFrame()->OnNextLanguage();
        QCoreApplication::processEvents();
    }
    cw::theApp.ExitInstance();
}
BENCHMARK(BM_LanguageSwitchWithTenPagesOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
