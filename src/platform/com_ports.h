#pragma once
// Serial port names: COM N is /dev/ttyS(N-1), and the list of serial devices a user can
// pick from. Listing never opens a device: opening a tty raises DTR and RTS, which can
// reset or key whatever hangs on an unknown port.

#include <filesystem>
#include <string>
#include <vector>

namespace cw {

// Where the device nodes, sysfs and the kernel's lock table are; tests point these at
// folders of their own.
struct DeviceRoots {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sys = "/sys";
    std::filesystem::path locks = "/proc/locks";
};

constexpr int kMaxComPort = 99;

// The device path of COM n ("/dev/ttyS<n-1>"); empty when n is outside 1..99.
std::string comDevicePath(int n, const std::filesystem::path& devRoot = "/dev");

// The COM number of a ttyS device path ("/dev/ttyS3" -> 4); 0 for any other device.
int comNumberOfDevice(const std::string& path);

struct SerialPortEntry {
    std::string device;  // path to open
    int com = 0;         // COM number for a ttyS port, else 0
    std::string label;   // "COM1 (/dev/ttyS0)" for a ttyS port, the device path otherwise
};

// The serial devices worth offering: the ttyS ports backed by a real UART (sysfs reports a
// type other than unknown; COM 1 to 99), then every ttyACM and ttyUSB device, each group in
// number order. A device another process holds locked is left out.
std::vector<SerialPortEntry> listSerialPorts(const DeviceRoots& roots = {});

// True when some process holds a flock() on the device node (found in the kernel's lock
// table, so the device is not opened to find out).
bool isDeviceLocked(const std::filesystem::path& device,
                    const std::filesystem::path& locksFile = "/proc/locks");

}  // namespace cw
