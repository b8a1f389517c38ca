// Cost of the simulated radio itself, so that session tests built on it stay quick: the frame
// parser on a stream of block writes, and whole configuration and local contact reads
// through the in-process link in virtual time.

#include <benchmark/benchmark.h>

#include "radiosim/lib/frame_parser.h"
#include "radiosim/lib/sim_link.h"
#include "radiosim/session_flows.h"

namespace {

using namespace cw::radiosim;

// Builds one stream of 64 frames, each a 6-byte head followed by 2,048 filler bytes of value i, so
// the stream is 64 × 2,054 = 131,456 bytes; the parse loop then cuts that same stream into pieces
// of range(0) bytes.
void BM_ParseBlockWrites(benchmark::State& state) {
    const auto piece = static_cast<std::size_t>(state.range(0));
    Bytes stream;
    for (int i = 0; i < 64; ++i) {
        Bytes f = {'W', 0, static_cast<std::uint8_t>(i * 8), 0x01, 0x00, 0x08};
        f.resize(6 + 2048, static_cast<std::uint8_t>(i));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    for (auto _ : state) {
        FrameParser p;
        std::size_t frames = 0;
        // The last piece is clipped by std::min. With 4,096 that gives 32 full pieces and one of
        // 384 bytes. After every append, all complete frames are drained, so a frame split across
        // pieces is counted once its last byte arrives.
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            p.append(stream.data() + at, std::min(piece, stream.size() - at));
            while (auto f = p.next(FrameParser::Mode::Command)) ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    // Each iteration counts the whole stream once, whatever the piece size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ParseBlockWrites)->Arg(1)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

// range(0) goes to ackDigit, and the layout is shuffled. A new SimLink per iteration means every
// read starts from a freshly opened link.
void BM_ConfigurationRead(benchmark::State& state) {
    Scenario sc;
    sc.ackDigit(static_cast<int>(state.range(0))).layout(SectorLayout::Shuffled, 3);
    for (auto _ : state) {
        SimLink link(sc);
        link.open();
        test::TinyClient c(link);
        auto r = test::configurationRead(c);
        // Skips the benchmark, naming the step in failedAt, rather than timing a read that did not
        // finish.
        if (!r.failedAt.empty()) state.SkipWithError(r.failedAt.c_str());
        benchmark::DoNotOptimize(r.blocks.size());
    }
    // Assumes 52 blocks of 4,096 bytes per read, 212,992 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 52 * 4096);
}
BENCHMARK(BM_ConfigurationRead)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// range(0) is the number of local contacts written into the scenario, starting at the given ID.
void BM_LocalContactRead(benchmark::State& state) {
    const auto count = static_cast<std::uint32_t>(state.range(0));
    Scenario sc;
    sc.localContacts(0x01000000, 500000, count);
    for (auto _ : state) {
        SimLink link(sc);
        link.engine().setKeepRaw(false);
        link.open();
        test::TinyClient c(link);
        auto r = test::configurationRead(c, true);
        if (!r.failedAt.empty()) state.SkipWithError(r.failedAt.c_str());
        benchmark::DoNotOptimize(r.localArea.size());
    }
    // The bytes per read come from localAreaSize for the same count, so the rate scales with the
    // contact count.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            test::localAreaSize(count));
}
BENCHMARK(BM_LocalContactRead)->Arg(10000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
