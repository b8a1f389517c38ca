#include "settings/link_settings.h"

#include <filesystem>
#include <system_error>

namespace cw {

namespace {

// Two names of one device (a symbolic link under /dev/serial, say) count as the same port.
bool sameDevice(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::canonical(a, ec1);
    const auto cb = std::filesystem::canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

bool isCurrent(const SerialPortEntry& port, const LinkSettings& link) {
    if (!link.comdevice.empty()) return sameDevice(port.device, link.comdevice);
    return port.com != 0 && port.com == link.com;
}

}  // namespace

LinkSettings& linkSettings() {
    static LinkSettings settings;
    return settings;
}

std::vector<SerialPortEntry> offeredSerialPorts(const LinkSettings& link,
                                                const DeviceRoots& roots) {
    std::vector<SerialPortEntry> ports = listSerialPorts(roots);
    if (link.comdevice.empty()) return ports;
    for (const SerialPortEntry& port : ports)
        if (sameDevice(port.device, link.comdevice)) return ports;
    // Offered even while its device is missing (the simulated radio not started yet, a USB
    // radio unplugged): opening the dialog must not quietly swap the user's port for another.
    ports.push_back({link.comdevice, 0, link.comdevice});
    return ports;
}

int currentSerialPort(const std::vector<SerialPortEntry>& ports, const LinkSettings& link) {
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (isCurrent(ports[i], link)) return static_cast<int>(i);
    return -1;
}

void pointLinkAt(const SerialPortEntry& port, LinkSettings& link) {
    if (port.com != 0) {
        link.com = port.com;
        link.comdevice.clear();
    } else {
        link.comdevice = port.device;
    }
}

}  // namespace cw
