// Start-up of the program to the shown main frame, and a language switch with ten pages
// open; offscreen, in a temp program folder holding a copy of the built data folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <cstdlib>
#include <filesystem>

#include "apps/chanwright_pages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;

// A program folder with the data folder next to the benchmark's build.
struct Folder {
    fs::path dir;
    Folder() {
        const char* bin = std::getenv("CW_BIN_DIR");
        fs::path binDir = bin ? fs::path(bin) : fs::current_path() / ".." / "bin";
        dir = fs::temp_directory_path() / ("cwbench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Record" / "Data");
        fs::copy(binDir / "Data", dir / "Data", fs::copy_options::recursive);
        fs::create_directories(dir / "user");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((dir / "user").string()));
        cw::setProgramDirForTesting(dir.string());
    }
    ~Folder() {
        cw::setProgramDirForTesting("");
        fs::remove_all(dir);
    }
};

void BM_StartupToShownMainFrame(benchmark::State& state) {
    Folder folder;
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
BENCHMARK(BM_StartupToShownMainFrame)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchWithTenPagesOpen(benchmark::State& state) {
    Folder folder;
    cw::MessageBoxRecorder boxes;
    cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
    if (!cw::theApp.InitInstance({})) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (int page : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) cw::theApp.mainFrame()->OnOpenPage(page);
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
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
