// Peak memory of a program that loads, validates and saves one document: the 46,780,416-byte
// image and what it needs beyond it. The full ".dat" file is made by a child process first,
// so building it does not count.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

// A field of /proc/self/status in kilobytes ("VmHWM", "VmRSS").
long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

const bench::ScratchDir& dir() {
    static bench::ScratchDir d;
    return d;
}

std::string makeFullFile() {
    const std::string path = dir().file("full.dat");
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto doc = std::make_unique<CDMRDoc>();
        bench::fillFullImage(*doc);
        ::_exit(doc->OnSaveDocument(path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

void BM_PeakMemoryLoadValidateSave(benchmark::State& state) {
    static const std::string path = makeFullFile();
    const std::string out = dir().file("saved.dat");
    long baselineKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from here
        baselineKb = statusKb("VmRSS");
        state.ResumeTiming();
        {
            CDMRDoc doc;
            if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
            doc.ValidateImage();
            if (!doc.OnSaveDocument(out)) state.SkipWithError("save failed");
        }
    }
    const double peakMb = static_cast<double>(statusKb("VmHWM")) / 1024.0;
    const double imageMb = static_cast<double>(IMAGE_SIZE) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peakMb;
    state.counters["before_MiB"] = static_cast<double>(baselineKb) / 1024.0;
    state.counters["image_MiB"] = imageMb;
    state.counters["beyond_image_MiB"] = peakMb - imageMb;
}
BENCHMARK(BM_PeakMemoryLoadValidateSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
