// The serial port through a real pseudo-terminal: raw bytes, line settings, deadlines,
// writes that the device takes in pieces, and exclusive use.

#include <gtest/gtest.h>

// The kernel's termios2, to read back what the port set (no <termios.h> here).
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <numeric>
#include <thread>

#include "platform/serial_port.h"
#include "support/lock_holder.h"
#include "support/patience.h"
#include "support/pty_pair.h"
#include "support/test_support.h"

namespace cw::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::int64_t msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 t0)
        .count();
}

// What a read with a short deadline must stay under: far beyond its deadline and anything
// load adds to it, yet finite where a read that waited for bytes that never come would not be.
constexpr std::int64_t kFarPastADeadlineMs = 10'000;

Bytes everyByteValue() {
    Bytes b(256);
    std::iota(b.begin(), b.end(), 0);
    return b;
}

TEST(SerialPort, EveryByteValuePassesUnchangedBothWays) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort port(pty.slavePath(), 115200);
    ASSERT_TRUE(port.open());
    const Bytes all = everyByteValue();  // CR, LF, XON, XOFF, ^C, DEL among them

    pty.send(all);
    Bytes in(256);
    EXPECT_EQ(port.read(in.data(), in.size(), kPatienceMs), 256u);
    EXPECT_EQ(in, all);

    EXPECT_EQ(port.write(all.data(), all.size(), kPatienceMs), 256u);
    EXPECT_EQ(pty.receive(256, kPatienceMs), all);
}

TEST(SerialPort, AnyBaudRateIsSetThroughTermios2) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (int baud : {9600, 115200, 256000, 512000, 921600}) {
        SCOPED_TRACE(baud);
        SerialPort port(pty.slavePath(), baud);
        ASSERT_TRUE(port.open());
        int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        struct termios2 t {};
        ASSERT_EQ(::ioctl(fd, TCGETS2, &t), 0);
        ::close(fd);
        EXPECT_EQ(t.c_ospeed, static_cast<speed_t>(baud));
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    }
}

TEST(SerialPort, ReadReturnsWhatCameWhenItsDeadlinePasses) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort port(pty.slavePath(), 115200);
    ASSERT_TRUE(port.open());
    pty.send({1, 2, 3});
    ASSERT_TRUE(pty.waitForSlaveInput(3, kPatienceMs));
    Bytes in(10);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(port.read(in.data(), in.size(), 80), 3u);
    const auto took = msSince(t0);
    EXPECT_GE(took, 80);
    EXPECT_LT(took, kFarPastADeadlineMs);

    // A zero time-out takes what is there and does not wait.
    pty.send({4, 5});
    ASSERT_TRUE(pty.waitForSlaveInput(2, kPatienceMs));
    t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(port.read(in.data(), in.size(), 0), 2u);
    EXPECT_LT(msSince(t0), kFarPastADeadlineMs);
}

TEST(SerialPort, OpeningDropsOldInput) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort port(pty.slavePath(), 115200);
    ASSERT_TRUE(port.open());
    pty.send({'o', 'l', 'd'});
    ASSERT_TRUE(pty.waitForSlaveInput(3, kPatienceMs));  // there before the reopen
    ASSERT_TRUE(port.open());                            // reopen
    pty.send({'n', 'e', 'w'});
    Bytes in(3);
    EXPECT_EQ(port.read(in.data(), 3, kPatienceMs), 3u);
    EXPECT_EQ(in, (Bytes{'n', 'e', 'w'}));
}

TEST(SerialPort, LongWriteIsCompletedPieceByPiece) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort port(pty.slavePath(), 115200);
    ASSERT_TRUE(port.open());
    Bytes big(300 * 1024);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7 + i / 251);

    // Far more than the terminal buffers hold: the port must go on writing as the other
    // side takes the bytes.
    Bytes received;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        received = pty.receive(big.size(), kPatienceMs);
    });
    const std::size_t written = port.write(big.data(), big.size(), kPatienceMs);
    reader.join();
    EXPECT_EQ(written, big.size());
    EXPECT_EQ(received, big);
}

TEST(SerialPort, StalledWriteReportsWhatWasTaken) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort port(pty.slavePath(), 115200);
    ASSERT_TRUE(port.open());
    Bytes big(1024 * 1024);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i % 253);
    const auto t0 = std::chrono::steady_clock::now();
    const std::size_t written = port.write(big.data(), big.size(), 100);  // nobody reads
    EXPECT_GE(msSince(t0), 100);
    ASSERT_GT(written, 0u);
    ASSERT_LT(written, big.size());
    // Exactly the reported bytes went out: they all come, and nothing after them.
    const Bytes out = pty.receive(written, kPatienceMs);
    EXPECT_EQ(out.size(), written);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), big.begin()));
    EXPECT_TRUE(pty.drain().empty());
}

TEST(SerialPort, ExclusiveAgainstAnotherDescriptorAndAnotherProcess) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort first(pty.slavePath(), 115200);
    SerialPort second(pty.slavePath(), 115200);
    ASSERT_TRUE(first.open());
    EXPECT_FALSE(second.open());
    EXPECT_EQ(second.lastOpenError(), EWOULDBLOCK);
    first.close();
    EXPECT_TRUE(second.open());
    second.close();

    LockHolder other(pty.slavePath());
    ASSERT_TRUE(other.locked());
    EXPECT_FALSE(first.open());
    EXPECT_FALSE(first.isOpen());
    other.letGo();
    EXPECT_TRUE(first.open());
}

TEST(SerialPort, MissingDeviceOrBadRateDoesNotOpen) {
    SerialPort missing("/nonexistent/ttyUSB9", 115200);
    EXPECT_FALSE(missing.open());
    EXPECT_NE(missing.lastOpenError(), 0);
    Bytes b(1);
    EXPECT_EQ(missing.write(b.data(), 1, 10), 0u);
    EXPECT_EQ(missing.read(b.data(), 1, 10), 0u);

    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPort zero(pty.slavePath(), 0);
    EXPECT_FALSE(zero.open());
}

// What a failed open reports: the device it tried and the system's reason, for a message that
// tells the user what to do; an open that works reports nothing.
TEST(SerialPort, FailedOpenSaysWhichDeviceAndWhy) {
    TempDir dir;
    const std::string file = (dir.path() / "radio.dat").string();
    writeFile(file, "not a terminal");
    PtyPair locked;
    ASSERT_TRUE(locked.ok());
    LockHolder other(locked.slavePath());
    ASSERT_TRUE(other.locked());
    PtyPair pty;
    ASSERT_TRUE(pty.ok());

    struct Case {
        std::string device;
        int baud;
        int error;
    };
    for (const Case& c :
         {Case{(dir.path() / "radiosim0").string(), 115200, ENOENT},
          Case{locked.slavePath(), 115200, EWOULDBLOCK}, Case{file, 115200, ENOTTY},
          Case{dir.path().string(), 115200, EISDIR}, Case{pty.slavePath(), 0, EINVAL}}) {
        SerialPort port(c.device, c.baud);
        EXPECT_FALSE(port.open()) << c.device;
        EXPECT_EQ(port.openFailure().device, c.device);
        EXPECT_EQ(port.openFailure().error, c.error) << c.device;
    }
    SerialPort good(pty.slavePath(), 115200);
    ASSERT_TRUE(good.open());
    EXPECT_TRUE(good.openFailure().device.empty());
    EXPECT_EQ(good.openFailure().error, 0);
}

}  // namespace
}  // namespace cw::test
