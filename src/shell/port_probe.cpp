/*
 * Sets the link's COM number only when the port listing finds exactly one serial port and that
 * port has a nonzero COM number.
 */
#include "shell/port_probe.h"

#include "settings/link_settings.h"

namespace cw {

bool ProbeSerialPorts(LinkSettings& link, const DeviceRoots& roots) {
    const std::vector<SerialPortEntry> ports = listSerialPorts(roots);
    if (ports.size() != 1) return false;
    if (ports.front().com == 0) return false;
    link.com = ports.front().com;
    return true;
}

}  // namespace cw
