#pragma once
// The link to the radio: one byte stream at a time, over a serial port or the radio's USB
// device, chosen by the link settings. It knows nothing of frames; RadioProtocol builds
// its exchanges on the operations here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_link.h"
#include "platform/clock.h"
#include "settings/link_settings.h"

namespace cw {

// Where the two programs' links differ.
struct TransportOptions {
    std::vector<std::uint16_t> usbProducts{0x5770};  // accepted USB product ids
    int fixedBaud = 0;                               // when not 0, used whatever "btl" says
    bool periodicReopen = true;  // reopen the serial port every 1,000 block commands
    bool flushSerial = false;    // FlushInput drains the serial port as well as USB

    static TransportOptions mainProgram() { return {}; }
    static TransportOptions recordTool() { return {{0x5781, 0x5780}, 115200, false, true}; }
};

// What a link factory is asked to make.
struct LinkRequest {
    bool usb = false;
    std::string device;  // serial: the device path
    int baud = 0;        // serial: the line rate
    std::vector<std::uint16_t> usbProducts;
};
using LinkFactory = std::function<std::unique_ptr<ByteLink>(const LinkRequest&)>;

// The COM baud rate of setting "btl": 0..6 = 9,600, 38,400, 57,600, 115,200, 256,000,
// 512,000, 921,600; anything else 115,200.
int baudRateForIndex(int btl);

// The serial device of the settings: "comdevice" when set, else COM "com" (/dev/ttyS(com-1)).
std::string serialDeviceOf(const LinkSettings& settings);

class Transport {
  public:
    static constexpr int kBlockCommandsPerOpen = 1000;
    static constexpr int kWriteLimitMs = 500;
    static constexpr int kCloseDelayMs = 2;
    static constexpr int kFlushLimitMs = 500;
    static constexpr int kFlushChunk = 1024;

    explicit Transport(LinkSettings settings = linkSettings(), TransportOptions options = {},
                       Clock& clock = systemClock());
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Settings are read by each OpenPort; a change takes effect at the next open.
    void setSettings(const LinkSettings& settings) { settings_ = settings; }
    const LinkSettings& settings() const { return settings_; }
    // Replaces the real devices (tests, the in-process simulated radio).
    void setLinkFactory(LinkFactory factory);

    // 1 when the link of "CommType" is open, else 0. Any link still open is closed first.
    int OpenPort();
    // Why the last OpenPort or OpenComPort failed (the device and the system's error number);
    // empty after one that succeeded.
    const OpenFailure& lastOpenFailure() const { return openFailure_; }
    // Closes whatever link is open (a serial port after a 2 ms pause).
    void ClosePort();
    // USB (and the serial port where the options say so): reads and drops what the device
    // still delivers (up to 500 ms).
    void FlushInput();
    // Bytes written within 500 ms (0 when no link is open).
    int PortWrite(const std::uint8_t* data, int count);
    // Bytes received within the time-out, at most count.
    int PortRead(std::uint8_t* buf, int count, int timeoutMs);
    // Opens COM `port` at `baud` as the link. 1 open, 0 not (missing, or in use).
    int OpenComPort(int port, int baud);
    // Serial link only: closes and opens the port again at LinkBaudRate, count back to 0.
    void ReopenComPort();

    // Block-command bookkeeping of the memory frames: before a frame is sent (the
    // periodic reopen), and once for each frame sent.
    void beforeBlockCommand();
    void countBlockCommand() { ++blockCommandCount_; }
    // Throws away input that has arrived and not been read (before a resend, so that a
    // late answer to the first try cannot shift every later reply).
    void discardInput();

    int BlockCommandCount() const { return blockCommandCount_; }
    int LinkBaudRate() const { return linkBaudRate_; }
    bool isOpen() const { return link_ && link_->isOpen(); }
    bool isUsb() const { return usb_; }
    Clock& clock() { return clock_; }
    const TransportOptions& options() const { return options_; }

  private:
    int openSerial(const std::string& device, int baud, int com);
    int openLink(const LinkRequest& request, const std::string& device);
    void closeLink();

    LinkSettings settings_;
    TransportOptions options_;
    Clock& clock_;
    LinkFactory factory_;
    std::unique_ptr<ByteLink> link_;
    bool usb_ = false;
    int linkBaudRate_ = 115200;
    int blockCommandCount_ = 0;
    OpenFailure openFailure_;
};

}  // namespace cw
