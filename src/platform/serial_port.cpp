#include "platform/serial_port.h"

// The kernel's termios2 interface is used for every line setting: it takes any baud rate
// (BOTHER), which the glibc termios functions cannot express. <termios.h> is deliberately
// not included, because its struct termios clashes with the kernel's definitions.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace cw {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

Deadline deadlineIn(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
}

// Whole milliseconds left, rounded up so that a wait never ends before its deadline.
int remainingMs(Deadline deadline) {
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Raw 8N1, receiver on, modem control lines ignored, no flow control of any kind, no
// character processing, reads that never wait in the driver (we wait in poll).
bool configureRaw(int fd, int baud) {
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &=
        ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace

SerialPort::SerialPort(std::string device, int baud) : device_(std::move(device)), baud_(baud) {}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open() {
    close();
    lastOpenError_ = 0;
    // O_NONBLOCK: the open must not wait for carrier, and every wait goes through poll.
    int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastOpenError_ = errno;
        return false;
    }
    // Not TIOCEXCL: that flag outlives our close while the other side of a pseudo-terminal
    // stays open, and it is invisible to the port listing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        lastOpenError_ = EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    if (baud_ <= 0 || !configureRaw(fd, baud_)) {
        lastOpenError_ = baud_ <= 0 ? EINVAL : errno;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    setLines(true, true);
    purge();
    return true;
}

OpenFailure SerialPort::openFailure() const {
    if (lastOpenError_ == 0) return {};
    return {device_, lastOpenError_};
}

void SerialPort::close() {
    if (fd_ < 0) return;
    ::close(fd_);  // also releases the lock
    fd_ = -1;
}

std::size_t SerialPort::write(const std::uint8_t* data, std::size_t n, int timeoutMs) {
    if (fd_ < 0 || n == 0) return 0;
    const Deadline deadline = deadlineIn(timeoutMs);
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(fd_, data + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN) break;
        int left = remainingMs(deadline);
        if (left == 0) break;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, left) < 0 && errno != EINTR) break;
        if (p.revents & (POLLERR | POLLNVAL)) break;
    }
    return done;
}

std::size_t SerialPort::read(std::uint8_t* buf, std::size_t n, int timeoutMs) {
    if (fd_ < 0 || n == 0) return 0;
    const Deadline deadline = deadlineIn(timeoutMs);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd_, buf + got, n - got);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        // With VMIN = VTIME = 0 a tty reads 0 when nothing is there. Any other error means
        // the device went away (a pseudo-terminal whose other side closed); waiting would
        // only spin.
        if (r < 0 && errno != EAGAIN) break;
        int left = remainingMs(deadline);
        if (left == 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, left) < 0 && errno != EINTR) break;
        if ((p.revents & POLLIN) == 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
    }
    return got;
}

std::size_t SerialPort::readAvailable(std::uint8_t* buf, std::size_t n, int waitMs) {
    if (fd_ < 0 || n == 0) return 0;
    const Deadline deadline = deadlineIn(waitMs);
    for (;;) {
        ssize_t r = ::read(fd_, buf, n);
        if (r > 0) return static_cast<std::size_t>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN) return 0;
        int left = remainingMs(deadline);
        if (left == 0) return 0;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, left) < 0 && errno != EINTR) return 0;
        if ((p.revents & POLLIN) == 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return 0;
    }
}

void SerialPort::purge() {
    if (fd_ >= 0) ::ioctl(fd_, TCFLSH, TCIFLUSH);
}

void SerialPort::setLines(bool dtr, bool rts) {
    if (fd_ < 0) return;
    int on = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    int off = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    // A pseudo-terminal has no modem lines and refuses both calls; that is no error here.
    if (on) ::ioctl(fd_, TIOCMBIS, &on);
    if (off) ::ioctl(fd_, TIOCMBIC, &off);
}

}  // namespace cw
