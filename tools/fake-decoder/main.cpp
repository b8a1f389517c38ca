// Stand-in for the outside voice decoder, for tests and benchmarks.
//
//   fake-decoder -dec <in> <out>
//
// Reads <in> (one byte per coded bit) and writes <out> as headerless 16-bit little-endian PCM:
// +1000 for every non-zero input byte, -1000 for every zero byte, so a test can tell exactly
// which input produced which output.
//
// Environment:
//   FAKE_DECODER_LOG      append the working folder and every argument to this file
//   FAKE_DECODER_MODE     normal (default) | slow | fail | killed | nooutput | partial |
//                         fifo | socket | device
//                           slow:     sleep FAKE_DECODER_SLOW_MS (default 30000) first
//                           fail:     exit status 1, no output
//                           killed:   ended by SIGKILL, no output
//                           nooutput: exit status 0, no output
//                           partial:  write the first half of the output, exit status 1
//                           fifo, socket, device: exit status 0, leaving a FIFO, a socket or
//                                     a device node of its own where the output should be;
//                                     exit status 3 when the FIFO or socket cannot be made,
//                                     kNoDeviceNode (exit_status.h) when the node cannot
//   FAKE_DECODER_SLOW_MS  the pause of the slow mode, in milliseconds

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "exit_status.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void logRun(int argc, char** argv) {
    const std::string logPath = env("FAKE_DECODER_LOG");
    if (logPath.empty()) return;
    std::FILE* log = std::fopen(logPath.c_str(), "a");
    if (!log) return;
    std::vector<char> cwd(4096);
    if (!::getcwd(cwd.data(), cwd.size())) cwd[0] = '\0';
    std::fprintf(log, "cwd\t%s\n", cwd.data());
    for (int i = 1; i < argc; ++i) std::fprintf(log, "arg\t%s\n", argv[i]);
    std::fprintf(log, "end\n");
    std::fclose(log);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Decodes `in` into `out`; stops after `limit` output bytes. false on any I/O error.
bool decode(int in, int out, std::uint64_t limit) {
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<std::uint8_t> bits(kPiece);
    std::vector<std::uint8_t> pcm(2 * kPiece);
    std::uint64_t written = 0;
    for (;;) {
        const ssize_t n = ::read(in, bits.data(), bits.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        for (ssize_t i = 0; i < n; ++i) {
            const std::int16_t sample = bits[i] ? 1000 : -1000;
            const auto u = static_cast<std::uint16_t>(sample);
            pcm[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
            pcm[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
        }
        std::uint64_t size = 2 * static_cast<std::uint64_t>(n);
        if (written + size > limit) size = limit - written;
        if (!writeAll(out, pcm.data(), static_cast<std::size_t>(size))) return false;
        written += size;
        if (written >= limit) return true;
    }
}

// A bound (and then closed) Unix socket stays in the file system under its name.
bool leaveSocket(const char* path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof addr.sun_path) return false;
    std::strcpy(addr.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

int main(int argc, char** argv) {
    logRun(argc, argv);
    if (argc != 4 || std::string_view(argv[1]) != "-dec") {
        std::fprintf(stderr, "usage: fake-decoder -dec <in> <out>\n");
        return 2;
    }
    const std::string mode = env("FAKE_DECODER_MODE");
    if (mode == "fail") return 1;
    if (mode == "killed") ::kill(::getpid(), SIGKILL);
    if (mode == "nooutput") return 0;
    if (mode == "fifo") return ::mkfifo(argv[3], 0600) == 0 ? 0 : 3;
    if (mode == "device") {
        // A device node of its own (one like /dev/null), never a link to the machine's: a
        // faulty write through a link could replace a device in /dev.
        if (::mknod(argv[3], S_IFCHR | 0600, ::makedev(1, 3)) == 0) return 0;
        std::perror(argv[3]);
        return cw::fake_decoder::kNoDeviceNode;
    }
    if (mode == "socket") return leaveSocket(argv[3]) ? 0 : 3;
    if (mode == "slow") {
        const std::string ms = env("FAKE_DECODER_SLOW_MS");
        std::this_thread::sleep_for(
            std::chrono::milliseconds(ms.empty() ? 30000 : std::atoll(ms.c_str())));
    }

    const int in = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        std::perror(argv[2]);
        return 1;
    }
    std::uint64_t limit = UINT64_MAX;
    if (mode == "partial") {
        const off_t size = ::lseek(in, 0, SEEK_END);
        ::lseek(in, 0, SEEK_SET);
        limit = static_cast<std::uint64_t>(size);  // half of the 2 bytes per input byte
    }
    const int out = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        std::perror(argv[3]);
        ::close(in);
        return 1;
    }
    const bool ok = decode(in, out, limit);
    ::close(in);
    if (::close(out) != 0 || !ok) return 1;
    return mode == "partial" ? 1 : 0;
}
