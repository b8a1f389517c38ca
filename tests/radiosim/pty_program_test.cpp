// The radiosim program: a pseudo-terminal that answers like the radio, opened as a serial
// device through the link it publishes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/byte_link.h"
#include "radiosim/lib/scenario.h"
#include "session_flows.h"
#include "support/patience.h"
#include "support/test_support.h"

namespace cw::radiosim {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The program beside the test's build: the bin folder the environment names, else the one
// next to this test program's folder.
fs::path radiosimProgram() {
    const fs::path named = cw::test::binDir() / "radiosim";
    if (fs::exists(named)) return named;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "radiosim";
}

// Runs radiosim with the given arguments and reads the path it prints.
class RadiosimProcess {
  public:
    explicit RadiosimProcess(std::vector<std::string> args) {
        const fs::path exe = radiosimProgram();
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            std::string exeName = exe.string();
            argv.push_back(exeName.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exeName.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The first line is the path to open (an end of the output ends the wait too).
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        char ch;
        while (::poll(&p, 1, cw::test::kPatienceMs) > 0 && ::read(out[0], &ch, 1) == 1 &&
               ch != '\n')
            line += ch;
        ::close(out[0]);
        path_ = line;
    }
    ~RadiosimProcess() { stop(); }
    int stop() {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    const std::string& path() const { return path_; }

  private:
    pid_t pid_ = -1;
    std::string path_;
};

// Opens the terminal as the serial code does: raw, no controlling terminal.
int openSerial(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    ::tcflush(fd, TCIFLUSH);
    return fd;
}

Bytes exchange(int fd, const std::string& frame, std::size_t want) {
    if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return {};
    Bytes got;
    const auto until = std::chrono::steady_clock::now() + cw::test::kPatience;
    while (got.size() < want && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        std::uint8_t buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got.insert(got.end(), buf, buf + n);
    }
    return got;
}

TEST(RadiosimProgram, AnswersASearchThroughItsLinkAcrossCloseAndReopen) {
    cw::test::TempDir dir;
    cw::test::writeFile(dir / "radio.txt", "search 41 42 43 44 45 46 47\nbaud 115200\n");
    const fs::path link = dir / "radiosim0";
    const fs::path transcript = dir / "transcript.txt";
    RadiosimProcess sim({"--scenario", (dir / "radio.txt").string(), "--link", link.string(),
                         "--transcript", transcript.string(), "--strict"});
    ASSERT_EQ(sim.path(), link.string());
    ASSERT_TRUE(fs::is_symlink(link));

    const Bytes want = {0x06, 'A', 'B', 'C', 'D', 'E', 'F', 'G'};
    for (int round = 0; round < 2; ++round) {
        const int fd = openSerial(link.string());
        ASSERT_GE(fd, 0) << round;
        EXPECT_EQ(exchange(fd, "PSEARCH", 8), want) << round;
        ::close(fd);  // the radio keeps its own end open: no hang-up for the next round
    }
    EXPECT_EQ(WEXITSTATUS(sim.stop()), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

    const std::string log = cw::test::readFile(transcript);
    EXPECT_NE(log.find("#0 "), std::string::npos);
    EXPECT_NE(log.find("#1 "), std::string::npos);
    EXPECT_NE(log.find("PSEARCH"), std::string::npos);
    EXPECT_NE(log.find("reply=06 41 42 43 44 45 46 47"), std::string::npos);
    EXPECT_EQ(log.find("order:"), std::string::npos);
}

// Just enough of a serial link over a file descriptor for the whole-session test. A read waits
// for all it asks for as long as the tests' patience, whatever time-out the client gives: the
// radio is another process behind a real terminal, and every answer of the session comes in
// full, so the client's short time-outs would only measure how loaded the machine is.
class FdLink final : public cw::ByteLink {
  public:
    explicit FdLink(std::string path) : path_(std::move(path)) {}
    ~FdLink() override { close(); }
    bool open() override {
        close();
        fd_ = openSerial(path_);
        return fd_ >= 0;
    }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool isOpen() const override { return fd_ >= 0; }
    std::size_t write(const std::uint8_t* data, std::size_t n, int) override {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, data + done, n - done);
            if (w <= 0) break;
            done += static_cast<std::size_t>(w);
        }
        return done;
    }
    std::size_t read(std::uint8_t* buf, std::size_t n, int) override {
        const auto until = std::chrono::steady_clock::now() + cw::test::kPatience;
        std::size_t got = 0;
        while (got < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t r = ::read(fd_, buf + got, n - got);
            if (r > 0) got += static_cast<std::size_t>(r);
        }
        return got;
    }
    void purge() override { ::tcflush(fd_, TCIFLUSH); }

  private:
    std::string path_;
    int fd_ = -1;
};

TEST(RadiosimProgram, ServesAWholeConfigurationRead) {
    cw::test::TempDir dir;
    cw::test::writeFile(dir / "radio.txt",
                        "ack 1\nlayout shuffled 7\nlocal-contacts 0x01000000 2000 50\n");
    RadiosimProcess sim(
        {"--scenario", (dir / "radio.txt").string(), "--link", (dir / "r0").string()});
    ASSERT_FALSE(sim.path().empty());
    FdLink link(sim.path());
    ASSERT_TRUE(link.open());
    test::TinyClient c(link);
    const auto r = test::configurationRead(c, true);
    ASSERT_EQ(r.failedAt, "");
    Scenario sc;
    sc.ackDigit(1).layout(SectorLayout::Shuffled, 7).localContacts(0x01000000, 2000, 50);
    EXPECT_EQ(r.blocks.size(), 52u);
    EXPECT_EQ(r.blocks.at(3), sc.blockBytes(3));
    EXPECT_EQ(r.blocks.at(54), sc.blockBytes(54));
    EXPECT_EQ(r.localArea, sc.buildRadio().flash.read(0x01000000, test::localAreaSize(50)));
}

TEST(RadiosimProgram, RefusesABadScenario) {
    cw::test::TempDir dir;
    cw::test::writeFile(dir / "bad.txt", "layout sideways\n");
    RadiosimProcess sim({"--scenario", (dir / "bad.txt").string(), "--link", (dir / "x").string()});
    EXPECT_EQ(sim.path(), "");
    EXPECT_EQ(WEXITSTATUS(sim.stop()), 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "x")));
}

}  // namespace
}  // namespace cw::radiosim
