// The start-up port probe over a made-up device tree (nothing is opened).
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/link_settings.h"
#include "shell/port_probe.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class PortProbe : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "dev");
        fs::create_directories(dir_ / "sys");
        cw::test::writeFile(dir_ / "locks", "");
        roots_ = {dir_ / "dev", dir_ / "sys", dir_ / "locks"};
        link_.com = 7;
        link_.comdevice = "/dev/old";
    }
    // A device node stand-in: a link to a character device.
    void device(const std::string& name) { fs::create_symlink("/dev/null", dir_ / "dev" / name); }
    void uart(const std::string& name, int type) {
        fs::create_directories(dir_ / "sys" / "class" / "tty" / name);
        cw::test::writeFile(dir_ / "sys" / "class" / "tty" / name / "type", std::to_string(type));
    }
    cw::test::TempDir dir_;
    cw::DeviceRoots roots_;
    cw::LinkSettings link_;
};

TEST_F(PortProbe, OneComPortBecomesThePort) {
    device("ttyS2");
    uart("ttyS2", 4);
    device("ttyS0");  // a placeholder without a UART does not count
    uart("ttyS0", 0);
    EXPECT_TRUE(cw::ProbeSerialPorts(link_, roots_));
    EXPECT_EQ(link_.com, 3);
    EXPECT_EQ(link_.comdevice, "");
}

TEST_F(PortProbe, OneOtherDeviceBecomesTheDevicePath) {
    device("ttyUSB0");
    EXPECT_TRUE(cw::ProbeSerialPorts(link_, roots_));
    EXPECT_EQ(link_.com, 7);
    EXPECT_EQ(link_.comdevice, (dir_ / "dev" / "ttyUSB0").string());
}

TEST_F(PortProbe, NoneOrSeveralLeaveTheSettings) {
    EXPECT_FALSE(cw::ProbeSerialPorts(link_, roots_));
    device("ttyUSB0");
    device("ttyACM1");
    EXPECT_FALSE(cw::ProbeSerialPorts(link_, roots_));
    EXPECT_EQ(link_.com, 7);
    EXPECT_EQ(link_.comdevice, "/dev/old");
}

}  // namespace
