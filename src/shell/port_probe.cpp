#include "shell/port_probe.h"

#include "settings/link_settings.h"

namespace cw {

bool ProbeSerialPorts(LinkSettings& link, const DeviceRoots& roots) {
    const std::vector<SerialPortEntry> ports = listSerialPorts(roots);
    if (ports.size() != 1) return false;
    const SerialPortEntry& port = ports.front();
    if (port.com > 0) {
        link.com = port.com;
        link.comdevice.clear();
    } else {
        link.comdevice = port.device;
    }
    return true;
}

}  // namespace cw
