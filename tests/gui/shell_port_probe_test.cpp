// The start-up port probe over a made-up device tree (nothing is opened). Its device nodes are
// links to pseudo-terminals the test holds, never to a device the machine shares (/dev/null).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "settings/link_settings.h"
#include "shell/port_probe.h"
#include "support/pty_pair.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The configured device: none, one that is gone, or one that exists outside the listed ports
// (the simulated radio's pseudo-terminal, a by-id link).
enum class Configured { Empty, Gone, Present };

struct ProbeCase {
    const char* name;
    std::vector<const char*> ports;  // "ttyS2" gets a UART; "ttyS0" stays a placeholder
    Configured configured;
    bool found;
    int com;                // afterwards
    const char* comdevice;  // afterwards: "" none, "old" the configured one, else a port name
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class PortProbe : public testing::TestWithParam<ProbeCase> {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "dev");
        fs::create_directories(dir_.path() / "sys");
        cw::test::writeFile(dir_.path() / "locks", "");
        roots_ = {dir_.path() / "dev", dir_.path() / "sys", dir_.path() / "locks"};
        ASSERT_NO_FATAL_FAILURE(terminalAt(present()));
    }
    fs::path present() const { return dir_.path() / "radiosim0"; }
    std::string configured(Configured c) const {
        switch (c) {
            case Configured::Empty:
                return "";
            case Configured::Gone:
                return (dir_.path() / "gone").string();
            case Configured::Present:
                return present().string();
        }
        return "";
    }
    // A character device at `p`: a link to a fresh pseudo-terminal.
    void terminalAt(const fs::path& p) {
        ptys_.push_back(std::make_unique<cw::test::PtyPair>());
        ASSERT_TRUE(ptys_.back()->ok());
        fs::create_symlink(ptys_.back()->slavePath(), p);
    }
    // A device node stand-in; ttyS ports get a sysfs type.
    void port(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(terminalAt(dir_.path() / "dev" / name));
        if (!name.starts_with("ttyS")) return;
        fs::create_directories(dir_.path() / "sys" / "class" / "tty" / name);
        cw::test::writeFile(dir_.path() / "sys" / "class" / "tty" / name / "type",
                            name == "ttyS0" ? "0" : "4");
    }
    cw::test::TempDir dir_;
    cw::DeviceRoots roots_;
    std::vector<std::unique_ptr<cw::test::PtyPair>> ptys_;
};

TEST_P(PortProbe, OneComPortBecomesTheComPortAndTheDeviceStays) {
    const ProbeCase& c = GetParam();
    for (const char* p : c.ports) ASSERT_NO_FATAL_FAILURE(port(p));
    cw::LinkSettings link;
    link.com = 7;
    link.comdevice = configured(c.configured);
    EXPECT_EQ(cw::ProbeSerialPorts(link, roots_), c.found);
    EXPECT_EQ(link.com, c.com);
    const std::string want = std::string(c.comdevice) == "old" ? configured(c.configured)
                             : *c.comdevice == 0               ? std::string()
                                                 : (dir_.path() / "dev" / c.comdevice).string();
    EXPECT_EQ(link.comdevice, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortProbe,
    testing::Values(
        ProbeCase{"ComPortNoDevice", {"ttyS2", "ttyS0"}, Configured::Empty, true, 3, ""},
        // The simulated radio not started yet, a USB radio not plugged in: the path stays.
        ProbeCase{"ComPortKeepsAGoneDevice", {"ttyS2"}, Configured::Gone, true, 3, "old"},
        ProbeCase{"ComPortKeepsAnExistingDevice", {"ttyS2"}, Configured::Present, true, 3, "old"},
        // A lone USB adapter has no COM number: nothing is set.
        ProbeCase{"UsbAdapterSetsNothing", {"ttyUSB0"}, Configured::Empty, false, 7, ""},
        ProbeCase{"UsbAdapterLeavesAGoneDevice", {"ttyUSB0"}, Configured::Gone, false, 7, "old"},
        ProbeCase{
            "UsbAdapterLeavesAnExistingDevice", {"ttyUSB0"}, Configured::Present, false, 7, "old"},
        ProbeCase{"NoPortChangesNothing", {}, Configured::Gone, false, 7, "old"},
        ProbeCase{
            "SeveralPortsChangeNothing", {"ttyS2", "ttyUSB0"}, Configured::Gone, false, 7, "old"}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
