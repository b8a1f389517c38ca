// The USB link: finding the device in sysfs, choosing endpoints, the byte queue for
// packet remainders and the chunked read timing, against a fake USB library; and the
// cdc_acm case through a pseudo-terminal.

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>

#include "platform/usb.h"
#include "support/patience.h"
#include "support/pty_pair.h"
#include "support/scripted_link.h"
#include "support/test_support.h"

namespace cw::test {
namespace {

// ---- a made-up sysfs --------------------------------------------------------------------

class FakeSysfs {
  public:
    // The fake sysfs tree and the fake /dev tree both live under one temporary directory, so
    // separate instances never share paths.
    std::filesystem::path root() const { return dir_.path() / "sys"; }
    std::filesystem::path devRoot() const { return dir_.path() / "dev"; }

    // Ids are written as four lowercase hex digits plus a newline, e.g. 0x483 becomes "0483\n";
    // bus and device numbers are written in decimal. The 8-byte buffer holds those 5 characters
    // and the terminator.
    void addDevice(const std::string& name, std::uint16_t vid, std::uint16_t pid, int bus,
                   int dev) {
        auto d = devices() / name;
        std::filesystem::create_directories(d);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x\n", vid);
        writeFile(d / "idVendor", hex);
        std::snprintf(hex, sizeof hex, "%04x\n", pid);
        writeFile(d / "idProduct", hex);
        writeFile(d / "busnum", std::to_string(bus) + "\n");
        writeFile(d / "devnum", std::to_string(dev) + "\n");
    }

    // An interface "<device>:1.<n>" bound to `driver`, with a tty when one is named.
    void addInterface(const std::string& device, int n, const std::string& driver,
                      const std::string& tty = {}) {
        // For device "2-1" and n 0 the directory is "2-1:1.0".
        auto itf = devices() / (device + ":1." + std::to_string(n));
        std::filesystem::create_directories(itf);
        auto drivers = root() / "bus" / "usb" / "drivers" / driver;
        std::filesystem::create_directories(drivers);
        // The interface's driver is a symlink into bus/usb/drivers/<driver>, so the driver is
        // known only through the link's target directory name.
        std::filesystem::create_symlink(drivers, itf / "driver");
        if (!tty.empty()) std::filesystem::create_directories(itf / "tty" / tty);
    }

    // Creates dev/<name> as a symlink to target, e.g. to a pseudo-terminal's slave path.
    void addDevNode(const std::string& name, const std::string& target) {
        std::filesystem::create_directories(devRoot());
        std::filesystem::create_symlink(target, devRoot() / name);
    }

  private:
    std::filesystem::path devices() const { return root() / "bus" / "usb" / "devices"; }
    TempDir dir_;
};

// Only vendor kRadioUsbVendor counts, so 2-2 with another vendor's id is skipped even with product
// 0x5770. A tty name is reported only for an interface bound to cdc_acm with a tty entry. A
// missing root gives an empty list, not an error.
TEST(UsbDiscovery, MatchesVendorAndProductsInSysfsOrder) {
    FakeSysfs sys;
    sys.addDevice("usb1", 0x1d6b, 0x0002, 1, 1);
    sys.addDevice("1-2", 0x0483, 0x5770, 1, 7);
    sys.addDevice("1-1", 0x0483, 0x5781, 1, 5);
    sys.addDevice("2-1", 0x0483, 0x5780, 2, 3);
    sys.addDevice("2-2", 0x0484, 0x5770, 2, 4);  // another vendor
    sys.addInterface("1-1", 0, "usbfs");
    sys.addInterface("2-1", 0, "cdc_acm", "ttyACM3");

    auto main = findUsbDevices(kRadioUsbVendor, {0x5770}, sys.root());
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].sysName, "1-2");
    EXPECT_EQ(main[0].busnum, 1);
    EXPECT_EQ(main[0].devnum, 7);
    EXPECT_EQ(main[0].ttyName, "");

    auto record = findUsbDevices(kRadioUsbVendor, {0x5781, 0x5780}, sys.root());
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].sysName, "1-1");
    EXPECT_EQ(record[0].ttyName, "");  // bound, but not to cdc_acm
    EXPECT_EQ(record[1].sysName, "2-1");
    EXPECT_EQ(record[1].ttyName, "ttyACM3");

    EXPECT_TRUE(findUsbDevices(kRadioUsbVendor, {0x1234}, sys.root()).empty());
    EXPECT_TRUE(findUsbDevices(kRadioUsbVendor, {0x5770}, "/nonexistent").empty());
}

// ---- endpoint choice --------------------------------------------------------------------

constexpr std::uint8_t kBulk = 2, kInterrupt = 3, kIso = 1;

// Bit 0x80 of an address marks an IN endpoint. The chosen interface is the first one with both a
// bulk IN and a bulk OUT, taking the first endpoint of each direction. Interrupt and isochronous
// endpoints never count.
TEST(UsbEndpoints, FirstInterfaceWithBothBulkDirections) {
    struct Case {
        std::string name;
        std::vector<UsbInterfaceDesc> interfaces;
        bool found;
        int interfaceNumber;
        std::uint8_t in, out;
        std::uint16_t packet;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"control interface skipped", {{0, {{0x83, kInterrupt, 16}}}, {1, {{0x81, kBulk, 64}, {0x02, kBulk, 64}}}}, true, 1, 0x81, 0x02, 64},
        {"directions split over two interfaces", {{0, {{0x81, kBulk, 64}}}, {1, {{0x01, kBulk, 64}}}}, false, 0, 0, 0, 0},
        {"first of each direction", {{2, {{0x01, kBulk, 512}, {0x82, kBulk, 512}, {0x83, kBulk, 64}, {0x04, kBulk, 64}}}}, true, 2, 0x82, 0x01, 512},
        {"isochronous ignored", {{0, {{0x81, kIso, 64}, {0x01, kBulk, 64}, {0x85, kBulk, 64}}}}, true, 0, 0x85, 0x01, 64},
        {"packet size 0 taken as 64", {{0, {{0x81, kBulk, 0}, {0x01, kBulk, 0}}}}, true, 0, 0x81, 0x01, 64},
        {"high-bandwidth bits masked", {{0, {{0x81, kBulk, 0x1200}, {0x01, kBulk, 64}}}}, true, 0, 0x81, 0x01, 0x200},
        {"none", {}, false, 0, 0, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Labels any failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        auto ep = chooseBulkEndpoints(c.interfaces);
        ASSERT_EQ(ep.has_value(), c.found);
        // When no interface qualifies there are no endpoints to compare.
        if (!ep) continue;
        EXPECT_EQ(ep->interfaceNumber, c.interfaceNumber);
        EXPECT_EQ(ep->in, c.in);
        EXPECT_EQ(ep->out, c.out);
        // The packet size comes from the IN endpoint. 0 is taken as 64, and 0x1200 keeps only its
        // low 11 bits, 0x200, as USB uses bits 11 and 12 for extra transactions.
        EXPECT_EQ(ep->inPacketSize, c.packet);
    }
}

// ---- the link over a fake USB library ---------------------------------------------------

struct FakeUsbState {
    // Must be set before any bulkIn meets an empty transfer queue, because that case advances this
    // clock.
    VirtualClock* clock = nullptr;
    std::vector<UsbInterfaceDesc> interfaces;
    // -1 means open or claim has not been called since the value was last reset.
    int openedBus = -1, openedDev = -1, claimed = -1;
    int openError = 0;            // what open() returns
    int claimError = 0;           // what claim() returns
    // Each IN transfer pops one entry, however large a length was requested.
    std::deque<Bytes> transfers;  // what each IN transfer delivers, in turn
    std::vector<int> inRequests;  // lengths asked for
    std::vector<std::pair<std::uint8_t, Bytes>> outTransfers;
    std::vector<int> outTimeouts;
    std::uint8_t lastInEndpoint = 0;
    int closes = 0;
};

// The fake keeps all of its data in the referenced state rather than in itself, so each backend
// the link builds shares that state, and the test can inspect and script it after the link takes
// the backend.
class FakeUsbBackend final : public UsbBackend {
  public:
    explicit FakeUsbBackend(FakeUsbState& s) : s_(s) {}
    int open(int bus, int dev) override {
        s_.openedBus = bus;
        s_.openedDev = dev;
        return s_.openError;
    }
    std::vector<UsbInterfaceDesc> interfaces() override { return s_.interfaces; }
    int claim(int n) override {
        s_.claimed = n;
        return s_.claimError;
    }
    // An empty queue costs the whole timeout on the clock and returns 0 bytes. An entry longer
    // than the requested length returns -1 and is still consumed.
    int bulkIn(std::uint8_t ep, std::uint8_t* buf, int len, int timeoutMs) override {
        s_.lastInEndpoint = ep;
        s_.inRequests.push_back(len);
        if (s_.transfers.empty()) {
            s_.clock->now += timeoutMs;  // nothing came: the whole wait passes
            return 0;
        }
        Bytes t = std::move(s_.transfers.front());
        s_.transfers.pop_front();
        if (static_cast<int>(t.size()) > len) return -1;  // overflow, as the device would report
        std::copy(t.begin(), t.end(), buf);
        return static_cast<int>(t.size());
    }
    // Every OUT transfer is accepted in full; the endpoint, the bytes and the timeout are
    // recorded.
    int bulkOut(std::uint8_t ep, const std::uint8_t* buf, int len, int timeoutMs) override {
        s_.outTransfers.emplace_back(ep, Bytes(buf, buf + len));
        s_.outTimeouts.push_back(timeoutMs);
        return len;
    }
    void close() override { ++s_.closes; }

  private:
    FakeUsbState& s_;
};

// Interface 0 has only an interrupt endpoint, so the bulk pair on interface 1 is the one expected
// to be claimed. The device 3-1 sits at bus 3, device 9.
class UsbLinkTest : public ::testing::Test {
  protected:
    UsbLinkTest() {
        state_.clock = &clock_;
        state_.interfaces = {{0, {{0x83, kInterrupt, 16}}},
                             {1, {{0x81, kBulk, 64}, {0x02, kBulk, 64}}}};
        sys_.addDevice("3-1", 0x0483, 0x5770, 3, 9);
    }
    std::unique_ptr<UsbLink> makeLink() {
        UsbLink::Options o{{0x5770}, sys_.root(), sys_.devRoot()};
        // The factory makes a new backend each time, all bound to state_.
        return std::make_unique<UsbLink>(
            o, clock_, [this] { return std::make_unique<FakeUsbBackend>(state_); });
    }

    VirtualClock clock_;
    FakeUsbState state_;
    FakeSysfs sys_;
};

// The frame goes to OUT endpoint 0x02 with the caller's 500 ms timeout unchanged.
TEST_F(UsbLinkTest, OpensTheFoundDeviceAndClaimsTheBulkInterface) {
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    EXPECT_FALSE(link->usesTty());
    EXPECT_EQ(state_.openedBus, 3);
    EXPECT_EQ(state_.openedDev, 9);
    EXPECT_EQ(state_.claimed, 1);

    const Bytes frame = {'P', 'S', 'E', 'A', 'R', 'C', 'H'};
    EXPECT_EQ(link->write(frame.data(), frame.size(), 500), frame.size());
    ASSERT_EQ(state_.outTransfers.size(), 1u);
    EXPECT_EQ(state_.outTransfers[0].first, 0x02);
    EXPECT_EQ(state_.outTransfers[0].second, frame);
    EXPECT_EQ(state_.outTimeouts[0], 500);

    // Opening again closes the device first.
    ASSERT_TRUE(link->open());
    EXPECT_EQ(state_.closes, 1);
}

TEST_F(UsbLinkTest, NoUsableDeviceOrInterfaceDoesNotOpen) {
    // Each failure names the device node (or the ids looked for) and the system's reason.
    const std::string node = (sys_.devRoot() / "bus" / "usb" / "003" / "009").string();
    // With only an IN endpoint, opening fails with EPROTO after the device is opened, so the
    // backend is closed once.
    state_.interfaces = {{0, {{0x81, kBulk, 64}}}};
    auto link = makeLink();
    EXPECT_FALSE(link->open());
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(state_.closes, 1);
    EXPECT_EQ(link->openFailure().device, node);
    EXPECT_EQ(link->openFailure().error, EPROTO);

    state_.openError = EACCES;  // the udev rule is not installed
    EXPECT_FALSE(link->open());
    EXPECT_EQ(link->openFailure().device, node);
    EXPECT_EQ(link->openFailure().error, EACCES);

    state_.openError = 0;
    state_.interfaces = {{1, {{0x81, kBulk, 64}, {0x02, kBulk, 64}}}};
    state_.claimError = EBUSY;  // another program holds the interface
    EXPECT_FALSE(link->open());
    EXPECT_EQ(link->openFailure().error, EBUSY);

    state_.claimError = 0;
    // A successful open clears the recorded failure, both the error and the device.
    ASSERT_TRUE(link->open());
    EXPECT_EQ(link->openFailure().error, 0);
    EXPECT_TRUE(link->openFailure().device.empty());

    UsbLink::Options none{{0x5781, 0x5780}, sys_.root(), sys_.devRoot()};
    UsbLink other(none, clock_, [this] { return std::make_unique<FakeUsbBackend>(state_); });
    state_.openedBus = -1;
    EXPECT_FALSE(other.open());
    EXPECT_EQ(state_.openedBus, -1);  // nothing matched, nothing opened
    // With no matching device the failure names the vendor and the products looked for, in hex,
    // and the error is ENODEV.
    EXPECT_EQ(other.openFailure().device, "USB 0483:5781/5780");
    EXPECT_EQ(other.openFailure().error, ENODEV);
}

// The first transfer brings 11 bytes. A read of 8 keeps the last 3 queued, so the next read needs
// no transfer, and the third read starts a new one. The clock stays at 0 because no read waits.
TEST_F(UsbLinkTest, PacketRemaindersWaitInTheQueue) {
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    // One transfer holds an 8-byte answer and the start of the next one.
    state_.transfers.push_back({6, 1, 2, 3, 4, 5, 6, 7, 'V', 0, 2});
    state_.transfers.push_back({0xAA, 0xBB});

    Bytes a(8);
    EXPECT_EQ(link->read(a.data(), 8, 500), 8u);
    EXPECT_EQ(a, (Bytes{6, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(state_.inRequests.size(), 1u);
    // The request is one full 64-byte packet of IN endpoint 0x81 even though only 8 bytes were
    // wanted.
    EXPECT_EQ(state_.inRequests[0], 64);  // whole packets only
    EXPECT_EQ(state_.lastInEndpoint, 0x81);

    Bytes b(3);
    EXPECT_EQ(link->read(b.data(), 3, 1000), 3u);  // from the queue, no new transfer
    EXPECT_EQ(b, (Bytes{'V', 0, 2}));
    EXPECT_EQ(state_.inRequests.size(), 1u);

    Bytes c(2);
    EXPECT_EQ(link->read(c.data(), 2, 1000), 2u);
    EXPECT_EQ(c, (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(clock_.now, 0);
}

TEST_F(UsbLinkTest, ReadGathersChunksAndAsksForWholePackets) {
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    // Bytes 4 and 5 give a length of 0x0800, low byte first, which is 2048; with the 6-byte header
    // the answer is 2054 bytes.
    Bytes header = {'R', 0, 0x10, 0, 0x00, 0x08};
    Bytes part1 = header;
    part1.resize(64, 0x11);
    state_.transfers.push_back(part1);
    state_.transfers.push_back(Bytes(2048 + 6 - 64, 0x22));
    Bytes out(2054);
    EXPECT_EQ(link->read(out.data(), out.size(), 2000), out.size());
    ASSERT_EQ(state_.inRequests.size(), 2u);
    // 2054 needs 33 packets, and 33 times 64 is 2112. After the first 64 bytes, 1990 are missing,
    // and 32 packets, 2048 bytes, cover them.
    EXPECT_EQ(state_.inRequests[0], 2112);  // 2,054 rounded up to 64-byte packets
    EXPECT_EQ(state_.inRequests[1], 2048);  // the 1,990 missing, rounded up likewise
}

TEST_F(UsbLinkTest, SilentDeviceHoldsAReadForOneTwoSecondChunk) {
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    Bytes out(8);
    EXPECT_EQ(link->read(out.data(), 8, 500), 0u);
    // Even a 500 ms time-out waits a whole 2000 ms chunk.
    EXPECT_EQ(clock_.now, 2001);  // one 2 s chunk, then the 1 ms pause, then the time-out
    EXPECT_EQ(state_.inRequests.size(), 1u);

    // With a longer time-out it keeps asking until the time-out has passed.
    clock_.now = 0;
    EXPECT_EQ(link->read(out.data(), 8, 3000), 0u);
    // Two chunks, each followed by a 1 ms pause: 2000 + 1 + 2000 + 1 = 4002.
    EXPECT_EQ(clock_.now, 4002);
}

TEST_F(UsbLinkTest, PurgeDropsQueuedAndWaitingBytes) {
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    state_.transfers.push_back({1, 2, 3, 4});
    Bytes one(1);
    ASSERT_EQ(link->read(one.data(), 1, 100), 1u);  // 2, 3, 4 left in the queue
    state_.transfers.push_back({5, 6});             // and the device has more
    // Purge discards both the 3 queued bytes and the transfer the device still holds, so the next
    // read returns only what arrives afterwards.
    link->purge();
    EXPECT_TRUE(state_.transfers.empty());
    state_.transfers.push_back({9});
    ASSERT_EQ(link->read(one.data(), 1, 100), 1u);
    EXPECT_EQ(one[0], 9);
}

// With a cdc_acm interface and a matching /dev node, the link reads and writes the tty, here a
// pseudo-terminal, and never opens the USB library.
TEST_F(UsbLinkTest, CdcAcmDeviceIsUsedThroughItsTty) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    sys_.addInterface("3-1", 0, "cdc_acm", "ttyACM0");
    sys_.addDevNode("ttyACM0", pty.slavePath());
    auto link = makeLink();
    ASSERT_TRUE(link->open());
    EXPECT_TRUE(link->usesTty());
    EXPECT_EQ(state_.openedBus, -1);  // the USB library was not involved

    const Bytes word = {'S', 'Y', 'S', 'I', 'N', 'F', 'O'};
    EXPECT_EQ(link->write(word.data(), word.size(), kPatienceMs), word.size());
    EXPECT_EQ(pty.receive(7, kPatienceMs), word);
    pty.send({0x06, 0x01, 0x02});
    Bytes in(3);
    EXPECT_EQ(link->read(in.data(), 3, kPatienceMs), 3u);
    EXPECT_EQ(in, (Bytes{0x06, 0x01, 0x02}));
}

// take returns the fewer of the bytes asked for and the bytes queued, in push order across pushes;
// an empty queue gives 0.
TEST(ByteQueue, TakesInOrderAcrossPushes) {
    ByteQueue q;
    const Bytes a{1, 2, 3}, b{4, 5};
    q.push(a.data(), a.size());
    Bytes out(2);
    EXPECT_EQ(q.take(out.data(), 2), 2u);
    EXPECT_EQ(out, (Bytes{1, 2}));
    q.push(b.data(), b.size());
    Bytes rest(5);
    EXPECT_EQ(q.take(rest.data(), 5), 3u);
    EXPECT_EQ(Bytes(rest.begin(), rest.begin() + 3), (Bytes{3, 4, 5}));
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(q.take(rest.data(), 5), 0u);
}

}  // namespace
}  // namespace cw::test
