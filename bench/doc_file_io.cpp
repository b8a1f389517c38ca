// Opening and saving a full ".dat" file, each beside the plain system tool doing the same
// amount of file work in the same run: `cat FILE > /dev/null` for an open (warm cache), and
// `dd if=FILE of=COPY bs=4M conv=fsync` for a save that reaches the disk.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

// Members are initialised in declaration order, so `dir` must stay first: each path asks it for a
// file name. The constructor writes one full image to `dat` and ends the process if the save
// fails.
struct Files {
    bench::ScratchDir dir;
    std::string dat = dir.file("full.dat");
    std::string saved = dir.file("saved.dat");
    std::string copy = dir.file("copy.dat");

    Files() {
        bench::openBuiltLanguage();
        auto doc = std::make_unique<CDMRDoc>();
        bench::fillFullImage(*doc);
        if (!doc->OnSaveDocument(dat)) {
            std::fprintf(stderr, "cannot write %s\n", dat.c_str());
            std::exit(1);
        }
    }
};

// Built once on first call and shared by all four benchmarks; each calls it before its timed loop,
// so writing the file is never timed.
Files& files() {
    static Files f;
    return f;
}

void BM_OpenDocument(benchmark::State& state) {
    const std::string& path = files().dat;
    for (auto _ : state) {
        // A new document every iteration, so each open starts from an empty one.
        CDMRDoc doc;
        if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.image().data());
    }
    // Throughput counts IMAGE_SIZE bytes per iteration, the same figure the tool benchmarks
    // report.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * IMAGE_SIZE);
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CatToDevNull(benchmark::State& state) {
    const std::string& path = files().dat;
    for (auto _ : state)
        if (!bench::runQuiet({"cat", path})) state.SkipWithError("cat failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * IMAGE_SIZE);
}
// Wall-clock time on every benchmark, so the work done in the `cat` and `dd` child processes is
// counted on the same clock as the document's own calls.
BENCHMARK(BM_CatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SaveDocument(benchmark::State& state) {
    auto doc = std::make_unique<CDMRDoc>();
    // Opened once, untimed; every iteration saves the same image over `saved`.
    if (!doc->OnOpenDocument(files().dat)) state.SkipWithError("open failed");
    for (auto _ : state)
        if (!doc->OnSaveDocument(files().saved)) state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * IMAGE_SIZE);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DdWithFsync(benchmark::State& state) {
    // `conv=fsync` makes dd flush the copy to disk before it exits, to match a save; `status=none`
    // drops its transfer report.
    const std::vector<std::string> dd = {"dd",    "if=" + files().dat, "of=" + files().copy,
                                         "bs=4M", "conv=fsync",        "status=none"};
    for (auto _ : state)
        if (!bench::runQuiet(dd)) state.SkipWithError("dd failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * IMAGE_SIZE);
}
BENCHMARK(BM_DdWithFsync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
