#include "shell/port_probe.h"

#include <filesystem>
#include <system_error>

#include "settings/link_settings.h"

namespace cw {

namespace {

// A configured device path is kept while it names something: a USB adapter, a by-id link, or
// the simulated radio's pseudo-terminal started before the program.
bool deviceExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

}  // namespace

bool ProbeSerialPorts(LinkSettings& link, const DeviceRoots& roots) {
    const std::vector<SerialPortEntry> ports = listSerialPorts(roots);
    if (ports.size() != 1) return false;
    const SerialPortEntry& port = ports.front();
    const bool keepDevice = deviceExists(link.comdevice);
    if (port.com > 0) {
        link.com = port.com;
        if (!keepDevice) link.comdevice.clear();
    } else if (!keepDevice) {
        link.comdevice = port.device;
    }
    return true;
}

}  // namespace cw
