#pragma once
// The one byte-stream interface under the radio protocol. The serial port, the USB device
// and the simulated radio's in-process front end all implement it; the protocol code is
// written against this interface alone.

#include <cstddef>
#include <cstdint>
#include <string>

namespace cw {

// Why a link did not open: the device it tried (a path, or the USB ids looked for) and the
// system's error number (EWOULDBLOCK: another program holds the port; 0: not known).
struct OpenFailure {
    std::string device;
    int error = 0;
};

class ByteLink {
  public:
    virtual ~ByteLink() = default;

    // Opens (or reopens) the link with the settings it was made with. Opening an open
    // link closes it first. Returns false when the device is missing or in use.
    virtual bool open() = 0;
    // Why the last open() failed; empty after one that succeeded.
    virtual OpenFailure openFailure() const { return {}; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Writes up to n bytes, waiting at most timeoutMs for the device to take them.
    // Returns the number of bytes written (0 on failure).
    virtual std::size_t write(const std::uint8_t* data, std::size_t n, int timeoutMs) = 0;

    // Reads until n bytes have arrived or timeoutMs has passed since the call; returns
    // the number of bytes received (0..n). Never blocks much longer than its deadline,
    // except where a transport documents a longer minimum wait (USB chunks).
    virtual std::size_t read(std::uint8_t* buf, std::size_t n, int timeoutMs) = 0;

    // Throws away whatever input has arrived and not been read.
    virtual void purge() = 0;

    // Raises or drops the modem lines where the device has them; others ignore it.
    virtual void setLines(bool dtr, bool rts) {
        (void)dtr;
        (void)rts;
    }
};

}  // namespace cw
