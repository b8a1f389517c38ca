#include "radiosim/lib/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace cw::radiosim {

PtyServer::PtyServer(Engine engine, PtyOptions options)
    : engine_(std::move(engine)), options_(std::move(options)), out_(options_.baud) {}

PtyServer::~PtyServer() {
    if (linked_) {
        // Remove the link only while it still names our terminal.
        std::error_code ec;
        if (std::filesystem::read_symlink(options_.linkPath, ec) == device_ && !ec)
            std::filesystem::remove(options_.linkPath, ec);
    }
    if (transcript_) std::fclose(transcript_);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

const std::string& PtyServer::publishedPath() const {
    return options_.linkPath.empty() ? device_ : options_.linkPath;
}

std::int64_t PtyServer::nowUs() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() - startUs_;
}

bool PtyServer::start(std::string& error) {
    startUs_ = 0;
    startUs_ = nowUs();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error = "cannot name the pseudo-terminal";
        return false;
    }
    device_ = name;
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = "cannot open " + device_ + ": " + std::strerror(errno);
        return false;
    }
    // Raw from the start: an echoing terminal would hand the radio's answers back to it.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    if (!options_.linkPath.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path link(options_.linkPath);
        if (fs::is_symlink(fs::symlink_status(link, ec))) {
            fs::remove(link, ec);
        } else if (fs::exists(fs::symlink_status(link, ec))) {
            error = options_.linkPath + " exists and is not a symbolic link; not replaced";
            return false;
        }
        fs::create_symlink(device_, link, ec);
        if (ec) {
            error = "cannot create " + options_.linkPath + ": " + ec.message();
            return false;
        }
        linked_ = true;
    }
    if (!options_.transcriptPath.empty()) {
        transcript_ = std::fopen(options_.transcriptPath.c_str(), "a");
        if (!transcript_) {
            error = "cannot write " + options_.transcriptPath;
            return false;
        }
    }
    return true;
}

void PtyServer::handleInput(const std::uint8_t* data, std::size_t n) {
    // At a real baud rate the frame's last byte lands only after the line has carried it.
    inLineFreeUs_ = std::max(inLineFreeUs_, nowUs()) + lineTimeUs(options_.baud, n);
    for (const Reply& r : engine_.receive(data, n, inLineFreeUs_)) out_.push(r);
    logNewEntries();
}

void PtyServer::sendDue() {
    std::uint8_t buf[4096];
    for (;;) {
        const std::size_t got = out_.take(buf, sizeof buf, nowUs());
        if (got == 0) break;
        unsent_.insert(unsent_.end(), buf, buf + got);
    }
    writeBlocked_ = false;
    while (!unsent_.empty()) {
        const ssize_t w = ::write(master_, unsent_.data(), unsent_.size());
        if (w <= 0) {
            // The terminal's queue is full: wait until it takes more (or try again shortly).
            writeBlocked_ = w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            break;
        }
        unsent_.erase(unsent_.begin(), unsent_.begin() + w);
    }
}

std::optional<std::int64_t> PtyServer::nextWakeUs() const {
    const auto next = out_.nextAt();
    if (!next) return std::nullopt;
    // Bytes go over in batches of about a millisecond of line time rather than one wake-up
    // per byte, but the answer's last byte goes at the very moment it lands: the other end
    // acts on whole frames, so any lateness there adds straight to every exchange.
    constexpr std::int64_t kBatchUs = 1000;
    return std::min(*out_.answerEndAt(), std::max(*next, nowUs() + kBatchUs));
}

void PtyServer::logNewEntries() {
    const auto& entries = engine_.transcript();
    if (transcript_) {
        for (; logged_ < entries.size(); ++logged_)
            std::fprintf(transcript_, "%s\n", formatEntry(entries[logged_], SIZE_MAX).c_str());
    }
    logged_ = entries.size();
    const auto& v = engine_.violations();
    for (; violationsLogged_ < v.size(); ++violationsLogged_) {
        const std::string line = formatViolation(v[violationsLogged_]);
        std::fprintf(stderr, "radiosim: %s\n", line.c_str());
        if (transcript_) std::fprintf(transcript_, "%s\n", line.c_str());
    }
    if (transcript_) std::fflush(transcript_);
}

void PtyServer::run(const std::atomic<bool>& stop) {
    // Wake-ups are timed to the microsecond; the default timer slack (50 us) would add to
    // every exchange. This affects the calling thread only.
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    std::uint8_t buf[4096];
    while (!stop.load()) {
        sendDue();
        std::int64_t waitUs = 100'000;
        if (!unsent_.empty() && !writeBlocked_) waitUs = 1000;
        if (auto wake = nextWakeUs()) waitUs = std::clamp<std::int64_t>(*wake - nowUs(), 0, waitUs);
        const timespec timeout{static_cast<time_t>(waitUs / 1'000'000),
                               static_cast<long>(waitUs % 1'000'000) * 1000};
        pollfd p{master_, static_cast<short>(POLLIN | (writeBlocked_ ? POLLOUT : 0)), 0};
        const int r = ::ppoll(&p, 1, &timeout, nullptr);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (r == 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            handleInput(buf, static_cast<std::size_t>(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // EIO comes when no slave is open; ours always is, but never spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

}  // namespace cw::radiosim
