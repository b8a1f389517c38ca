// Call-record downloads.
//
// InProcess1000Calls: 1,000 calls of 4 voice blocks each (1,000 header frames and 4,000 voice
// frames of 4,096 bytes, about 20 MB) through the in-process simulated radio in virtual time,
// so no wait counts; into a real call store and data file in a temporary folder. Reports the
// wall time of the whole download and the part the store takes (its one transaction: the
// rows and the commit).
//
// Pty10Calls: 10 calls of 4 voice blocks through the real serial code, the simulated radio on
// a pseudo-terminal answering at the pace of a 115,200-baud line. Reports the wall time against
// the time the bytes take on the line (both directions, 10 bits a byte).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial_port.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "record/record_download.h"
#include "record/record_store_rows.h"
#include "record/unit_db.h"
#include "support/rw_session_harness.h"

namespace {

using namespace cw;
using Clock = std::chrono::steady_clock;

// Times every call into the store.
class TimedRows final : public RecordRowWriter {
  public:
    // Wraps a row writer and adds the wall time of Begin, Insert, ReplaceAndCommit and
    // ForgetPrevious to the caller's double. The referenced double must outlive this wrapper.
    TimedRows(std::unique_ptr<RecordRowWriter> inner, double& seconds)
        : inner_(std::move(inner)), seconds_(seconds) {}
    bool Begin() override {
        return timed([&] { return inner_->Begin(); });
    }
    bool Insert(const CallRecord& c) override {
        return timed([&] { return inner_->Insert(c); });
    }
    bool ReplaceAndCommit(const std::string& pendingName) override {
        return timed([&] { return inner_->ReplaceAndCommit(pendingName); });
    }
    bool ForgetPrevious() override {
        return timed([&] { return inner_->ForgetPrevious(); });
    }
    // RestorePrevious, Rollback and the error queries pass straight through and are not timed.
    bool RestorePrevious() override { return inner_->RestorePrevious(); }
    void Rollback() override { inner_->Rollback(); }
    std::string LastError() const override { return inner_->LastError(); }
    bool LastErrorBusy() const override { return inner_->LastErrorBusy(); }

  private:
    // The time is added whether f succeeds or fails, so a failed store call still counts toward
    // store_s.
    template <class F>
    bool timed(F f) {
        const auto t0 = Clock::now();
        const bool ok = f();
        seconds_ += std::chrono::duration<double>(Clock::now() - t0).count();
        return ok;
    }
    std::unique_ptr<RecordRowWriter> inner_;
    double& seconds_;
};

// Counts the bytes that cross the line each way.
class CountingLink final : public ByteLink {
  public:
    // Counts the bytes the inner link actually moved (its return value), not the n that was asked
    // for.
    explicit CountingLink(std::unique_ptr<ByteLink> inner) : inner_(std::move(inner)) {}
    bool open() override { return inner_->open(); }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        const std::size_t k = inner_->write(d, n, t);
        out += k;
        return k;
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
        const std::size_t k = inner_->read(b, n, t);
        in += k;
        return k;
    }
    void purge() override { inner_->purge(); }
    void setLines(bool dtr, bool rts) override { inner_->setLines(dtr, rts); }

    // Static, so every CountingLink in the process adds into the same two counters. Pty10Calls
    // zeroes them before each download.
    static inline std::atomic<std::uint64_t> in{0}, out{0};

  private:
    std::unique_ptr<ByteLink> inner_;
};

// A record area of `calls` calls with `blocks` voice blocks each. The 24-bit frames reach
// 4,096 blocks, fewer than 1,000 calls of 4 blocks take, so the calls share a pool of voice
// blocks (each call's blocks differ); the radio answers every frame in full either way.
void writeRecordArea(radiosim::Flash& flash, std::uint32_t base, int calls, int blocks) {
    // With base 0, headers start at block 9. For 1,000 calls the headers fill blocks 9 to 1,008,
    // voice starts at 1,009, and the pool is 4,096 − 1,009 = 3,087 blocks. For 10 calls the pool
    // is 4,096 − 19 = 4,077 blocks.
    constexpr std::uint32_t kBlock = 4096;
    const std::uint32_t firstHeader = base / kBlock + 9;
    const std::uint32_t firstVoice = firstHeader + static_cast<std::uint32_t>(calls);
    const std::uint32_t pool = 0x1000 - firstVoice;
    radiosim::Bytes b(kBlock, 0xFF);
    // Every pool block gets its own pattern from v. Its last two bytes are then overwritten with
    // the little-endian value 4094.
    for (std::uint32_t v = 0; v < pool; ++v) {
        b = radiosim::voicePattern(kBlock, v);
        radiosim::putLe(&b[4094], 4094, 2);
        flash.write(std::uint64_t{firstVoice + v} * kBlock, b);
    }
    radiosim::Bytes dir(kBlock, 0xFF);
    // Each header is 0xFF-filled with its first 32 bytes zeroed. It carries fixed fields plus a
    // per-call value 2000 + i, and the last time byte cycles through i % 60.
    for (int i = 0; i < calls; ++i) {
        radiosim::Bytes h(kBlock, 0xFF);
        std::fill(h.begin(), h.begin() + 32, 0);
        h[0] = 0x10;
        h[1] = 0x10;
        radiosim::putLe(&h[2], 1000, 3);
        radiosim::putLe(&h[5], static_cast<std::uint32_t>(2000 + i), 3);
        const std::uint8_t time[] = {24, 20, 5, 7, 9, 30, static_cast<std::uint8_t>(i % 60)};
        std::copy(std::begin(time), std::end(time), h.begin() + 11);
        radiosim::putLe(&h[18], 50, 2);
        // The block numbers start at byte 32, two bytes each. The modulo applies before firstVoice
        // is added. Call 999, block 3 gives 3,999 % 3,087 = 912, so block 1,921. Call 771, block 3
        // gives 3,087 % 3,087 = 0, which wraps back to firstVoice.
        for (int j = 0; j < blocks; ++j)
            radiosim::putLe(&h[32 + 2 * j],
                            firstVoice + static_cast<std::uint32_t>(i * blocks + j) % pool, 2);
        flash.write(std::uint64_t{firstHeader + static_cast<std::uint32_t>(i)} * kBlock, h);
        // The directory holds a 2-byte header block number per call, so 1,000 calls use 2,000 of
        // its 4,096 bytes.
        radiosim::putLe(&dir[2 * static_cast<std::size_t>(i)],
                        firstHeader + static_cast<std::uint32_t>(i), 2);
    }
    dir[kBlock - 1] = 0xA5;
    // The directory is written three blocks past base.
    flash.write(std::uint64_t{base} + 3 * kBlock, dir);
}

radiosim::Engine recordEngine(int calls, int blocks) {
    radiosim::Scenario scenario;
    // The scenario's record area is empty with a zero delay. The real contents are written
    // straight into flash afterwards.
    scenario.recordArea(0x000000, {}, radiosim::RecordAreaLayout{0, 0, 0, 0}).responseDelayUs(0);
    radiosim::Engine engine = scenario.makeEngine();
    writeRecordArea(engine.radio().flash, 0x000000, calls, blocks);
    engine.setKeepRaw(false);
    return engine;
}

// The store and data file of a temporary record folder.
struct RecordFolder {
    // The folder name carries the process ID, so concurrent runs get separate folders. dir is
    // declared first because database and dataFile are built from it.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("record-download-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    std::string database = (dir / "data.db").string();
    std::string dataFile = (dir / "Data.dat").string();
    CUnitDB db;

    // The database is closed before the folder is removed. The error_code overload keeps
    // remove_all from throwing in the destructor.
    ~RecordFolder() {
        db.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    bool open() {
        db.SetDatabaseFile(database);
        // Only a return value of 1 counts as opened.
        return db.OpenDatabase() == 1;
    }
    int rows() {
        RecordTable table;
        return db.QueryRecords(allRecords(), table);
    }
};

// Polls every 50 ms, so the measured wall time can run up to 50 ms past the download's real end.
int runToEnd(RecordDownload& d, RecordStatus& status) {
    d.start();
    while (d.running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    d.join();
    return status.state.load();
}

void InProcess1000Calls(benchmark::State& state) {
    constexpr int kCalls = 1000, kBlocks = 4;
    // The folder is opened once, outside the loop. With Iterations(1) the loop runs one download.
    RecordFolder folder;
    if (!folder.open()) {
        state.SkipWithError(folder.db.LastError().c_str());
        return;
    }
    double wall = 0, store = 0;
    int result = -1;
    for (auto _ : state) {
        // A new engine and link per iteration. The factory ignores the request and hooks every
        // link it makes to this one in-process link.
        radiosim::SimLink link(recordEngine(kCalls, kBlocks), 0);
        RecordStatus status;
        RecordDownloadSetup setup;
        setup.link.comdevice = "/dev/simulated-radio";
        setup.linkFactory = [&link](const LinkRequest&) {
            return std::make_unique<test::HookedLink>(link);
        };
        // The link's clock makes the download's waits pass in virtual time.
        setup.clock = &link.clock();
        setup.dataFile = folder.dataFile;
        // store is reset so it holds only this download's store time.
        store = 0;
        setup.openRows = [&](std::string& error) -> std::unique_ptr<RecordRowWriter> {
            auto rows = OpenStoreRows(folder.database, folder.dataFile, error);
            // If the store cannot be opened, error is already filled and the download gets no
            // writer.
            if (!rows) return nullptr;
            return std::make_unique<TimedRows>(std::move(rows), store);
        };
        RecordDownload d(std::move(setup), status);
        const auto t0 = Clock::now();
        result = runToEnd(d, status);
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
    }
    // Both the final state and the 1,000 stored rows must hold before any counter is reported.
    if (result != kRecordDone || folder.rows() != kCalls) {
        state.SkipWithError("the download did not complete");
        return;
    }
    state.counters["wall_s"] = wall;
    state.counters["store_s"] = store;
    state.counters["data_MB"] =
        static_cast<double>(std::filesystem::file_size(folder.dataFile)) / 1e6;
}
BENCHMARK(InProcess1000Calls)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The server runs on its own thread until stop is set.
void Pty10Calls(benchmark::State& state) {
    constexpr int kBaud = 115200;
    radiosim::PtyServer server(recordEngine(10, 4), radiosim::PtyOptions{"", kBaud, ""});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::thread serverThread([&] { server.run(stop); });

    RecordFolder folder;
    if (!folder.open()) state.SkipWithError(folder.db.LastError().c_str());
    double wall = 0, wire = 0;
    int result = -1;
    for (auto _ : state) {
        RecordStatus status;
        RecordDownloadSetup setup;
        setup.link.comdevice = server.devicePath();
        // The factory takes the device and baud from the request. No clock is set here, unlike the
        // in-process run, so this download waits in real time.
        setup.linkFactory = [](const LinkRequest& r) {
            return std::make_unique<CountingLink>(std::make_unique<SerialPort>(r.device, r.baud));
        };
        setup.dataFile = folder.dataFile;
        setup.openRows = [&](std::string& error) {
            return OpenStoreRows(folder.database, folder.dataFile, error);
        };
        RecordDownload d(std::move(setup), status);
        CountingLink::in = 0;
        CountingLink::out = 0;
        const auto t0 = Clock::now();
        result = runToEnd(d, status);
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        // 10 bits a byte over both directions. For example, 115,200 bytes in all gives 10 s.
        wire = static_cast<double>(CountingLink::in + CountingLink::out) * 10.0 / kBaud;
        state.SetIterationTime(wall);
    }
    // The server thread is stopped and joined before the checks, so it ends on both the failing
    // and the passing path.
    stop = true;
    serverThread.join();
    if (result != kRecordDone || folder.rows() != 10) {
        state.SkipWithError("the download did not complete");
        return;
    }
    state.counters["wall_s"] = wall;
    state.counters["wire_s"] = wire;
    // 1.0 would mean the download took exactly as long as its bytes need on the line.
    state.counters["wall_over_wire"] = wall / wire;
    state.counters["bytes"] = static_cast<double>(CountingLink::in + CountingLink::out);
}
BENCHMARK(Pty10Calls)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
