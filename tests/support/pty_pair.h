#pragma once
// A pseudo-terminal for serial tests: the test holds the master side and the code under
// test opens the slave path like any serial device.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace cw::test {

class PtyPair {
  public:
    PtyPair() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            char name[128] = {};
            if (::ptsname_r(master_, name, sizeof name) == 0) slave_ = name;
        }
        if (master_ >= 0) ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        if (master_ >= 0) ::close(master_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0 && !slave_.empty(); }
    int master() const { return master_; }
    const std::string& slavePath() const { return slave_; }

    void send(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t w = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (w > 0)
                done += static_cast<std::size_t>(w);
            else
                waitFor(POLLOUT, 100);
        }
    }

    // Reads until n bytes came or timeoutMs passed (an unopened or closed slave reads as
    // nothing yet).
    std::vector<std::uint8_t> receive(std::size_t n, int timeoutMs) {
        std::vector<std::uint8_t> out;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::uint8_t buf[4096];
        while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
            ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
            if (r > 0)
                out.insert(out.end(), buf, buf + r);
            else if (r < 0 && errno == EIO)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                waitFor(POLLIN, 5);
        }
        return out;
    }

    // Everything that is waiting now.
    std::vector<std::uint8_t> drain() { return receive(1 << 30, 20); }

    // Waits until the slave side holds at least n bytes of input nobody has read yet (bytes
    // sent reach it a moment later, through a queue of the kernel's); false when they have not
    // come within timeoutMs. Looks through a descriptor of its own, so the slave must be open
    // elsewhere too: the last close of a slave throws its input away.
    bool waitForSlaveInput(std::size_t n, int timeoutMs) {
        const int fd = ::open(slave_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        auto held = [&] {
            int queued = 0;
            return ::ioctl(fd, FIONREAD, &queued) == 0 && queued >= 0 &&
                   static_cast<std::size_t>(queued) >= n;
        };
        bool ok = false;
        while (!(ok = held()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::close(fd);
        return ok;
    }

  private:
    void waitFor(short events, int ms) {
        pollfd p{master_, events, 0};
        ::poll(&p, 1, ms);
    }

    int master_ = -1;
    std::string slave_;
};

}  // namespace cw::test
