#pragma once
// The start-up port probe: when exactly one serial port is present, it becomes the port of
// both programs. Ports are listed without opening them, so no device gets its modem lines
// raised by the probe.

#include "platform/com_ports.h"

namespace cw {

struct LinkSettings;

// True, with `link` pointing at the port, when exactly one usable serial port exists: a COM
// port (ttyS with a UART) sets "com"; any other device sets the device path and keeps "com".
// A device path already set is kept while it names an existing device (it is what the user
// chose, a by-id link or the simulated radio); an empty one or one whose device is gone is
// replaced: cleared for a COM port, the device's path otherwise.
bool ProbeSerialPorts(LinkSettings& link, const DeviceRoots& roots = {});

}  // namespace cw
