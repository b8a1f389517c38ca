#include "platform/com_ports.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <tuple>

namespace cw {
namespace {

// "ttyUSB12" with prefix "ttyUSB" -> 12; -1 when the rest is not a plain decimal number.
int numberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 6) return -1;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
    return n;
}

bool isCharDevice(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// sysfs keeps a ttyS entry for every possible legacy port; only those with a UART behind
// them report a type other than 0 (unknown).
bool hasUart(const std::filesystem::path& sysRoot, const std::string& name) {
    std::ifstream in(sysRoot / "class" / "tty" / name / "type");
    int type = 0;
    return in >> type && type != 0;
}

}  // namespace

std::string comDevicePath(int n, const std::filesystem::path& devRoot) {
    if (n < 1 || n > kMaxComPort) return {};
    return (devRoot / ("ttyS" + std::to_string(n - 1))).string();
}

int comNumberOfDevice(const std::string& path) {
    int n = numberAfter(std::filesystem::path(path).filename().string(), "ttyS");
    return (n >= 0 && n < kMaxComPort) ? n + 1 : 0;
}

bool isDeviceLocked(const std::filesystem::path& device, const std::filesystem::path& locksFile) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return false;
    const unsigned wantMajor = major(st.st_dev);
    const unsigned wantMinor = minor(st.st_dev);
    const unsigned long long wantInode = st.st_ino;

    // Lines read "1: FLOCK  ADVISORY  WRITE 321 00:05:87 0 EOF"; a waiter's line has "->"
    // after the number and is skipped (it holds nothing).
    std::ifstream in(locksFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string ordinal, kind;
        if (!(words >> ordinal >> kind) || kind != "FLOCK") continue;
        std::string w;
        while (words >> w) {
            if (std::count(w.begin(), w.end(), ':') != 2) continue;  // "major:minor:inode"
            unsigned maj = 0, min = 0;
            unsigned long long ino = 0;
            char c1 = 0, c2 = 0;
            std::istringstream id(w);
            id >> std::hex >> maj >> c1 >> min >> c2 >> std::dec >> ino;
            if (id && maj == wantMajor && min == wantMinor && ino == wantInode) return true;
            break;
        }
    }
    return false;
}

std::vector<SerialPortEntry> listSerialPorts(const DeviceRoots& roots) {
    // (group, number, name): ttyS first in COM order, then ttyACM, then ttyUSB.
    std::vector<std::tuple<int, int, std::string>> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(roots.dev, ec)) {
        std::string name = e.path().filename().string();
        int n;
        if ((n = numberAfter(name, "ttyS")) >= 0) {
            if (n < kMaxComPort && hasUart(roots.sys, name)) found.emplace_back(0, n, name);
        } else if ((n = numberAfter(name, "ttyACM")) >= 0) {
            found.emplace_back(1, n, name);
        } else if ((n = numberAfter(name, "ttyUSB")) >= 0) {
            found.emplace_back(2, n, name);
        }
    }
    std::sort(found.begin(), found.end());

    std::vector<SerialPortEntry> ports;
    for (const auto& [group, n, name] : found) {
        std::filesystem::path dev = roots.dev / name;
        if (!isCharDevice(dev) || isDeviceLocked(dev, roots.locks)) continue;
        SerialPortEntry entry;
        entry.device = dev.string();
        entry.com = group == 0 ? n + 1 : 0;
        // "COM1" alone means nothing on Linux: a COM port also names the device it opens.
        entry.label =
            group == 0 ? "COM" + std::to_string(n + 1) + " (" + entry.device + ")" : entry.device;
        ports.push_back(std::move(entry));
    }
    return ports;
}

}  // namespace cw
