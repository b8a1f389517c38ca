// CPU cost of the protocol and transport: a whole configuration image (46,780,416 bytes)
// moved by 2,048-byte block reads from an in-memory radio that answers at once.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "link/radio_protocol.h"
#include "link/transport.h"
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

void readWholeImage(benchmark::State& state) {
    const int ackMode = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> radioMemory(kImageSize);
    for (std::size_t i = 0; i < radioMemory.size(); ++i)
        radioMemory[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
    std::vector<std::uint8_t> image(kImageSize);

    cw::test::VirtualClock clock;
    MemoryRadioLink link(radioMemory);
    cw::LinkSettings settings;
    settings.CommType = 0;
    settings.com = 1;
    cw::Transport transport(settings, cw::TransportOptions::mainProgram(), clock);
    transport.setLinkFactory(
        [&](const cw::LinkRequest&) { return std::make_unique<cw::test::LinkProxy>(link); });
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
    if (image != radioMemory) state.SkipWithError("image differs from the radio's memory");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kImageSize));
}

}  // namespace

// Argument: AckMode (2 leaves the acknowledge exchange out, 1 adds one per chunk).
BENCHMARK(readWholeImage)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
