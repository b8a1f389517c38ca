// Preparing a call for playback, each step beside a plain copy of the same bytes in the same run:
//  - unpacking 1 MiB of voice bytes into the 8 MiB "temp.bin", beside `cp` of an 8 MiB file;
//  - writing a 10 MB "temp.wav" from "temp.dat", beside `cp` of the 10 MB "temp.dat".
// Page cache warm, no fsync (the work files are scratch files, never synced).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/voice_unpack.h"
#include "record/wav_file.h"
#include "support/bench_support.h"

namespace {

constexpr std::size_t kVoiceBytes = 1 << 20;
constexpr std::size_t kPcmBytes = 10'000'000;

struct Files {
    cw::bench::ScratchDir dir;
    std::string data = dir.file("Data.dat");
    std::string bin = dir.file("temp.bin");
    std::string pcm = dir.file("temp.dat");
    std::string wav = dir.file("temp.wav");
    std::string eightMiB = dir.file("eight.bin");
    std::string copy = dir.file("copy.bin");

    static void write(const std::string& path, std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, size, f) != size || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    Files() {
        write(data, kVoiceBytes);
        write(pcm, kPcmBytes);
        write(eightMiB, 8 * kVoiceBytes);
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_UnpackOneMiBOfVoice(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state)
        if (!cw::writeVoiceBits(f.data, 0, kVoiceBytes, f.bin))
            state.SkipWithError("unpack failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 8 * kVoiceBytes));
}
BENCHMARK(BM_UnpackOneMiBOfVoice)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CpEightMiB(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state)
        if (!cw::bench::runQuiet({"cp", f.eightMiB, f.copy})) state.SkipWithError("cp failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 8 * kVoiceBytes));
}
BENCHMARK(BM_CpEightMiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WriteTenMBWav(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        std::uint32_t t = 0;
        if (!cw::writeWavFile(f.pcm, f.wav, t) || t != kPcmBytes) state.SkipWithError("wav failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPcmBytes));
}
BENCHMARK(BM_WriteTenMBWav)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CpTenMB(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state)
        if (!cw::bench::runQuiet({"cp", f.pcm, f.copy})) state.SkipWithError("cp failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPcmBytes));
}
BENCHMARK(BM_CpTenMB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
