// Play of a 1 MiB call, from the click on Play to the player's start, with the stand-in
// decoder in its normal mode (8 MiB of "temp.bin" in, 16 MiB of PCM out, a 16 MiB
// "temp.wav"). The figure is that time minus the decoder's own run time (the same decoder
// run directly on the same input with a blocking wait, right after each Play), beside `cp` of
// a 16 MiB file in the same run. Offscreen; the player is a stand-in that notes when it is
// told to play (no sound device here).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_playback.h"
#include "record/gui/record_player.h"
#include "support/bench_support.h"
#include "widgets/message_box.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kVoiceBytes = 1 << 20;

void writeBytes(const fs::path& p, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

class TimedPlayer final : public cw::RecordPlayer {
  public:
    explicit TimedPlayer(Clock::time_point& started) : started_(started) {}
    bool open(const std::string&) override { return true; }
    void play() override { started_ = Clock::now(); }
    void close() override {}
    std::string errorText() const override { return {}; }

  private:
    Clock::time_point& started_;
};

// The decoder alone: started directly in `dir`, waited for with a blocking waitpid.
double decoderAloneSeconds(const std::string& decoder, const std::string& dir) {
    std::vector<std::string> args = {decoder, "-dec", "temp.bin", "temp.dat"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, decoder.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Program {
    cw::bench::ScratchDir dir;
    fs::path folder = dir.file("Record");
    fs::path alone = dir.file("alone");
    std::unique_ptr<cw::CRecordApp> app;
    cw::MessageBoxRecorder boxes;
    Clock::time_point playStarted;

    Program() {
        cw::bench::copyBuiltRecordData(folder);
        fs::create_directories(alone);
        fs::copy_file(cw::bench::builtBinDir() / "fake-decoder", folder / "ambep2");
        cw::RecordAppOptions options;
        options.setup.programDir = folder.string();
        options.setup.locale = "en_US.UTF-8";
        app = std::make_unique<cw::CRecordApp>(options);
        if (!app->InitInstance()) std::abort();
        writeBytes(app->m_Setting.sDataFile, kVoiceBytes);
        cw::CallRecord r;
        r.sTime = "2026-12-01 10:00:00";
        r.lDataLength = kVoiceBytes;
        r.nRecordType = 1;
        app->m_DB.SaveRecord(r);
        app->dialog()->OnQueryAll();
        app->dialog()->list()->selectRow(0);
        app->dialog()->playback().setPlayer(std::make_unique<TimedPlayer>(playStarted));
    }
};

void BM_PlayOneMiBCallMinusDecoder(benchmark::State& state) {
    Program p;
    auto* play = p.app->dialog()->form().item<QPushButton>(cw::CRecordDlg::kPlay);
    const std::string work = p.app->dialog()->playback().workFolder();
    const std::string decoder = (p.folder / "ambep2").string();
    double totalPlay = 0, totalDecoder = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        play->click();
        const double playSeconds = std::chrono::duration<double>(p.playStarted - t0).count();
        if (!p.boxes.shown().empty() || playSeconds <= 0) {
            state.SkipWithError("play failed");
            break;
        }
        fs::copy_file(work + "/temp.bin", p.alone / "temp.bin",
                      fs::copy_options::overwrite_existing);
        const double decoderSeconds = decoderAloneSeconds(decoder, p.alone.string());
        totalPlay += playSeconds;
        totalDecoder += decoderSeconds;
        state.SetIterationTime(playSeconds - decoderSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["play_ms"] = 1000 * totalPlay / n;
    state.counters["decoder_ms"] = 1000 * totalDecoder / n;
}
BENCHMARK(BM_PlayOneMiBCallMinusDecoder)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

void BM_Cp16MiB(benchmark::State& state) {
    cw::bench::ScratchDir dir;
    const std::string from = dir.file("a.bin");
    writeBytes(from, 16 * kVoiceBytes);
    for (auto _ : state)
        if (!cw::bench::runQuiet({"cp", from, dir.file("b.bin")})) state.SkipWithError("cp failed");
}
BENCHMARK(BM_Cp16MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
