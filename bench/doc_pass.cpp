// The document's passes over a full image (every list at its capacity and 500,000 local
// contacts), each beside a plain baseline of the same amount of memory work in the same
// iteration (x_baseline is the ratio):
//   BM_FileNewOnFullDocument   the document's part of File > New when the document stays:
//                              CDMRDoc::OnNewDocument (the defaults written over the full
//                              image) and CDMRDoc::ValidateImage (the consistency pass). The
//                              rest of CDMRApp::OnFileNew is not timed: the open pages' updates
//                              and the checksums before and after (is the document changed,
//                              then the new document's clean mark). Baseline: a memset of the
//                              image's 46,780,416 bytes.
//   BM_ValidateImageOnFullImage  the consistency pass that follows every open and read.
//                              Baseline: one plain scan of the configuration part of the image
//                              (every byte before the local contacts, where every list it
//                              checks lies).
//   BM_ChannelDelete           Delete of channel 11 in the channel list (the rules the page
//                              calls): 1,013 channels move up one place and every reference is
//                              renumbered. Baseline: a memmove of the same channel bytes by one
//                              place and one plain scan of the configuration part.
// Each iteration starts from the full image again, untimed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "rules/channels/channel_list_rules.h"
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

// A plain scan: every 8-byte word of the configuration part summed.
std::uint64_t scanConfiguration(const std::uint8_t* bytes) {
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at < kLocalContactAreaAt; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        sum += word;
    }
    return sum;
}

void BM_FileNewOnFullDocument(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    std::vector<std::uint8_t> plain(IMAGE_SIZE, 0x5A);
    bench::timeBesideBaseline(
        state,
        [&] {
            doc.OnNewDocument();
            doc.ValidateImage();
        },
        [&] {
            std::memset(plain.data(), 0, plain.size());
            benchmark::DoNotOptimize(plain.data());
            benchmark::ClobberMemory();
        },
        [&] { std::memcpy(doc.image().data(), full().image.data(), IMAGE_SIZE); });
    if (doc.GetLocalContactCount() != 0 || doc.channelCount() != 1)
        state.SkipWithError("not a new document");
}
BENCHMARK(BM_FileNewOnFullDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ValidateImageOnFullImage(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    std::memcpy(doc.image().data(), full().image.data(), IMAGE_SIZE);
    bench::timeBesideBaseline(
        state, [&] { doc.ValidateImage(); },
        [&] { benchmark::DoNotOptimize(scanConfiguration(doc.image().data())); }, {},
        bench::BaselineUnit::Microseconds);
}
BENCHMARK(BM_ValidateImageOnFullImage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChannelDelete(benchmark::State& state) {
    CDMRDoc& doc = *full().doc;
    constexpr int kDeleted = 10;
    const std::size_t moved =
        static_cast<std::size_t>(CHANNEL_CAPACITY - kDeleted - 1) * kChannelRecordSize;
    std::vector<std::uint8_t> channels(moved + kChannelRecordSize, 0x5A);
    bench::timeBesideBaseline(
        state,
        [&] {
            if (deleteChannel(doc, kDeleted) != kDeleted) state.SkipWithError("delete refused");
        },
        [&] {
            std::memmove(channels.data(), channels.data() + kChannelRecordSize, moved);
            benchmark::DoNotOptimize(channels.data());
            benchmark::DoNotOptimize(scanConfiguration(doc.image().data()));
        },
        [&] { std::memcpy(doc.image().data(), full().image.data(), kLocalContactAreaAt); },
        bench::BaselineUnit::Microseconds);
    if (doc.channelCount() != CHANNEL_CAPACITY - 1) state.SkipWithError("no channel deleted");
}
BENCHMARK(BM_ChannelDelete)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runBenchmarks(argc, argv);
}
