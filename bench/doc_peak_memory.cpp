// Memory of the program around a document, each figure from processes of their own: chanwright
// as its main() starts it (probes/chanwright_probe.cpp, offscreen, in a program folder of its
// own) reports its peak (VmHWM) and present (VmRSS) resident memory once its window is drawn
// and it is idle. The baseline is the empty Qt window (probes/empty_qt_window.cpp) plus the
// 46,780,416-byte image, started in the same iteration the same way.
//
//   BM_NewDocument: started without a file (a new document from the defaults).
//   BM_FileOnCommandLine: started on a full ".dat" file (every list at its capacity).
//   BM_FileOpenWithDocumentOpen: started on one full file, then File > Open of another; the
//     figure is the memory held once the open is done (x_held). While the file loads the old
//     document stays (a file that cannot be loaded must leave it as it was), so the peak holds
//     two images; it is reported beside twice the image (x_peak_two_images).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kImageMiB = IMAGE_SIZE / kMiB;

// A program folder with the probe and the built data folder, and two full files.
struct Setup {
    bench::ScratchDir dir{"cw-bench-memory"};
    std::string a = dir.file("a.dat");
    std::string b = dir.file("b.dat");
    std::string probe = dir.file("chanwright_probe");

    Setup() {
        fs::create_directories(dir.path() / "Record" / "Data");
        fs::copy(bench::builtBinDir() / "Data", dir.path() / "Data", fs::copy_options::recursive);
        fs::copy_file(bench::benchBinDir() / "chanwright_probe", probe);
        // Made in a child, so that this process stays small (it does not count, but a
        // fork-free run keeps the machine's memory quiet).
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto doc = std::make_unique<CDMRDoc>();
            bench::fillFullImage(*doc);
            doc->SetSerialText("A");
            bool ok = doc->OnSaveDocument(a).ok();
            doc->SetSerialText("B");
            ok = ok && doc->OnSaveDocument(b).ok();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cannot write the files\n");
            std::exit(1);
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

struct Memory {
    double peakMiB = -1;
    double heldMiB = -1;
};

// Runs a probe and reads its report ("VmHWM VmRSS" in kilobytes).
Memory measure(const std::vector<std::string>& argv, const fs::path& home) {
    bool ok = false;
    const std::string out =
        bench::runCapture(argv, bench::programEnvironment(home, "offscreen"), ok);
    Memory m;
    long hwm = -1;
    long rss = -1;
    std::istringstream in(out);
    if (ok && (in >> hwm >> rss) && hwm > 0 && rss > 0) {
        m.peakMiB = hwm / 1024.0;
        m.heldMiB = rss / 1024.0;
    }
    return m;
}

void compare(benchmark::State& state, const std::vector<std::string>& args, int images) {
    const Setup& s = setup();
    const std::vector<std::string> baseline = {(bench::benchBinDir() / "empty_qt_window").string(),
                                               "--report-memory"};
    std::vector<std::string> program = {s.probe};
    program.insert(program.end(), args.begin(), args.end());
    Memory base;
    Memory run;
    for (auto _ : state) {
        base = measure(baseline, s.dir.path() / "home-baseline");
        run = measure(program, s.dir.path() / "home");
        if (base.peakMiB < 0 || run.peakMiB < 0) {
            state.SkipWithError("a probe did not report");
            return;
        }
    }
    state.counters["peak_MiB"] = run.peakMiB;
    state.counters["held_MiB"] = run.heldMiB;
    state.counters["baseline_peak_MiB"] = base.peakMiB;
    state.counters["baseline_held_MiB"] = base.heldMiB;
    state.counters["image_MiB"] = kImageMiB;
    state.counters["x_held"] = run.heldMiB / (base.heldMiB + kImageMiB);
    if (images == 1)
        state.counters["x_peak"] = run.peakMiB / (base.peakMiB + kImageMiB);
    else
        state.counters["x_peak_two_images"] = run.peakMiB / (base.peakMiB + 2 * kImageMiB);
}

void BM_NewDocument(benchmark::State& state) {
    compare(state, {}, 1);
}
BENCHMARK(BM_NewDocument)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FileOnCommandLine(benchmark::State& state) {
    compare(state, {setup().a}, 1);
}
BENCHMARK(BM_FileOnCommandLine)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FileOpenWithDocumentOpen(benchmark::State& state) {
    compare(state, {setup().a, "--open", setup().b}, 2);
}
BENCHMARK(BM_FileOpenWithDocumentOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
