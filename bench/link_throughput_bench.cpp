// Throughput of the protocol and transport: a whole configuration image (46,780,416 bytes)
// moved by 2,048-byte block reads.
//   SimulatedRadio: the real path, through the serial code to the simulated radio on a
//     pseudo-terminal (its engine parses every frame and answers from its flash); arguments
//     AckMode and the radio's answer delay in microseconds (0, or the 1,000 the shipped
//     scenarios use).
//   InstantMemoryLink: baseline in the same run, the same reads from memory that answers at
//     once: what the protocol and transport cost on their own.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "link/radio_protocol.h"
#include "link/transport.h"
#include "platform/serial_port.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "support/scripted_link.h"

namespace {

constexpr std::size_t kImageSize = 46780416;
constexpr std::size_t kChunk = 2048;

// Holds the radio's memory; a read header queues its echo and the addressed bytes, an ACK
// queues an ACK. No allocation per exchange.
class MemoryRadioLink final : public cw::ByteLink {
  public:
    explicit MemoryRadioLink(const std::vector<std::uint8_t>& memory) : memory_(memory) {}

    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

    std::size_t write(const std::uint8_t* d, std::size_t n, int) override {
        if (n == 1 && d[0] == cw::kAck) {
            reply_[0] = cw::kAck;
            replyLen_ = 1;
            dataLen_ = 0;
        } else if (n >= 6 && (d[0] == 'R' || d[0] == 'L')) {
            const std::size_t hlen = d[0] == 'L' ? 7 : 6;
            std::uint32_t address = d[1] | (d[2] << 8) | (d[3] << 16);
            if (hlen == 7) address |= static_cast<std::uint32_t>(d[4]) << 24;
            std::memcpy(reply_, d, hlen);
            replyLen_ = hlen;
            data_ = memory_.data() + address;
            dataLen_ = static_cast<std::size_t>(d[hlen - 2] | (d[hlen - 1] << 8));
        }
        pos_ = 0;
        return n;
    }

    std::size_t read(std::uint8_t* buf, std::size_t n, int) override {
        std::size_t got = 0;
        while (got < n && pos_ < replyLen_ + dataLen_) {
            if (pos_ < replyLen_) {
                const std::size_t k = std::min(n - got, replyLen_ - pos_);
                std::memcpy(buf + got, reply_ + pos_, k);
                got += k;
                pos_ += k;
            } else {
                const std::size_t k = std::min(n - got, replyLen_ + dataLen_ - pos_);
                std::memcpy(buf + got, data_ + (pos_ - replyLen_), k);
                got += k;
                pos_ += k;
            }
        }
        return got;
    }

    void purge() override { pos_ = replyLen_ + dataLen_; }

  private:
    const std::vector<std::uint8_t>& memory_;
    bool open_ = false;
    std::uint8_t reply_[8] = {};
    std::size_t replyLen_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::size_t dataLen_ = 0;
    std::size_t pos_ = 0;
};

std::vector<std::uint8_t> radioMemoryPattern() {
    std::vector<std::uint8_t> memory(kImageSize);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
    return memory;
}

// Reads the whole image through `transport` once per iteration and checks it at the end.
void readWholeImage(benchmark::State& state, cw::Transport& transport, int ackMode,
                    const std::vector<std::uint8_t>& radioMemory) {
    std::vector<std::uint8_t> image(kImageSize);
    cw::RadioProtocol protocol(transport);
    if (transport.OpenPort() != 1) {
        state.SkipWithError("link did not open");
        return;
    }
    for (auto _ : state) {
        for (std::size_t at = 0; at < kImageSize; at += kChunk) {
            const auto type = at > 0xFFFFFF ? cw::MemoryFrameType::L : cw::MemoryFrameType::R;
            std::span<std::uint8_t> out(image.data() + at, kChunk);
            if (protocol.ReadMemory(static_cast<std::uint32_t>(at), ackMode, type, out) != 1) {
                state.SkipWithError("block read failed");
                return;
            }
        }
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    transport.ClosePort();
    if (image != radioMemory) state.SkipWithError("image differs from the radio's memory");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kImageSize));
}

void SimulatedRadio(benchmark::State& state) {
    const int ackMode = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> radioMemory = radioMemoryPattern();
    cw::radiosim::Scenario scenario;
    scenario.ackDigit(ackMode).responseDelayUs(state.range(1)).poke(0, radioMemory);
    cw::radiosim::Engine engine = scenario.makeEngine();
    engine.setKeepRaw(false);
    cw::radiosim::PtyServer server(std::move(engine), cw::radiosim::PtyOptions{});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::thread serverThread([&] { server.run(stop); });

    cw::LinkSettings settings;
    settings.CommType = 0;
    settings.btl = 6;
    settings.comdevice = server.devicePath();
    cw::Transport transport(settings, cw::TransportOptions::mainProgram(), cw::systemClock());
    transport.setLinkFactory([](const cw::LinkRequest& r) {
        return std::make_unique<cw::SerialPort>(r.device, r.baud);
    });
    readWholeImage(state, transport, ackMode, radioMemory);
    stop = true;
    serverThread.join();
}

void InstantMemoryLink(benchmark::State& state) {
    const int ackMode = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> radioMemory = radioMemoryPattern();
    cw::test::VirtualClock clock;
    MemoryRadioLink link(radioMemory);
    cw::LinkSettings settings;
    settings.CommType = 0;
    settings.com = 1;
    cw::Transport transport(settings, cw::TransportOptions::mainProgram(), clock);
    transport.setLinkFactory(
        [&](const cw::LinkRequest&) { return std::make_unique<cw::test::LinkProxy>(link); });
    readWholeImage(state, transport, ackMode, radioMemory);
}

}  // namespace

// AckMode 2 leaves the acknowledge exchange out, 1 adds one per chunk.
BENCHMARK(SimulatedRadio)
    ->ArgNames({"ack_mode", "answer_delay_us"})
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({2, 1000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(InstantMemoryLink)->ArgName("ack_mode")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
