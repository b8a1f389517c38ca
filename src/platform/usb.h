#pragma once
// The radio's USB device (vendor 0483) as a byte stream.
//
// The device is found in sysfs by product id. When the kernel's cdc_acm driver has bound
// it, its tty is used through the serial code; otherwise the first interface that has both
// a bulk IN and a bulk OUT endpoint is claimed through libusb. Either way the link keeps
// the device's timing as the radio programs expect it: writes are bounded by the caller's
// limit (500 ms), a read waits in chunks of up to 2 s for the device to deliver something,
// and the loop over chunks only looks at its own time-out between chunks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_link.h"
#include "platform/clock.h"

namespace cw {

class SerialPort;

constexpr std::uint16_t kRadioUsbVendor = 0x0483;

// ---- device discovery (sysfs) ----------------------------------------------------------

struct UsbDeviceInfo {
    std::string sysName;  // "1-4.2"
    int busnum = 0;
    int devnum = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::string ttyName;  // "ttyACM0" when an interface is bound to cdc_acm, else empty
};

// Devices with the vendor id and any of the product ids, in the order of their sysfs names.
std::vector<UsbDeviceInfo> findUsbDevices(std::uint16_t vendor,
                                          const std::vector<std::uint16_t>& products,
                                          const std::filesystem::path& sysRoot = "/sys");

// How a message names the device looked for: "USB 0483:5781/5780".
std::string usbIdsText(std::uint16_t vendor, const std::vector<std::uint16_t>& products);

// ---- the libusb seam ------------------------------------------------------------------

struct UsbEndpointDesc {
    std::uint8_t address = 0;     // bit 7 set: IN
    std::uint8_t attributes = 0;  // bits 0-1: transfer type (2 = bulk)
    std::uint16_t maxPacketSize = 0;
};

struct UsbInterfaceDesc {
    int number = 0;
    std::vector<UsbEndpointDesc> endpoints;
};

struct BulkEndpoints {
    int interfaceNumber = 0;
    std::uint8_t in = 0;
    std::uint8_t out = 0;
    std::uint16_t inPacketSize = 64;
};

// The first interface that has both a bulk IN and a bulk OUT endpoint (the first of each).
std::optional<BulkEndpoints> chooseBulkEndpoints(const std::vector<UsbInterfaceDesc>& interfaces);

// What the link needs of a USB library. Transfers are synchronous: when one returns, the
// library no longer touches the buffer (a transfer still pending at its time-out has been
// cancelled), so nothing can complete into memory the caller has moved on from.
class UsbBackend {
  public:
    virtual ~UsbBackend() = default;
    // 0 when open, else the system's error number (EACCES: the device node is not ours).
    virtual int open(int busnum, int devnum) = 0;
    virtual std::vector<UsbInterfaceDesc> interfaces() = 0;
    // 0 when claimed, else the system's error number (EBUSY: another program has it).
    virtual int claim(int interfaceNumber) = 0;
    // Bytes moved within timeoutMs (0 on a time-out without data), -1 on a device error.
    virtual int bulkIn(std::uint8_t endpoint, std::uint8_t* buf, int len, int timeoutMs) = 0;
    virtual int bulkOut(std::uint8_t endpoint, const std::uint8_t* buf, int len, int timeoutMs) = 0;
    virtual void close() = 0;
};

std::unique_ptr<UsbBackend> makeLibusbBackend();

// ---- the link -------------------------------------------------------------------------

// Bytes a bulk transfer delivered beyond what the reader asked for, handed out first by
// the next read.
class ByteQueue {
  public:
    std::size_t size() const { return bytes_.size() - head_; }
    bool empty() const { return size() == 0; }
    void push(const std::uint8_t* data, std::size_t n);
    std::size_t take(std::uint8_t* out, std::size_t n);
    void clear() {
        bytes_.clear();
        head_ = 0;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t head_ = 0;
};

class UsbLink final : public ByteLink {
  public:
    static constexpr int kChunkWaitMs = 2000;

    struct Options {
        std::vector<std::uint16_t> products;  // accepted product ids, any of them
        std::filesystem::path sysRoot = "/sys";
        std::filesystem::path devRoot = "/dev";
    };
    using BackendFactory = std::function<std::unique_ptr<UsbBackend>()>;

    explicit UsbLink(Options options, Clock& clock = systemClock(),
                     BackendFactory backendFactory = makeLibusbBackend);
    ~UsbLink() override;
    UsbLink(const UsbLink&) = delete;
    UsbLink& operator=(const UsbLink&) = delete;

    bool open() override;
    OpenFailure openFailure() const override { return failure_; }
    void close() override;
    bool isOpen() const override;
    std::size_t write(const std::uint8_t* data, std::size_t n, int timeoutMs) override;
    // Chunk after chunk (each may wait up to 2 s) until n bytes came; the time-out is only
    // looked at between chunks, so a silent device holds a read for about 2 s.
    std::size_t read(std::uint8_t* buf, std::size_t n, int timeoutMs) override;
    // Drops the queued bytes and whatever the device hands over at once.
    void purge() override;

    // One read as the device delivers it: queued bytes first, else one transfer.
    std::size_t readChunk(std::uint8_t* buf, std::size_t n);

    bool usesTty() const { return serial_ != nullptr; }
    const std::optional<BulkEndpoints>& endpoints() const { return endpoints_; }

  private:
    bool fail(std::string device, int error);

    Options options_;
    Clock& clock_;
    BackendFactory backendFactory_;
    std::unique_ptr<SerialPort> serial_;
    std::unique_ptr<UsbBackend> backend_;
    std::optional<BulkEndpoints> endpoints_;
    ByteQueue queue_;
    std::vector<std::uint8_t> staging_;
    OpenFailure failure_;
};

}  // namespace cw
