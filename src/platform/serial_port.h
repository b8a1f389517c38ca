#pragma once
// A serial device (a ttyS port, a USB serial adapter, a cdc_acm tty or a pseudo-terminal)
// as a raw 8N1 byte stream.
//
// Opening takes the device for this process alone (flock, so a port in use by another
// program is refused and is left out of the port list), sets raw 8N1 without flow control
// at any baud rate (non-standard ones such as 256,000 and 512,000 too), raises DTR and RTS
// where the device has them and throws away input that arrived before the open.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_link.h"

namespace cw {

class SerialPort final : public ByteLink {
  public:
    SerialPort(std::string device, int baud);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool open() override;
    OpenFailure openFailure() const override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }

    // Writes until all n bytes are taken or timeoutMs has passed; returns what was taken.
    std::size_t write(const std::uint8_t* data, std::size_t n, int timeoutMs) override;
    // Reads until n bytes have come or timeoutMs has passed since the call.
    std::size_t read(std::uint8_t* buf, std::size_t n, int timeoutMs) override;
    void purge() override;
    void setLines(bool dtr, bool rts) override;

    // Waits up to waitMs for input, then returns what is there (at most n) without
    // waiting for more: one read as a byte-stream device delivers it.
    std::size_t readAvailable(std::uint8_t* buf, std::size_t n, int waitMs);

    const std::string& device() const { return device_; }
    int baud() const { return baud_; }
    // errno of the last failed open (EWOULDBLOCK: another process holds the port).
    int lastOpenError() const { return lastOpenError_; }

  private:
    std::string device_;
    int baud_;
    int fd_ = -1;
    int lastOpenError_ = 0;
};

}  // namespace cw
