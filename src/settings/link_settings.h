#pragma once
// The link settings: which link the radio is reached through. Process-wide, filled at
// start-up from "Data/setting.txt", changed by the port dialog, read by each link open.
// A worker copies them when it starts.

#include <string>
#include <vector>

#include "platform/com_ports.h"

namespace cw {

struct LinkSettings {
    int CommType = 0;       // 0 = COM port, any other value = USB
    int com = 1;            // COM port number N (COM N is /dev/ttyS(N-1))
    int btl = 0;            // index into the COM baud table
    std::string comdevice;  // when set, the serial device path opened instead of COM N
};

// The one process-wide instance.
LinkSettings& linkSettings();

// The serial ports a port dialog offers: the listed ones, then the configured device when it
// is not among them (a device of another name the user set by hand, present or not).
std::vector<SerialPortEntry> offeredSerialPorts(const LinkSettings& link,
                                                const DeviceRoots& roots = {});

// The offered port the settings point at (the device path when one is set, else COM n), or
// -1 when none is.
int currentSerialPort(const std::vector<SerialPortEntry>& ports, const LinkSettings& link);

// Points the settings at a port: a COM port by its number, any other device by its path.
void pointLinkAt(const SerialPortEntry& port, LinkSettings& link);

}  // namespace cw
