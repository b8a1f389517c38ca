/*
 * Holds one ByteLink to the radio, a serial port or the radio's USB device, chosen by CommType at
 * each OpenPort. The link comes from a replaceable factory, so tests can supply their own.
 * openLink keeps the reason for a failed open in openFailure_. closeLink pauses before closing a
 * serial port. The block-command count, reset on each serial open, lets beforeBlockCommand reopen
 * the serial port after 1,000 frames.
 */
#include "link/transport.h"

#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/com_ports.h"
#include "platform/serial_port.h"
#include "platform/usb.h"

namespace cw {

int baudRateForIndex(int btl) {
    static constexpr std::array<int, 7> kBauds{9600, 38400, 57600, 115200, 256000, 512000, 921600};
    // Example: btl 3 gives 115,200; btl 7 or -1 falls back to 115,200 as well.
    if (btl < 0 || btl >= static_cast<int>(kBauds.size())) return 115200;
    return kBauds[static_cast<std::size_t>(btl)];
}

std::string serialDeviceOf(const LinkSettings& settings) {
    if (!settings.comdevice.empty()) return settings.comdevice;
    return comDevicePath(settings.com);
}

Transport::Transport(LinkSettings settings, TransportOptions options, Clock& clock)
    : settings_(std::move(settings)), options_(std::move(options)), clock_(clock) {
    // An empty factory installs the default one. It makes a UsbLink for a USB request, else a
    // SerialPort at the requested path and rate.
    setLinkFactory({});
}

Transport::~Transport() {
    closeLink();
}

void Transport::setLinkFactory(LinkFactory factory) {
    if (factory) {
        factory_ = std::move(factory);
        return;
    }
    Clock* clock = &clock_;
    factory_ = [clock](const LinkRequest& r) -> std::unique_ptr<ByteLink> {
        if (r.usb) return std::make_unique<UsbLink>(UsbLink::Options{r.usbProducts}, *clock);
        return std::make_unique<SerialPort>(r.device, r.baud);
    };
}

void Transport::closeLink() {
    if (!link_) return;
    if (link_->isOpen()) {
        // The serial driver is given a moment to let the last bytes go.
        if (!usb_) clock_.sleepMs(kCloseDelayMs);
        link_->close();
    }
    link_.reset();
}

// `device` names the link in a failure when the link itself cannot say more.
int Transport::openLink(const LinkRequest& request, const std::string& device) {
    openFailure_ = {};
    link_ = factory_(request);
    // A factory that returns no link counts as a failed open.
    if (link_ && link_->open()) return 1;
    if (link_) openFailure_ = link_->openFailure();
    // The link's own failure description wins. `device` only fills in a missing name.
    if (openFailure_.device.empty()) openFailure_.device = device;
    link_.reset();
    return 0;
}

int Transport::openSerial(const std::string& device, int baud, int com) {
    closeLink();
    usb_ = false;
    if (device.empty()) {
        // No device path and a COM number outside 1 to 99 (0 when no port was found).
        openFailure_ = {"COM" + std::to_string(com), ENODEV};
        return 0;
    }
    LinkRequest request;
    request.device = device;
    request.baud = baud;
    return openLink(request, device);
}

int Transport::OpenPort() {
    if (settings_.CommType == 0) {
        // The periodic reopen counts from this open.
        blockCommandCount_ = 0;
        // fixedBaud overrides the setting; the record tool's options always give 115,200.
        linkBaudRate_ = options_.fixedBaud ? options_.fixedBaud : baudRateForIndex(settings_.btl);
        return openSerial(serialDeviceOf(settings_), linkBaudRate_, settings_.com);
    }
    // A handle left open by an earlier session is closed before the device is looked for.
    closeLink();
    usb_ = true;
    LinkRequest request;
    request.usb = true;
    request.usbProducts = options_.usbProducts;
    // On failure the device is named by the vendor and accepted product ids.
    return openLink(request, usbIdsText(kRadioUsbVendor, options_.usbProducts));
}

void Transport::ClosePort() {
    closeLink();
}

int Transport::OpenComPort(int port, int baud) {
    return openSerial(comDevicePath(port), baud, port);
}

void Transport::FlushInput() {
    // USB input is always drained; serial input only when flushSerial is set.
    if ((!usb_ && !options_.flushSerial) || !isOpen()) return;
    std::array<std::uint8_t, kFlushChunk> scratch;
    const std::int64_t start = clock_.nowMs();
    // Each read is one chunk as the device delivers it (it may wait up to 2 s for it).
    while (link_->read(scratch.data(), scratch.size(), 0) > 0) {
        clock_.sleepMs(1);
        if (clock_.nowMs() - start >= kFlushLimitMs) break;
    }
}

int Transport::PortWrite(const std::uint8_t* data, int count) {
    // A count of 0 or less returns 0 without touching the link.
    if (!link_ || count <= 0) return 0;
    return static_cast<int>(link_->write(data, static_cast<std::size_t>(count), kWriteLimitMs));
}

int Transport::PortRead(std::uint8_t* buf, int count, int timeoutMs) {
    if (!link_ || count <= 0) return 0;
    return static_cast<int>(link_->read(buf, static_cast<std::size_t>(count), timeoutMs));
}

void Transport::ReopenComPort() {
    if (usb_) return;
    blockCommandCount_ = 0;
    // With no link object, for example after a failed open, this is a full open from the settings
    // at the last baud rate.
    if (!link_) {
        openSerial(serialDeviceOf(settings_), linkBaudRate_, settings_.com);
        return;
    }
    if (link_->isOpen()) {
        clock_.sleepMs(kCloseDelayMs);
        link_->close();
    }
    // The same link object opens again with the device and rate it was made with.
    link_->open();
}

void Transport::beforeBlockCommand() {
    // Once 1,000 frames have been counted, ReopenComPort runs and sets the count back to 0.
    if (options_.periodicReopen && !usb_ && blockCommandCount_ >= kBlockCommandsPerOpen)
        ReopenComPort();
}

void Transport::discardInput() {
    // Purging is only done on a link that is open.
    if (link_ && link_->isOpen()) link_->purge();
}

}  // namespace cw
