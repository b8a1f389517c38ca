// COM names and the serial port list over a made-up /dev and /sys whose device nodes are
// pseudo-terminals.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <memory>

#include "platform/com_ports.h"
#include "platform/serial_port.h"
#include "support/lock_holder.h"
#include "support/pty_pair.h"
#include "support/test_support.h"

namespace cw::test {
namespace {

// COM n maps to ttyS(n - 1): 10 gives ttyS9, 99 gives ttyS98. Numbers outside 1 to 99 give an
// empty path.
TEST(ComNames, NumberAndPathBothWays) {
    const std::vector<std::pair<int, std::string>> paths = {
        {1, "/dev/ttyS0"}, {9, "/dev/ttyS8"}, {10, "/dev/ttyS9"}, {99, "/dev/ttyS98"}, {0, ""},
        {100, ""},         {-3, ""}};
    for (const auto& [n, path] : paths) EXPECT_EQ(comDevicePath(n), path) << n;

    // The reverse adds one to a ttyS number. ttyS99 would be COM100, out of range, so it gives 0,
    // as do other names, an empty suffix and a suffix with non-digits. A bare name without /dev is
    // still accepted.
    const std::vector<std::pair<std::string, int>> numbers = {
        {"/dev/ttyS0", 1}, {"/dev/ttyS98", 99}, {"/dev/ttyS99", 0}, {"/dev/ttyUSB0", 0},
        {"/dev/ttyS", 0},  {"/dev/ttyS1x", 0},  {"ttyS4", 5},       {"/dev/serial/by-id/x", 0}};
    for (const auto& [path, n] : numbers) EXPECT_EQ(comNumberOfDevice(path), n) << path;
}

class PortListTest : public ::testing::Test {
  protected:
    // Makes dev/<name> a link to a fresh pseudo-terminal; for ttyS names also the sysfs
    // "type" file with the given UART type.
    std::string addTty(const std::string& name, int uartType = -1) {
        // Kept in ptys_ so each pseudo-terminal lives as long as the fixture and its link keeps a
        // target.
        ptys_.push_back(std::make_unique<PtyPair>());
        EXPECT_TRUE(ptys_.back()->ok());
        std::filesystem::create_directories(root_.path() / "dev");
        std::filesystem::create_symlink(ptys_.back()->slavePath(), root_.path() / "dev" / name);
        // A negative uartType writes no sysfs entry, as for USB and ACM names or a ttyS left
        // without one.
        if (uartType >= 0) {
            auto dir = root_.path() / "sys" / "class" / "tty" / name;
            std::filesystem::create_directories(dir);
            writeFile(dir / "type", std::to_string(uartType) + "\n");
        }
        return (root_.path() / "dev" / name).string();
    }

    // Points the listing at the temporary tree instead of the machine's /dev and /sys.
    DeviceRoots roots() const {
        DeviceRoots r;
        r.dev = root_.path() / "dev";
        r.sys = root_.path() / "sys";
        return r;  // the real lock table: the locks in these tests are real
    }

    std::string dev(const std::string& name) const {
        return (root_.path() / "dev" / name).string();
    }
    // The label form that ttyS ports get, "COMn (path)"; ACM and USB ports are labelled with the
    // bare path.
    std::string com(int n, const std::string& name) const {
        return "COM" + std::to_string(n) + " (" + dev(name) + ")";
    }

    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const auto& e : listSerialPorts(roots())) out.push_back(e.label);
        return out;
    }

    TempDir root_;
    std::vector<std::unique_ptr<PtyPair>> ptys_;
};

// Only ttyS ports with a nonzero UART type are listed, by number (COM1, then COM11). ACM follows,
// then USB, also by number, so ttyACM2 comes before ttyACM10. Left out: ttyS1 (type 0), ttyS3 (no
// sysfs), tty5, ttySX, and ttyUSB5, which is a plain file.
TEST_F(PortListTest, RealUartsThenAcmThenUsbInNumberOrder) {
    addTty("ttyS0", 4);
    addTty("ttyS1", 0);  // a placeholder without a UART
    addTty("ttyS10", 4);
    addTty("ttyS3");  // no sysfs entry
    addTty("ttyUSB0");
    addTty("ttyACM10");
    addTty("ttyACM2");
    addTty("tty5");
    addTty("ttySX", 4);
    writeFile(root_.path() / "dev" / "ttyUSB5", "not a device");

    EXPECT_EQ(labels(),
              (std::vector<std::string>{com(1, "ttyS0"), com(11, "ttyS10"), dev("ttyACM2"),
                                        dev("ttyACM10"), dev("ttyUSB0")}));
    const auto ports = listSerialPorts(roots());
    ASSERT_EQ(ports.size(), 5u);
    EXPECT_EQ(ports[0].com, 1);
    EXPECT_EQ(ports[0].device, (root_.path() / "dev" / "ttyS0").string());
    EXPECT_EQ(ports[1].com, 11);
    // ACM and USB entries carry com 0.
    EXPECT_EQ(ports[2].com, 0);
}

TEST_F(PortListTest, PortLockedByAnotherProcessIsLeftOutAndRefused) {
    addTty("ttyS0", 4);
    const std::string acm = addTty("ttyACM0");
    {
        // While another holder has the flock on the ACM port, the list leaves it out and opening
        // it fails.
        LockHolder other(acm);
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(labels(), (std::vector<std::string>{com(1, "ttyS0")}));
        SerialPort port(acm, 115200);
        EXPECT_FALSE(port.open());
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{com(1, "ttyS0"), acm}));
    // Our own open port is locked too, so it is not offered twice.
    SerialPort port(acm, 115200);
    ASSERT_TRUE(port.open());
    // An open SerialPort holds the lock itself, and close releases it.
    EXPECT_TRUE(isDeviceLocked(acm));
    port.close();
    EXPECT_FALSE(isDeviceLocked(acm));
}

TEST(DeviceLocks, ReadsTheKernelTableFormat) {
    TempDir dir;
    const auto file = dir / "node";
    writeFile(file, "x");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    char id[64];
    // Builds the major:minor:inode key in hex, the form the kernel's lock table uses to name a
    // file.
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    const auto table = dir / "locks";

    writeFile(table, std::string("1: POSIX  ADVISORY  WRITE 10 ") + id + " 0 EOF\n");
    EXPECT_FALSE(isDeviceLocked(file, table));  // only flock() locks keep a port from us
    writeFile(table, std::string("1: FLOCK  ADVISORY  WRITE 10 ") + id + " 0 EOF\n");
    EXPECT_TRUE(isDeviceLocked(file, table));
    // The first line is a FLOCK on another inode; the "->" line is a waiter queued on ours.
    // Neither counts as holding our file.
    writeFile(table,
              std::string(
                  "1: FLOCK  ADVISORY  WRITE 10 00:00:1 0 EOF\n1: -> FLOCK  ADVISORY  WRITE 11 ") +
                  id + " 0 EOF\n");
    EXPECT_FALSE(isDeviceLocked(file, table));  // a waiter holds nothing
    // A file that cannot be found is reported as not locked.
    EXPECT_FALSE(isDeviceLocked(dir / "missing", table));
}

}  // namespace
}  // namespace cw::test
