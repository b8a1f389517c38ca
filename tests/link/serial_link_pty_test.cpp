// The transport and the protocol over a real serial device (a pseudo-terminal whose
// master side the test keeps open and answers from a thread).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link/radio_protocol.h"
#include "link/transport.h"
#include "platform/serial_port.h"
#include "support/pty_pair.h"

namespace cw::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Answers 6-byte 'R' frames with their echo and the asked length of bytes, for as long
// as it runs; while the port is closed between a close and a reopen it waits.
class EchoRadio {
  public:
    explicit EchoRadio(PtyPair& pty) : pty_(pty), thread_([this] { run(); }) {}
    ~EchoRadio() {
        stop_ = true;
        thread_.join();
    }
    int frames() const { return frames_; }

  private:
    void run() {
        Bytes pending;
        while (!stop_) {
            Bytes in = pty_.receive(6 - pending.size(), 5);
            pending.insert(pending.end(), in.begin(), in.end());
            if (pending.size() < 6) continue;
            Bytes reply = pending;
            reply.resize(6 + (pending[4] | (pending[5] << 8)),
                         static_cast<std::uint8_t>(frames_ & 0xFF));
            pending.clear();
            ++frames_;
            pty_.send(reply);
        }
    }

    PtyPair& pty_;
    std::atomic<bool> stop_{false};
    std::atomic<int> frames_{0};
    std::thread thread_;
};

// Counts the opens of the real serial ports the transport makes.
class CountingPort final : public ByteLink {
  public:
    CountingPort(const LinkRequest& r, int& opens) : port_(r.device, r.baud), opens_(opens) {}
    bool open() override {
        ++opens_;
        return port_.open();
    }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        return port_.write(d, n, t);
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override { return port_.read(b, n, t); }
    void purge() override { port_.purge(); }

  private:
    SerialPort port_;
    int& opens_;
};

TEST(SerialLink, ReopenedAfterThe1000thBlockCommandWhileTheOtherSideStaysOpen) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    LinkSettings s;
    s.CommType = 0;
    s.comdevice = pty.slavePath();
    s.btl = 5;  // 512,000 baud
    Transport transport(s);
    int opens = 0;
    transport.setLinkFactory(
        [&](const LinkRequest& r) { return std::make_unique<CountingPort>(r, opens); });
    RadioProtocol protocol(transport);

    ASSERT_EQ(transport.OpenPort(), 1);
    EchoRadio radio(pty);
    Bytes out(16);
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_EQ(protocol.ReadMemory(0x2000, 2, MemoryFrameType::R, out), 1) << "read " << i;
        ASSERT_EQ(out[0], static_cast<std::uint8_t>((i - 1) & 0xFF));  // never a stale answer
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(transport.BlockCommandCount(), 1000);

    ASSERT_EQ(protocol.ReadMemory(0x2000, 2, MemoryFrameType::R, out), 1);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(transport.BlockCommandCount(), 1);
    EXPECT_TRUE(transport.isOpen());
    EXPECT_EQ(radio.frames(), 1001);
    transport.ClosePort();
    EXPECT_FALSE(transport.isOpen());
}

TEST(SerialLink, PortHeldByAnotherLinkDoesNotOpen) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    LinkSettings s;
    s.comdevice = pty.slavePath();
    Transport first(s), second(s);
    ASSERT_EQ(first.OpenPort(), 1);
    EXPECT_EQ(second.OpenPort(), 0);
    first.ClosePort();
    EXPECT_EQ(second.OpenPort(), 1);
}

}  // namespace
}  // namespace cw::test
