// The message of a link that does not open: the device and the system's reason after the
// language text, and for a permission error how a user gets access.

#include "link/port_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "link_fixture.h"

namespace cw::test {
namespace {

// Language texts stand for themselves, so the expected messages show which key went where.
std::string lang(const char* key) {
    return std::string("<") + key + ">";
}

LinkSettings serialAt(std::string device) {
    LinkSettings s = comSettings();
    s.comdevice = std::move(device);
    return s;
}

struct FailureCase {
    const char* name;
    LinkSettings settings;
    OpenFailure reported;  // what the link says about its failed open
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PortFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PortFailure, NamesTheDeviceAndTheReason) {
    const FailureCase& c = GetParam();
    ScriptedRadio radio(c.settings);
    radio.link.openResult = false;
    radio.link.failure = c.reported;
    ASSERT_EQ(radio.transport.OpenPort(), 0);
    EXPECT_EQ(PortFailedMessage(radio.transport.lastOpenFailure(), lang), c.message);

    // An open that works forgets the failure.
    radio.link.openResult = true;
    ASSERT_EQ(radio.transport.OpenPort(), 1);
    EXPECT_EQ(PortFailedMessage(radio.transport.lastOpenFailure(), lang), "<IDS_ERR_PORTCONN>");
}

const std::string kAccess = "\n<IDS_PORT_ACCESS>";

INSTANTIATE_TEST_SUITE_P(
    OpenErrors, PortFailure,
    testing::Values(
        FailureCase{"Missing",
                    serialAt("/tmp/radiosim0"),
                    {"/tmp/radiosim0", ENOENT},
                    "<IDS_ERR_PORTCONN>\n/tmp/radiosim0: No such file or directory"},
        FailureCase{"NoPermission",
                    serialAt("/dev/ttyUSB0"),
                    {"/dev/ttyUSB0", EACCES},
                    "<IDS_ERR_PORTCONN>\n/dev/ttyUSB0: Permission denied" + kAccess},
        FailureCase{"NotPermitted",
                    usbSettings(),
                    {"/dev/bus/usb/003/009", EPERM},
                    "<IDS_ERR_PORTCONN>\n/dev/bus/usb/003/009: Operation not permitted" + kAccess},
        FailureCase{"LockedByAnotherProgram",
                    comSettings(),
                    {"/dev/ttyS0", EWOULDBLOCK},
                    "<IDS_ERR_PORTCONN>\n/dev/ttyS0: <IDS_PORT_IN_USE>"},
        FailureCase{"Busy",
                    usbSettings(),
                    {"/dev/bus/usb/003/009", EBUSY},
                    "<IDS_ERR_PORTCONN>\n/dev/bus/usb/003/009: Device or resource busy"},
        FailureCase{"NotATerminal",
                    serialAt("/home/me/radio.dat"),
                    {"/home/me/radio.dat", ENOTTY},
                    "<IDS_ERR_PORTCONN>\n/home/me/radio.dat: Inappropriate ioctl for device"},
        FailureCase{"UsbRadioNotPlugged",
                    usbSettings(),
                    {"USB 0483:5770", ENODEV},
                    "<IDS_ERR_PORTCONN>\nUSB 0483:5770: No such device"},
        // A link that cannot say why is still named by what was asked for.
        FailureCase{"SerialWithoutReason", comSettings(), {}, "<IDS_ERR_PORTCONN>\n/dev/ttyS0"},
        FailureCase{"UsbWithoutReason", usbSettings(), {}, "<IDS_ERR_PORTCONN>\nUSB 0483:5770"},
        // The system's path is UTF-8; the message is GBK bytes.
        FailureCase{
            "PathConvertedToGbk",
            serialAt("/tmp/\xE5\xAF\xB9\xE8\xAE\xB2\xE6\x9C\xBA"),
            {"/tmp/\xE5\xAF\xB9\xE8\xAE\xB2\xE6\x9C\xBA", ENOENT},
            "<IDS_ERR_PORTCONN>\n/tmp/\xB6\xD4\xBD\xB2\xBB\xFA: No such file or directory"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(PortFailure, NoPortFoundIsComZero) {
    LinkSettings s = comSettings();
    s.com = 0;  // what the port dialog leaves when it finds no port
    ScriptedRadio radio(s);
    ASSERT_EQ(radio.transport.OpenPort(), 0);
    EXPECT_TRUE(radio.requests.empty());
    EXPECT_EQ(PortFailedMessage(radio.transport.lastOpenFailure(), lang),
              "<IDS_ERR_PORTCONN>\nCOM0: No such device");
}

TEST(PortFailure, RecordToolNamesItsOwnUsbIds) {
    ScriptedRadio radio(usbSettings(), TransportOptions::recordTool());
    radio.link.openResult = false;
    ASSERT_EQ(radio.transport.OpenPort(), 0);
    EXPECT_EQ(radio.transport.lastOpenFailure().device, "USB 0483:5781/5780");
}

}  // namespace
}  // namespace cw::test
