// The defaults and the consistency pass on a full image (every list at its capacity and
// 500,000 local contacts). Each InitDefaults starts from the full image again.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/list_edit.h"
#include "support/bench_support.h"

namespace {

using namespace cw;

struct Full {
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
    ConfigImage image;
    Full() {
        bench::openBuiltLanguage();
        bench::fillFullImage(*doc);
        image = doc->image().clone();
    }
};

Full& full() {
    static Full f;
    return f;
}

void BM_InitDefaultsOnFullImage(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(doc.image().data(), full().image.data(), IMAGE_SIZE);
        state.ResumeTiming();
        doc.InitDefaults();
    }
}
BENCHMARK(BM_InitDefaultsOnFullImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ValidateImageOnFullImage(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    std::memcpy(doc.image().data(), full().image.data(), IMAGE_SIZE);
    for (auto _ : state) doc.ValidateImage();
}
BENCHMARK(BM_ValidateImageOnFullImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pass while a delete runs: every fix-up renumbers.
void BM_ChannelDeleteFixUps(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(doc.image().data(), full().image.data(), kLocalContactAreaAt);
        state.ResumeTiming();
        runDeleteProtocol(doc, MarkedList::Channels, 10, [&] {
            for (int i = 10; i < CHANNEL_CAPACITY - 1; ++i) doc.CopyNextChannel(i);
            doc.setChannelCount(CHANNEL_CAPACITY - 1);
        });
    }
}
BENCHMARK(BM_ChannelDeleteFixUps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
