/*
 * Finds the radio among sysfs device folders by vendor and product, then reaches it in one of two
 * ways: through the cdc_acm tty with SerialPort, or, when no tty is bound, through a libusb
 * backend that claims an interface with a bulk IN and OUT pair. UsbLink::open picks the path;
 * write, readChunk, read and purge then act on whichever of serial_ or backend_ is set. Bulk reads
 * fetch whole packets into staging_, and bytes beyond the request wait in queue_ for later reads.
 * open calls close first, which empties both paths and the queue.
 */
#include "platform/usb.h"

#include <libusb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/serial_port.h"

namespace cw {
namespace {

constexpr int kCdcAcmBaud = 115200;  // a cdc_acm radio ignores the rate; any valid one does
// Reads and purges round requests down to whole packets that fit here, e.g. 256 packets of 64
// bytes.
constexpr std::size_t kStagingSize = 16384;
// Purge drains in 10 ms transfers and stops after 500 ms even if the device keeps sending.
constexpr int kPurgeWaitMs = 10;
constexpr int kPurgeLimitMs = 500;

// An unreadable file, text that is not hex, or a value above 0xFFFF fails, and the caller then
// skips the device.
bool readHex(const std::filesystem::path& p, std::uint16_t& out) {
    std::ifstream in(p);
    unsigned v = 0;
    if (!(in >> std::hex >> v) || v > 0xFFFF) return false;
    out = static_cast<std::uint16_t>(v);
    return true;
}

int readInt(const std::filesystem::path& p) {
    std::ifstream in(p);
    int v = 0;
    return (in >> v) ? v : 0;
}

std::vector<std::string> sortedNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The tty of the device's first interface that cdc_acm has bound, if any.
std::string cdcAcmTty(const std::filesystem::path& devices, const std::string& sysName) {
    // Interface folders carry the device name and a colon, e.g. "1-4.2:1.0"; the colon keeps
    // device "1-4" from matching the interfaces of "1-4.2".
    const std::string prefix = sysName + ":";
    for (const std::string& name : sortedNames(devices)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code ec;
        auto driver = std::filesystem::read_symlink(devices / name / "driver", ec);
        if (ec || driver.filename() != "cdc_acm") continue;
        // The first tty in sorted order wins; an interface without a tty lets the search go on to
        // the next one.
        for (const std::string& tty : sortedNames(devices / name / "tty")) return tty;
    }
    return {};
}

// libusb's error codes as the system's error numbers, so that a message can say why.
int systemError(int libusbError) {
    switch (libusbError) {
        case LIBUSB_ERROR_ACCESS:
            return EACCES;
        case LIBUSB_ERROR_BUSY:
            return EBUSY;
        case LIBUSB_ERROR_NO_DEVICE:
            return ENODEV;
        case LIBUSB_ERROR_NOT_FOUND:
            return ENOENT;
        case LIBUSB_ERROR_NO_MEM:
            return ENOMEM;
        case LIBUSB_ERROR_NOT_SUPPORTED:
            return EOPNOTSUPP;
        default:
            return EIO;
    }
}

// Holds one libusb context for its lifetime and at most one open handle; claimed_ is -1 while no
// interface is claimed.
class LibusbBackend final : public UsbBackend {
  public:
    ~LibusbBackend() override {
        close();
        if (ctx_) libusb_exit(ctx_);
    }

    int open(int busnum, int devnum) override {
        close();
        if (!ctx_) {
            const int rc = libusb_init(&ctx_);
            if (rc != 0) {
                // Clearing ctx_ lets the next open retry libusb_init and keeps the destructor from
                // calling libusb_exit on it.
                ctx_ = nullptr;
                return systemError(rc);
            }
        }
        libusb_device** list = nullptr;
        ssize_t n = libusb_get_device_list(ctx_, &list);
        // Stays NO_DEVICE (ENODEV) when nothing matches; a failed list call (negative n) skips the
        // loop and ends the same way.
        int rc = LIBUSB_ERROR_NO_DEVICE;
        // A match whose open fails leaves its error here, e.g. LIBUSB_ERROR_ACCESS becomes EACCES.
        for (ssize_t i = 0; i < n && !handle_; ++i) {
            if (libusb_get_bus_number(list[i]) == busnum &&
                libusb_get_device_address(list[i]) == devnum) {
                rc = libusb_open(list[i], &handle_);
                if (rc != 0) handle_ = nullptr;
            }
        }
        if (list) libusb_free_device_list(list, 1);
        if (!handle_) return systemError(rc);
        // A driver other than cdc_acm (which is handled through its tty) may hold the
        // interface; take it over for the session and give it back on release.
        libusb_set_auto_detach_kernel_driver(handle_, 1);
        return 0;
    }

    std::vector<UsbInterfaceDesc> interfaces() override {
        std::vector<UsbInterfaceDesc> result;
        if (!handle_) return result;
        libusb_config_descriptor* cfg = nullptr;
        // No active configuration, or an error reading it, gives an empty list, which
        // UsbLink::open reports as EPROTO.
        if (libusb_get_active_config_descriptor(libusb_get_device(handle_), &cfg) != 0)
            return result;
        for (int i = 0; i < cfg->bNumInterfaces; ++i) {
            const libusb_interface& itf = cfg->interface[i];
            if (itf.num_altsetting < 1) continue;
            const libusb_interface_descriptor& alt = itf.altsetting[0];
            UsbInterfaceDesc d;
            d.number = alt.bInterfaceNumber;
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                d.endpoints.push_back({ep.bEndpointAddress, ep.bmAttributes, ep.wMaxPacketSize});
            }
            result.push_back(std::move(d));
        }
        libusb_free_config_descriptor(cfg);
        return result;
    }

    int claim(int interfaceNumber) override {
        if (!handle_) return ENODEV;
        const int rc = libusb_claim_interface(handle_, interfaceNumber);
        if (rc != 0) return systemError(rc);
        claimed_ = interfaceNumber;
        return 0;
    }

    int bulkIn(std::uint8_t endpoint, std::uint8_t* buf, int len, int timeoutMs) override {
        return transfer(endpoint, buf, len, timeoutMs);
    }

    int bulkOut(std::uint8_t endpoint, const std::uint8_t* buf, int len, int timeoutMs) override {
        // libusb takes a non-const pointer for both directions; an OUT transfer only reads it.
        return transfer(endpoint, const_cast<std::uint8_t*>(buf), len, timeoutMs);
    }

    void close() override {
        if (!handle_) return;
        if (claimed_ >= 0) libusb_release_interface(handle_, claimed_);
        claimed_ = -1;
        libusb_close(handle_);
        handle_ = nullptr;
    }

  private:
    int transfer(std::uint8_t endpoint, std::uint8_t* buf, int len, int timeoutMs) {
        if (!handle_) return -1;
        // libusb treats a 0 ms time-out as no limit at all, hence the raise to at least 1 ms
        // below.
        int moved = 0;
        // The synchronous call cancels and reaps a transfer that is still pending when the
        // time-out ends, so the buffer is ours again when it returns.
        int rc = libusb_bulk_transfer(handle_, endpoint, buf, len, &moved,
                                      static_cast<unsigned>(std::max(timeoutMs, 1)));
        // A time-out still returns what arrived before it, e.g. 37 bytes then a time-out gives 37,
        // and 0 when nothing came.
        if (rc == 0 || rc == LIBUSB_ERROR_TIMEOUT) return moved;
        // Other errors keep a partial count so received bytes are not dropped; only a transfer
        // that moved nothing gives -1.
        return moved > 0 ? moved : -1;
    }

    libusb_context* ctx_ = nullptr;
    libusb_device_handle* handle_ = nullptr;
    int claimed_ = -1;
};

}  // namespace

// Device folders whose id files cannot be read, or that hold other ids, are skipped; busnum and
// devnum read as 0 when their files are missing.
std::vector<UsbDeviceInfo> findUsbDevices(std::uint16_t vendor,
                                          const std::vector<std::uint16_t>& products,
                                          const std::filesystem::path& sysRoot) {
    const std::filesystem::path devices = sysRoot / "bus" / "usb" / "devices";
    std::vector<UsbDeviceInfo> found;
    for (const std::string& name : sortedNames(devices)) {
        if (name.find(':') != std::string::npos) continue;  // an interface, not a device
        UsbDeviceInfo d;
        d.sysName = name;
        if (!readHex(devices / name / "idVendor", d.vendor) ||
            !readHex(devices / name / "idProduct", d.product))
            continue;
        if (d.vendor != vendor ||
            std::find(products.begin(), products.end(), d.product) == products.end())
            continue;
        d.busnum = readInt(devices / name / "busnum");
        d.devnum = readInt(devices / name / "devnum");
        d.ttyName = cdcAcmTty(devices, name);
        found.push_back(std::move(d));
    }
    return found;
}

std::optional<BulkEndpoints> chooseBulkEndpoints(const std::vector<UsbInterfaceDesc>& interfaces) {
    constexpr std::uint8_t kBulk = 2;
    for (const UsbInterfaceDesc& itf : interfaces) {
        const UsbEndpointDesc* in = nullptr;
        const UsbEndpointDesc* out = nullptr;
        for (const UsbEndpointDesc& ep : itf.endpoints) {
            if ((ep.attributes & 0x03) != kBulk) continue;
            if (ep.address & 0x80) {
                if (!in) in = &ep;
            } else if (!out) {
                out = &ep;
            }
        }
        if (in && out) {
            BulkEndpoints b;
            b.interfaceNumber = itf.number;
            b.in = in->address;
            b.out = out->address;
            // Bits 0-10 hold the size and bits 11-12 extra high-speed transactions, e.g. 0x1200
            // masks to 0x200 = 512; a zero size becomes 64, so divisions by it in UsbLink never
            // divide by zero.
            std::uint16_t mps = in->maxPacketSize & 0x7FF;
            b.inPacketSize = mps ? mps : 64;
            return b;
        }
    }
    return std::nullopt;
}

// Each id prints as four lower-case hex digits and products join with slashes, e.g. vendor 0x0483
// with product 0x00ab gives "USB 0483:00ab"; no products gives "USB 0483:".
std::string usbIdsText(std::uint16_t vendor, const std::vector<std::uint16_t>& products) {
    char id[8];
    std::snprintf(id, sizeof id, "%04x", vendor);
    std::string text = std::string("USB ") + id + ":";
    for (std::size_t i = 0; i < products.size(); ++i) {
        std::snprintf(id, sizeof id, "%04x", products[i]);
        text += (i ? "/" : "") + std::string(id);
    }
    return text;
}

std::unique_ptr<UsbBackend> makeLibusbBackend() {
    return std::make_unique<LibusbBackend>();
}

// ---- ByteQueue ------------------------------------------------------------------------

void ByteQueue::push(const std::uint8_t* data, std::size_t n) {
    if (n == 0) return;
    if (head_ > 0 && head_ == bytes_.size()) clear();
    bytes_.insert(bytes_.end(), data, data + n);
}

std::size_t ByteQueue::take(std::uint8_t* out, std::size_t n) {
    // At most what is queued is copied, e.g. 100 queued and n = 30 gives 30 and moves head_ to 30,
    // leaving 70.
    std::size_t k = std::min(n, size());
    std::memcpy(out, bytes_.data() + head_, k);
    head_ += k;
    if (head_ == bytes_.size()) clear();
    return k;
}

// ---- UsbLink --------------------------------------------------------------------------

UsbLink::UsbLink(Options options, Clock& clock, BackendFactory backendFactory)
    : options_(std::move(options)),
      clock_(clock),
      backendFactory_(std::move(backendFactory)),
      staging_(kStagingSize) {}

UsbLink::~UsbLink() {
    close();
}

bool UsbLink::fail(std::string device, int error) {
    failure_ = {std::move(device), error};
    return false;
}

bool UsbLink::open() {
    // Closing first drops any earlier session and queued bytes; the failure is reset so
    // openFailure only describes this attempt.
    close();
    failure_ = {};
    std::vector<UsbDeviceInfo> devices =
        findUsbDevices(kRadioUsbVendor, options_.products, options_.sysRoot);
    if (devices.empty()) return fail(usbIdsText(kRadioUsbVendor, options_.products), ENODEV);
    const UsbDeviceInfo& d = devices.front();  // the first match only, as the radio programs do
    // A bound cdc_acm tty is used whenever there is one; when it fails to open, its own failure is
    // kept and libusb is not tried.
    if (!d.ttyName.empty()) {
        serial_ =
            std::make_unique<SerialPort>((options_.devRoot / d.ttyName).string(), kCdcAcmBaud);
        if (serial_->open()) return true;
        failure_ = serial_->openFailure();
        serial_.reset();
        return false;
    }
    // The node the udev rule opens up to the user, named as the system names it.
    char node[32];
    // Numbers are zero-padded to three digits, e.g. bus 1 device 7 gives "/001/007" under
    // devRoot/bus/usb.
    std::snprintf(node, sizeof node, "/%03d/%03d", d.busnum, d.devnum);
    const std::string device = (options_.devRoot / "bus" / "usb").string() + node;
    // Without a factory, or when it yields no backend, the open fails with ENODEV naming that
    // node.
    if (!backendFactory_) return fail(device, ENODEV);
    backend_ = backendFactory_();
    int error = backend_ ? backend_->open(d.busnum, d.devnum) : ENODEV;
    if (error == 0) {
        endpoints_ = chooseBulkEndpoints(backend_->interfaces());
        // A device without a bulk pair in each direction is not the radio's programming port.
        error = endpoints_ ? backend_->claim(endpoints_->interfaceNumber) : EPROTO;
        if (error == 0) return true;
        backend_->close();
    }
    backend_.reset();
    endpoints_.reset();
    return fail(device, error);
}

void UsbLink::close() {
    if (serial_) serial_->close();
    serial_.reset();
    if (backend_) backend_->close();
    backend_.reset();
    endpoints_.reset();
    queue_.clear();
}

bool UsbLink::isOpen() const {
    return serial_ != nullptr || backend_ != nullptr;
}

std::size_t UsbLink::write(const std::uint8_t* data, std::size_t n, int timeoutMs) {
    if (n == 0) return 0;
    if (serial_) return serial_->write(data, n, timeoutMs);
    if (!backend_) return 0;
    // endpoints_ is always set when backend_ is, since open keeps a backend only after choosing
    // and claiming endpoints; a failed transfer reports 0, a partial one what moved.
    int moved = backend_->bulkOut(endpoints_->out, data, static_cast<int>(n), timeoutMs);
    return moved > 0 ? static_cast<std::size_t>(moved) : 0;
}

std::size_t UsbLink::readChunk(std::uint8_t* buf, std::size_t n) {
    if (n == 0) return 0;
    if (!queue_.empty()) return queue_.take(buf, n);
    if (serial_) return serial_->readAvailable(buf, n, kChunkWaitMs);
    if (!backend_) return 0;
    // Ask for whole packets: a request that ends inside a packet would overflow; what
    // arrives beyond n waits in the queue for the next read.
    const std::size_t packet = endpoints_->inPacketSize;
    // E.g. n = 100 with 64-byte packets asks for 128, and the 28 extra bytes go to the queue; the
    // cap keeps a large n within staging, 16384 for 64- or 512-byte packets.
    std::size_t want = (n + packet - 1) / packet * packet;
    want = std::min(want, staging_.size() / packet * packet);
    int got =
        backend_->bulkIn(endpoints_->in, staging_.data(), static_cast<int>(want), kChunkWaitMs);
    // A time-out without data and a device error both give 0 here; read then keeps trying until
    // its own limit.
    if (got <= 0) return 0;
    std::size_t k = std::min(static_cast<std::size_t>(got), n);
    std::memcpy(buf, staging_.data(), k);
    queue_.push(staging_.data() + k, static_cast<std::size_t>(got) - k);
    return k;
}

std::size_t UsbLink::read(std::uint8_t* buf, std::size_t n, int timeoutMs) {
    if (!isOpen() || n == 0) return 0;
    const std::int64_t start = clock_.nowMs();
    std::size_t got = 0;
    for (;;) {
        got += readChunk(buf + got, n - got);
        if (got == n) return got;
        clock_.sleepMs(1);
        // The limit is checked after a chunk, so a limit of 0 or less still allows one chunk.
        if (clock_.nowMs() - start >= timeoutMs) return got;
    }
}

void UsbLink::purge() {
    queue_.clear();
    if (serial_) {
        serial_->purge();
        return;
    }
    if (!backend_) return;
    const std::int64_t start = clock_.nowMs();
    const std::size_t packet = endpoints_->inPacketSize;
    const int want = static_cast<int>(staging_.size() / packet * packet);
    // Draining stops at the first transfer that brings nothing or fails, or once 500 ms have
    // passed; the time is only checked after a transfer returns.
    while (backend_->bulkIn(endpoints_->in, staging_.data(), want, kPurgeWaitMs) > 0 &&
           clock_.nowMs() - start < kPurgeLimitMs) {
    }
}

}  // namespace cw
