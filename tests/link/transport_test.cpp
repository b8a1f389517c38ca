// The transport over a scripted link: which link an open asks for, the periodic reopen,
// the USB drain, and closing.

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace cw::test {
namespace {

// Indexes 0 to 6 map to the listed rates. Index 7, negative indexes and indexes past the table all
// fall back to 115200.
TEST(TransportSettings, BaudTable) {
    const std::vector<std::pair<int, int>> table = {
        {0, 9600},   {1, 38400},  {2, 57600},  {3, 115200},  {4, 256000},
        {5, 512000}, {6, 921600}, {7, 115200}, {-1, 115200}, {1000, 115200}};
    for (auto [btl, baud] : table) EXPECT_EQ(baudRateForIndex(btl), baud) << "btl " << btl;
}

// A com number N names /dev/ttyS(N-1), so 3 gives ttyS2 and 10 gives ttyS9. A non-empty comdevice
// replaces that name entirely. Com 0 with no device gives an empty name.
TEST(TransportSettings, ComDeviceWinsOverTheNumber) {
    LinkSettings s;
    s.com = 3;
    EXPECT_EQ(serialDeviceOf(s), "/dev/ttyS2");
    s.com = 10;
    EXPECT_EQ(serialDeviceOf(s), "/dev/ttyS9");
    s.comdevice = "/dev/ttyUSB0";
    EXPECT_EQ(serialDeviceOf(s), "/dev/ttyUSB0");
    s.comdevice.clear();
    s.com = 0;
    EXPECT_EQ(serialDeviceOf(s), "");
}

TEST(TransportOpen, SerialLinkAsksForTheDeviceAtTheBaudOfItsProgram) {
    struct Case {
        TransportOptions options;
        int btl;
        int baud;
    };
    // The main program takes the rate from the btl table: 6 gives 921600 and 7 falls back to
    // 115200. The record tool asks for 115200 even with btl 0, which the table maps to 9600. Com 4
    // gives /dev/ttyS3 in each case.
    for (const Case& c : {Case{TransportOptions::mainProgram(), 6, 921600},
                          Case{TransportOptions::mainProgram(), 7, 115200},
                          Case{TransportOptions::recordTool(), 0, 115200}}) {
        LinkSettings s = comSettings();
        s.btl = c.btl;
        s.com = 4;
        ScriptedRadio radio(s, c.options);
        ASSERT_EQ(radio.transport.OpenPort(), 1);
        ASSERT_EQ(radio.requests.size(), 1u);
        EXPECT_FALSE(radio.requests[0].usb);
        EXPECT_EQ(radio.requests[0].device, "/dev/ttyS3");
        EXPECT_EQ(radio.requests[0].baud, c.baud);
        EXPECT_EQ(radio.transport.LinkBaudRate(), c.baud);
    }
}

// The main program asks only for product 0x5770. The record tool asks for 0x5781 then 0x5780, in
// that order. A CommType of 7 is treated as USB like any non-zero value.
TEST(TransportOpen, UsbLinkAsksForTheProductsOfItsProgram) {
    ScriptedRadio main(usbSettings());
    ASSERT_EQ(main.transport.OpenPort(), 1);
    EXPECT_TRUE(main.requests.at(0).usb);
    EXPECT_EQ(main.requests[0].usbProducts, (std::vector<std::uint16_t>{0x5770}));

    LinkSettings any = usbSettings();
    any.CommType = 7;  // any value but 0 is USB
    ScriptedRadio record(any, TransportOptions::recordTool());
    ASSERT_EQ(record.transport.OpenPort(), 1);
    EXPECT_TRUE(record.requests.at(0).usb);
    EXPECT_EQ(record.requests[0].usbProducts, (std::vector<std::uint16_t>{0x5781, 0x5780}));
}

// A second OpenPort closes the open link before opening again: two opens, one close. The settings
// are copied per iteration. setSettings to the other link type followed by OpenPort closes the old
// link, and isUsb follows the new settings.
TEST(TransportOpen, OpeningClosesTheLinkThatIsStillOpen) {
    for (LinkSettings s : {comSettings(), usbSettings()}) {
        ScriptedRadio radio(s);
        ASSERT_EQ(radio.transport.OpenPort(), 1);
        ASSERT_EQ(radio.transport.OpenPort(), 1);
        EXPECT_EQ(radio.link.opens, 2);
        EXPECT_EQ(radio.link.closes, 1);
        // Switching link types closes the other one too.
        radio.transport.setSettings(s.CommType == 0 ? usbSettings() : comSettings());
        ASSERT_EQ(radio.transport.OpenPort(), 1);
        EXPECT_EQ(radio.link.closes, 2);
        EXPECT_EQ(radio.transport.isUsb(), s.CommType == 0);
    }
}

// After a failed open, writes and reads report 0 bytes rather than reaching the link.
TEST(TransportOpen, FailedOpenLeavesNothingOpen) {
    ScriptedRadio radio;
    radio.link.openResult = false;
    EXPECT_EQ(radio.transport.OpenPort(), 0);
    EXPECT_FALSE(radio.transport.isOpen());
    const std::uint8_t b = 1;
    EXPECT_EQ(radio.transport.PortWrite(&b, 1), 0);
    std::uint8_t in = 0;
    EXPECT_EQ(radio.transport.PortRead(&in, 1, 100), 0);
}

// Com 0 fails before any link is requested. OpenComPort rejects 100 and accepts 12, asking for
// /dev/ttyS11 at the baud passed in.
TEST(TransportOpen, ComPortOutsideOneToNinetyNineDoesNotOpen) {
    LinkSettings s = comSettings();
    s.com = 0;
    ScriptedRadio radio(s);
    EXPECT_EQ(radio.transport.OpenPort(), 0);
    EXPECT_TRUE(radio.requests.empty());
    EXPECT_EQ(radio.transport.OpenComPort(100, 9600), 0);
    EXPECT_EQ(radio.transport.OpenComPort(12, 9600), 1);
    EXPECT_EQ(radio.requests.at(0).device, "/dev/ttyS11");
    EXPECT_EQ(radio.requests.at(0).baud, 9600);
}

// Closing with nothing open neither closes the link nor advances the clock. A real serial close
// advances the virtual clock by exactly 2 ms, and a second close is again a no-op.
TEST(TransportClose, SerialCloseWaitsTwoMillisecondsAndNothingOpenIsANoOp) {
    ScriptedRadio radio;
    radio.transport.ClosePort();
    EXPECT_EQ(radio.link.closes, 0);
    EXPECT_EQ(radio.clock.now, 0);
    ASSERT_EQ(radio.transport.OpenPort(), 1);
    radio.transport.ClosePort();
    EXPECT_EQ(radio.link.closes, 1);
    EXPECT_EQ(radio.clock.now, 2);
    EXPECT_FALSE(radio.transport.isOpen());
    radio.transport.ClosePort();
    EXPECT_EQ(radio.link.closes, 1);
}

// Answers every 'R' header with its echo and `length` bytes.
void echoReads(ScriptedLink& link) {
    // The peer callback sees each written frame; only 6-byte frames starting with 'R' get an
    // answer, and anything else is left unanswered.
    link.setPeer([](ScriptedLink& l, std::span<const std::uint8_t> w) {
        if (w.size() == 6 && w[0] == 'R') {
            Bytes reply(w.begin(), w.end());
            // Bytes 4 and 5 hold the length, low byte first. With w[4] 2 and w[5] 0 the reply is 8
            // bytes: the echoed header, then two 0x5A bytes.
            reply.resize(6 + (w[4] | (w[5] << 8)), 0x5A);
            l.answer(reply);
        }
    });
}

// opens stays 0 through 1000 reads, so the counters measure only reopens. The 1001st read closes
// and reopens the port before going out and counts as the first command on the new port.
TEST(TransportReopen, SerialPortIsReopenedBeforeThe1001stBlockCommand) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    echoReads(radio.link);
    radio.link.keepHistory = false;
    Bytes out(8);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(radio.protocol.ReadMemory(0x1000, 2, MemoryFrameType::R, out), 1);
    EXPECT_EQ(radio.link.opens, 0);  // the 1,000th went out on the port as opened
    EXPECT_EQ(radio.transport.BlockCommandCount(), 1000);
    ASSERT_EQ(radio.protocol.ReadMemory(0x1000, 2, MemoryFrameType::R, out), 1);
    EXPECT_EQ(radio.link.closes, 1);
    EXPECT_EQ(radio.link.opens, 1);
    EXPECT_EQ(radio.transport.BlockCommandCount(), 1);
    // A fresh OpenPort starts the count again.
    ASSERT_EQ(radio.transport.OpenPort(), 1);
    EXPECT_EQ(radio.transport.BlockCommandCount(), 0);
}

// With USB settings, or in the record tool even over serial, 2500 reads cause no close or open,
// and the count keeps rising to 2500.
TEST(TransportReopen, NeverOnUsbNorInTheRecordTool) {
    struct Case {
        LinkSettings settings;
        TransportOptions options;
    };
    for (const Case& c : {Case{usbSettings(), TransportOptions::mainProgram()},
                          Case{comSettings(), TransportOptions::recordTool()}}) {
        ScriptedRadio radio(c.settings, c.options);
        ASSERT_TRUE(radio.open());
        echoReads(radio.link);
        radio.link.keepHistory = false;
        Bytes out(8);
        for (int i = 0; i < 2500; ++i)
            ASSERT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::R, out), 1);
        EXPECT_EQ(radio.link.opens, 0);
        EXPECT_EQ(radio.link.closes, 0);
        EXPECT_EQ(radio.transport.BlockCommandCount(), 2500);
    }
}

// A main-program serial flush leaves the 3 waiting bytes and takes no time. A USB flush, and a
// record-tool serial flush, empty what has arrived without waiting for the byte due at 100 ms.
TEST(TransportFlush, DrainsUsbInputAndStopsAfterHalfASecond) {
    ScriptedRadio com;
    ASSERT_TRUE(com.open());
    com.link.answer({1, 2, 3});
    com.transport.FlushInput();
    EXPECT_EQ(com.link.available(), 3u);
    EXPECT_EQ(com.clock.now, 0);

    ScriptedRadio usb(usbSettings());
    ASSERT_TRUE(usb.open());
    usb.link.answer({1, 2, 3});
    usb.link.answer({4}, 100);  // arrives later: not waited for
    usb.transport.FlushInput();
    EXPECT_EQ(usb.link.available(), 0u);
    EXPECT_LT(usb.clock.now, 100);

    // The call-record tool drains its serial port too: what has arrived goes, nothing is
    // waited for.
    ScriptedRadio record(comSettings(), TransportOptions::recordTool());
    ASSERT_TRUE(record.open());
    record.link.answer({1, 2, 3});
    record.link.answer({4}, 100);
    record.transport.FlushInput();
    EXPECT_EQ(record.link.available(), 0u);
    EXPECT_LT(record.clock.now, 100);

    // A device that never stops talking: the drain gives up after 500 ms.
    ScriptedRadio chatty(usbSettings());
    ASSERT_TRUE(chatty.open());
    // The second argument is the arrival time, so a byte arrives every millisecond for 2 s. The
    // drain must stop between 500 and 502 ms.
    for (int t = 0; t < 2000; ++t) chatty.link.answer({0x42}, t);
    chatty.transport.FlushInput();
    EXPECT_GE(chatty.clock.now, 500);
    EXPECT_LE(chatty.clock.now, 502);
}

// writeLimit caps what the link accepts per write, so 3 of the 5 bytes are reported. A zero-length
// write reports 0.
TEST(TransportWrite, ReportsWhatTheLinkTook) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    radio.link.writeLimit = 3;
    const Bytes frame{1, 2, 3, 4, 5};
    EXPECT_EQ(radio.transport.PortWrite(frame.data(), 5), 3);
    EXPECT_EQ(radio.transport.PortWrite(frame.data(), 0), 0);
}

}  // namespace
}  // namespace cw::test
