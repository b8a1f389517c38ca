// Cost of the document's image, each beside a plain baseline of the same memory work in the
// same run:
//   BM_NewDocument          File New: the document made and the defaults written into it
//   BM_NewImageWritten      a new image whose every page is then written, as an open or a full
//                           read fills it
//   BM_MallocMemset         baseline: malloc, memset and free of the image's 46,780,416 bytes
//   BM_SessionStaging       the staging copy a session starts from (MakeSessionParam) and its
//                           apply into the document at the end; argument: local contacts
//                           written (0: the 56 configuration blocks only; 500,000: the whole
//                           image)
//   BM_MemcpyStagingBaseline  baseline: the same bytes copied out into a vector and back
//   BM_ReadAllChannels      a pass over every channel's fields as a channel list reload does

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/dmr_doc.h"
#include "link/rw_session.h"
#include "settings/setting.h"

namespace {

class FixedDay final : public cw::Clock {
  public:
    std::int64_t nowMs() override { return 0; }
    void sleepMs(int) override {}
    std::time_t wallTime() override { return 1'700'000'000; }
};

void BM_NewDocument(benchmark::State& state) {
    cw::g_Setting.sSettingFile = "/nonexistent/setting.txt";  // the built-in band limits
    FixedDay day;
    for (auto _ : state) {
        auto doc = std::make_unique<cw::CDMRDoc>();
        doc->OnNewDocument(day);
        benchmark::DoNotOptimize(doc->at(0x3000));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NewDocument)->Unit(benchmark::kMillisecond);

void BM_NewImageWritten(benchmark::State& state) {
    for (auto _ : state) {
        cw::ConfigImage image;
        std::memset(image.data(), 0x5A, cw::ConfigImage::size());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cw::IMAGE_SIZE);
}
BENCHMARK(BM_NewImageWritten)->Unit(benchmark::kMillisecond);

void BM_MallocMemset(benchmark::State& state) {
    for (auto _ : state) {
        void* p = std::malloc(cw::IMAGE_SIZE);
        std::memset(p, 0x5A, cw::IMAGE_SIZE);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        std::free(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cw::IMAGE_SIZE);
}
BENCHMARK(BM_MallocMemset)->Unit(benchmark::kMillisecond);

// A document whose every page is present, holding `contacts` local contacts.
std::unique_ptr<cw::ConfigImage> documentWith(std::uint32_t contacts) {
    auto image = std::make_unique<cw::ConfigImage>();
    std::memset(image->data(), 0x5A, cw::ConfigImage::size());
    cw::setU32le(image->at(cw::kLocalContactCountAt), contacts);
    return image;
}

// The bytes a write session stages for `contacts` local contacts.
std::size_t stagedBytes(std::uint32_t contacts) {
    return cw::StagingImage::kBlocksEnd +
           (contacts ? cw::LocalContactAreaSize(contacts, cw::kLocalContactMax) : 0);
}

void BM_SessionStaging(benchmark::State& state) {
    const auto contacts = static_cast<std::uint32_t>(state.range(0));
    auto document = documentWith(contacts);
    for (auto _ : state) {
        cw::RWSessionSetup setup;
        setup.write = true;
        setup.includeLocalContacts = contacts > 0;
        auto param = cw::MakeSessionParam(*document, std::move(setup));
        param->staging.applyTo(*document);
        benchmark::DoNotOptimize(param->staging.at(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                            static_cast<std::int64_t>(stagedBytes(contacts)));
}
BENCHMARK(BM_SessionStaging)
    ->ArgName("contacts")
    ->Arg(0)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

void BM_MemcpyStagingBaseline(benchmark::State& state) {
    const auto contacts = static_cast<std::uint32_t>(state.range(0));
    auto document = documentWith(contacts);
    const std::size_t n = stagedBytes(contacts);
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(document->data(), document->data() + n);
        std::memcpy(document->data(), copy.data(), n);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                            static_cast<std::int64_t>(n));
}
BENCHMARK(BM_MemcpyStagingBaseline)
    ->ArgName("contacts")
    ->Arg(0)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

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
