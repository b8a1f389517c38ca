/*
 * Implements the shared test helpers: finding the source and build folders, a temp folder that
 * removes itself, whole-file reads and writes, and makers of special files that report problems
 * through gtest. Loading this file also sets the Qt platform to offscreen, unless the environment
 * already names one.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace cw::test {

namespace {
// Widgets in tests draw offscreen: CI has no display.
const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();
}  // namespace

std::filesystem::path sourceDir() {
    // An environment variable takes precedence over the path compiled into the test build.
    if (const char* s = std::getenv("CW_SOURCE_DIR")) return s;
    return CW_TEST_SOURCE_DIR;
}

std::filesystem::path binDir() {
    if (const char* s = std::getenv("CW_BIN_DIR")) return s;
    return CW_TEST_BIN_DIR;
}

TempDir::TempDir() {
    std::random_device rd;
    // Up to 100 names are tried, each with a fresh random number and the attempt index.
    // create_directory returns false when the name already exists, so a clash just moves on to the
    // next name.
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() /
                 ("cwtest-" + std::to_string(rd()) + "-" + std::to_string(i));
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::string s = readFile(p);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

void makeZeroDevice(const std::filesystem::path& p) {
    if (::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0) return;
    // errno is saved first, so the streaming inside GTEST_SKIP cannot change it before strerror
    // reads it.
    const int error = errno;
    GTEST_SKIP() << "no device node may be made here (mknod: " << std::strerror(error) << ")";
}

void makeFifo(const std::filesystem::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << std::strerror(errno);
}

void makeSocket(const std::filesystem::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path and its terminating zero must fit in sun_path for the strcpy below to stay inside
    // the array.
    ASSERT_LT(p.string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, p.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}

std::string caseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    // For example "up 2x" gives "Up2x": toupper leaves digits as they are. An empty description
    // gives an empty name.
    for (const char c : description) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name;
}

}  // namespace cw::test
