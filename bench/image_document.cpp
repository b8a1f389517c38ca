// Cost of the document's image: a new zero image, the staging copy a radio read starts from,
// and a pass over every channel's fields as a channel list reload does.

#include <benchmark/benchmark.h>

#include "image/config_image.h"
#include "image/dmr_doc.h"

namespace {

void BM_NewImage(benchmark::State& state) {
    for (auto _ : state) {
        cw::ConfigImage image;
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_NewImage)->Unit(benchmark::kMicrosecond);

void BM_CloneImage(benchmark::State& state) {
    cw::ConfigImage image;
    for (std::uint32_t b = 0; b < cw::kBlockCount; ++b) image.block(b)[0] = 1;  // touch pages
    for (auto _ : state) {
        cw::ConfigImage copy = image.clone();
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cw::IMAGE_SIZE);
}
BENCHMARK(BM_CloneImage)->Unit(benchmark::kMillisecond);

void BM_ReadAllChannels(benchmark::State& state) {
    cw::CDMRDoc doc;
    for (int i = 0; i < cw::CHANNEL_CAPACITY; ++i) {
        doc.SetChannelFreqText(i, true, "145.5");
        doc.SetChannelFreqText(i, false, "145.5");
        doc.storeChannelName(i, "Channel");
    }
    for (auto _ : state) {
        std::size_t n = 0;
        for (int i = 0; i < cw::CHANNEL_CAPACITY; ++i) {
            n += doc.GetChannelName(i).size() + doc.GetChannelFreqText(i, true).size() +
                 doc.GetChannelFreqText(i, false).size() + doc.FormatToneWord(i, true).size();
            n += static_cast<std::size_t>(doc.GetChannelType(i) + doc.GetChannelPowerLevel(i) +
                                          doc.GetChannelContact(i));
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadAllChannels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
