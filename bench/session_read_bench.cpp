// Whole configuration reads through the read/write session.
//
// PtyRead20000: the simulated radio on a pseudo-terminal, answering at the pace of a
// 921,600-baud line, read through the real serial code with 20,000 local contacts. Reports
// the wall time against the time the bytes take on the line (both directions, 10 bits a
// byte) and the CPU the program spends (the simulated radio's thread left out). The argument
// is the radio's answer delay in microseconds: 1,000 as the shipped scenarios (and the
// scenario default) have it, beside 0, a radio that answers the moment a frame is complete.
//
// InProcess500000: 500,000 local contacts through the in-process simulated radio in virtual
// time. Reports the peak memory the session adds above the document (and the radio), which
// should stay within one staging image.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "image/config_image.h"
#include "link/rw_session.h"
#include "platform/serial_port.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "support/rw_session_harness.h"

namespace {

using namespace cw;
using Clock = std::chrono::steady_clock;

// Counts the bytes that cross the line each way, and the time the program itself takes
// between the end of one answer and its next frame (its own share of the turnarounds).
class CountingLink final : public ByteLink {
  public:
    explicit CountingLink(std::unique_ptr<ByteLink> inner) : inner_(std::move(inner)) {}
    bool open() override { return inner_->open(); }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        const auto now = std::chrono::steady_clock::now();
        if (lastRead_)
            turnaroundUs +=
                std::chrono::duration_cast<std::chrono::microseconds>(now - *lastRead_).count();
        lastRead_.reset();
        const std::size_t k = inner_->write(d, n, t);
        out += k;
        return k;
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
        const std::size_t k = inner_->read(b, n, t);
        in += k;
        lastRead_ = std::chrono::steady_clock::now();
        return k;
    }
    void purge() override { inner_->purge(); }
    void setLines(bool dtr, bool rts) override { inner_->setLines(dtr, rts); }

    static inline std::atomic<std::uint64_t> in{0}, out{0}, turnaroundUs{0};

  private:
    std::unique_ptr<ByteLink> inner_;
    std::optional<std::chrono::steady_clock::time_point> lastRead_;
};

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs a session to its end, polling like the dialog (every 20 ms).
int runToEnd(RWSession& session) {
    session.start();
    while (session.running()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    session.join();
    return session.param().nStatus.load();
}

void PtyRead20000(benchmark::State& state) {
    constexpr int kBaud = 921600;
    constexpr std::uint32_t kContacts = 20000;
    const std::int64_t answerDelayUs = state.range(0);
    radiosim::Scenario scenario;
    scenario.layout(radiosim::SectorLayout::Shuffled, 5)
        .localContacts(0x00800000, 50000, kContacts)
        .responseDelayUs(answerDelayUs);
    radiosim::Engine engine = scenario.makeEngine();
    engine.setKeepRaw(false);
    radiosim::PtyServer server(std::move(engine), radiosim::PtyOptions{"", kBaud, ""});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::atomic<double> serverCpu{0};
    std::thread serverThread([&] {
        server.run(stop);
        serverCpu = threadCpuSeconds();
    });

    ConfigImage document;
    double wall = 0, wire = 0, cpu = 0;
    int status = -1;
    for (auto _ : state) {
        RWSessionSetup setup;
        setup.includeLocalContacts = true;
        setup.link.CommType = 0;
        setup.link.btl = 6;
        setup.link.comdevice = server.devicePath();
        setup.linkFactory = [](const LinkRequest& r) {
            return std::make_unique<CountingLink>(std::make_unique<SerialPort>(r.device, r.baud));
        };
        auto param = MakeSessionParam(document, std::move(setup));
        std::atomic<int> capacity{0};
        param->capacityOut = &capacity;
        RWSession session(std::move(param));
        CountingLink::in = 0;
        CountingLink::out = 0;
        CountingLink::turnaroundUs = 0;
        const double cpu0 = processCpuSeconds();
        const auto t0 = Clock::now();
        status = runToEnd(session);
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu = processCpuSeconds() - cpu0;
        wire = static_cast<double>(CountingLink::in + CountingLink::out) * 10.0 / kBaud;
        state.SetIterationTime(wall);
        if (status == kRWReadDone) session.applyTo(document);
    }
    stop = true;
    serverThread.join();
    cpu -= serverCpu.load();  // the radio's own thread ran for the whole benchmark only
    if (status != kRWReadDone) {
        state.SkipWithError("the read did not complete");
        return;
    }
    if (u32le(document.at(kLocalContactCountAt)) != kContacts) {
        state.SkipWithError("local contact count not read");
        return;
    }
    state.counters["wall_s"] = wall;
    state.counters["wire_s"] = wire;
    state.counters["wall_over_wire"] = wall / wire;
    state.counters["cpu_pct_of_wall"] = 100.0 * cpu / wall;
    state.counters["bytes"] = static_cast<double>(CountingLink::in + CountingLink::out);
    state.counters["program_turnaround_s"] = static_cast<double>(CountingLink::turnaroundUs) / 1e6;
    state.counters["answer_delay_ms"] = static_cast<double>(answerDelayUs) / 1000.0;
}
BENCHMARK(PtyRead20000)
    ->ArgName("answer_delay_us")
    ->Arg(radiosim::Scenario().responseDelay())  // the shipped scenarios' delay
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Resident memory now and at its peak, in bytes (Linux /proc).
std::pair<double, double> residentNowAndPeak() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double now = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) * 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) * 1024;
    }
    return {now, peak};
}

// Restarts the peak count at the current resident size.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void InProcess500000(benchmark::State& state) {
    constexpr std::uint32_t kContacts = 500000;
    radiosim::Scenario scenario;
    scenario.localContacts(0x01000000, kContacts, kContacts);
    cw::test::SimRadio radio(scenario);
    radio.keepRaw(false);
    ConfigImage document;
    // The document as a real one would be: every page of it present.
    std::memset(document.data(), 0x5A, ConfigImage::size());
    cw::test::putLocalContacts(document, 1000, 3);

    double above = 0, kept = 0;
    int status = -1;
    for (auto _ : state) {
        RWSessionSetup setup = radio.setup(false);
        setup.includeLocalContacts = true;
        const auto [before, unused] = residentNowAndPeak();
        (void)unused;
        if (!resetPeak()) state.SkipWithError("cannot reset the peak resident size");
        const auto t0 = Clock::now();
        {
            auto param = MakeSessionParam(document, std::move(setup));
            std::atomic<int> capacity{0};
            param->capacityOut = &capacity;
            RWSession session(std::move(param));
            status = runToEnd(session);
            session.applyTo(document);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        const auto [after, peak] = residentNowAndPeak();
        above = peak - before;
        // What stays after the staging image is gone is the simulated radio's record of the
        // frames (its transcript), not the session's.
        kept = after - before;
    }
    if (status != kRWReadDone || u32le(document.at(kLocalContactCountAt)) != kContacts) {
        state.SkipWithError("the read did not complete");
        return;
    }
    state.counters["peak_above_document_MB"] = above / 1e6;
    state.counters["radio_transcript_MB"] = kept / 1e6;
    state.counters["session_peak_MB"] = (above - kept) / 1e6;
    state.counters["image_MB"] = ConfigImage::size() / 1e6;
    state.counters["session_peak_over_image"] = (above - kept) / ConfigImage::size();
}
BENCHMARK(InProcess500000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
